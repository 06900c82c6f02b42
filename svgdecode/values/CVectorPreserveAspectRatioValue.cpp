/*
 * Copies and orders these values by their stored text alone, so two spellings of the same setting
 * compare as different.
 */
#include "svgdecode/values/CVectorPreserveAspectRatioValue.h"

void CVectorPreserveAspectRatioValue::CopyValue(const VIVectorUnknown* pSource) {
  // A source of another kind leaves the text as it was.
  if (const auto* pOther = AsSameKind<CVectorPreserveAspectRatioValue>(pSource))
    m_strText = pOther->m_strText;
}

int CVectorPreserveAspectRatioValue::Compare(VIVectorUnknown* pOther) {
  const auto* pValue = AsSameKind<CVectorPreserveAspectRatioValue>(pOther);
  if (!pValue) return -1;
  // std::string compares as unsigned bytes (char_traits<char>::compare is memcmp-like).
  const int n = m_strText.compare(pValue->m_strText);
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}
