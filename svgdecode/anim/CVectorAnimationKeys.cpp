// CVectorAnimation - editing for the timeline and the properties palette: a new animation of a
// property, from/to turned into values, key values recorded at a time. Edits go into a change
// set when one is given: a property is read there first, cloned into it before it changes, and
// an empty property there stands for a removed attribute.

#include <algorithm>
#include <cmath>

#include "svgdecode/anim/AnimationSupport_p.h"
#include "svgdecode/anim/AnimationTimingHelpers.h"
#include "svgdecode/anim/CVectorAnimation.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorAnimCalcModeValue.h"
#include "svgdecode/values/CVectorAnimFillModeValue.h"
#include "svgdecode/values/CVectorAttributeNameValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorValueListValue.h"

namespace {

// A key time is a fraction of the duration, and dividing a time by the duration may miss the
// stored fraction by a rounding error; closer than this they count as one key. With a 10 s
// duration that is 10 microseconds.
constexpr double kKeyTolerance = 1e-6;

// Attributes no animation may change.
constexpr int s_aRefusedAttributes[] = {
    kAttrContentScriptType, kAttrContentStyleType, kAttrDirection, kAttrEnableBackground,
    kAttrExternalResourcesRequired, kAttrFormat, kAttrGlyphOrientationHorizontal,
    kAttrGlyphOrientationVertical, kAttrGlyphRef, kAttrHorizAdvX, kAttrHorizOriginX,
    kAttrHorizOriginY, kAttrId, kAttrMedia, kAttrRenderingIntent, kAttrRequiredExtensions,
    kAttrRequiredFeatures, kAttrStyle, kAttrSystemLanguage, kAttrTitle, kAttrUnicodeBidi,
    kAttrVersion, kAttrVertAdvY, kAttrVertOriginX, kAttrVertOriginY, kAttrViewTarget,
    kAttrWritingMode, kAttrXlinkActuate, kAttrXlinkArcrole, kAttrXlinkRole, kAttrXlinkShow,
    kAttrXlinkTitle, kAttrXlinkType, kAttrXmlLang, kAttrXmlSpace, kAttrXmlns, kAttrXmlnsXlink,
    kAttrZoomAndPan};

// Value kinds that blend, and so start with calcMode linear.
constexpr VectorValueType s_aLinearValueTypes[] = {27, 33, 37, 39, 62, 65, 69, 70, 71, 72, 76, 78, 80, 81, 83, 103};

template <class TList, class TValue>
bool Contains(const TList& list, TValue value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

CClockValue Seconds(double dSeconds) {
  CClockValue clock;
  clock.Set(dSeconds, kClockUnitSeconds);
  return clock;
}

// A new value of the kind asked for TInterface, or KelmErrorCode 102.
template <class TInterface>
TComPtr<TInterface> NewValueOrThrow(VectorValueType nType, TComPtr<VIVectorValue>& value) {
  TComPtr<TInterface> typed = KNewValueAs<TInterface>(nType, value);
  if (!typed) throw KelmErrorCode(kResultOutOfMemory);
  return typed;
}

// Gives from, to and list entries a value of their own, so editing one does not change another.
// Callers test pValue for null first.
TComPtr<VIVectorValue> CloneOrThrow(VIVectorValue* pValue) {
  TComPtr<VIVectorValue> clone = KCloneValue(pValue);
  if (!clone) throw KelmErrorCode(kResultOutOfMemory);
  return clone;
}

TComPtr<VIVectorValue> ValueOf(VIVectorProperty* pProperty) {
  TComPtr<VIVectorValue> value;
  if (pProperty) pProperty->GetValue(value);
  return value;
}

}  // namespace

// ============================================================================
// CVectorAnimation - New animations
// ============================================================================

int CVectorAnimation::InitializeFromProperty(VIVectorObject*, VIVectorProperty* pProperty, double dBegin) {
  return KRunGuarded([&]() {
    if (!pProperty || Contains(s_aRefusedAttributes, pProperty->GetId())) return KMakeError(kResultBadArgument);
    // The element type decides which attributes are written: a set gets no dur, calcMode or from,
    // and an animateTransform gets dur and calcMode but neither from nor to.
    const int nType = GetTypeId();
    TComPtr<VIVectorValue> value;
    NewValueOrThrow<VIVectorAttributeNameValue>(CVectorAttributeNameValue::kTypeId, value)->SetValue(pProperty->GetId());
    AddProperty(KNewValueProperty(kAttrAttributeName, value.Get()).Get(), kPropertyKindAttribute);

    // begin is a list of triggers, so the offset is built as a separate value and then added as
    // the only entry. dBegin = 1.5 gives one offset of 1.5 s, the form GetTimeSinceFirstBegin and
    // ShiftBegins look for.
    TComPtr<VIVectorValue> offsetValue;
    NewValueOrThrow<VIVectorOffsetValue>(CVectorOffsetValue::kTypeId, offsetValue)->SetOffset(Seconds(dBegin));
    TComPtr<VIVectorTriggerValue> trigger;
    trigger.QueryFrom(offsetValue.Get());
    NewValueOrThrow<VIVectorBEValues>(CVectorBeginValues::kTypeId, value)->AddTrigger(trigger.Get());
    AddProperty(KNewValueProperty(kAttrBegin, value.Get()).Get(), kPropertyKindAttribute);

    // A set holds its value from its begin on without a dur (a zero dur is no duration); the
    // others start at no length and grow as keys are recorded.
    if (nType != kTypeSet) {
      NewValueOrThrow<VIVectorOffsetValue>(CVectorOffsetValue::kTypeId, value)->SetOffset(Seconds(0.0));
      AddProperty(KNewValueProperty(kAttrDur, value.Get()).Get(), kPropertyKindAttribute);
    }

    NewValueOrThrow<VIVectorAnimFillModeValue>(CVectorAnimFillModeValue::kTypeId, value)->SetValue(2);
    AddProperty(KNewValueProperty(kAttrFill, value.Get()).Get(), kPropertyKindAttribute);

    TComPtr<VIVectorValue> base = ValueOf(pProperty);
    if (!base) return KMakeError(kResultBadArgument);
    if (nType != kTypeSet) {
      // Mode 1 makes Interpolate hold the start value instead of blending, which suits kinds that
      // have no values in between.
      const int nMode = Contains(s_aLinearValueTypes, base->GetValueType()) ? 2 : 1;
      NewValueOrThrow<VIVectorAnimCalcModeValue>(CVectorAnimCalcModeValue::kTypeId, value)->SetValue(nMode);
      AddProperty(KNewValueProperty(kAttrCalcMode, value.Get()).Get(), kPropertyKindAttribute);
    }
    // from and to are separate clones of the same base value, so the new animation starts with
    // equal ends and either can be edited alone.
    if (nType != kTypeSet && nType != kTypeAnimateTransform)
      AddProperty(KNewValueProperty(kAttrFrom, CloneOrThrow(base.Get()).Get()).Get(), kPropertyKindAttribute);
    if (nType != kTypeAnimateTransform)
      AddProperty(KNewValueProperty(kAttrTo, CloneOrThrow(base.Get()).Get()).Get(), kPropertyKindAttribute);
    return 0;
  });
}

int CVectorAnimation::SetEndpointFromProperty(VIVectorProperty* pSource, bool bTo, VIVectorProperties* pChanges) {
  return KRunGuarded([&]() {
    TComPtr<VIVectorValue> current;
    if (pSource) pSource->GetAnimatedValue(current, true);
    // A copy: the source's value may later change in place (node editing).
    TComPtr<VIVectorValue> value = current ? CloneOrThrow(current.Get()) : TComPtr<VIVectorValue>();
    // With no source or no current value the property is made empty, which in a change set stands
    // for a removed attribute.
    TComPtr<VIVectorProperty> property = KNewValueProperty(bTo ? kAttrTo : kAttrFrom, value.Get());
    PutProperty(property.Get(), pChanges, kPropertyKindAttribute);
    return 0;
  });
}

// Replaces from and to by a values list holding the same ends: from 10 and to 20 become 10, 20.
// Without a from, bUseTargetValue puts the target's own value first; without that flag the list
// holds just the to value, or nothing if there is no to.
int CVectorAnimation::ConvertToValues(bool bUseTargetValue, VIVectorProperties* pChanges) {
  return KRunGuarded([&]() {
    TComPtr<VIVectorProperty> to = FindProperty(kAttrTo, kPropertyKindAll);
    TComPtr<VIVectorProperty> from = FindProperty(kAttrFrom, kPropertyKindAll);
    TComPtr<VIVectorValue> listValue = KNewValue(CVectorValueListValue::kTypeId);
    if (!listValue) return KMakeError(kResultOutOfMemory);
    TComPtr<VIVectorValueListValue> list;
    list.QueryFrom(listValue.Get());
    if (!list) return KMakeError(kResultFailed);
    // The list goes into its property while still empty and is filled below through the same
    // object, so the property has to refer to this object and not to a copy.
    PutProperty(KNewValueProperty(kAttrValues, listValue.Get()).Get(), pChanges, kPropertyKindAttribute);

    // In a change set a removal has to be recorded as an empty property; without one the attribute
    // is taken off the animation at once.
    auto Remove = [&](int nAttributeId) {
      if (pChanges)
        pChanges->AddProperty(KNewValueProperty(nAttributeId, nullptr).Get(), kPropertyKindAttribute);
      else
        DetachProperty(nAttributeId, kPropertyKindAll);
    };
    TComPtr<VIVectorValue> first;
    if (from) {
      first = ValueOf(from.Get());
      Remove(kAttrFrom);
    } else if (bUseTargetValue) {
      TComPtr<VIVectorAttributeNameValue> name = KQueryPropertyValue<VIVectorAttributeNameValue>(
          FindPropertyWithOverride(kAttrAttributeName, pChanges, kPropertyKindAll).Get());
      TComPtr<VIVectorObject> target = GetTargetObject();
      if (name && target) first = ValueOf(target->FindProperty(name->GetValue(), kPropertyKindAll).Get());
    }
    if (first) list->AddTail(CloneOrThrow(first.Get()).Get());
    if (to) {
      if (TComPtr<VIVectorValue> last = ValueOf(to.Get())) list->AddTail(CloneOrThrow(last.Get()).Get());
      Remove(kAttrTo);
    }
    return 0;
  });
}

// Turns a time into seconds after the first begin: begin 2 s and dTime 5 give 3, and a dTime
// before the begin gives a negative result. Only the first trigger counts. On false, dOut is left
// untouched.
bool CVectorAnimation::GetTimeSinceFirstBegin(double dTime, double& dOut) {
  bool bFound = false;
  KRunGuarded([&]() {
    TComPtr<VIVectorBEValues> begins =
        KQueryCurrentValue<VIVectorBEValues>(FindProperty(kAttrBegin, kPropertyKindAll).Get());
    if (!begins || begins->GetTriggerList().empty()) return 0;
    TComPtr<VIVectorValue> first;
    first.QueryFrom(begins->GetTriggerList().front().Get());
    TComPtr<VIVectorOffsetValue> offset;
    offset.QueryFrom(first.Get());
    // Having the offset interface is not enough; the trigger must also be of the plain offset
    // kind, the same test ShiftBegins makes.
    if (!offset || first->GetValueType() != CVectorOffsetValue::kTypeId) return 0;
    dOut = dTime - offset->GetOffset().GetValueIn(kClockUnitSeconds);
    bFound = true;
    return 0;
  });
  return bFound;
}

// ============================================================================
// CVectorAnimation - Keys
// ============================================================================

int CVectorAnimation::ShiftBegins(double dDelta, VIVectorProperties* pChanges) {
  // Moves each plain offset in begin by dDelta seconds and leaves other triggers alone. A begin
  // already in the change set is edited in place, so repeated shifts add up; otherwise the
  // animation's own begin is duplicated before the edit.
  TComPtr<VIVectorProperty> begin;
  if (pChanges) begin = pChanges->FindProperty(kAttrBegin, kPropertyKindAll);
  if (!begin) {
    TComPtr<VIVectorProperty> own = FindProperty(kAttrBegin, kPropertyKindAll);
    if (!own) return KMakeError(kResultBadArgument);
    begin = own->Duplicate();
  }
  if (TComPtr<VIVectorBEValues> list = KQueryPropertyValue<VIVectorBEValues>(begin.Get())) {
    for (const TComPtr<VIVectorTriggerValue>& trigger : list->GetTriggerList()) {
      TComPtr<VIVectorValue> value;
      value.QueryFrom(trigger.Get());
      TComPtr<VIVectorOffsetValue> offset;
      offset.QueryFrom(trigger.Get());
      if (!offset || !value || value->GetValueType() != CVectorOffsetValue::kTypeId) continue;
      const double dShifted = offset->GetOffset().GetValueIn(kClockUnitSeconds) + dDelta;
      // A begin never goes below zero: 1 s shifted by -1.5 becomes 0, not -0.5.
      offset->SetOffset(Seconds(dShifted < 0.0 ? 0.0 : dShifted));
    }
  }
  PutProperty(begin.Get(), pChanges, kPropertyKindAttribute);
  return 0;
}

// Builds key times spread evenly over the values: five values give 0, 0.25, 0.5, 0.75, 1. Without
// pValues the current values attribute is counted. The property is only returned; adding it is up
// to the caller.
TComPtr<VIVectorProperty> CVectorAnimation::MakeEvenKeyTimes(VIVectorValueListValue* pValues,
                                                             VIVectorProperties* pChanges) {
  TComPtr<VIVectorValueListValue> values;
  values = pValues;
  if (!values)
    values = KQueryPropertyValue<VIVectorValueListValue>(
        FindPropertyWithOverride(kAttrValues, pChanges, kPropertyKindAll).Get());
  const int nCount = values ? values->GetCount() : 0;
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorListOfNumbersValue> list =
      NewValueOrThrow<VIVectorListOfNumbersValue>(CVectorListOfNumbersValue::kTypeId, value);
  list->SetSize(nCount);
  // A single value gets time 0, which also avoids dividing by nCount - 1 = 0.
  for (int i = 0; i < nCount; ++i) list->SetAt(i, nCount < 2 ? 0.0 : static_cast<double>(i) / (nCount - 1));
  return KNewValueProperty(kAttrKeyTimes, value.Get());
}

// Finds the key at fraction s, or the index where a new one belongs, and tells the two apart by
// bExists. The result is the key count when s lies after all stored key times, and -1 when the
// keyTimes attribute has no entries.
int CVectorAnimation::FindKeyIndex(VIVectorValueListValue* pValues, double s, bool& bExists,
                                   VIVectorProperties* pChanges) {
  bExists = false;
  TComPtr<VIVectorProperty> keyTimes = FindPropertyWithOverride(kAttrKeyTimes, pChanges, kPropertyKindAll);
  if (!keyTimes) {
    // Even keys: the nearest key within the tolerance, else the next one.
    const double x = (pValues ? pValues->GetCount() - 1 : 0) * s;
    // x is s measured in key intervals. With five values s = 0.5 gives x = 2, an existing key; s =
    // 0.3 gives x = 1.2, so the new key belongs at index 2.
    const double dNearest = std::round(x);
    bExists = std::fabs(dNearest - x) < kKeyTolerance;
    return static_cast<int>(bExists ? dNearest : std::ceil(x));
  }
  TComPtr<VIVectorListOfNumbersValue> list = KQueryPropertyValue<VIVectorListOfNumbersValue>(keyTimes.Get());
  if (!list || list->GetCount() == 0) return -1;
  const int nCount = list->GetCount();
  for (int i = 0; i < nCount; ++i) {
    // The match is tested before the comparison below, so a key a rounding error above s is found
    // and not taken for the next key. Returning at the first greater entry relies on ascending key
    // times.
    if (std::fabs(list->GetAt(i) - s) < kKeyTolerance) {
      bExists = true;
      return i;
    }
    if (list->GetAt(i) > s) return i;
  }
  return nCount;
}

void CVectorAnimation::InsertKeyTime(VIVectorValueListValue* pValues, int, double s, VIVectorProperties* pChanges) {
  TComPtr<VIVectorProperty> keyTimes = FindPropertyWithOverride(kAttrKeyTimes, pChanges, kPropertyKindAll);
  if (!keyTimes) {
    // Even times are derived from the number of values, so the key time has to be inserted before
    // the new value; in the other order the two lists would differ in length.
    keyTimes = MakeEvenKeyTimes(pValues, pChanges);
    PutProperty(keyTimes.Get(), pChanges, kPropertyKindAttribute);
  }
  TComPtr<VIVectorListOfNumbersValue> list = KQueryPropertyValue<VIVectorListOfNumbersValue>(keyTimes.Get());
  if (!list) return;
  int i = 0;
  while (i < list->GetCount() && list->GetAt(i) <= s) ++i;
  list->InsertAt(i, s);  // after every key time when none is greater, so the lists stay in step
}

// Records pValue as a key at dTime, in seconds from the animation's begin. A time before the begin
// or past the end stretches the duration and rescales the key times so that old keys keep their
// moment; a time inside replaces or inserts a key. A change set is required. Values and key times
// must stay equally long throughout.
int CVectorAnimation::SetKeyValueAtTime(double dTime, VIVectorValue* pValue, VIVectorProperties* pChanges) {
  return KRunGuarded([&]() {
    if (!pChanges) return KMakeError(kResultBadArgument);
    CClockValue dur;
    bool bIndefinite = true;
    GetDur(dur, bIndefinite);
    const double d = dur.GetValueIn(kClockUnitSeconds);
    // D is the new duration. With d = 4, dTime = -1 gives 5, dTime = 6 gives 6, and dTime = 3
    // leaves 4.
    const double D = dTime < 0.0 ? d + std::fabs(dTime) : (dTime > d ? dTime : d);
    if (!bIndefinite && D != d) {
      if (TComPtr<VIVectorProperty> own = FindPropertyWithOverride(kAttrDur, pChanges, kPropertyKindAll)) {
        TComPtr<VIVectorProperty> grown = own->Duplicate();
        if (TComPtr<VIVectorOffsetValue> offset = KQueryPropertyValue<VIVectorOffsetValue>(grown.Get()))
          offset->SetOffset(Seconds(D));
        pChanges->AddProperty(grown.Get(), kPropertyKindAttribute);
      }
    }

    TComPtr<VIVectorProperty> valuesProperty = GetOrCreateProperty(kAttrValues, kPropertyKindAll, pChanges);
    TComPtr<VIVectorValueListValue> values = KQueryPropertyValue<VIVectorValueListValue>(valuesProperty.Get());
    if (!values) return KMakeError(kResultBadArgument);
    TComPtr<VIVectorValue> key = KCloneValue(pValue);
    if (!key) return KMakeError(kResultOutOfMemory);

    TComPtr<VIVectorProperty> keyTimesSource = FindPropertyWithOverride(kAttrKeyTimes, pChanges, kPropertyKindAll);
    if (!keyTimesSource) keyTimesSource = MakeDefaultKeyTimesProperty(this);
    if (!keyTimesSource) return KMakeError(kResultBadArgument);
    TComPtr<VIVectorProperty> keyTimesProperty = keyTimesSource->Duplicate();
    TComPtr<VIVectorListOfNumbersValue> keyTimes =
        KQueryPropertyValue<VIVectorListOfNumbersValue>(keyTimesProperty.Get());
    if (!keyTimes) return KMakeError(kResultBadArgument);
    // The duplicate enters the change set before it is edited, because FindKeyIndex and
    // InsertKeyTime look the key times up there.
    pChanges->AddProperty(keyTimesProperty.Get(), kPropertyKindAttribute);

    auto RemoveValueAt = [&](int nIndex) {
      TComPtr<VIVectorValue> removed;
      if (ValueListPosition pos = values->FindIndex(nIndex)) removed.Attach(values->RemoveAt(pos));
    };
    // Keys at the same time: the first of each pair goes.
    for (int i = 0; keyTimes->GetCount() >= 2 && i + 1 < keyTimes->GetCount();) {
      // Times are compared in seconds, so with d = 0 all keys coincide and only the last remains.
      // A new animation with key times 0 and 1 thus shrinks to one key, which the first recorded
      // time then stretches. i stays put after a removal so that runs of three or more collapse
      // too.
      if (keyTimes->GetAt(i) * d == keyTimes->GetAt(i + 1) * d) {
        keyTimes->RemoveAt(i);
        RemoveValueAt(i);
      } else {
        ++i;
      }
    }

    if (dTime < 0.0) {
      values->InsertBefore(values->GetHeadPosition(), key.Get());
      // Old keys move back by |dTime| within the longer duration. With d = 4 and dTime = -1, key
      // times 0, 0.5, 1 become 0.2, 0.6, 1, and the new key takes 0.
      for (int i = 0; i < keyTimes->GetCount(); ++i) keyTimes->SetAt(i, 1.0 - (1.0 - keyTimes->GetAt(i)) * d / D);
      keyTimes->InsertAt(0, 0.0);
      // The begin moves earlier by the same amount, so the old keys still play when they did, as
      // far as the limit at zero allows.
      return ShiftBegins(dTime, pChanges);
    }
    if (dTime > d) {
      values->AddTail(key.Get());
      // The start is unchanged, so the fractions only shrink: with d = 4 and D = 5, 0, 0.5, 1
      // become 0, 0.4, 0.8, and the new key takes 1.
      for (int i = 0; i < keyTimes->GetCount(); ++i) keyTimes->SetAt(i, keyTimes->GetAt(i) * d / D);
      keyTimes->InsertAt(keyTimes->GetCount(), 1.0);
      return 0;
    }
    const double s = d > 0.0 ? dTime / d : 0.0;
    bool bExists = false;
    // The -1 for an empty key time list becomes 0, so that FindIndex gets a usable index.
    const int nIndex = std::max(FindKeyIndex(values.Get(), s, bExists, pChanges), 0);
    ValueListPosition pos = values->FindIndex(nIndex);
    if (bExists && pos) {
      values->SetAt(pos, key.Get());
      return 0;
    }
    // pos stays valid across this call, which changes key times only. A null pos means the key
    // lies after the last value, so it is appended below.
    InsertKeyTime(values.Get(), nIndex, s, pChanges);
    if (pos)
      values->InsertBefore(pos, key.Get());
    else
      values->AddTail(key.Get());
    return 0;
  });
}
