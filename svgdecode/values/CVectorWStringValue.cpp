/*
 * Copies and orders wide string values by plain code unit comparison, without regard to language
 * or letter case.
 */
#include "svgdecode/values/CVectorWStringValue.h"

#include <string_view>

void CVectorWStringValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorWStringValue* pOther = AsSameKind<CVectorWStringValue>(pSource))
    m_strText = pOther->m_strText;
}

int CVectorWStringValue::Compare(VIVectorUnknown* pOther) {
  const CVectorWStringValue* pValue = AsSameKind<CVectorWStringValue>(pOther);
  if (!pValue) return -1;
  // The explicit length lets zero units inside the text take part in the comparison.
  const std::u16string_view a(m_strText, m_strText.GetLength());
  const std::u16string_view b(pValue->m_strText, pValue->m_strText.GetLength());
  const int n = a.compare(b);
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}
