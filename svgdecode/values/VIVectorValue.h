#pragma once
// The interface through which every attribute value is held and passed (id 101).

#include "svgdecode/base/VIVectorUnknown.h"

// Value type id: 3..112; 93 of them have a value class (see ValueKinds.h).
using VectorValueType = int;

class VIVectorValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 101;
  virtual VectorValueType GetValueType() const = 0;
};
