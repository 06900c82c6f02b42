/*
 * Keeps node text in typed property values, narrow or wide. The getters only look up and fall back
 * to an empty string, creating nothing. The setters go through GetOrCreateNodeValue, which finds
 * or attaches a value with the right interface before the string is set, so a setter can throw
 * where a getter cannot find anything.
 */
#include "svgdecode/elements/NodeText_p.h"

#include "platform/KResult.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorWStringValue.h"

namespace {

// The property's value as TValue, created (value type nType) when the property has none or
// holds another kind. Throws CKException when no property or value can be made.
template <class TValue>
TComPtr<TValue> GetOrCreateNodeValue(VIVectorObject* pNode, int nAttributeId,
                                     VectorValueType nType) {
  TComPtr<VIVectorProperty> property = pNode->GetProperty(nAttributeId, kPropertyKindAttribute);
  if (!property) throw CKException(KMakeError(kResultOutOfMemory));
  TComPtr<TValue> value = KQueryPropertyValue<TValue>(property.Get());
  // A value that already offers the interface is reused, so nothing is attached in that case.
  if (value) return value;
  TComPtr<VIVectorValue> created;
  CreateVectorValue(created, nType);
  // The new value must prove it has the interface before SetValue runs; on failure the exception
  // leaves the property's previous value in place.
  value.QueryFrom(created.Get());
  if (!value) throw CKException(KMakeError(kResultNoValueClass));
  property->SetValue(created.Get());
  return value;
}

}  // namespace

CString KGetNodeString(VIVectorObject* pNode, int nAttributeId) {
  TComPtr<VIVectorStringValue> value = KQueryPropertyValue<VIVectorStringValue>(
      pNode->FindProperty(nAttributeId, kPropertyKindAll).Get());
  return value ? value->GetString() : CString();
}

void KSetNodeString(VIVectorObject* pNode, int nAttributeId, const CString& strText) {
  GetOrCreateNodeValue<VIVectorStringValue>(pNode, nAttributeId, CVectorStringValue::kTypeId)
      ->SetString(strText);
}

CKWString KGetNodeWString(VIVectorObject* pNode, int nAttributeId) {
  TComPtr<VIVectorWStringValue> value = KQueryPropertyValue<VIVectorWStringValue>(
      pNode->FindProperty(nAttributeId, kPropertyKindAll).Get());
  return value ? value->GetString() : CKWString();
}

void KSetNodeWString(VIVectorObject* pNode, int nAttributeId, const CKWString& strText) {
  GetOrCreateNodeValue<VIVectorWStringValue>(pNode, nAttributeId, CVectorWStringValue::kTypeId)
      ->SetString(strText);
}
