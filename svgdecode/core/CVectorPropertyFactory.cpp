/*
 * Holds the single factory object and the builder function it calls. The builder sits outside the
 * object, so registration and Create may come in either order, but both must precede the first
 * CreateProperty.
 */
#include "svgdecode/core/CVectorPropertyFactory.h"

#include <new>

namespace {

CVectorPropertyFactory* s_pFactory = nullptr;
PFNCreateVectorProperty s_pfnCreateProperty = nullptr;

}  // namespace

int CVectorPropertyFactory::Create() {
  // A repeated Create keeps the existing factory and reports success.
  if (s_pFactory) return kResultOk;
  s_pFactory = new (std::nothrow) CVectorPropertyFactory;
  return s_pFactory ? kResultOk : KMakeError(kResultOutOfMemory);
}

void CVectorPropertyFactory::Destroy() {
  delete s_pFactory;
  s_pFactory = nullptr;
}

void CVectorPropertyFactory::RegisterPropertyClass(PFNCreateVectorProperty pfnCreate) {
  s_pfnCreateProperty = pfnCreate;
}

VIVectorProperty* CVectorPropertyFactory::CreateProperty(int nAttributeId) {
  VIVectorProperty* pProperty = s_pfnCreateProperty ? s_pfnCreateProperty(nAttributeId) : nullptr;
  if (!pProperty) throw CKException(KMakeError(kResultBadArgument));
  return pProperty;
}

CVectorPropertyFactory* GetVectorPropertyFactory() { return s_pFactory; }
