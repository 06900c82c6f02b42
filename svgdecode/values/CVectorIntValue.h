#pragma once
// The integer value (type 62): one signed 32-bit integer.

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorIntValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 69;
  virtual int GetValue() const = 0;
  virtual void SetValue(int nValue) = 0;
};

class CVectorIntValue final : public TVectorValueBase<CVectorIntValue, VIVectorIntValue> {
 public:
  static constexpr VectorValueType kTypeId = 62;

  int GetValue() const override { return m_nValue; }
  void SetValue(int nValue) override { m_nValue = nValue; }

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; otherwise the integers in signed order.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  int m_nValue = 0;  // creators assign it; 0 keeps a fresh value defined
};

using CVectorIntValueConstructor = TVectorValueConstructor<CVectorIntValue>;
