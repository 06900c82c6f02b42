// CVectorAnimation - the animated value at a presentation time: which begin instance is active
// or frozen, the segment of values or of from, to and by at that time, and the value stored as
// the target attribute's animated value.

#include <cmath>

#include "svgdecode/anim/AnimationSupport_p.h"
#include "svgdecode/anim/CVectorAnimation.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/CVectorValueListValue.h"

// What one evaluation reads from the animation's attributes.
struct CVectorAnimation::SFrame {
  double d = 0.0;  // simple duration, seconds
  int nFill = 1;
  int nAdditive = 1;
  int nAccumulate = 1;
  TComPtr<VIVectorListOfNumbersValue> keyTimes;
  TComPtr<VIVectorValueListValue> values;
  TComPtr<VIVectorValue> from, to, by;
  bool bFrom = false, bTo = false, bBy = false;  // the attribute is there (its value may not be)
};

// The instance that is active at the time, or the frozen one; its begin and end in seconds.
struct CVectorAnimation::SInstance {
  bool bActive = false;
  bool bFrozen = false;
  double dBegin = 0.0;
  double dEnd = 0.0;
};

namespace {

constexpr double kTinyDuration = 1e-6;
constexpr double kWrapEpsilon = 1e-12;
constexpr double kWrapLimit = 1.000000000001;

// The position within the simple duration as a fraction 0..1 (1 for a zero duration). The
// divisor d + 1e-12 makes the end of a simple duration map just below 1, not back to 0.
double SimpleFraction(double dElapsed, double d) {
  if (std::fabs(d) < kTinyDuration) return 1.0;
  return std::fmod(dElapsed, d + kWrapEpsilon) / (d + kWrapEpsilon);
}

// The number of completed simple durations at the time, truncated toward zero.
double CompletedRepeats(double dElapsed, double d) {
  if (std::fabs(d) < kTinyDuration) return 0.0;
  return std::trunc(dElapsed / d);
}

TComPtr<VIVectorValue> ValueAt(VIVectorValueListValue* pList, int nIndex) {
  TComPtr<VIVectorValue> value;
  if (ValueListPosition pos = pList->FindIndex(nIndex)) value.Attach(pList->GetAt(pos));
  return value;
}

// The segment of a values list at the fraction q: with keyTimes the first interval holding q,
// without them one of n - 1 equal intervals. p is the fraction within the segment; coinciding
// key times give 1. False when the list has no values at the segment's ends.
bool FindKeySegment(VIVectorValueListValue* pValues, VIVectorListOfNumbersValue* pKeyTimes, double q,
                    TComPtr<VIVectorValue>& a, TComPtr<VIVectorValue>& b, double& p,
                    TComPtr<VIVectorValue>& last) {
  int nIndex = -1;
  if (pKeyTimes) {
    const int n = pKeyTimes->GetCount();
    for (int i = 0; i + 1 < n; ++i) {
      const double k0 = pKeyTimes->GetAt(i), k1 = pKeyTimes->GetAt(i + 1);
      if (k0 <= q && q <= k1) {
        nIndex = i;
        p = std::fabs(k1 - k0) < kTinyDuration ? 1.0 : (q - k0) / (k1 - k0);
        break;
      }
    }
    if (nIndex < 0) return false;
    last = ValueAt(pValues, n - 1);
  } else {
    const int m = pValues->GetCount() - 1;
    if (m < 1) return false;
    nIndex = static_cast<int>(std::trunc(m * q));
    if (nIndex > m - 1) nIndex = m - 1;
    if (nIndex < 0) nIndex = 0;
    const double a0 = static_cast<double>(nIndex) / m, a1 = static_cast<double>(nIndex + 1) / m;
    p = std::fabs(a1 - a0) < kTinyDuration ? 1.0 : (q - a0) / (a1 - a0);
    last = ValueAt(pValues, m);
  }
  a = ValueAt(pValues, nIndex);
  b = ValueAt(pValues, nIndex + 1);
  return a && b;
}

// Keeps the node editor's selection in an animated path or polyline: the result's nodes take
// the selected flag of the current value's nodes of the same index. False when the result has
// fewer nodes.
bool CarryNodeSelection(VIVectorValue* pCurrent, VIVectorValue* pResult) {
  auto Nodes = [](VIVectorValue* pValue) -> CVectorNodeCollection* {
    TComPtr<VIVectorDValue> d;
    d.QueryFrom(pValue);
    if (d) return d->GetNodes();
    return nullptr;
  };
  auto Points = [](VIVectorValue* pValue) -> CVectorNodeCollection* {
    TComPtr<VIVectorPointsValue> points;
    points.QueryFrom(pValue);
    if (points) return points->GetNodes();
    return nullptr;
  };
  CVectorNodeCollection* pFrom = Nodes(pCurrent);
  CVectorNodeCollection* pTo = Nodes(pResult);
  if (!pFrom || !pTo) {
    pFrom = Points(pCurrent);
    pTo = Points(pResult);
  }
  if (!pFrom || !pTo || pFrom == pTo) return true;
  for (int i = 0; i < pFrom->GetCount(); ++i) {
    CDPolylineNode* pNode = pTo->GetNode(i);
    if (!pNode) return false;
    if (pFrom->GetNode(i)->m_nFlags & kNodeSelected) {
      pNode->m_nFlags |= kNodeSelected;
      pNode->m_nFlags &= ~static_cast<std::uint32_t>(kNodeNotHitTestable);
    } else {
      pNode->m_nFlags &= ~static_cast<std::uint32_t>(kNodeSelected);
    }
  }
  return true;
}

}  // namespace

bool CVectorAnimation::ApplyAtTime(const CClockValue& time) { return ApplyValueAtTime(time, kEndpointsGeneric); }

bool CVectorAnimation::SelectInstance(double t, int nFill, SInstance& out) {
  CTriggerCollection begins, ends;
  GetBeginList(begins, CVectorOffsetValue::kTypeId);
  const bool bEnds = GetEndList(ends, CVectorOffsetValue::kTypeId) == 0;
  STiming timing;
  ReadTiming(timing);
  double dBestGap = kIndefiniteSeconds;
  for (int i = 0; i < begins.GetCount(); ++i) {
    TComPtr<VIVectorOffsetValue> offset;
    offset.QueryFrom(begins.GetAt(i));
    if (!offset) continue;
    const double b = offset->GetOffset().GetValueIn(kClockUnitSeconds);
    TComPtr<VIVectorOffsetValue> end;
    if (bEnds) end.QueryFrom(ends.GetAt(i));
    double dActive = 0.0;
    // An indefinite active duration of a definite simple duration (repeatCount or repeatDur
    // "indefinite") repeats without end; with an indefinite dur nothing can be interpolated.
    ComputeActiveDuration(timing, b, static_cast<bool>(end), end ? end->GetOffset().GetValueIn(kClockUnitSeconds) : 0.0,
                          dActive, false);
    if (timing.bDurIndefinite) continue;
    const double e = b + dActive;
    if (b <= t && t < e) {
      out.bActive = true;
      out.bFrozen = false;
      out.dBegin = b;
      out.dEnd = e;
      return true;
    }
    // The last instance examined gives the frozen computation its begin and end.
    out.dBegin = b;
    out.dEnd = e;
    if (nFill == 2 && e <= t && t - e < dBestGap) {
      dBestGap = t - e;
      out.bFrozen = true;
    }
  }
  return out.bFrozen;
}

void CVectorAnimation::AddToSegment(VIVectorValue* pBase, VIVectorValue* pLast, double dRepeats, int nAdditive,
                                    int nAccumulate, TComPtr<VIVectorValue>& a, TComPtr<VIVectorValue>& b) {
  TComPtr<VIVectorValue> base;
  base = pBase;
  if (nAccumulate == 2) {
    if (nAdditive == 2) {
      if (dRepeats > 0) base = Interpolate(base.Get(), pLast, dRepeats, true);
      a = Interpolate(base.Get(), a.Get(), 1.0, true);
      b = Interpolate(base.Get(), b.Get(), 1.0, true);
    } else if (dRepeats > 0) {
      a = Interpolate(a.Get(), pLast, dRepeats, true);
      b = Interpolate(b.Get(), pLast, dRepeats, true);
    }
  } else if (nAdditive == 2) {
    a = Interpolate(base.Get(), a.Get(), 1.0, true);
    b = Interpolate(base.Get(), b.Get(), 1.0, true);
  }
}

bool CVectorAnimation::ComputeValue(const SFrame& frame, const SInstance& instance, double t, VIVectorValue* pBase,
                                    VIVectorValue* pCurrent, EEndpointForm nForm, TComPtr<VIVectorValue>& out) {
  const double d = frame.d;
  const double dElapsed = instance.bActive ? t - instance.dBegin : instance.dEnd - instance.dBegin;
  TComPtr<VIVectorValue> a, b;

  if (frame.values) {
    // The repeat count of accumulate always comes from the current time.
    const double dRepeats = CompletedRepeats(t - instance.dBegin, d);
    double p = 0.0;
    TComPtr<VIVectorValue> last;
    if (!FindKeySegment(frame.values.Get(), frame.keyTimes.Get(), SimpleFraction(dElapsed, d), a, b, p, last))
      return false;
    AddToSegment(pBase, last.Get(), dRepeats, frame.nAdditive, frame.nAccumulate, a, b);
    out = Interpolate(a.Get(), b.Get(), p, false);
    return true;
  }

  bool bAsOffset = false;
  if (frame.bFrom && frame.bTo) {
    a = frame.from;
    b = frame.to;
  } else if (frame.bFrom && frame.bBy) {
    a = frame.from;
    b = frame.by;
    bAsOffset = true;
  } else if (frame.bTo) {
    a = pBase;
    b = frame.to;
  } else if (frame.bBy) {
    a = pBase;
    b = frame.by;
    bAsOffset = true;
  } else {
    a = GetTargetBaseValue();
    const double p = instance.bActive || nForm == kEndpointsTransform ? 0.0 : 1.0;
    out = Interpolate(a.Get(), a.Get(), p, false);
    return true;
  }

  double p = std::fabs(d) < kTinyDuration ? 1.0 : dElapsed / d;
  if (nForm == kEndpointsTransform) {
    // Each repeat runs the segment again.
    p = std::fmod(p, kWrapLimit);
  } else {
    if (frame.nAdditive == 2 && pCurrent) a = Interpolate(pCurrent, a.Get(), 1.0, true);
    if (frame.nAccumulate == 2) {
      bAsOffset = true;  // p keeps growing: every completed repeat adds one more amount
    } else {
      p = std::fmod(p, kWrapLimit);
      if (frame.nAdditive == 2) bAsOffset = true;
    }
  }
  out = Interpolate(a.Get(), b.Get(), p, bAsOffset);
  return true;
}

TComPtr<VIVectorProperty> CVectorAnimation::TargetPropertyToWrite(VIVectorObject* pTarget, bool& bCreated) {
  TComPtr<VIVectorProperty> property = GetTargetProperty();
  bCreated = !property;
  if (property || !pTarget) return property;
  const int nAttribute = GetTargetAttributeId();
  if (nAttribute != kAttrTransform) {
    TComPtr<VIVectorObject> ancestor;
    pTarget->GetParent(ancestor);
    while (ancestor && !property) {
      if (TComPtr<VIVectorProperty> inherited = ancestor->FindProperty(nAttribute, kPropertyKindAll)) property = inherited->Duplicate();
      TComPtr<VIVectorObject> next;
      ancestor->GetParent(next);
      ancestor = next;
    }
  }
  if (!property) CreateVectorProperty(property, nAttribute);
  return property;
}

bool CVectorAnimation::ApplyValueAtTime(const CClockValue& time, EEndpointForm nForm) {
  return KRunGuarded([&]() -> int {
           TComPtr<VIVectorObject> target = GetTargetObject();
           if (!target) return KMakeError(kResultFailed);
           const double t = time.GetValueIn(kClockUnitSeconds);

           SFrame frame;
           frame.keyTimes = QueryOwnValue<VIVectorListOfNumbersValue>(kAttrKeyTimes);
           frame.values = QueryOwnValue<VIVectorValueListValue>(kAttrValues);
           frame.bFrom = static_cast<bool>(FindProperty(kAttrFrom, kPropertyKindAll));
           frame.bTo = static_cast<bool>(FindProperty(kAttrTo, kPropertyKindAll));
           frame.bBy = static_cast<bool>(FindProperty(kAttrBy, kPropertyKindAll));
           GetFrom(frame.from);
           GetTo(frame.to);
           GetBy(frame.by);
           GetFill(frame.nFill);
           GetAdditive(frame.nAdditive);
           GetAccumulate(frame.nAccumulate);
           if (frame.nFill == 0) frame.nFill = 1;
           if (frame.nAdditive == 0) frame.nAdditive = 1;
           if (frame.nAccumulate == 0) frame.nAccumulate = 1;
           CClockValue dur;
           bool bDurIndefinite = true;
           GetDur(dur, bDurIndefinite);
           frame.d = dur.GetValueIn(kClockUnitSeconds);

           const int nAttribute = GetTargetAttributeId();
           bool bCreated = false;
           TComPtr<VIVectorProperty> property = TargetPropertyToWrite(target.Get(), bCreated);
           if (!property) return KMakeError(kResultFailed);
           TComPtr<VIVectorValue> base, current;
           property->GetValue(base);
           property->GetAnimatedValue(current, true);

           SInstance instance;
           SelectInstance(t, frame.nFill, instance);
           TComPtr<VIVectorValue> result;
           if (instance.bActive || instance.bFrozen) {
             if (!ComputeValue(frame, instance, t, base.Get(), current.Get(), nForm, result))
               return KMakeError(kResultFailed);
           } else {
             result = current;  // an inactive animation leaves the value as it found it
           }
           // Path data that does not match, or an operand of another kind, gives nothing to store.
           if (!result) return KMakeError(kResultFailed);
           if ((nAttribute == kAttrD || nAttribute == kAttrPoints) && !CarryNodeSelection(current.Get(), result.Get()))
             return KMakeError(kResultFailed);
           property->SetAnimatedValue(result.Get());
           if (bCreated) target->AddProperty(property.Get(), kPropertyKindAnimation);
           return 0;
         }) == 0;
}
