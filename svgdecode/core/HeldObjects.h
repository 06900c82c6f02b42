#pragma once
// The objects an element's values hold: what the element refers to (a paint server, a filter, a
// marker, the element an href or url() names).

#include <functional>

#include "svgdecode/core/VIVectorObject.h"

// Calls visit with each object that a value of the element's own properties (base and
// animated) holds with a reference of its own, as its one VIVectorUnknown part, so that it
// compares by address with any interface of the same object. A value held twice is visited
// twice.
void KVisitHeldObjects(VIVectorObject* pElement, const std::function<void(VIVectorUnknown*)>& visit);
