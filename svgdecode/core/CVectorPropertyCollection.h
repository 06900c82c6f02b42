#pragma once
// The list that a property set keeps per kind: 256 slots at first, growing by 256.

#include <climits>

#include "svgdecode/core/CKelmCollection.h"
#include "svgdecode/core/VIVectorProperty.h"

class CVectorPropertyCollection : public CKelmExtendedCollection<VIVectorProperty> {
 public:
  CVectorPropertyCollection() : CKelmExtendedCollection(256, INT_MAX, 256) {}
};
