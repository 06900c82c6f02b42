/*
 * Limits and compares a single stored opacity; the tolerance comes from KCompareReal.
 */
#include "svgdecode/values/CVectorOpacityValue.h"

#include "svgdecode/values/CVectorRealValue.h"

void CVectorOpacityValue::SetValue(double dValue) {
  // Both tests fail for a NaN, so it reaches the last branch. Testing for > 1.0 instead would let
  // it be stored.
  if (dValue < 0.0)
    m_dValue = 0.0;
  else if (dValue <= 1.0)
    m_dValue = dValue;
  else
    m_dValue = 1.0;
}

void CVectorOpacityValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorOpacityValue* pOther = AsSameKind<CVectorOpacityValue>(pSource))
    m_dValue = pOther->m_dValue;
}

int CVectorOpacityValue::Compare(VIVectorUnknown* pOther) {
  const CVectorOpacityValue* pValue = AsSameKind<CVectorOpacityValue>(pOther);
  return pValue ? KCompareReal(m_dValue, pValue->m_dValue) : -1;
}
