/*
 * Copies and compares string values by text, ignoring a copy from another kind.
 */
#include "svgdecode/values/CVectorStringValue.h"

void CVectorStringValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorStringValue* pOther = AsSameKind<CVectorStringValue>(pSource))
    m_strText = pOther->m_strText;
}

int CVectorStringValue::Compare(VIVectorUnknown* pOther) {
  const CVectorStringValue* pValue = AsSameKind<CVectorStringValue>(pOther);
  if (!pValue) return -1;
  const int n = m_strText.compare(pValue->m_strText);  // unsigned bytes
  // The size of compare's result is unspecified, so only its sign is kept.
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}
