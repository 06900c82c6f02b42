#pragma once
// Reads an element's SMIL duration attributes (dur, max, min, repeatDur) as a number.

class VIVectorObject;

// For dur (46), max (123), min (126) and repeatDur (183) when the element has the property:
// true with the clock value in milliseconds (bAbsent untouched); "indefinite" gives -1, not
// absent, and true; another kind of value -1, not absent, false. Another attribute, or none
// on the element: -1, absent, false.
bool ReadTimingDurationAttribute(double& dValue, bool& bAbsent, VIVectorObject* pObject,
                                 int nAttributeId);
