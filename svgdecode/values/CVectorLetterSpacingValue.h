#pragma once
// The keyword value of `letter-spacing` (keywords only).
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorLetterSpacingValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 73;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorLetterSpacingValue final
    : public TVectorKeywordValue<CVectorLetterSpacingValue, VIVectorLetterSpacingValue> {
 public:
  static constexpr VectorValueType kTypeId = 66;
  CVectorLetterSpacingValue() : TVectorKeywordValue(g_aLetterSpacingKeywords, 0) {}
};

using CVectorLetterSpacingValueConstructor = TVectorValueConstructor<CVectorLetterSpacingValue>;
