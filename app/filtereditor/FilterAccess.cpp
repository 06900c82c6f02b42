#include "app/filtereditor/FilterAccess.h"

#include "app/paint/CVectorPropertyUtility.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/filter/VIVectorFilterPrimitive.h"
#include "svgdecode/values/CVectorFeInputTypeValue.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorFilter.h"

TComPtr<VIVectorObject> GetElementFilter(VIVectorObject* pElement) {
  TComPtr<VIVectorObject> filter;
  if (!pElement) return filter;
  TComPtr<VIVectorProperty> property = pElement->FindProperty(kAttrFilter, kPropertyKindAll);
  TComPtr<VIVectorFilterValue> value = KQueryPropertyValue<VIVectorFilterValue>(property.Get());
  if (value && value->GetFilter()) filter.QueryFrom(value->GetFilter());
  return filter;
}

TComPtr<VIVectorProperty> MakeFilterProperty(VIVectorObject* pFilter) {
  TComPtr<VIVectorFilter> typed;
  if (pFilter) typed.QueryFrom(pFilter);
  if (!typed) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorProperty> property = CVectorPropertyUtility().MakeProperty(kAttrFilter, CVectorFilterValue::kTypeId);
  TComPtr<VIVectorFilterValue> value = KQueryPropertyValue<VIVectorFilterValue>(property.Get());
  if (!value) return TComPtr<VIVectorProperty>();
  value->SetFilter(typed.Get());
  return property;
}

TComPtr<VIVectorProperty> SetElementFilter(VIVectorObject* pElement, VIVectorObject* pFilter) {
  TComPtr<VIVectorProperty> property = MakeFilterProperty(pFilter);
  if (!pElement || !property) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorProperty> previous = pElement->DetachProperty(kAttrFilter, kPropertyKindAttribute);
  pElement->AddProperty(property.Get(), kPropertyKindAttribute);
  return previous;
}

bool GetResultName(VIVectorObject* pPrimitive, CString& strName) {
  strName.clear();
  if (!pPrimitive) return false;
  TComPtr<VIVectorProperty> property = pPrimitive->FindProperty(kAttrResult, kPropertyKindAll);
  TComPtr<VIVectorStringValue> value = KQueryPropertyValue<VIVectorStringValue>(property.Get());
  if (!value) return false;
  strName = value->GetString();
  return true;
}

void SetPrimitiveInput(VIVectorObject* pPrimitive, int nAttributeId, const CString& strName) {
  if (!pPrimitive) return;
  TComPtr<VIVectorProperty> property = CVectorPropertyUtility().MakeProperty(nAttributeId, CVectorFeInputTypeValue::kTypeId);
  TComPtr<VIVectorEnumValue> value = KQueryPropertyValue<VIVectorEnumValue>(property.Get());
  if (!value) return;
  value->SetKeyword(strName);
  pPrimitive->AddProperty(property.Get(), kPropertyKindAttribute);
}

namespace {

bool ReadInput(VIVectorObject* pElement, int nAttributeId, CString& strName) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  TComPtr<VIVectorEnumValue> value = KQueryPropertyValue<VIVectorEnumValue>(property.Get());
  if (!value) return false;
  strName = value->GetKeyword();
  return true;
}

}  // namespace

bool GetPrimitiveInputName(VIVectorObject* pPrimitive, int nIndex, CString& strName) {
  strName.clear();
  if (!pPrimitive || nIndex < 0) return false;
  if (pPrimitive->GetTypeId() == kTypeFeMerge) {
    if (nIndex >= pPrimitive->GetChildCount()) return false;
    TComPtr<VIVectorObject> node;
    pPrimitive->GetChildAt(node, nIndex);
    return node && ReadInput(node.Get(), kAttrIn, strName);
  }
  if (nIndex > 1) return false;
  return ReadInput(pPrimitive, nIndex == 0 ? kAttrIn : kAttrIn2, strName);
}

bool IsFilterPrimitive(VIVectorObject* pElement) {
  if (!pElement) return false;
  if (pElement->GetTypeId() == kTypeFilterPrimitive) return true;
  TComPtr<VIVectorFilterPrimitive> primitive;
  primitive.QueryFrom(pElement);
  return static_cast<bool>(primitive);
}
