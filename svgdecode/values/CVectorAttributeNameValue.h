#pragma once
// The value of `attributeName`: the id of the attribute an animation changes. Its keywords are
// the names of the attribute name table; a name outside it gives id 0 and fails.

#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/VVectorValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorAttributeNameValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 32;
  virtual int GetValue() const = 0;      // an attribute id (EVPropertyType)
  virtual void SetValue(int nId) = 0;    // unchecked
};

class CVectorAttributeNameValue final : public VVectorValue,
                                        public virtual VIVectorAttributeNameValue,
                                        public virtual VIVectorEnumValue {
 public:
  static constexpr VectorValueType kTypeId = 28;

  int GetValue() const override { return m_nId; }
  void SetValue(int nId) override { m_nId = nId; }
  // The attribute's name; empty for an id without a name.
  CString GetKeyword() const override;
  // Stores the id of the name, 0 when the table lacks it; true when the id is not 0.
  bool SetKeyword(const CString& strText) override;

  VectorValueType GetTypeId() const override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  void CopyValue(const VIVectorUnknown* pSource) override;
  VIVectorUnknown* Clone() override;
  // -1 for another kind; else the ids compared as signed integers.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  int m_nId = 0;
};

using CVectorAttributeNameValueConstructor = TVectorValueConstructor<CVectorAttributeNameValue>;
