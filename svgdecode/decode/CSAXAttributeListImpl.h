#pragma once
// The attribute list the parser layer builds for each start tag. Types are not kept: the
// parser does not validate, so every attribute is plain text.

#include <vector>

#include "svgdecode/sax/VSAXAttributeList.h"

struct CSAXAttribute {
  CKWString strName;
  // A value added as UTF-8 is kept so, and made wide only when asked for as such.
  mutable CKWString strValue;
  CString strNarrow;
  bool bNarrow = false;
  mutable bool bWide = true;
};

class CSAXAttributeListImpl : public VSAXAttributeList {
 public:
  void AddAttribute(const CKWString& strName, const char16_t* pszType, const CKWString& strValue);
  void AddNarrowAttribute(const CKWString& strName, CString&& strValue);
  // Room for nCount attributes, so that filling the list moves nothing.
  void Reserve(int nCount) { m_attributes.reserve(nCount > 0 ? static_cast<size_t>(nCount) : 0); }

  int GetLength() const override { return static_cast<int>(m_attributes.size()); }
  const char16_t* GetName(int nIndex) const override;
  const char16_t* GetType(const char16_t*) const override { return nullptr; }
  const char16_t* GetType(int) const override { return nullptr; }
  const char16_t* GetValue(const char16_t* pszName) const override;
  const char16_t* GetValue(int nIndex) const override;
  CKWString GetNameString(int nIndex) const override;
  CKWString GetValueString(int nIndex) const override;
  const CString* GetNarrowValue(int nIndex) const override;

 private:
  // -1 for an empty name or no match.
  int IndexOf(const char16_t* pszName) const;
  // The wide value, made from the narrow one on first use.
  const CKWString& Wide(int nIndex) const;

  std::vector<CSAXAttribute> m_attributes;
};
