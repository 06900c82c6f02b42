/*
 * Translates between a held code and its keyword text through the kind's static table, while
 * copying and comparing touch just the code.
 */
#include "svgdecode/values/VVectorKeywordValue.h"

CString VVectorKeywordValue::GetKeyword() const {
  return CString(LookupNameById(m_nCode, m_pKeywords));
}

bool VVectorKeywordValue::SetKeyword(const CString& strText) {
  return LookupIdByName(strText, m_nCode, m_pKeywords);
}

void VVectorKeywordValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const VVectorKeywordValue* pOther = AsSameKind<VVectorKeywordValue>(pSource))
    m_nCode = pOther->m_nCode;
}

int VVectorKeywordValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const VVectorKeywordValue* pValue = AsSameKind<VVectorKeywordValue>(pOther);
  if (!pValue) return -1;
  // Compares the codes instead of subtracting them, because any integer may be stored and a
  // difference such as INT_MIN - 1 would overflow.
  if (m_nCode < pValue->m_nCode) return -1;
  return m_nCode > pValue->m_nCode ? 1 : 0;
}
