#pragma once
// The percentage value (type 80): one number and a flag telling whether it is stored as a
// percentage (50 for 50%) or as a real (0.5). Both views read the same stored number, converted
// on the way out; neither view changes what is stored.

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorPercentValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 85;
  virtual bool IsPercent() const = 0;
  // The stored number when it is a percentage, else the stored number x 100.
  virtual double GetPercent() const = 0;
  // Stores the number as a percentage.
  virtual void SetPercent(double dPercent) = 0;
};

class CVectorPercentValue final
    : public TVectorValueBase<CVectorPercentValue, VIVectorPercentValue, VIVectorRealValue> {
 public:
  static constexpr VectorValueType kTypeId = 80;

  bool IsPercent() const override { return m_bPercent; }
  double GetPercent() const override;
  void SetPercent(double dPercent) override;
  // The stored number x 0.01 when it is a percentage, else the stored number.
  double GetValue() const override;
  // Stores the number as a real.
  void SetValue(double dValue) override;

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind and -1 both ways when one is a percentage and the other a real;
  // otherwise the stored numbers, equal within 1e-6.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  double m_dValue = 100.0;  // 100 percent
  bool m_bPercent = true;
};

using CVectorPercentValueConstructor = TVectorValueConstructor<CVectorPercentValue>;
