#pragma once
// The real value (type 83): one double. Reals within 1e-6 of each other compare equal.

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

// 0 when a and b differ by less than 1e-6, else 1 when a is the greater, else -1. Real and
// opacity values compare through it.
int KCompareReal(double a, double b);

class CVectorRealValue final : public TVectorValueBase<CVectorRealValue, VIVectorRealValue> {
 public:
  static constexpr VectorValueType kTypeId = 83;

  double GetValue() const override { return m_dValue; }
  void SetValue(double dValue) override { m_dValue = dValue; }

  void CopyValue(const VIVectorUnknown* pSource) override;
  int Compare(VIVectorUnknown* pOther) override;

 private:
  double m_dValue = 0.0;
};

using CVectorRealValueConstructor = TVectorValueConstructor<CVectorRealValue>;
