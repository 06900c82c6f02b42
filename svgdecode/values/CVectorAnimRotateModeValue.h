#pragma once
// The keyword value of the `rotate` attribute of animateMotion: "auto" 1, "auto-reverse" 2.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimRotateModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 24;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimRotateModeValue final
    : public TVectorKeywordValue<CVectorAnimRotateModeValue, VIVectorAnimRotateModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 18;
  CVectorAnimRotateModeValue() : TVectorKeywordValue(g_aAnimRotateModeKeywords, 0) {}
};

using CVectorAnimRotateModeValueConstructor = TVectorValueConstructor<CVectorAnimRotateModeValue>;
