#pragma once
// The keyword value of the `operator` of feComposite.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeCompositeOpValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 51;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeCompositeOpValue final
    : public TVectorKeywordValue<CVectorFeCompositeOpValue, VIVectorFeCompositeOpValue> {
 public:
  static constexpr VectorValueType kTypeId = 46;
  CVectorFeCompositeOpValue() : TVectorKeywordValue(g_aFeCompositeOpKeywords, -1) {}
};

using CVectorFeCompositeOpValueConstructor = TVectorValueConstructor<CVectorFeCompositeOpValue>;
