/*
 * Turns colour keywords into a COLORREF and back. SetColorKeyword and the keyword tests go through
 * the same lookups, so a text that passes IsColorKeyword is one the setter accepts. The state is a
 * pair, m_nSystemColorIndex and m_color: the index tells whether a system keyword gave the colour,
 * and it decides which table GetColorKeyword reads.
 */
#include "svgdecode/values/CVectorColorValue.h"

#include "svgdecode/base/CSysColorFactory.h"
#include "svgdecode/base/CSystemColor.h"
#include "svgdecode/base/NamedColors.h"

namespace {

// Through the application's system colour factory; straight from the table when start-up has
// not made one (tools and tests), which answers the same.
bool LookupSystemColorIndex(const CString& strText, int& nIndex) {
  if (const CSysColorFactory* pFactory = GetSysColorFactory())
    return pFactory->Lookup(strText, nIndex);
  return LookupSystemColor(strText, nIndex);
}

COLORREF SystemColorOf(int nIndex) {
  if (const CSysColorFactory* pFactory = GetSysColorFactory()) return pFactory->GetColor(nIndex);
  return GetSystemColorValue(nIndex);
}

}  // namespace

bool IsSystemColorKeyword(const CString& strText) {
  int nIndex = 0;
  return LookupSystemColorIndex(strText, nIndex);
}

bool IsNamedColorKeyword(const CString& strText) {
  COLORREF color = 0;
  return LookupNamedColor(strText, color);
}

bool IsColorKeyword(const CString& strText) {
  return IsSystemColorKeyword(strText) || IsNamedColorKeyword(strText);
}

bool CVectorColorValue::SetColor(COLORREF color) {
  m_color = color;
  // The index must be reset with the colour: a value that held a system keyword would otherwise go
  // on reporting that keyword for the new colour.
  m_nSystemColorIndex = kPlainColor;
  return true;
}

bool CVectorColorValue::SetColorKeyword(const CString& strText) {
  int nIndex = 0;
  // System keywords are tried first, so a text found in both tables is stored with its system
  // index.
  if (LookupSystemColorIndex(strText, nIndex)) {
    m_color = SystemColorOf(nIndex);
    m_nSystemColorIndex = nIndex;
    return true;
  }
  COLORREF color = 0;
  if (LookupNamedColor(strText, color)) {
    m_color = color;
    m_nSystemColorIndex = kPlainColor;
    return true;
  }
  return false;
}

bool CVectorColorValue::GetColorKeyword(CString& out) const {
  if (m_nSystemColorIndex == kPlainColor) return GetNamedColorKeyword(out, m_color);
  // Any index outside the system table (SetSystemColorIndex stores what it is given) has no
  // keyword.
  if (!IsSystemColorCode(m_nSystemColorIndex)) return false;
  out = GetSystemColorName(m_nSystemColorIndex);
  return true;
}

void CVectorColorValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorColorValue* pOther = AsSameKind<CVectorColorValue>(pSource)) {
    m_nSystemColorIndex = pOther->m_nSystemColorIndex;
    m_color = pOther->m_color;
  }
}

int CVectorColorValue::Compare(VIVectorUnknown* pOther) {
  const CVectorColorValue* pValue = AsSameKind<CVectorColorValue>(pOther);
  if (!pValue) return -1;
  // Both fields count: a system colour and a plain colour with the same COLORREF answer 1.
  return m_nSystemColorIndex == pValue->m_nSystemColorIndex && m_color == pValue->m_color ? 0 : 1;
}
