/*
 * Converts between percentages and reals on reading. Each setter writes the number and its flag
 * together, since the number means nothing without the flag.
 */
#include "svgdecode/values/CVectorPercentValue.h"

#include <cmath>

double CVectorPercentValue::GetPercent() const { return m_bPercent ? m_dValue : m_dValue * 100.0; }

void CVectorPercentValue::SetPercent(double dPercent) {
  m_dValue = dPercent;
  m_bPercent = true;
}

// After SetPercent(50) this gives 0.5, and after SetValue(0.5) GetPercent gives 50.
double CVectorPercentValue::GetValue() const { return m_bPercent ? m_dValue * 0.01 : m_dValue; }

void CVectorPercentValue::SetValue(double dValue) {
  m_dValue = dValue;
  m_bPercent = false;
}

void CVectorPercentValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorPercentValue* pOther = AsSameKind<CVectorPercentValue>(pSource)) {
    m_dValue = pOther->m_dValue;
    m_bPercent = pOther->m_bPercent;
  }
}

int CVectorPercentValue::Compare(VIVectorUnknown* pOther) {
  const CVectorPercentValue* pValue = AsSameKind<CVectorPercentValue>(pOther);
  // The stored numbers are in different units when the flags differ, so 50% and 0.5 are not equal
  // here.
  if (!pValue || m_bPercent != pValue->m_bPercent) return -1;
  if (std::fabs(m_dValue - pValue->m_dValue) < 1e-6) return 0;
  return m_dValue < pValue->m_dValue ? -1 : 1;
}
