#pragma once
// The keyword value of the `type` of animateTransform: "translate" 1 .. "skewY" 5.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimTransformTypeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 29;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimTransformTypeValue final
    : public TVectorKeywordValue<CVectorAnimTransformTypeValue, VIVectorAnimTransformTypeValue> {
 public:
  static constexpr VectorValueType kTypeId = 23;
  CVectorAnimTransformTypeValue() : TVectorKeywordValue(g_aAnimTransformTypeKeywords, 0) {}
};

using CVectorAnimTransformTypeValueConstructor = TVectorValueConstructor<CVectorAnimTransformTypeValue>;
