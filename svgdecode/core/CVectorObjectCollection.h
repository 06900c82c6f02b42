#pragma once
// The child list of an element: no slots until the first child, then growing geometrically,
// so a leaf element costs no slot array.

#include <climits>

#include "svgdecode/core/CKelmCollection.h"

class VIVectorObject;

class CVectorObjectCollection : public CKelmExtendedCollection<VIVectorObject> {
 public:
  CVectorObjectCollection() : CKelmExtendedCollection(0, INT_MAX, 4) {}
};
