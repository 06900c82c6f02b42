/*
 * Binds the shared keyword logic to the color-interpolation table, with an interface of its own so
 * that callers can tell this value from the other keyword kinds.
 */
#pragma once
// The keyword value of color-interpolation: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorColorInterpolationMethodValue : public virtual VIVectorUnknown {
 public:
  // Interface and type numbers are counted apart: 39 here is also the type number of the path data
  // value.
  static constexpr VectorInterfaceId kInterfaceId = 39;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorColorInterpolationMethodValue final
    : public TVectorKeywordValue<CVectorColorInterpolationMethodValue,
                                 VIVectorColorInterpolationMethodValue> {
 public:
  static constexpr VectorValueType kTypeId = 34;
  CVectorColorInterpolationMethodValue()
      : TVectorKeywordValue(g_aColorInterpolationMethodKeywords, 0) {}
};

using CVectorColorInterpolationMethodValueConstructor =
    TVectorValueConstructor<CVectorColorInterpolationMethodValue>;
