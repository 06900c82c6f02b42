#pragma once
// The keyword value of `word-spacing` (keywords only).
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorWordSpacingValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 161;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorWordSpacingValue final
    : public TVectorKeywordValue<CVectorWordSpacingValue, VIVectorWordSpacingValue> {
 public:
  static constexpr VectorValueType kTypeId = 112;
  CVectorWordSpacingValue() : TVectorKeywordValue(g_aWordSpacingKeywords, 0) {}
};

using CVectorWordSpacingValueConstructor = TVectorValueConstructor<CVectorWordSpacingValue>;
