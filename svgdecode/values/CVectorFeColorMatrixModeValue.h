#pragma once
// The keyword value of the `type` of feColorMatrix.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeColorMatrixModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 49;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeColorMatrixModeValue final
    : public TVectorKeywordValue<CVectorFeColorMatrixModeValue, VIVectorFeColorMatrixModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 44;
  CVectorFeColorMatrixModeValue() : TVectorKeywordValue(g_aFeColorMatrixModeKeywords, -1) {}
};

using CVectorFeColorMatrixModeValueConstructor = TVectorValueConstructor<CVectorFeColorMatrixModeValue>;
