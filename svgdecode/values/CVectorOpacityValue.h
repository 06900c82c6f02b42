#pragma once
// The opacity value (type 76): one number in [0, 1], read and written through
// VIVectorRealValue. Setting clamps into the range; copying does not, and neither does the
// sum that additive animations form (0.8 + 0.5 stays 1.3 until it is drawn).

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorOpacityValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 82;
  // Stores the number as it is, outside 0..1 too.
  virtual void SetUnclampedValue(double dValue) = 0;
};

class CVectorOpacityValue final
    : public TVectorValueBase<CVectorOpacityValue, VIVectorOpacityValue, VIVectorRealValue> {
 public:
  static constexpr VectorValueType kTypeId = 76;

  double GetValue() const override { return m_dValue; }
  // Below 0 stores 0, above 1 stores 1; a NaN, which compares with neither bound, stores 1.
  void SetValue(double dValue) override;
  void SetUnclampedValue(double dValue) override { m_dValue = dValue; }

  void CopyValue(const VIVectorUnknown* pSource) override;
  // As reals: equal within 1e-6.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  double m_dValue = 1.0;  // creators assign it; a fresh value is fully opaque
};

using CVectorOpacityValueConstructor = TVectorValueConstructor<CVectorOpacityValue>;
