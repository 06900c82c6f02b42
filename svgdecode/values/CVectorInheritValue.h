#pragma once
// The inherit value (type 61): the keyword "inherit" of attributes whose other values are not
// keywords. Its flag is always true; the writer writes "inherit" when it is.

#include "svgdecode/values/TVectorFlagValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorInheritValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 68;
  virtual bool GetValue() const = 0;
};

class CVectorInheritValue final : public TVectorFlagValue<CVectorInheritValue, VIVectorInheritValue> {
 public:
  static constexpr VectorValueType kTypeId = 61;
};

using CVectorInheritValueConstructor = TVectorValueConstructor<CVectorInheritValue>;
