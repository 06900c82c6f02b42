#pragma once
// The keyword value of `dominant-baseline`.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorTextDominantBaselineValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 150;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorTextDominantBaselineValue final
    : public TVectorKeywordValue<CVectorTextDominantBaselineValue, VIVectorTextDominantBaselineValue> {
 public:
  static constexpr VectorValueType kTypeId = 94;
  CVectorTextDominantBaselineValue() : TVectorKeywordValue(g_aTextDominantBaselineKeywords, 0) {}
};

using CVectorTextDominantBaselineValueConstructor = TVectorValueConstructor<CVectorTextDominantBaselineValue>;
