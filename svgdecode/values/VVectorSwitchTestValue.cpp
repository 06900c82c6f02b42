/*
 * Keeps an attribute's text either as a table code or verbatim beside the other-text code, and
 * copies and compares the two fields as a pair.
 */
#include "svgdecode/values/VVectorSwitchTestValue.h"

CString VVectorSwitchTestValue::GetKeyword() const {
  if (m_nCode == m_nOtherCode) return m_strText;
  return CString(LookupNameById(m_nCode, m_pKeywords));
}

bool VVectorSwitchTestValue::SetKeyword(const CString& strText) {
  if (LookupIdByName(strText, m_nCode, m_pKeywords)) {
    m_strText.Empty();
  } else {
    m_strText = strText;
    // Set after the lookup, which is handed m_nCode and may have changed it on a miss.
    m_nCode = m_nOtherCode;
  }
  return true;
}

void VVectorSwitchTestValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const VVectorSwitchTestValue* pOther = AsSameKind<VVectorSwitchTestValue>(pSource)) {
    m_nCode = pOther->m_nCode;
    m_strText = pOther->m_strText;
  }
}

int VVectorSwitchTestValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const VVectorSwitchTestValue* pValue = AsSameKind<VVectorSwitchTestValue>(pOther);
  if (!pValue) return -1;
  const int nText = m_strText.compare(pValue->m_strText);
  if (m_nCode == pValue->m_nCode && nText == 0) return 0;
  // Text outranks the codes: "a" against an empty text gives a positive nText and so 1, whatever
  // the codes are.
  if (!m_strText.empty() || !pValue->m_strText.empty()) return nText < 0 ? -1 : 1;
  return m_nCode < pValue->m_nCode ? -1 : 1;
}
