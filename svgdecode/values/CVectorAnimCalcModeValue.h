#pragma once
// The keyword value of the `calcMode` attribute: "discrete" 1, "linear" 2, "paced" 3, "spline" 4.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimCalcModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 13;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimCalcModeValue final
    : public TVectorKeywordValue<CVectorAnimCalcModeValue, VIVectorAnimCalcModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 7;
  CVectorAnimCalcModeValue() : TVectorKeywordValue(g_aAnimCalcModeKeywords, 0) {}
};

using CVectorAnimCalcModeValueConstructor = TVectorValueConstructor<CVectorAnimCalcModeValue>;
