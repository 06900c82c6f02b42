#pragma once
// The keyword value of "media" (1) in `dur`, `min` and `max` in place of a clock value.
// Codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAnimMediaDurValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 18;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorAnimMediaDurValue final
    : public TVectorKeywordValue<CVectorAnimMediaDurValue, VIVectorAnimMediaDurValue> {
 public:
  static constexpr VectorValueType kTypeId = 12;
  CVectorAnimMediaDurValue() : TVectorKeywordValue(g_aAnimMediaDurKeywords, 0) {}
};

using CVectorAnimMediaDurValueConstructor = TVectorValueConstructor<CVectorAnimMediaDurValue>;
