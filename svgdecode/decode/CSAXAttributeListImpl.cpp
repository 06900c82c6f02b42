/*
 * Keeps the attributes of a start tag in order of arrival, each value held as wide or as UTF-8
 * text. Wide readers go through one conversion step that caches its result in the entry, so a
 * const getter may write to the list. Lookup by name becomes lookup by index, and the index
 * getters check the range before they touch the vector.
 */
#include "svgdecode/decode/CSAXAttributeListImpl.h"

namespace {

char16_t FoldAscii(char16_t ch) { return (ch >= u'A' && ch <= u'Z') ? char16_t(ch + 32) : ch; }

bool EqualNoCase(const char16_t* a, const char16_t* b) {
  for (; *a && *b; ++a, ++b)
    if (FoldAscii(*a) != FoldAscii(*b)) return false;
  // Equal only when both strings end together: "x" against "xy" stops at the terminator against
  // 'y' and gives false.
  return *a == *b;
}

}  // namespace

void CSAXAttributeListImpl::AddAttribute(const CKWString& strName, const char16_t*,
                                         const CKWString& strValue) {
  CSAXAttribute attribute;
  attribute.strName = strName;
  attribute.strValue = strValue;
  m_attributes.push_back(std::move(attribute));
}

void CSAXAttributeListImpl::AddNarrowAttribute(const CKWString& strName, CString&& strValue) {
  CSAXAttribute attribute;
  attribute.strName = strName;
  attribute.strNarrow = std::move(strValue);
  attribute.bNarrow = true;
  // Marks strValue as not made yet; without this Wide would hand out the empty string.
  attribute.bWide = false;
  m_attributes.push_back(std::move(attribute));
}

// The index must already be checked by the caller. The narrow text stays after the conversion, so
// GetNarrowValue still works.
const CKWString& CSAXAttributeListImpl::Wide(int nIndex) const {
  const CSAXAttribute& attribute = m_attributes[nIndex];
  if (!attribute.bWide) {
    attribute.strValue = KWStringFromCString(attribute.strNarrow);
    attribute.bWide = true;
  }
  return attribute.strValue;
}

const char16_t* CSAXAttributeListImpl::GetName(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return nullptr;
  return m_attributes[nIndex].strName;
}

const char16_t* CSAXAttributeListImpl::GetValue(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return nullptr;
  return Wide(nIndex);
}

CKWString CSAXAttributeListImpl::GetNameString(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return CKWString();
  return m_attributes[nIndex].strName;
}

CKWString CSAXAttributeListImpl::GetValueString(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return CKWString();
  return Wide(nIndex);
}

const CString* CSAXAttributeListImpl::GetNarrowValue(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength() || !m_attributes[nIndex].bNarrow) return nullptr;
  return &m_attributes[nIndex].strNarrow;
}

// An unknown name arrives as -1, which the range check of the index overload turns into null.
const char16_t* CSAXAttributeListImpl::GetValue(const char16_t* pszName) const {
  return GetValue(IndexOf(pszName));
}

// ASCII case is ignored and the first match wins, so a later duplicate can be reached only by
// index.
int CSAXAttributeListImpl::IndexOf(const char16_t* pszName) const {
  if (!pszName || !*pszName) return -1;
  for (int i = 0; i < GetLength(); ++i)
    if (EqualNoCase(m_attributes[i].strName, pszName)) return i;
  return -1;
}
