/*
 * Reads and writes a filter's links as typed properties: the filter an element refers to, the
 * result name of a primitive and the names its inputs read. Each accessor finds or makes a
 * property by attribute id and asks it for the expected value type, so an absent property and one
 * holding another type both count as "not there". KOrderPrimitives builds on the name accessors:
 * it turns names into dependencies between child positions, sorts them and writes the new order
 * back into the filter.
 */
#include "app/filtereditor/FilterAccess.h"

#include <vector>

#include "app/filtereditor/CFeDiagram.h"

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

// The type is checked before anything is made, so a null or non-filter object gives null.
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
  // Made before the old property is detached, so that a failure leaves the element as it was.
  TComPtr<VIVectorProperty> property = MakeFilterProperty(pFilter);
  if (!pElement || !property) return TComPtr<VIVectorProperty>();
  TComPtr<VIVectorProperty> previous = pElement->DetachProperty(kAttrFilter, kPropertyKindAttribute);
  pElement->AddProperty(property.Get(), kPropertyKindAttribute);
  return previous;
}

bool GetResultName(VIVectorObject* pPrimitive, CString& strName) {
  // Cleared first, so a primitive without a result leaves an empty name; KOrderPrimitives relies
  // on this and ignores the return value.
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

// Expects a non-null element, which its callers check, and leaves strName alone on failure.
bool ReadInput(VIVectorObject* pElement, int nAttributeId, CString& strName) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  TComPtr<VIVectorEnumValue> value = KQueryPropertyValue<VIVectorEnumValue>(property.Get());
  if (!value) return false;
  strName = value->GetKeyword();
  return true;
}

}  // namespace

// Index 1 means in2 on an ordinary primitive, but the in of the second child on a merge.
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

// Either the generic type id or the primitive interface is enough.
bool IsFilterPrimitive(VIVectorObject* pElement) {
  if (!pElement) return false;
  if (pElement->GetTypeId() == kTypeFilterPrimitive) return true;
  TComPtr<VIVectorFilterPrimitive> primitive;
  primitive.QueryFrom(pElement);
  return static_cast<bool>(primitive);
}

// Works on indexes into the list of primitives, not child positions; slots maps them back.
void KOrderPrimitives(VIVectorObject* pFilter) {
  if (!pFilter) return;
  std::vector<int> slots;
  std::vector<TComPtr<VIVectorObject>> primitives;
  for (int i = 0; i < pFilter->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pFilter->GetChildAt(child, i);
    if (!child || !IsFilterPrimitive(child.Get())) continue;
    slots.push_back(i);
    primitives.push_back(child);
  }
  const size_t n = primitives.size();
  std::vector<CString> results(n);
  for (size_t i = 0; i < n; ++i) GetResultName(primitives[i].Get(), results[i]);
  // What each primitive reads: the nearest earlier primitive of that result name, else the first
  // later one (a link drawn to a primitive that comes after). Without an in, a primitive that
  // takes an input reads the one before it.
  std::vector<std::vector<size_t>> reads(n);
  // n, one past the last index, stands for "no implicit input".
  std::vector<size_t> implicit(n, n);
  for (size_t i = 0; i < n; ++i) {
    VIVectorObject* pPrimitive = primitives[i].Get();
    CString strName;
    const int nInputs = pPrimitive->GetTypeId() == kTypeFeMerge ? pPrimitive->GetChildCount() : 2;
    for (int k = 0; k < nInputs; ++k) {
      if (!GetPrimitiveInputName(pPrimitive, k, strName)) continue;
      size_t nFound = n;
      // The search leaves out i itself, so a primitive naming its own result never waits for
      // itself. A name that matches no result, such as a standard input, adds no dependency.
      for (size_t j = i; j-- > 0;)
        if (results[j] == strName) {
          nFound = j;
          break;
        }
      for (size_t j = i + 1; nFound == n && j < n; ++j)
        if (results[j] == strName) nFound = j;
      if (nFound != n) reads[i].push_back(nFound);
    }
    if (i > 0 && CFeDiagram::InputPortsOf(pPrimitive->GetTypeId()) > 0 && !GetPrimitiveInputName(pPrimitive, 0, strName)) {
      implicit[i] = i - 1;
      reads[i].push_back(i - 1);
    }
  }
  // The first primitive in the present order whose inputs are all placed goes next (the first
  // not placed when a loop leaves none).
  std::vector<size_t> order;
  std::vector<bool> placed(n, false);
  while (order.size() < n) {
    size_t nNext = n;
    // Each round scans from the start again, which keeps the present order where it can. If 0
    // reads 2 and 1 reads nothing, the rounds pick 1, 2, then 0.
    for (size_t i = 0; i < n && nNext == n; ++i) {
      if (placed[i]) continue;
      bool bReady = true;
      for (size_t j : reads[i]) bReady = bReady && placed[j];
      if (bReady) nNext = i;
    }
    // Runs only for a loop; it guarantees a pick, so the outer loop ends.
    for (size_t i = 0; i < n && nNext == n; ++i)
      if (!placed[i]) nNext = i;
    placed[nNext] = true;
    order.push_back(nNext);
  }
  for (size_t k = 0; k < n; ++k) {
    const size_t i = order[k];
    // k == 0 is tested first because order[k - 1] does not exist there. An unnamed predecessor
    // cannot be referred to, so no in is written for it.
    if (implicit[i] != n && (k == 0 || order[k - 1] != implicit[i]) && !results[implicit[i]].IsEmpty())
      SetPrimitiveInput(primitives[i].Get(), kAttrIn, results[implicit[i]]);
    // Only primitive slots are overwritten. The primitives vector holds a reference to each
    // object, so one whose slot is overwritten early survives until it is placed again.
    if (i != k) pFilter->ReplaceChildAt(slots[k], primitives[i].Get());
  }
}
