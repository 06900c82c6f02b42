#pragma once
// The keyword value of the `type` of feTurbulence.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeTurbulenceTypeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 57;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeTurbulenceTypeValue final
    : public TVectorKeywordValue<CVectorFeTurbulenceTypeValue, VIVectorFeTurbulenceTypeValue> {
 public:
  static constexpr VectorValueType kTypeId = 52;
  CVectorFeTurbulenceTypeValue() : TVectorKeywordValue(g_aFeTurbulenceTypeKeywords, -1) {}
};

using CVectorFeTurbulenceTypeValueConstructor = TVectorValueConstructor<CVectorFeTurbulenceTypeValue>;
