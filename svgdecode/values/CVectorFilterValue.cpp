/*
 * Copies and compares the held filter element through the shared helpers for held objects, so
 * neither method looks inside the element.
 */
#include "svgdecode/values/CVectorFilterValue.h"

#include "svgdecode/values/HeldObject_p.h"

void CVectorFilterValue::CopyValue(const VIVectorUnknown* pSource) {
  const auto* pOther = AsSameKind<CVectorFilterValue>(pSource);
  // A source of another kind leaves the filter already held in place.
  if (!pOther) return;
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(KCloneHeldObject(pOther->m_pFilter.Get()));
  m_pFilter.QueryFrom(pClone.Get());  // the clone's own reference goes with pClone
}

int CVectorFilterValue::Compare(VIVectorUnknown* pOther) {
  const auto* pValue = AsSameKind<CVectorFilterValue>(pOther);
  if (!pValue) return -1;
  return KCompareHeldObjects(m_pFilter.Get(), pValue->m_pFilter.Get());
}
