#pragma once
// The keyword value of the `operator` of feMorphology.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeMorphologyOpValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 55;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeMorphologyOpValue final
    : public TVectorKeywordValue<CVectorFeMorphologyOpValue, VIVectorFeMorphologyOpValue> {
 public:
  static constexpr VectorValueType kTypeId = 50;
  CVectorFeMorphologyOpValue() : TVectorKeywordValue(g_aFeMorphologyOpKeywords, -1) {}
};

using CVectorFeMorphologyOpValueConstructor = TVectorValueConstructor<CVectorFeMorphologyOpValue>;
