/*
 * Binds the shared keyword logic to the color-rendering table; reading and writing the code come
 * from TVectorKeywordValue, and the class supplies the table and the starting code 0.
 */
#pragma once
// The keyword value of color-rendering: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorColorRenderingMethodValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 40;
  // The setter checks nothing, so a code read here may have no entry in the table.
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorColorRenderingMethodValue final
    : public TVectorKeywordValue<CVectorColorRenderingMethodValue,
                                 VIVectorColorRenderingMethodValue> {
 public:
  static constexpr VectorValueType kTypeId = 35;
  CVectorColorRenderingMethodValue() : TVectorKeywordValue(g_aColorRenderingMethodKeywords, 0) {}
};

using CVectorColorRenderingMethodValueConstructor =
    TVectorValueConstructor<CVectorColorRenderingMethodValue>;
