#pragma once
// The keyword value of clipPathUnits, filterUnits, gradientUnits, maskContentUnits, maskUnits,
// patternContentUnits, patternUnits and primitiveUnits: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorUnitSpaceValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 99;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorUnitSpaceValue final
    : public TVectorKeywordValue<CVectorUnitSpaceValue, VIVectorUnitSpaceValue> {
 public:
  static constexpr VectorValueType kTypeId = 104;
  CVectorUnitSpaceValue() : TVectorKeywordValue(g_aUnitSpaceKeywords, 0) {}
};

using CVectorUnitSpaceValueConstructor = TVectorValueConstructor<CVectorUnitSpaceValue>;
