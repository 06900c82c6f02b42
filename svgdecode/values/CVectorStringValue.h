#pragma once
// The string value (type 87): narrow (UTF-8) text, the value of id and of other attributes
// stored as text.

#include "platform/CString.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorStringValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 91;
  virtual CString GetString() const = 0;
  virtual void SetString(const CString& strText) = 0;
};

class CVectorStringValue final : public TVectorValueBase<CVectorStringValue, VIVectorStringValue> {
 public:
  static constexpr VectorValueType kTypeId = 87;

  CString GetString() const override { return m_strText; }
  void SetString(const CString& strText) override { m_strText = strText; }

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; otherwise the texts in byte order, case-sensitive.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CString m_strText;
};

using CVectorStringValueConstructor = TVectorValueConstructor<CVectorStringValue>;
