#pragma once
// The opacity value (type 76): one number in [0, 1], read and written through
// VIVectorRealValue. Setting clamps into the range; copying does not.

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorOpacityValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 82;
};

class CVectorOpacityValue final
    : public TVectorValueBase<CVectorOpacityValue, VIVectorOpacityValue, VIVectorRealValue> {
 public:
  static constexpr VectorValueType kTypeId = 76;

  double GetValue() const override { return m_dValue; }
  // Below 0 stores 0, above 1 stores 1; a NaN, which compares with neither bound, stores 1.
  void SetValue(double dValue) override;

  void CopyValue(const VIVectorUnknown* pSource) override;
  // As reals: equal within 1e-6.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  double m_dValue = 1.0;  // creators assign it; a fresh value is fully opaque
};

using CVectorOpacityValueConstructor = TVectorValueConstructor<CVectorOpacityValue>;
