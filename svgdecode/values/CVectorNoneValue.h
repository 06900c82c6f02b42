#pragma once
// The none value (type 75): the keyword "none" of paints, stroke-dasharray and filter. Its flag
// is always true; the writer writes "none" when it is.

#include "svgdecode/values/TVectorFlagValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorNoneValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 81;
  virtual bool GetValue() const = 0;
};

class CVectorNoneValue final : public TVectorFlagValue<CVectorNoneValue, VIVectorNoneValue> {
 public:
  static constexpr VectorValueType kTypeId = 75;
};

using CVectorNoneValueConstructor = TVectorValueConstructor<CVectorNoneValue>;
