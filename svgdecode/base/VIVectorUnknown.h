#pragma once
// The root interface of the object model. Every interface (VIVector...) derives from it
// virtually, and it derives from IUnknown and VReferenceCountedObject virtually, so an object
// that implements many interfaces has one IUnknown part and one reference count.

#include "platform/ComBase.h"
#include "svgdecode/base/VReferenceCountedObject.h"
#include "svgdecode/base/VectorInterfaceId.h"

class VIVectorUnknown : public virtual IUnknown, public virtual VReferenceCountedObject {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 0;

  // The interface pointer that answers nId, with a reference the caller owns, or null when the
  // object does not offer it or nId is outside 0..162. Cast it to the interface asked for
  // (KQueryInterface does both).
  virtual void* QueryInterfaceById(const VectorInterfaceId& nId);
  virtual bool IsEqual(VIVectorUnknown* pOther);    // Compare == 0
  virtual bool IsLess(VIVectorUnknown* pOther);     // Compare == -1
  virtual bool IsGreater(VIVectorUnknown* pOther);  // Compare == 1
  virtual VIVectorUnknown* CopyFrom(VIVectorUnknown* pOther);  // Assign
  // Copies another object of the same kind into this one and returns this object. A different
  // kind copies nothing.
  virtual VIVectorUnknown* Assign(VIVectorUnknown* pOther) = 0;
  // A new copy with one reference owned by the caller; null where a class cannot copy.
  virtual VIVectorUnknown* Clone();
  // 0 when equal, -1 or 1 otherwise.
  virtual int Compare(VIVectorUnknown* pOther) = 0;

  // Answers the GUID of id 0 and IUnknown's GUID. Implementation classes answer their own
  // interfaces first (see KAnswerQuery) and end here.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  // Forwards to AddRef, so both pairs act on the one count.
  ULONG Retain() override;
  // The one Release of every object-model class: it is also the final overrider of
  // VReferenceCountedObject::Release, so either path drops the same count.
  ULONG Release() override;

 protected:
  ~VIVectorUnknown() override = default;
};

// Asks p for TInterface (by its kInterfaceId). The answer holds a reference the caller owns.
template <class TInterface>
TInterface* KQueryInterface(VIVectorUnknown* p) {
  return p ? static_cast<TInterface*>(p->QueryInterfaceById(TInterface::kInterfaceId)) : nullptr;
}

// The body of an implementation class's QueryInterface: answers each of TInterfaces in the
// order given (with the pointer to that interface's part of pThis and one reference added),
// then falls back to VIVectorUnknown's answers. For example:
//   return KAnswerQuery<VIVectorValue, VIVectorVisibilityValue, VIVectorEnumValue>(this, riid, ppv);
template <class... TInterfaces, class TObject>
HRESULT KAnswerQuery(TObject* pThis, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  const bool bFound = ((riid == *KGetInterfaceGuid(TInterfaces::kInterfaceId) &&
                        (*ppv = static_cast<TInterfaces*>(pThis), true)) ||
                       ...);
  if (bFound) {
    pThis->AddRef();
    return S_OK;
  }
  return pThis->VIVectorUnknown::QueryInterface(riid, ppv);
}
