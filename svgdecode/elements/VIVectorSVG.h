#pragma once
// Marks an object as an svg element (id 145); it has no operations of its own.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorSVG : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 145;
};
