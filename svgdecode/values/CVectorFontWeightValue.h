#pragma once
// The keyword value of `font-weight`; the numeric weights "100" .. "900" are keywords.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFontWeightValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 64;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFontWeightValue final
    : public TVectorKeywordValue<CVectorFontWeightValue, VIVectorFontWeightValue> {
 public:
  static constexpr VectorValueType kTypeId = 58;
  CVectorFontWeightValue() : TVectorKeywordValue(g_aFontWeightKeywords, 0) {}
};

using CVectorFontWeightValueConstructor = TVectorValueConstructor<CVectorFontWeightValue>;
