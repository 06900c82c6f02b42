#pragma once
// Marks a link element ("a", id 105); its link attributes are ordinary attributes.

#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorALink : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 105;
};
