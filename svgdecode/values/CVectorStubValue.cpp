#include "svgdecode/values/CVectorStubValue.h"

void CVectorStubValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorStubValue* pOther = AsSameKind<CVectorStubValue>(pSource)) {
    m_strText = pOther->m_strText;
    m_strName = pOther->m_strName;
  }
}

int CVectorStubValue::Compare(VIVectorUnknown* pOther) {
  const CVectorStubValue* pValue = AsSameKind<CVectorStubValue>(pOther);
  if (!pValue) return -1;
  return m_strText == pValue->m_strText && m_strName == pValue->m_strName ? 0 : -1;
}
