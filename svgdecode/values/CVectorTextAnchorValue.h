#pragma once
// The keyword value of `text-anchor`.
// Codes from 0: a failed SetKeyword leaves code 0, the first keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorTextAnchorValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 149;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorTextAnchorValue final
    : public TVectorKeywordValue<CVectorTextAnchorValue, VIVectorTextAnchorValue> {
 public:
  static constexpr VectorValueType kTypeId = 93;
  CVectorTextAnchorValue() : TVectorKeywordValue(g_aTextAnchorKeywords, 0) {}
};

using CVectorTextAnchorValueConstructor = TVectorValueConstructor<CVectorTextAnchorValue>;
