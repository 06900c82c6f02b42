/*
 * Copies and compares values that hold one double, with a tolerance in the comparison.
 */
#include "svgdecode/values/CVectorRealValue.h"

#include <cmath>

int KCompareReal(double a, double b) {
  // 1.0 against 1.0000005 gives 0; 1.0 against 1.00001 gives -1.
  if (std::fabs(a - b) < 1e-6) return 0;
  return a >= b ? 1 : -1;
}

void CVectorRealValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorRealValue* pOther = AsSameKind<CVectorRealValue>(pSource))
    m_dValue = pOther->m_dValue;
}

int CVectorRealValue::Compare(VIVectorUnknown* pOther) {
  const CVectorRealValue* pValue = AsSameKind<CVectorRealValue>(pOther);
  return pValue ? KCompareReal(m_dValue, pValue->m_dValue) : -1;
}
