#pragma once
// Marks the two kinds of gradient: linear (id 126) and radial (id 138). The render engine and
// the paint-style code ask for them to learn which attributes apply.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorLinearGradient : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 126;
};

class VIVectorRadialGradient : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 138;
};
