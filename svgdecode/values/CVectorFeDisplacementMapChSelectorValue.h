#pragma once
// The keyword value of the channel selectors of feDisplacementMap.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeDisplacementMapChSelectorValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 53;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeDisplacementMapChSelectorValue final
    : public TVectorKeywordValue<CVectorFeDisplacementMapChSelectorValue, VIVectorFeDisplacementMapChSelectorValue> {
 public:
  static constexpr VectorValueType kTypeId = 48;
  CVectorFeDisplacementMapChSelectorValue() : TVectorKeywordValue(g_aFeDisplacementMapChSelectorKeywords, -1) {}
};

using CVectorFeDisplacementMapChSelectorValueConstructor = TVectorValueConstructor<CVectorFeDisplacementMapChSelectorValue>;
