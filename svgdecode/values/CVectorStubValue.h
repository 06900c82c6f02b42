#pragma once
// The stub value (type 88): an attribute the schema does not know, kept as its name and its
// text so that it survives a load and a save unchanged.

#include "platform/CString.h"
#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VIVectorName.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorStubValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 1;
  virtual CString GetText() const = 0;
  virtual void SetText(const CString& strText) = 0;
};

class CVectorStubValue final
    : public TVectorValueBase<CVectorStubValue, VIVectorName, VIVectorStubValue> {
 public:
  static constexpr VectorValueType kTypeId = 88;

  CString GetName() const override { return CString(m_strNameAndText.substr(0, m_nNameLength)); }
  void SetName(const CString& strName) override;
  CString GetText() const override { return CString(m_strNameAndText.substr(m_nNameLength)); }
  void SetText(const CString& strText) override;

  void CopyValue(const VIVectorUnknown* pSource) override;
  // 0 when text and name are equal byte for byte, else -1 in either order: stubs are never
  // ordered.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  // The attribute's name as the parser reports it, then its value as written in the document:
  // one string, so a short attribute fits in the string itself and a stub value stays small.
  std::string m_strNameAndText;
  size_t m_nNameLength = 0;
};

using CVectorStubValueConstructor = TVectorValueConstructor<CVectorStubValue>;
