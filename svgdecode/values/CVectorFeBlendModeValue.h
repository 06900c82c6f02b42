#pragma once
// The keyword value of the `mode` of feBlend.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeBlendModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 48;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeBlendModeValue final
    : public TVectorKeywordValue<CVectorFeBlendModeValue, VIVectorFeBlendModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 43;
  CVectorFeBlendModeValue() : TVectorKeywordValue(g_aFeBlendModeKeywords, -1) {}
};

using CVectorFeBlendModeValueConstructor = TVectorValueConstructor<CVectorFeBlendModeValue>;
