#pragma once
// The keyword value of the `accumulate` attribute of animations: "none" 1, "sum" 2.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimAccumulateModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 9;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimAccumulateModeValue final
    : public TVectorKeywordValue<CVectorAnimAccumulateModeValue, VIVectorAnimAccumulateModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 4;
  CVectorAnimAccumulateModeValue() : TVectorKeywordValue(g_aAnimAccumulateModeKeywords, 0) {}
};

using CVectorAnimAccumulateModeValueConstructor = TVectorValueConstructor<CVectorAnimAccumulateModeValue>;
