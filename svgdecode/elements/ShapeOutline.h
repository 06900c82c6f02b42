#pragma once
// A new path-data property to build an outline into, for conversions into paths.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorProperty.h"

class CVectorNodeCollection;

// A new "d" property holding a new path data value with an empty node list, which *ppNodes
// receives (owned by the value; null when the value could not be made, and the property then
// has no value). Null when no property can be made.
TComPtr<VIVectorProperty> KNewOutline(CVectorNodeCollection** ppNodes);
