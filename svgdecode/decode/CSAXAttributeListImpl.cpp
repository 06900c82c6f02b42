#include "svgdecode/decode/CSAXAttributeListImpl.h"

namespace {

char16_t FoldAscii(char16_t ch) { return (ch >= u'A' && ch <= u'Z') ? char16_t(ch + 32) : ch; }

bool EqualNoCase(const char16_t* a, const char16_t* b) {
  for (; *a && *b; ++a, ++b)
    if (FoldAscii(*a) != FoldAscii(*b)) return false;
  return *a == *b;
}

}  // namespace

void CSAXAttributeListImpl::AddAttribute(const CKWString& strName, const char16_t*,
                                         const CKWString& strValue) {
  m_attributes.push_back({strName, strValue});
}

const char16_t* CSAXAttributeListImpl::GetName(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return nullptr;
  return m_attributes[nIndex].strName;
}

const char16_t* CSAXAttributeListImpl::GetValue(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return nullptr;
  return m_attributes[nIndex].strValue;
}

CKWString CSAXAttributeListImpl::GetNameString(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return CKWString();
  return m_attributes[nIndex].strName;
}

CKWString CSAXAttributeListImpl::GetValueString(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return CKWString();
  return m_attributes[nIndex].strValue;
}

const char16_t* CSAXAttributeListImpl::GetValue(const char16_t* pszName) const {
  return GetValue(IndexOf(pszName));
}

int CSAXAttributeListImpl::IndexOf(const char16_t* pszName) const {
  if (!pszName || !*pszName) return -1;
  for (int i = 0; i < GetLength(); ++i)
    if (EqualNoCase(m_attributes[i].strName, pszName)) return i;
  return -1;
}
