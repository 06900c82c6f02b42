#pragma once
// The position and shift lists of the text elements (x, y, dx, dy), read and written in user
// units along axis 0 for x and dx and axis 1 for y and dy; every entry keeps its own unit.

#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorObject;
class VIVectorProperties;
class VIVectorListOfCoordinatesValue;
class VIVectorListOfLengthsValue;
class VVectorObject;

// A context whose em and ex come from the nearest font-size on the element or above.
CVectorUnitContext KTextUnits(VIVectorObject* pElement);

// The presented (animated, else base) list of the attribute, or null.
TComPtr<VIVectorListOfCoordinatesValue> KCoordinateList(VVectorObject* pElement, int nAttributeId);
TComPtr<VIVectorListOfLengthsValue> KLengthList(VVectorObject* pElement, int nAttributeId);

// The index-th x and y entries. A missing attribute gives 0 when bZeroWithout is set and
// leaves the output otherwise; a missing entry leaves the output.
void KGetTextPosition(VVectorObject* pElement, double& x, double& y, int nIndex, bool bZeroWithout);

// Index -1 sets entry 0 and moves every later entry by the same amount; another index sets
// that entry when it exists. A list is made (one entry 0 px) where the attribute has none.
void KSetTextPositionMoving(VVectorObject* pElement, double x, double y, int nIndex,
                            VIVectorProperties* pOverrides);
// Sets the index-th entries in user units, appending when the entry is missing.
void KSetTextPositionAppending(VVectorObject* pElement, double x, double y, int nIndex,
                               VIVectorProperties* pOverrides);

// Moves every entry of the element's own x list by dx and of its y list by dy; a missing list
// stays missing.
void KShiftTextPositions(VIVectorObject* pElement, double dx, double dy);
// Whether the element or a tspan or tref inside it has an x or y list of its own.
bool KHasOwnTextPositions(VIVectorObject* pElement);

// The entry of the dx (axis 0) or dy (axis 1) list in user units; nIndex -1 is the last.
// False, and dOut unchanged, without such an entry.
bool KReadShift(VVectorObject* pElement, int nAttributeId, int nAxis, int nIndex, double& dOut);
