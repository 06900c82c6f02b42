#pragma once
// The gradient paint servers (id 120), and the marker interface of their stops (id 121).

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorGradient : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 120;

  // The number of children that are gradient stops.
  virtual int GetStopCount() = 0;
};

class VIVectorGradientStop : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 121;
};
