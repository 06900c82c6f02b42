#pragma once
// The keyword value of the `stitchTiles` of feTurbulence.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeTurbulenceStitchTilesValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 56;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeTurbulenceStitchTilesValue final
    : public TVectorKeywordValue<CVectorFeTurbulenceStitchTilesValue, VIVectorFeTurbulenceStitchTilesValue> {
 public:
  static constexpr VectorValueType kTypeId = 51;
  CVectorFeTurbulenceStitchTilesValue() : TVectorKeywordValue(g_aFeTurbulenceStitchTilesKeywords, -1) {}
};

using CVectorFeTurbulenceStitchTilesValueConstructor = TVectorValueConstructor<CVectorFeTurbulenceStitchTilesValue>;
