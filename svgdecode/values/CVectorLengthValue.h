#pragma once
// The length value (type 65) and what it shares with the coordinate value: one CKLength, read
// as it is or converted to user units through a unit context.

#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorLengthValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 72;
  virtual void GetLength(double& dValue, int& nUnit) const = 0;
  virtual CKLength& GetLength(CKLength& out) const = 0;
  virtual void SetLength(double dValue, int nUnit) = 0;
  virtual void SetLength(const CKLength& length) = 0;
  // The number, whatever the unit.
  virtual double GetValue() const = 0;
  // The number; the unit is kept.
  virtual void SetValue(double dValue) = 0;
  virtual int GetUnit() const = 0;
  // The unit code; the number is kept.
  virtual void SetUnit(int nUnit) = 0;
  // In user units along nAxis through pContext; the plain number without a context.
  virtual double GetUserValue(int nAxis, const CVectorUnitContext* pContext) const = 0;
  // With a context the number becomes dValue converted back into the kept unit; without one
  // the length becomes dValue in user units (unit 0).
  virtual void SetUserValue(double dValue, int nAxis, const CVectorUnitContext* pContext) = 0;
};

// The ten length operations over one CKLength, for the length and the coordinate value, whose
// interfaces declare the same operations in the same order.
template <class TSelf, class TInterface>
class TVectorLengthValue : public TVectorValueBase<TSelf, TInterface> {
 public:
  void GetLength(double& dValue, int& nUnit) const override { m_length.Get(dValue, nUnit); }
  CKLength& GetLength(CKLength& out) const override { return out = m_length; }
  void SetLength(double dValue, int nUnit) override { m_length.Set(dValue, nUnit); }
  void SetLength(const CKLength& length) override { m_length = length; }
  double GetValue() const override { return m_length.Value(); }
  void SetValue(double dValue) override { m_length.Set(dValue, m_length.Unit()); }
  int GetUnit() const override { return m_length.Unit(); }
  void SetUnit(int nUnit) override { m_length.Set(m_length.Value(), nUnit); }

  double GetUserValue(int nAxis, const CVectorUnitContext* pContext) const override {
    return pContext ? pContext->ToUserUnits(m_length.Value(), m_length.Unit(), nAxis)
                    : m_length.Value();
  }
  void SetUserValue(double dValue, int nAxis, const CVectorUnitContext* pContext) override {
    if (pContext)
      m_length.Set(pContext->FromUserUnits(dValue, m_length.Unit(), nAxis), m_length.Unit());
    else
      m_length.Set(dValue, kUnitNone);
  }

  void CopyValue(const VIVectorUnknown* pSource) override {
    if (const TSelf* pOther = this->template AsSameKind<TSelf>(pSource))
      m_length = pOther->m_length;
  }
  // -1 for another kind; 0 for equal lengths (same unit, within 1e-6); otherwise in the order
  // of CKLength.
  int Compare(VIVectorUnknown* pOther) override {
    const TSelf* pValue = this->template AsSameKind<TSelf>(pOther);
    if (!pValue) return -1;
    if (m_length == pValue->m_length) return 0;
    return m_length < pValue->m_length ? -1 : 1;
  }

 protected:
  CKLength m_length;  // 0 in user units
};

class CVectorLengthValue final : public TVectorLengthValue<CVectorLengthValue, VIVectorLengthValue> {
 public:
  static constexpr VectorValueType kTypeId = 65;
};

using CVectorLengthValueConstructor = TVectorValueConstructor<CVectorLengthValue>;
