#pragma once
// Marker interface of the paint servers (id 131): elements that a fill or stroke can refer to.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorPaintStyle : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 131;
};
