#pragma once
// The keyword value of `font-stretch`.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFontStretchValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 61;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFontStretchValue final
    : public TVectorKeywordValue<CVectorFontStretchValue, VIVectorFontStretchValue> {
 public:
  static constexpr VectorValueType kTypeId = 55;
  CVectorFontStretchValue() : TVectorKeywordValue(g_aFontStretchKeywords, 0) {}
};

using CVectorFontStretchValueConstructor = TVectorValueConstructor<CVectorFontStretchValue>;
