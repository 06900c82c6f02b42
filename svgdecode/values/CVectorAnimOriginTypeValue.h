#pragma once
// The keyword value of the `origin` attribute: "default" 1.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimOriginTypeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 21;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimOriginTypeValue final
    : public TVectorKeywordValue<CVectorAnimOriginTypeValue, VIVectorAnimOriginTypeValue> {
 public:
  static constexpr VectorValueType kTypeId = 15;
  CVectorAnimOriginTypeValue() : TVectorKeywordValue(g_aAnimOriginTypeKeywords, 0) {}
};

using CVectorAnimOriginTypeValueConstructor = TVectorValueConstructor<CVectorAnimOriginTypeValue>;
