/*
 * Tests class ancestry by following the records' base functions; the root has a function that
 * returns null, which ends the walk.
 */
#include "platform/ui/core/CObject.h"

namespace {
const CRuntimeClass* NoBase() { return nullptr; }
}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, &NoBase};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const {
  for (const CRuntimeClass* p = this; p; p = p->m_pfnGetBaseClass()) {
    if (p == pBase) return true;
  }
  return false;
}
