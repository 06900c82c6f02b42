#pragma once
// The child list of an element: 256 slots at first, growing by 256.

#include <climits>

#include "svgdecode/core/CKelmCollection.h"

class VIVectorObject;

class CVectorObjectCollection : public CKelmExtendedCollection<VIVectorObject> {
 public:
  CVectorObjectCollection() : CKelmExtendedCollection(256, INT_MAX, 256) {}
};
