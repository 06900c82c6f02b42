/*
 * Copies and orders plain integers, after checking that the other value is of the same kind.
 */
#include "svgdecode/values/CVectorIntValue.h"

void CVectorIntValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorIntValue* pOther = AsSameKind<CVectorIntValue>(pSource))
    m_nValue = pOther->m_nValue;
}

int CVectorIntValue::Compare(VIVectorUnknown* pOther) {
  const CVectorIntValue* pValue = AsSameKind<CVectorIntValue>(pOther);
  if (!pValue) return -1;
  if (m_nValue == pValue->m_nValue) return 0;
  // Comparing instead of subtracting avoids overflow, as with -2147483648 against 1.
  return m_nValue < pValue->m_nValue ? -1 : 1;
}
