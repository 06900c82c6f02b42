#pragma once
// The keyword value of `baseline-shift` (keywords only).
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorTextBaselineShiftValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 152;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorTextBaselineShiftValue final
    : public TVectorKeywordValue<CVectorTextBaselineShiftValue, VIVectorTextBaselineShiftValue> {
 public:
  static constexpr VectorValueType kTypeId = 96;
  CVectorTextBaselineShiftValue() : TVectorKeywordValue(g_aTextBaselineShiftKeywords, 0) {}
};

using CVectorTextBaselineShiftValueConstructor = TVectorValueConstructor<CVectorTextBaselineShiftValue>;
