#pragma once
// The keyword value of `alignment-baseline`.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorTextAlignmentBaselineValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 151;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorTextAlignmentBaselineValue final
    : public TVectorKeywordValue<CVectorTextAlignmentBaselineValue, VIVectorTextAlignmentBaselineValue> {
 public:
  static constexpr VectorValueType kTypeId = 95;
  CVectorTextAlignmentBaselineValue() : TVectorKeywordValue(g_aTextAlignmentBaselineKeywords, 0) {}
};

using CVectorTextAlignmentBaselineValueConstructor = TVectorValueConstructor<CVectorTextAlignmentBaselineValue>;
