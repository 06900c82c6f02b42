#pragma once
// The keyword value of the `additive` attribute of animations: "replace" 1, "sum" 2.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimAdditiveModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 10;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimAdditiveModeValue final
    : public TVectorKeywordValue<CVectorAnimAdditiveModeValue, VIVectorAnimAdditiveModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 5;
  CVectorAnimAdditiveModeValue() : TVectorKeywordValue(g_aAnimAdditiveModeKeywords, 0) {}
};

using CVectorAnimAdditiveModeValueConstructor = TVectorValueConstructor<CVectorAnimAdditiveModeValue>;
