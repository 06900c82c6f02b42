/*
 * Decides whether a set element holds its value at a given time and, if so, stores that value as
 * the animated value of the target property. It scans the begin instances for an interval that
 * contains the time, or for a finished one when the fill freezes. Nothing is stored when no
 * instance qualifies, or when the value or the target is missing.
 */
#include "svgdecode/anim/CVectorSet.h"

#include <algorithm>

#include "svgdecode/anim/AnimationSupport_p.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorAnimFillModeValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"

bool CVectorSet::ApplyAtTime(const CClockValue& time) {
  return KRunGuarded([&]() {
           const double now = time.GetValueIn(kClockUnitSeconds);
           CTriggerCollection begins, ends;
           GetBeginList(begins, CVectorOffsetValue::kTypeId);
           GetEndList(ends, CVectorOffsetValue::kTypeId);
           // A missing dur is indefinite, like dur="indefinite": the set holds from its begin on,
           // or until max.
           STiming timing;
           ReadTiming(timing);
           const double d = std::min(timing.bDurIndefinite ? kIndefiniteSeconds : timing.d, timing.dMax);
           int nFill = 1;
           TComPtr<VIVectorAnimFillModeValue> fill =
               KQueryPropertyValue<VIVectorAnimFillModeValue>(FindProperty(kAttrFill, kPropertyKindAll).Get());
           // A missing fill, or a code of 0, keeps the default of 1, which drops the value at the
           // end.
           if (fill && fill->GetValue() != 0) nFill = fill->GetValue();
           TComPtr<VIVectorValue> to;
           GetTo(to);

           bool bApplies = false;
           double dEarliestEnd = kIndefiniteSeconds;
           for (int i = 0; i < begins.GetCount() && !bApplies; ++i) {
             TComPtr<VIVectorOffsetValue> offset;
             offset.QueryFrom(begins.GetAt(i));
             if (!offset) continue;
             const double begin = offset->GetOffset().GetValueIn(kClockUnitSeconds);
             const double end = begin + d;
             // The interval is half open: with begin 1 s and d 2 s the value holds at 1 s and 2.9
             // s, but at 3 s only a fill of 2 keeps it.
             if (begin <= now && now < end) {
               bApplies = true;
             } else if (nFill == 2 && end <= now && end < dEarliestEnd) {
               dEarliestEnd = end;
               bApplies = true;
             }
           }
           if (!bApplies || !to) return 0;
           // An attribute the target lacks is set too, through a property of its animation list.
           TComPtr<VIVectorObject> target = GetTargetObject();
           bool bCreated = false;
           TComPtr<VIVectorProperty> property = target ? TargetPropertyToWrite(target.Get(), bCreated) : TComPtr<VIVectorProperty>();
           if (!property) return 0;
           property->SetAnimatedValue(to.Get());
           // Joining the animation list marks the property as made by an animation, which is how
           // the manager finds and removes it before a later pass.
           if (bCreated) target->AddProperty(property.Get(), kPropertyKindAnimation);
           return 0;
         }) == 0;
}
