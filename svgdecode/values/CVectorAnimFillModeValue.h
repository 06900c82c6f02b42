#pragma once
// The keyword value of the `fill` attribute of animations: "remove" 1, "freeze" 2.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimFillModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 16;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimFillModeValue final
    : public TVectorKeywordValue<CVectorAnimFillModeValue, VIVectorAnimFillModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 10;
  CVectorAnimFillModeValue() : TVectorKeywordValue(g_aAnimFillModeKeywords, 0) {}
};

using CVectorAnimFillModeValueConstructor = TVectorValueConstructor<CVectorAnimFillModeValue>;
