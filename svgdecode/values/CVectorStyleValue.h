#pragma once
// The style value (type 89): records that an element has a style attribute, whose declarations
// are held as separate properties. It carries no data, and two style values are equal.

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorStyleValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 92;
};

class CVectorStyleValue final : public TVectorValueBase<CVectorStyleValue, VIVectorStyleValue> {
 public:
  static constexpr VectorValueType kTypeId = 89;
};

using CVectorStyleValueConstructor = TVectorValueConstructor<CVectorStyleValue>;
