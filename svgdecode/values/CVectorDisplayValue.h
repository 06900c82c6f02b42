#pragma once
// The keyword value of display (no attribute parser binds it; code creates it).
// Codes from 1; 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorDisplayValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 44;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorDisplayValue final
    : public TVectorKeywordValue<CVectorDisplayValue, VIVectorDisplayValue> {
 public:
  static constexpr VectorValueType kTypeId = 41;
  CVectorDisplayValue() : TVectorKeywordValue(g_aDisplayKeywords, 0) {}
};

using CVectorDisplayValueConstructor = TVectorValueConstructor<CVectorDisplayValue>;
