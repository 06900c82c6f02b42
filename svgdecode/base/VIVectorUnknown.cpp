/*
 * Supplies the root interface's default answers by forwarding: lookup by id goes to
 * QueryInterface, the comparisons to Compare, and both counting pairs to the single m_nRefCount.
 */
#include "svgdecode/base/VIVectorUnknown.h"

void* VIVectorUnknown::QueryInterfaceById(const VectorInterfaceId& nId) {
  const GUID* pGuid = KGetInterfaceGuid(nId);
  if (!pGuid) return nullptr;  // an id outside the table names no interface
  void* pv = nullptr;
  // The virtual call reaches a derived class's own interfaces; the HRESULT can be dropped because
  // pv stays null on failure.
  QueryInterface(*pGuid, &pv);
  return pv;
}

bool VIVectorUnknown::IsEqual(VIVectorUnknown* pOther) { return Compare(pOther) == 0; }
bool VIVectorUnknown::IsLess(VIVectorUnknown* pOther) { return Compare(pOther) == -1; }
bool VIVectorUnknown::IsGreater(VIVectorUnknown* pOther) { return Compare(pOther) == 1; }

VIVectorUnknown* VIVectorUnknown::CopyFrom(VIVectorUnknown* pOther) { return Assign(pOther); }

// The default for classes that cannot copy.
VIVectorUnknown* VIVectorUnknown::Clone() { return nullptr; }

HRESULT VIVectorUnknown::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid == *KGetInterfaceGuid(kInterfaceId)) {
    *ppv = this;
  } else if (riid == IID_IUnknown) {
    *ppv = static_cast<IUnknown*>(this);
  } else {
    return E_NOINTERFACE;
  }
  // Reached only when an interface was found, so a failed query leaves the count unchanged.
  AddRef();
  return S_OK;
}

ULONG VIVectorUnknown::AddRef() { return static_cast<ULONG>(++m_nRefCount); }

ULONG VIVectorUnknown::Retain() { return AddRef(); }

// The qualified name bypasses virtual dispatch, which would lead back here without end.
ULONG VIVectorUnknown::Release() { return VReferenceCountedObject::Release(); }
