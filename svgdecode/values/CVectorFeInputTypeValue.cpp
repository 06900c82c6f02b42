/*
 * Adds a free-text result name to the keyword lookup of the base, with code 1 marking that the
 * name, not the table, supplies the text.
 */
#include "svgdecode/values/CVectorFeInputTypeValue.h"

CString CVectorFeInputTypeValue::GetKeyword() const {
  if (m_nCode == kNamedResult) return m_strName;
  return VVectorKeywordValue::GetKeyword();
}

bool CVectorFeInputTypeValue::SetKeyword(const CString& strText) {
  if (VVectorKeywordValue::SetKeyword(strText)) {
    // An old name must go, since Compare looks at names even when the code is not 1.
    m_strName.Empty();
  } else {
    m_nCode = kNamedResult;
    m_strName = strText;
  }
  return true;
}

void CVectorFeInputTypeValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const auto* pOther = AsSameKind<CVectorFeInputTypeValue>(pSource)) {
    m_nCode = pOther->m_nCode;
    m_strName = pOther->m_strName;
  }
}

int CVectorFeInputTypeValue::Compare(VIVectorUnknown* pOther) {
  const auto* pValue = AsSameKind<CVectorFeInputTypeValue>(pOther);
  if (!pValue) return -1;
  if (m_nCode == pValue->m_nCode && m_strName == pValue->m_strName) return 0;
  // Names decide before codes, so a standard input with an empty name sorts before a named result.
  if (!m_strName.IsEmpty() || !pValue->m_strName.IsEmpty())
    return m_strName.compare(pValue->m_strName) < 0 ? -1 : 1;
  return m_nCode < pValue->m_nCode ? -1 : 1;
}
