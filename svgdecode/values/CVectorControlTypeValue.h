#pragma once
// The keyword value of type of numberControl and integerControl in effect presets.
// Codes from 1; 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorControlTypeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 41;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorControlTypeValue final
    : public TVectorKeywordValue<CVectorControlTypeValue, VIVectorControlTypeValue> {
 public:
  static constexpr VectorValueType kTypeId = 36;
  CVectorControlTypeValue() : TVectorKeywordValue(g_aControlTypeKeywords, 0) {}
};

using CVectorControlTypeValueConstructor = TVectorValueConstructor<CVectorControlTypeValue>;
