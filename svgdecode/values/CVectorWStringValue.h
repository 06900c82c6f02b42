#pragma once
// The wide string value (type 109): UTF-16 text, shared with its copies until one is written.

#include "svgdecode/base/CKWString.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorWStringValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 162;
  // A copy sharing the buffer.
  virtual CKWString GetString() const = 0;
  virtual void SetString(const CKWString& strText) = 0;
};

class CVectorWStringValue final : public TVectorValueBase<CVectorWStringValue, VIVectorWStringValue> {
 public:
  static constexpr VectorValueType kTypeId = 109;

  CKWString GetString() const override { return m_strText; }
  void SetString(const CKWString& strText) override { m_strText = strText; }

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; otherwise the texts in the order of their UTF-16 code units.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CKWString m_strText;
};

using CVectorWStringValueConstructor = TVectorValueConstructor<CVectorWStringValue>;
