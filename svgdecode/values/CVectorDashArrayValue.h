#pragma once
// The dash array value (type 40): a reference to another value, a list of numbers as the
// stroke-dasharray syntax stores it; the writer reads the numbers through it.

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorDashArrayValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 43;
  // The held value, no reference added; null when none.
  virtual VIVectorUnknown* GetValue() const = 0;
  // Holds pValue with a reference of its own and releases the old one.
  virtual void SetValue(VIVectorUnknown* pValue) = 0;
};

class CVectorDashArrayValue final : public TVectorValueBase<CVectorDashArrayValue, VIVectorDashArrayValue> {
 public:
  static constexpr VectorValueType kTypeId = 40;
  CVectorDashArrayValue() = default;
  ~CVectorDashArrayValue() override { SetValue(nullptr); }

  VIVectorUnknown* GetValue() const override { return m_pValue; }
  void SetValue(VIVectorUnknown* pValue) override;
  // Holds a clone of the source's value (nothing when the source holds nothing).
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; both empty 0, one empty -1; else the held values' Compare.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  VIVectorUnknown* m_pValue = nullptr;  // one reference
};

using CVectorDashArrayValueConstructor = TVectorValueConstructor<CVectorDashArrayValue>;
