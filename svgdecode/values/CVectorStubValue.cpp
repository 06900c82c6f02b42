/*
 * Keeps name and text in one string, split at m_nNameLength.
 */
#include "svgdecode/values/CVectorStubValue.h"

void CVectorStubValue::SetName(const CString& strName) {
  // The old length must still be in place here: renaming "id" to "class" before text "x" turns
  // "idx" into "classx", then 2 into 5.
  m_strNameAndText.replace(0, m_nNameLength, strName);
  m_nNameLength = strName.size();
}

void CVectorStubValue::SetText(const CString& strText) {
  m_strNameAndText.replace(m_nNameLength, std::string::npos, strText);
}

void CVectorStubValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorStubValue* pOther = AsSameKind<CVectorStubValue>(pSource)) {
    m_strNameAndText = pOther->m_strNameAndText;
    m_nNameLength = pOther->m_nNameLength;
  }
}

int CVectorStubValue::Compare(VIVectorUnknown* pOther) {
  const CVectorStubValue* pValue = AsSameKind<CVectorStubValue>(pOther);
  if (!pValue) return -1;
  // Lengths tell "ab" with "c" from "a" with "bc".
  return m_nNameLength == pValue->m_nNameLength && m_strNameAndText == pValue->m_strNameAndText ? 0 : -1;
}
