/*
 * Turns typed text into a bounded number and formats it back. SetDValue is the common path: Commit
 * and Step both end there, and it clamps, stores and rewrites the text together. SetDRange alone
 * leaves value and text untouched, so the stored value can lie outside a new range until the next
 * set.
 */
#include "platform/ui/core/CKNumEditModel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

bool CKNumEditModel::ParseText(const char* pszText, double* pdValue) {
  // Created once and kept; plain strtod would follow the program's locale and might expect a
  // decimal comma.
  static const locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (!pszText) return false;
  char* pEnd = nullptr;
  const double dValue = strtod_l(pszText, &pEnd, s_cLocale);
  // strtod_l skips leading blanks itself, so only trailing ones are skipped below.
  if (pEnd == pszText) return false;
  while (*pEnd == ' ' || *pEnd == '\t') ++pEnd;
  // Leftover characters refuse the whole text ("12x"), and so does an overflow to infinity
  // ("1e999").
  if (*pEnd != '\0' || !std::isfinite(dValue)) return false;
  *pdValue = dValue;
  return true;
}

CKNumEditModel::CKNumEditModel(bool bReal, double dMin, double dMax, double dValue, int nMode)
    : m_bReal(bReal), m_dMin(0), m_dMax(0), m_nMode(nMode) {
  // The range must be in place before Clamp uses it; bounds that are not finite leave it at 0 to
  // 0.
  SetDRange(dMin, dMax);
  m_dValue = Clamp(std::isfinite(dValue) ? dValue : m_dMin);
  ShowValue();
}

int CKNumEditModel::GetValue() const {
  const double dRounded = std::round(m_dValue);
  // Clamped while still a double, because converting a number outside the int range is undefined.
  return static_cast<int>(std::clamp(dRounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int CKNumEditModel::GetDecimals() const { return m_bReal ? std::max(0, 4 - m_nMode) : 0; }

double CKNumEditModel::Clamp(double dValue) const {
  dValue = std::clamp(dValue, m_dMin, m_dMax);
  return m_bReal ? dValue : std::round(dValue);
}

// Adding 0 turns -0 into 0, so the edit never shows "-0".
void CKNumEditModel::ShowValue() { m_strText.Format("%.*f", GetDecimals(), m_dValue + 0.0); }

bool CKNumEditModel::SetDValue(double dValue) {
  if (!std::isfinite(dValue)) return false;
  const double dOld = m_dValue;
  m_dValue = Clamp(dValue);
  ShowValue();
  return m_dValue != dOld;
}

void CKNumEditModel::SetDRange(double dMin, double dMax) {
  if (!std::isfinite(dMin) || !std::isfinite(dMax)) return;
  m_dMin = std::min(dMin, dMax);
  m_dMax = std::max(dMin, dMax);
}

void CKNumEditModel::SetMode(int nMode) {
  m_nMode = nMode;
  ShowValue();
}

void CKNumEditModel::SetIncrement(double dIncrement) {
  if (dIncrement > 0 && std::isfinite(dIncrement)) m_dIncrement = dIncrement;
}

bool CKNumEditModel::Commit() {
  double dTyped = 0;
  if (!ParseText(m_strText.c_str(), &dTyped)) {
    ShowValue();
    return false;
  }
  // What is stored is what the edit shows afterwards.
  const double dScale = std::pow(10.0, GetDecimals());
  // With one decimal, "2.46" becomes 24.6, then 25, then 2.5. Rounding can pass a bound, so
  // SetDValue clamps again: with a maximum of 2.46 the value ends at 2.46.
  const double dShown = std::round(Clamp(dTyped) * dScale) / dScale;
  return SetDValue(dShown);
}

bool CKNumEditModel::Step(int nSteps) {
  // Both results count: in a range of 0 to 10 with value 3, typing 10 and stepping up changes the
  // value in Commit only, and the answer is still true.
  const bool bCommitted = Commit();
  const bool bStepped = SetDValue(m_dValue + nSteps * m_dIncrement);
  return bCommitted || bStepped;
}
