#pragma once
// The property factory: creates an empty property for an attribute id. The property class
// registers the function that builds it (see RegisterPropertyClass).

#include "platform/KResult.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorProperty;  // the property interface (id 104), declared with the property class

// Builds a new property for nAttributeId: constructs the property class, asks it for
// VIVectorProperty, drops the construction reference, sets the id and returns the interface
// (one reference, owned by the caller), or null when the property does not answer 104.
using PFNCreateVectorProperty = VIVectorProperty* (*)(int nAttributeId);

class CVectorPropertyFactory {
 public:
  // Start-up and exit hooks. Create answers 0, or 102.
  static int Create();
  static void Destroy();

  // The property class's builder; null unregisters it. Stays across Destroy and Create.
  static void RegisterPropertyClass(PFNCreateVectorProperty pfnCreate);

  virtual ~CVectorPropertyFactory() = default;
  // A new property with nAttributeId and no values, one reference owned by the caller. Throws
  // CKException (101) when no property class is registered or it yields no property.
  virtual VIVectorProperty* CreateProperty(int nAttributeId);
};

// The factory between Create and Destroy, else null.
CVectorPropertyFactory* GetVectorPropertyFactory();

// Fills out through CreateProperty; out drops what it held. Throws as CreateProperty, and
// CKException (101) when the factory does not exist. A template only so that it compiles where
// VIVectorProperty is complete.
template <class TProperty>
void CreateVectorProperty(TComPtr<TProperty>& out, int nAttributeId) {
  CVectorPropertyFactory* pFactory = GetVectorPropertyFactory();
  if (!pFactory) throw CKException(KMakeError(kResultBadArgument));
  out.Attach(pFactory->CreateProperty(nAttributeId));
}
