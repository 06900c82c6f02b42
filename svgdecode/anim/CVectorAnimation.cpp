// CVectorAnimation - the timing model: target, attribute getters, begin instances and active
// durations, read from the element's property set at every call.

#include "svgdecode/anim/CVectorAnimation.h"

#include <atomic>
#include <cmath>

#include "svgdecode/anim/AnimationSupport_p.h"
#include "svgdecode/anim/TimingDuration.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorAnimAccumulateModeValue.h"
#include "svgdecode/values/CVectorAnimAdditiveModeValue.h"
#include "svgdecode/values/CVectorAnimCalcModeValue.h"
#include "svgdecode/values/CVectorAnimFillModeValue.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorAttributeNameValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

// Times below this count as not given. GetActiveDurationMs also uses it as the threshold for
// repeatCount, which has no unit.
constexpr double kMinimumMilliseconds = 1e-6;

CClockValue Seconds(double dSeconds) {
  CClockValue clock;
  clock.Set(dSeconds, kClockUnitSeconds);
  return clock;
}

// The value type of a trigger, 0 when it answers no value interface.
VectorValueType TriggerType(VIVectorTriggerValue* pTrigger) {
  TComPtr<VIVectorValue> value;
  value.QueryFrom(pTrigger);
  return value ? value->GetValueType() : 0;
}

// A duration attribute through the timing reader: its milliseconds (0 when absent), whether it
// is present and whether it is "indefinite".
struct SDuration {
  double dMilliseconds = 0.0;
  bool bPresent = false;
  bool bIndefinite = false;
};

// Sorts the reader's two flags into three cases: absent, a clock value, or "indefinite".
// dMilliseconds stays 0 for the last, so callers have to test bIndefinite before they use the
// number.
SDuration ReadDuration(VIVectorObject* pElement, int nAttributeId) {
  SDuration out;
  double dValue = 0.0;
  bool bAbsent = true;  // a clock value leaves it alone; "indefinite" clears it
  const bool bRead = ReadTimingDurationAttribute(dValue, bAbsent, pElement, nAttributeId);
  out.bPresent = bRead || !bAbsent;
  out.bIndefinite = bRead && !bAbsent;
  if (out.bPresent && !out.bIndefinite) out.dMilliseconds = dValue;
  return out;
}

// A clock value or "indefinite" (1e18 s): 0; the outputs stay as they are for an absent
// attribute (572) or a value of another kind (110).
int ReadClockOrIndefinite(VIVectorObject* pElement, int nAttributeId, CClockValue& out, bool& bIndefinite) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  if (!property) return kResultTimingAttributeAbsent;
  if (TComPtr<VIVectorOffsetValue> offset = KQueryPropertyValue<VIVectorOffsetValue>(property.Get())) {
    out = offset->GetOffset();
    bIndefinite = false;
    return 0;
  }
  if (!KQueryPropertyValue<VIVectorAnimIndefiniteValue>(property.Get())) return KMakeError(kResultFailed);
  // The large number lets callers compare and take minima without a special case, but the flag is
  // what marks the value as indefinite.
  out = Seconds(kIndefiniteSeconds);
  bIndefinite = true;
  return 0;
}

}  // namespace

// The base is asked first, and VIVectorAnimation is tried only after the base has turned the id
// down.
HRESULT CVectorAnimation::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorAnimation>(this, riid, ppv);
}

// nCode gets the default before the guarded read, so a missing attribute, a value of another kind
// or an exception all leave a usable code. A result of 0 therefore does not prove that the
// attribute is there. The body is in this source file, so the getters that use it have to be here
// too.
template <class TKeyword>
int CVectorAnimation::ReadKeyword(int nAttributeId, int nDefault, int& nCode) {
  nCode = nDefault;
  return KRunGuarded([&]() {
    if (TComPtr<TKeyword> keyword = QueryOwnValue<TKeyword>(nAttributeId)) nCode = keyword->GetValue();
    return 0;
  });
}

// ============================================================================
// CVectorAnimation - Target
// ============================================================================

TComPtr<VIVectorObject> CVectorAnimation::GetTargetObject() {
  TComPtr<VIVectorObject> target;
  KRunGuarded([&]() {
    // An href that resolves to an element wins. One that is missing, or whose reference is no
    // element, falls through to the parent.
    if (TComPtr<VIVectorProperty> href = FindProperty(kAttrXlinkHref, kPropertyKindAll)) {
      TComPtr<VIVectorURIValue> uri = KQueryCurrentValue<VIVectorURIValue>(href.Get());
      if (uri) {
        TComPtr<VIVectorUnknown> referenced;
        referenced.Attach(uri->GetReference());
        target.QueryFrom(referenced.Get());
        if (target) return 0;
      }
    }
    target = GetParentObject();
    return 0;
  });
  return target;
}

// Answers 0 even when no target was found, so callers test out and not the result.
int CVectorAnimation::GetTarget(TComPtr<VIVectorObject>& out) {
  out = GetTargetObject();
  return 0;
}

int CVectorAnimation::GetTargetAttributeId() {
  int nId = 0;
  KRunGuarded([&]() {
    // Without a target the id is 0 even if attributeName is set, so a nonzero id implies that a
    // target was found.
    if (!GetTargetObject()) return 0;
    if (TComPtr<VIVectorAttributeNameValue> name = QueryOwnValue<VIVectorAttributeNameValue>(kAttrAttributeName))
      nId = name->GetValue();
    return 0;
  });
  return nId;
}

// Null when the target, the attribute name or the property itself is missing.
// TargetPropertyToWrite takes null as its cue to copy an ancestor's property or create a new one.
TComPtr<VIVectorProperty> CVectorAnimation::GetTargetProperty() {
  TComPtr<VIVectorProperty> property;
  KRunGuarded([&]() {
    TComPtr<VIVectorObject> target = GetTargetObject();
    const int nId = GetTargetAttributeId();
    if (target && nId != 0) property = target->FindProperty(nId, kPropertyKindAll);
    return 0;
  });
  return property;
}

// Reads the base value, not the animated one. ComputeValue falls back on it when there is no
// values list and neither to nor by is present.
TComPtr<VIVectorValue> CVectorAnimation::GetTargetBaseValue() {
  TComPtr<VIVectorValue> value;
  if (TComPtr<VIVectorProperty> property = GetTargetProperty()) property->GetValue(value);
  return value;
}

EVObjectType CVectorAnimation::GetTargetElementType() {
  TComPtr<VIVectorObject> target = GetTargetObject();
  return target ? target->GetTypeId() : 0;
}

VectorValueType CVectorAnimation::GetTargetValueType() {
  TComPtr<VIVectorValue> value = GetTargetBaseValue();
  return value ? value->GetValueType() : 0;
}

// ============================================================================
// CVectorAnimation - Attribute getters
// ============================================================================

int CVectorAnimation::GetDur(CClockValue& out, bool& bIndefinite) {
  // An absent dur has to read as indefinite. ReadTiming and ApplyValueAtTime ignore the result
  // code and depend on these defaults.
  out = Seconds(0.0);
  bIndefinite = true;
  return KRunGuarded([&]() { return ReadClockOrIndefinite(AsObject(), kAttrDur, out, bIndefinite); });
}

// Result 0 means that a repeatCount was given, as a number or as "indefinite", and ReadTiming
// turns exactly that into bCount. For an absent or unusable attribute the outputs stay at one
// definite run.
int CVectorAnimation::GetRepeatCount(double& dOut, bool& bIndefinite) {
  dOut = 1.0;
  bIndefinite = false;
  return KRunGuarded([&]() {
    TComPtr<VIVectorProperty> property = FindProperty(kAttrRepeatCount, kPropertyKindAll);
    if (!property) return kResultTimingAttributeAbsent;
    if (TComPtr<VIVectorRealValue> real = KQueryPropertyValue<VIVectorRealValue>(property.Get())) {
      dOut = real->GetValue();
      return 0;
    }
    if (KQueryPropertyValue<VIVectorAnimIndefiniteValue>(property.Get())) {
      dOut = kIndefiniteSeconds;
      bIndefinite = true;
      return 0;
    }
    return KMakeError(kResultFailed);
  });
}

int CVectorAnimation::GetRepeatDur(CClockValue& out, bool& bIndefinite) {
  // Unlike dur, an absent repeatDur is not indefinite. The nonzero result tells callers to ignore
  // it.
  out = Seconds(0.0);
  bIndefinite = false;
  return KRunGuarded([&]() { return ReadClockOrIndefinite(AsObject(), kAttrRepeatDur, out, bIndefinite); });
}

// Code 2 is the one SelectInstance takes as frozen after the end; the default 1 leaves the value
// alone once the animation is over.
int CVectorAnimation::GetFill(int& nCode) { return ReadKeyword<VIVectorAnimFillModeValue>(kAttrFill, 1, nCode); }

// The default comes from a virtual method, so a derived element can change it without overriding
// this getter.
int CVectorAnimation::GetCalcMode(int& nCode) {
  return ReadKeyword<VIVectorAnimCalcModeValue>(kAttrCalcMode, GetDefaultCalcMode(), nCode);
}

// Code 2 makes AddToSegment and ComputeValue add to the underlying value; the default 1 does not.
int CVectorAnimation::GetAdditive(int& nCode) {
  return ReadKeyword<VIVectorAnimAdditiveModeValue>(kAttrAdditive, 1, nCode);
}

int CVectorAnimation::GetAccumulate(int& nCode) {
  return ReadKeyword<VIVectorAnimAccumulateModeValue>(kAttrAccumulate, 1, nCode);
}

// Null can mean an absent attribute or one without a usable value, and the result is 0 in both
// cases. ApplyValueAtTime therefore looks up the presence of from, to and by separately.
int CVectorAnimation::GetFrom(TComPtr<VIVectorValue>& out) {
  out = QueryOwnValue<VIVectorValue>(kAttrFrom);
  return 0;
}

int CVectorAnimation::GetTo(TComPtr<VIVectorValue>& out) {
  out = QueryOwnValue<VIVectorValue>(kAttrTo);
  return 0;
}

int CVectorAnimation::GetBy(TComPtr<VIVectorValue>& out) {
  out = QueryOwnValue<VIVectorValue>(kAttrBy);
  return 0;
}

// ============================================================================
// CVectorAnimation - Instances and active durations
// ============================================================================

int CVectorAnimation::GetBeginList(CTriggerCollection& list, VectorValueType nFilter) {
  list.RemoveAll();
  return KRunGuarded([&]() {
    if (TComPtr<VIVectorBEValues> begins = QueryOwnValue<VIVectorBEValues>(kAttrBegin)) {
      for (const TComPtr<VIVectorTriggerValue>& trigger : begins->GetTriggerList()) {
        // Skipped triggers leave no gap, so an index into the result is not a position in the
        // begin attribute. With the offset filter, an event followed by 2s gives one entry, and
        // index 0 is the 2s.
        if (!trigger || (nFilter != 0 && TriggerType(trigger.Get()) != nFilter)) continue;
        if (int nResult = list.Append(trigger.Get())) return nResult;
      }
      // A begin attribute whose triggers are all filtered out gives an empty list, not the default
      // begin, so SelectInstance then finds no instance.
      return 0;
    }
    TComPtr<VIVectorValue> value;
    // Without a begin list, a new offset value stands in as the single begin. It is appended
    // whatever nFilter asks for.
    TComPtr<VIVectorTriggerValue> zero = KNewValueAs<VIVectorTriggerValue>(CVectorOffsetValue::kTypeId, value);
    if (!zero) return KMakeError(kResultOutOfMemory);
    return list.Append(zero.Get());
  });
}

int CVectorAnimation::GetEndList(CTriggerCollection& list, VectorValueType) {
  list.RemoveAll();
  return KMakeError(kResultFailed);
}

// Expects a freshly constructed STiming: dMin and dMax are written only when the attribute gives a
// usable time, and otherwise keep the values they came with.
void CVectorAnimation::ReadTiming(STiming& out) {
  CClockValue dur, repeatDur;
  GetDur(dur, out.bDurIndefinite);
  out.d = dur.GetValueIn(kClockUnitSeconds);
  // Presence is taken from the result code, so an "indefinite" repeatDur counts as present and is
  // told apart by its own flag.
  out.bRepeatDur = GetRepeatDur(repeatDur, out.bRepeatDurIndefinite) == 0;
  out.dRepeatDur = repeatDur.GetValueIn(kClockUnitSeconds);
  out.bCount = GetRepeatCount(out.dCount, out.bCountIndefinite) == 0;
  const SDuration minimum = ReadDuration(AsObject(), kAttrMin);
  const SDuration maximum = ReadDuration(AsObject(), kAttrMax);
  if (minimum.bPresent && !minimum.bIndefinite && minimum.dMilliseconds >= kMinimumMilliseconds)
    out.dMin = minimum.dMilliseconds / 1000.0;
  if (maximum.bPresent && !maximum.bIndefinite && maximum.dMilliseconds >= kMinimumMilliseconds)
    out.dMax = maximum.dMilliseconds / 1000.0;
}

bool CVectorAnimation::ComputeActiveDuration(const STiming& timing, double b, bool bEnd, double e, double& dOut,
                                             bool bHonourMin) {
  // D starts at the largest value and each limit that applies can only lower it, until min is
  // considered at the end. With d = 2, repeatCount 3 and repeatDur 5, D goes to 6 and then to 5.
  double D = kIndefiniteSeconds;
  bool bIndefinite = true;
  if (timing.bCount && !timing.bCountIndefinite && !timing.bDurIndefinite) {
    // A product beyond the indefinite value leaves D at that ceiling, yet the duration still
    // counts as definite.
    if (timing.d * timing.dCount <= kIndefiniteSeconds) D = timing.d * timing.dCount;
    bIndefinite = false;
  }
  if (timing.bRepeatDur && !timing.bRepeatDurIndefinite && !timing.bDurIndefinite) {
    if (timing.dRepeatDur <= D) D = timing.dRepeatDur;
    bIndefinite = false;
  }
  if (bEnd) {
    if (D >= e - b) D = e - b;
    bIndefinite = false;
  }
  // A plain dur limits the duration only when no repeat attribute is present; otherwise d = 2 with
  // repeatCount 3 would be cut from 6 back to 2.
  if (!timing.bDurIndefinite && !timing.bCount && !timing.bRepeatDur) {
    if (timing.d <= D) D = timing.d;
    bIndefinite = false;
  }
  // max bounds even an endless repeat, which makes the duration definite.
  if (timing.dMax < kIndefiniteSeconds && (bIndefinite || timing.dMax < D)) {
    D = timing.dMax;
    bIndefinite = false;
  }
  // min comes last and so wins over a smaller max: D = 4 with max 3 and min 5 gives 5. An
  // indefinite duration is not touched.
  if (bHonourMin && !bIndefinite && timing.dMin > D) D = timing.dMin;
  dOut = D;
  return bIndefinite;
}

// nIndex counts the offset begins only. When the duration is indefinite, out stays 0 seconds, so
// callers check bIndefinite first.
int CVectorAnimation::GetActiveDuration(CClockValue& out, bool& bIndefinite, int nIndex) {
  out = Seconds(0.0);
  bIndefinite = true;
  return KRunGuarded([&]() {
    STiming timing;
    ReadTiming(timing);
    CTriggerCollection begins, ends;
    GetBeginList(begins, CVectorOffsetValue::kTypeId);
    const bool bEnds = GetEndList(ends, CVectorOffsetValue::kTypeId) == 0;
    if (nIndex < 0 || nIndex >= begins.GetCount()) return KMakeError(kResultFailed);
    auto OffsetOf = [](VIVectorTriggerValue* pTrigger) {
      TComPtr<VIVectorOffsetValue> offset;
      offset.QueryFrom(pTrigger);
      return offset ? offset->GetOffset().GetValueIn(kClockUnitSeconds) : 0.0;
    };
    const bool bEnd = bEnds && nIndex < ends.GetCount();
    double D = 0.0;
    bIndefinite = ComputeActiveDuration(timing, OffsetOf(begins.GetAt(nIndex)), bEnd,
                                        bEnd ? OffsetOf(ends.GetAt(nIndex)) : 0.0, D);
    if (!bIndefinite) out = Seconds(D);
    return 0;
  });
}

// Works from the attributes alone, without begin instances, and returns the same flag it stores in
// bIndefinite. If reading throws, the answer stays indefinite with 0 milliseconds.
bool CVectorAnimation::GetActiveDurationMs(double& dMilliseconds, bool& bIndefinite) {
  dMilliseconds = 0.0;
  bIndefinite = true;
  KRunGuarded([&]() {
    VIVectorObject* pSelf = AsObject();
    // ReadDuration reports an absent dur as 0 milliseconds and not indefinite, whereas GetDur
    // reports it as indefinite.
    const SDuration dur = ReadDuration(pSelf, kAttrDur);
    const SDuration minimum = ReadDuration(pSelf, kAttrMin);
    const SDuration maximum = ReadDuration(pSelf, kAttrMax);
    const SDuration repeatDur = ReadDuration(pSelf, kAttrRepeatDur);
    // 0 stands for no repeatCount. A value that is no number is taken as unbounded.
    double dCount = 0.0;
    bool bCountUnbounded = false;
    if (TComPtr<VIVectorProperty> count = FindProperty(kAttrRepeatCount, kPropertyKindAll)) {
      TComPtr<VIVectorRealValue> real = KQueryPropertyValue<VIVectorRealValue>(count.Get());
      if (real)
        dCount = real->GetValue();
      else
        bCountUnbounded = true;
    }
    const bool bRepeatDurGiven = repeatDur.bPresent && !repeatDur.bIndefinite &&
                                 std::fabs(repeatDur.dMilliseconds) >= kMinimumMilliseconds;
    double dResult = 0.0;
    if (dur.bIndefinite) {
      // This exit and the one for unbounded repeats keep the indefinite answer set at the top, and
      // min and max are not applied to it.
      if (!bRepeatDurGiven) return 0;
      dResult = repeatDur.dMilliseconds;
    } else {
      if (bCountUnbounded || repeatDur.bIndefinite) return 0;
      const bool bCountGiven = std::fabs(dCount) >= kMinimumMilliseconds;
      // The shorter limit wins: dur 2000 with count 3 and repeatDur 5000 gives the smaller of 6000
      // and 5000, so 5000.
      if (bCountGiven && bRepeatDurGiven)
        dResult = std::fmin(dCount * dur.dMilliseconds, repeatDur.dMilliseconds);
      else if (bCountGiven)
        dResult = dCount * dur.dMilliseconds;
      else if (bRepeatDurGiven)
        dResult = repeatDur.dMilliseconds;
      else
        dResult = dur.dMilliseconds;
    }
    if (minimum.bPresent && !minimum.bIndefinite && minimum.dMilliseconds >= kMinimumMilliseconds &&
        minimum.dMilliseconds > dResult)
      dResult = minimum.dMilliseconds;
    // Here max is applied after min and has the last word: min 4000 with max 3000 gives 3000.
    if (maximum.bPresent && !maximum.bIndefinite && maximum.dMilliseconds >= kMinimumMilliseconds &&
        maximum.dMilliseconds < dResult)
      dResult = maximum.dMilliseconds;
    dMilliseconds = dResult;
    bIndefinite = false;
    return 0;
  });
  return bIndefinite;
}

// Live animation elements
// ============================================================================================

namespace {
// Atomic, so elements may be created and destroyed on different threads without losing a count.
std::atomic<int> s_nLiveAnimations{0};
}  // namespace

CVectorAnimation::SLiveCount::SLiveCount() { ++s_nLiveAnimations; }
// A copied element is destroyed like any other, so the copy has to be counted too, or the total
// would fall below the number alive. Assignment creates no element and leaves the count unchanged.
CVectorAnimation::SLiveCount::SLiveCount(const SLiveCount&) { ++s_nLiveAnimations; }
CVectorAnimation::SLiveCount::~SLiveCount() { --s_nLiveAnimations; }

// A snapshot: the number can already be out of date if another thread creates or destroys
// elements.
int CVectorAnimation::GetLiveCount() { return s_nLiveAnimations.load(); }
