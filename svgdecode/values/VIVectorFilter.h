#pragma once
// The interface of the filter element (id 118). The filter reference value holds an element
// through it; nothing else of it is used by the values. The filter element implements it.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorFilter : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 118;
};
