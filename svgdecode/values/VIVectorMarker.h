#pragma once
// The interface of the marker element (id 127). The marker value holds an element through it
// and uses only what every object offers (Clone, Compare, references); the marker element
// implements it with its own operations.

#include "svgdecode/core/VIVectorUnknown.h"

class VIVectorMarker : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 127;
};
