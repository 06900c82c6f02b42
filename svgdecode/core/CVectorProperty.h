#pragma once
// The property class: an attribute id with a base value and an optional animated value, both
// held with a reference. Created only through the property factory.

#include "svgdecode/core/VIVectorProperty.h"

class CVectorProperty final : public virtual VIVectorProperty {
 public:
  // The property factory's builder: a new property with the id, one reference for the caller.
  static VIVectorProperty* CreateProperty(int nAttributeId);
  // Makes this class the one that the property factory builds. Property sets call it when
  // they are created, so any code that holds a set can create properties.
  static void Register();

  void GetValue(TComPtr<VIVectorValue>& out) override { out = m_pValue.Get(); }
  void SetValue(VIVectorValue* pValue) override { m_pValue = pValue; }
  void GetAnimatedValue(TComPtr<VIVectorValue>& out, bool bFallBack) override;
  void SetAnimatedValue(VIVectorValue* pValue) override { m_pAnimatedValue = pValue; }
  void* QueryValue(const VectorInterfaceId& nId) override;
  void* QueryAnimatedValue(const VectorInterfaceId& nId, bool bFallBack) override;
  int GetId() const override { return m_nId; }
  int SetId(int nId) override { return m_nId = nId; }
  TComPtr<VIVectorProperty> Duplicate() override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // Clones of the other property's values and its id; another kind of object copies nothing.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  VIVectorUnknown* Clone() override;
  // 0 when the other is a property with the same id and both base values exist and compare
  // equal; -1 otherwise. Animated values are not compared.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CVectorProperty() = default;
  ~CVectorProperty() override = default;

  TComPtr<VIVectorValue> m_pValue;
  TComPtr<VIVectorValue> m_pAnimatedValue;
  int m_nId = 0;
};
