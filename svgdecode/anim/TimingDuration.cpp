/*
 * Looks up one of four duration attributes and reads it in milliseconds, using the result, dValue
 * and bAbsent together to tell apart a clock value, the indefinite keyword, another kind of value
 * and a missing attribute.
 */
#include "svgdecode/anim/TimingDuration.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"

bool ReadTimingDurationAttribute(double& dValue, bool& bAbsent, VIVectorObject* pObject,
                                 int nAttributeId) {
  dValue = -1.0;
  const bool bDuration = nAttributeId == kAttrDur || nAttributeId == kAttrMax ||
                         nAttributeId == kAttrMin || nAttributeId == kAttrRepeatDur;
  TComPtr<VIVectorProperty> property;
  // A null object or an attribute outside the four leaves the property empty and so ends in the
  // absent case.
  if (bDuration && pObject) property = pObject->FindProperty(nAttributeId, kPropertyKindAll);
  if (!property) {
    bAbsent = true;
    return false;
  }
  // A clock value leaves bAbsent as the caller set it.
  TComPtr<VIVectorOffsetValue> offset = KQueryPropertyValue<VIVectorOffsetValue>(property.Get());
  if (offset) {
    dValue = offset->GetOffset().GetValueIn(kClockUnitMilliseconds);
    return true;
  }
  bAbsent = false;
  return static_cast<bool>(KQueryPropertyValue<VIVectorAnimIndefiniteValue>(property.Get()));
}
