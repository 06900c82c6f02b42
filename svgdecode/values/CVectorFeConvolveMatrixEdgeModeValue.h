#pragma once
// The keyword value of the `edgeMode` of feConvolveMatrix.
// Codes from 0, -1 for no keyword; the codes are the modes of the effect records.

#include "svgdecode/values/KeywordTables.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorFeConvolveMatrixEdgeModeValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 52;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nCode) = 0;  // any integer, unchecked
};

class CVectorFeConvolveMatrixEdgeModeValue final
    : public TVectorKeywordValue<CVectorFeConvolveMatrixEdgeModeValue, VIVectorFeConvolveMatrixEdgeModeValue> {
 public:
  static constexpr VectorValueType kTypeId = 47;
  CVectorFeConvolveMatrixEdgeModeValue() : TVectorKeywordValue(g_aFeConvolveMatrixEdgeModeKeywords, -1) {}
};

using CVectorFeConvolveMatrixEdgeModeValueConstructor = TVectorValueConstructor<CVectorFeConvolveMatrixEdgeModeValue>;
