#pragma once
// The preserveAspectRatio value (type 82): the attribute's text exactly as it was read. Nothing
// splits or checks it; the writer writes it back unchanged.

#include "platform/CString.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorPreserveAspectRatioValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 87;
  virtual CString GetText() const = 0;
  virtual void SetText(const CString& strText) = 0;
};

class CVectorPreserveAspectRatioValue final
    : public TVectorValueBase<CVectorPreserveAspectRatioValue, VIVectorPreserveAspectRatioValue> {
 public:
  static constexpr VectorValueType kTypeId = 82;

  CString GetText() const override { return m_strText; }
  void SetText(const CString& strText) override { m_strText = strText; }

  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; otherwise the texts in unsigned byte order.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CString m_strText;
};

using CVectorPreserveAspectRatioValueConstructor =
    TVectorValueConstructor<CVectorPreserveAspectRatioValue>;
