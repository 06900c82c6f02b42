/*
 * Looks up the key-frame attributes of an animation and builds default ones from its other
 * attributes. The lookups go through FindOwn, which reaches the animation's element and turns a
 * throw into null. The two makers run guarded as well and set their result only as the last step,
 * so a failure on the way gives null and never a half-built property. The animation and its target
 * are only read.
 */
#include "svgdecode/anim/AnimationTimingHelpers.h"

#include "svgdecode/anim/AnimationSupport_p.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/values/CVectorAttributeNameValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorValueListValue.h"

namespace {

TComPtr<VIVectorObject> Element(VIVectorAnimation* pAnimation) {
  TComPtr<VIVectorObject> element;
  element.QueryFrom(pAnimation);
  return element;
}

// The guard's result code is dropped: an animation that is no element, a missing attribute and a
// throw all give null.
TComPtr<VIVectorProperty> FindOwn(VIVectorAnimation* pAnimation, int nAttributeId) {
  TComPtr<VIVectorProperty> property;
  KRunGuarded([&]() {
    if (TComPtr<VIVectorObject> element = Element(pAnimation))
      property = element->FindProperty(nAttributeId, kPropertyKindAll);
    return 0;
  });
  return property;
}

// GetValue runs outside FindOwn's guard; the makers call this inside their own.
TComPtr<VIVectorValue> OwnValue(VIVectorAnimation* pAnimation, int nAttributeId) {
  TComPtr<VIVectorValue> value;
  if (TComPtr<VIVectorProperty> property = FindOwn(pAnimation, nAttributeId)) property->GetValue(value);
  return value;
}

// The value of the attribute on the element or, when it lacks it, on its nearest ancestor.
TComPtr<VIVectorValue> InheritedValue(VIVectorObject* pElement, int nAttributeId) {
  TComPtr<VIVectorObject> element;
  element = pElement;
  TComPtr<VIVectorValue> value;
  while (element) {
    // The first element that has the property ends the walk, even when that property holds no
    // value.
    if (TComPtr<VIVectorProperty> property = element->FindProperty(nAttributeId, kPropertyKindAll)) {
      property->GetValue(value);
      return value;
    }
    TComPtr<VIVectorObject> parent;
    element->GetParent(parent);
    element = parent;
  }
  return value;
}

}  // namespace

TComPtr<VIVectorProperty> FindKeyTimesProperty(VIVectorAnimation* pAnimation) {
  return FindOwn(pAnimation, kAttrKeyTimes);
}

TComPtr<VIVectorListOfNumbersValue> GetKeyTimesList(VIVectorAnimation* pAnimation) {
  return KQueryPropertyValue<VIVectorListOfNumbersValue>(FindKeyTimesProperty(pAnimation).Get());
}

TComPtr<VIVectorProperty> FindValuesProperty(VIVectorAnimation* pAnimation) {
  return FindOwn(pAnimation, kAttrValues);
}

TComPtr<VIVectorValueListValue> GetValuesList(VIVectorAnimation* pAnimation) {
  return KQueryPropertyValue<VIVectorValueListValue>(FindValuesProperty(pAnimation).Get());
}

TComPtr<VIVectorProperty> MakeDefaultKeyTimesProperty(VIVectorAnimation* pAnimation) {
  TComPtr<VIVectorProperty> result;
  KRunGuarded([&]() {
    // Element is tested on its own because FindKeyTimesProperty gives null both for a missing
    // keyTimes and for an animation that is no element.
    if (!Element(pAnimation) || FindKeyTimesProperty(pAnimation)) return 0;
    TComPtr<VIVectorValueListValue> values = GetValuesList(pAnimation);
    if (!values && !FindOwn(pAnimation, kAttrTo) && !FindOwn(pAnimation, kAttrBy)) return 0;
    TComPtr<VIVectorValue> value;
    TComPtr<VIVectorListOfNumbersValue> list =
        KNewValueAs<VIVectorListOfNumbersValue>(CVectorListOfNumbersValue::kTypeId, value);
    if (!list) return 0;
    TComPtr<VIVectorProperty> property = KNewValueProperty(kAttrKeyTimes, value.Get());
    const int m = values ? values->GetCount() : 2;
    list->SetSize(m);
    // Five values give 0, 0.25, 0.5, 0.75 and 1; to or by without values gives 0 and 1. The test
    // for m below 2 keeps a single value from dividing by zero.
    for (int i = 0; i < m; ++i) list->SetAt(i, m < 2 ? 0.0 : static_cast<double>(i) / (m - 1));
    result = property;
    return 0;
  });
  return result;
}

TComPtr<VIVectorProperty> MakeDefaultValuesProperty(VIVectorAnimation* pAnimation) {
  TComPtr<VIVectorProperty> result;
  KRunGuarded([&]() {
    if (!Element(pAnimation) || FindValuesProperty(pAnimation)) return 0;
    TComPtr<VIVectorValue> first = OwnValue(pAnimation, kAttrFrom);
    // Without from, both an attributeName and a target are needed to find a starting value.
    if (!first) {
      TComPtr<VIVectorAttributeNameValue> name =
          KQueryPropertyValue<VIVectorAttributeNameValue>(FindOwn(pAnimation, kAttrAttributeName).Get());
      TComPtr<VIVectorObject> target = pAnimation->GetTargetObject();
      if (!name || !target) return 0;
      first = InheritedValue(target.Get(), name->GetValue());
    }
    TComPtr<VIVectorValue> second = OwnValue(pAnimation, kAttrTo);
    // by is not added to the start: from 10 with by 5 gives the values 10 and 5.
    if (!second) second = OwnValue(pAnimation, kAttrBy);
    if (!first || !second) return 0;
    TComPtr<VIVectorValue> value;
    TComPtr<VIVectorValueListValue> list = KNewValueAs<VIVectorValueListValue>(CVectorValueListValue::kTypeId, value);
    // Copies go into the list, so the new property shares no value object with the animation or
    // its target.
    TComPtr<VIVectorValue> a = KCloneValue(first.Get()), b = KCloneValue(second.Get());
    if (!list || !a || !b) return 0;
    list->AddTail(a.Get());
    list->AddTail(b.Get());
    result = KNewValueProperty(kAttrValues, value.Get());
    return 0;
  });
  return result;
}
