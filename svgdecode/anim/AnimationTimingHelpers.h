#pragma once
// Finding and building the key-frame attributes of an animation: its keyTimes and values and
// default versions of both for animations that give only from, to and by. The new properties
// are attached to nothing; the caller decides where they go (a change set, a command).

#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/core/VIVectorProperty.h"

class VIVectorListOfNumbersValue;
class VIVectorValueListValue;

// The animation's keyTimes property (any list), or null (also for an animation that is no element).
TComPtr<VIVectorProperty> FindKeyTimesProperty(VIVectorAnimation* pAnimation);
// Its value as a list of numbers, or null.
TComPtr<VIVectorListOfNumbersValue> GetKeyTimesList(VIVectorAnimation* pAnimation);
TComPtr<VIVectorProperty> FindValuesProperty(VIVectorAnimation* pAnimation);
TComPtr<VIVectorValueListValue> GetValuesList(VIVectorAnimation* pAnimation);
// Even key times: i / (m - 1) for m values (all 0 below two), or 0 and 1 for an animation with
// to or by; null when it already has keyTimes or has none of values, to and by.
TComPtr<VIVectorProperty> MakeDefaultKeyTimesProperty(VIVectorAnimation* pAnimation);
// Two values: from (else the animated attribute's value on the target or its nearest ancestor)
// and to (else by, as it stands); null when it already has values or an entry is missing.
TComPtr<VIVectorProperty> MakeDefaultValuesProperty(VIVectorAnimation* pAnimation);
