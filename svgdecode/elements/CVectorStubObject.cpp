/*
 * Copies and compares elements that are told apart by a stored tag name. Assign and Compare both
 * let the base class handle the common part first and then read the other name through
 * GetStubName, which accepts only objects of the same type id.
 */
#include "svgdecode/elements/CVectorStubObject.h"

namespace {

// The element name of another kept element; false for any other object.
bool GetStubName(VIVectorUnknown* pOther, CString& out) {
  TComPtr<VIVectorObject> object;
  object.QueryFrom(pOther);
  if (!object || object->GetTypeId() != CVectorStubObject::kTypeId) return false;
  TComPtr<VIVectorName> name;
  name.QueryFrom(pOther);
  if (!name) return false;
  out = name->GetName();
  return true;
}

}  // namespace

VIVectorUnknown* CVectorStubObject::Assign(VIVectorUnknown* pOther) {
  // Assigning to itself returns before the base copy runs with the same object as source and
  // target.
  if (pOther == static_cast<VIVectorUnknown*>(this)) return this;
  VVectorNodeObject::Assign(pOther);
  CString strName;
  // Any other kind of object leaves the present name in place.
  if (GetStubName(pOther, strName)) m_strName = strName;
  return this;
}

int CVectorStubObject::Compare(VIVectorUnknown* pOther) {
  const int nResult = VVectorObject::Compare(pOther);
  if (nResult != 0) return nResult;
  CString strName;
  if (!GetStubName(pOther, strName)) return -1;
  const int nNames = m_strName.Compare(strName);
  return nNames < 0 ? -1 : (nNames > 0 ? 1 : 0);
}

HRESULT CVectorStubObject::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorName, VIVectorTextNode>(this, riid, ppv);
}
