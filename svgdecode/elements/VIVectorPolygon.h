#pragma once
// Mark the polygon (interface id 134) and polyline (id 135) elements; neither has operations
// of its own.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorPolygon : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 134;
};

class VIVectorPolyline : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 135;
};
