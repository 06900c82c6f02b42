#pragma once
// The list that a property set keeps per kind: no slots until the first property, then
// growing geometrically.

#include <climits>

#include "svgdecode/core/CKelmCollection.h"
#include "svgdecode/core/VIVectorProperty.h"

class CVectorPropertyCollection : public CKelmExtendedCollection<VIVectorProperty> {
 public:
  CVectorPropertyCollection() : CKelmExtendedCollection(0, INT_MAX, 4) {}
};
