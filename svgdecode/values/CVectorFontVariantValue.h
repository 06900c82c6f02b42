#pragma once
// The keyword value of `font-variant`.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFontVariantValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 63;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFontVariantValue final
    : public TVectorKeywordValue<CVectorFontVariantValue, VIVectorFontVariantValue> {
 public:
  static constexpr VectorValueType kTypeId = 57;
  CVectorFontVariantValue() : TVectorKeywordValue(g_aFontVariantKeywords, 0) {}
};

using CVectorFontVariantValueConstructor = TVectorValueConstructor<CVectorFontVariantValue>;
