#pragma once
// The keyword value of `font-style`.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFontStyleValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 62;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFontStyleValue final
    : public TVectorKeywordValue<CVectorFontStyleValue, VIVectorFontStyleValue> {
 public:
  static constexpr VectorValueType kTypeId = 56;
  CVectorFontStyleValue() : TVectorKeywordValue(g_aFontStyleKeywords, 0) {}
};

using CVectorFontStyleValueConstructor = TVectorValueConstructor<CVectorFontStyleValue>;
