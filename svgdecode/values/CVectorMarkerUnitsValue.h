/*
 * Ties the markerUnits keyword table to the shared keyword template, which supplies the behaviour
 * behind the interface.
 */
#pragma once
// The keyword value of markerUnits: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorMarkerUnitsValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 80;
  // Readers must be ready for a code that names no keyword, since SetValue does not check.
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorMarkerUnitsValue final
    : public TVectorKeywordValue<CVectorMarkerUnitsValue, VIVectorMarkerUnitsValue> {
 public:
  static constexpr VectorValueType kTypeId = 74;
  // With codes from 1, the 0 passed here matches no keyword.
  CVectorMarkerUnitsValue() : TVectorKeywordValue(g_aMarkerUnitsKeywords, 0) {}
};

using CVectorMarkerUnitsValueConstructor = TVectorValueConstructor<CVectorMarkerUnitsValue>;
