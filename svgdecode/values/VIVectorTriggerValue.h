#pragma once
// Marker interface (id 28) of the values a begin or end list may hold: the timing triggers and
// the "indefinite" keyword value.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorTriggerValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 28;
};
