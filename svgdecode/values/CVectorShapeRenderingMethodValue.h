/*
 * Binds the shape-rendering keyword table to the shared keyword value base and gives the result
 * its own interface, ids and constructor alias.
 */
#pragma once
// The keyword value of shape-rendering: codes from 1, 0 for no keyword.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorShapeRenderingMethodValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 89;
  virtual int GetValue() const = 0;
  // Callers of GetValue can therefore meet a code that has no keyword in the table.
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

// GetValue and SetValue are implemented in the template base.
class CVectorShapeRenderingMethodValue final
    : public TVectorKeywordValue<CVectorShapeRenderingMethodValue,
                                 VIVectorShapeRenderingMethodValue> {
 public:
  static constexpr VectorValueType kTypeId = 85;
  CVectorShapeRenderingMethodValue() : TVectorKeywordValue(g_aShapeRenderingMethodKeywords, 0) {}
};

using CVectorShapeRenderingMethodValueConstructor =
    TVectorValueConstructor<CVectorShapeRenderingMethodValue>;
