#pragma once
// The keyword value of the `restart` attribute: "always" 1, "never" 2, "whenNotActive" 3.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimRestartModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 23;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimRestartModeValue final
    : public TVectorKeywordValue<CVectorAnimRestartModeValue, VIVectorAnimRestartModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 17;
  CVectorAnimRestartModeValue() : TVectorKeywordValue(g_aAnimRestartModeKeywords, 0) {}
};

using CVectorAnimRestartModeValueConstructor = TVectorValueConstructor<CVectorAnimRestartModeValue>;
