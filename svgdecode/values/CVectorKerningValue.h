#pragma once
// The keyword value of `kerning` (keywords only).
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorKerningValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 71;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorKerningValue final
    : public TVectorKeywordValue<CVectorKerningValue, VIVectorKerningValue> {
 public:
  static constexpr VectorValueType kTypeId = 64;
  CVectorKerningValue() : TVectorKeywordValue(g_aKerningKeywords, 0) {}
};

using CVectorKerningValueConstructor = TVectorValueConstructor<CVectorKerningValue>;
