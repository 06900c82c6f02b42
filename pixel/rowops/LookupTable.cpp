/*
 * Converts floats to integers by truncation and fills tables with a function sampled at even
 * steps. A reader turns x into a table position with (x - X0()) * StepFactor().
 */
#include "pixel/rowops/LookupTable.h"

#include <cmath>

int FastFloatToInt(float fValue) {
  // Round with the current mode, then step back by one when that landed beyond the input.
  int n = static_cast<int>(std::lrintf(fValue));
  if (fValue >= 0.0f) {
    if (static_cast<float>(n) > fValue) --n;
  } else if (static_cast<float>(n) < fValue) {
    ++n;
  }
  return n;
}

namespace {

double Eval(FLookupFunction pfn, double x, double a, double b, bool bXFirst) {
  return bXFirst ? pfn(x, a, b) : pfn(a, b, x);
}

// With range 0 to 2 and n 8 the factor is 4, so x 0.5 falls on entry 2. An empty range gives 0
// instead of a division by zero.
double StepFactorOf(double x0, double x1, int n) { return x1 != x0 ? n / (x1 - x0) : 0.0; }

}  // namespace

CIntLookupTable::CIntLookupTable(FLookupFunction pfn, double x0, double x1, double a, double b, bool bXFirst, int n,
                                 double dScale)
    : m_dX0(x0), m_dStepFactor(StepFactorOf(x0, x1, n)) {
  // The table then stays empty, with Count() 0.
  if (n < 0 || !pfn) return;
  m_entries.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    // With n 0 the single entry is taken at x0, avoiding the division.
    double x = n ? x0 + i * (x1 - x0) / n : x0;
    m_entries[i] = static_cast<std::int32_t>(std::trunc(Eval(pfn, x, a, b, bXFirst) * dScale + 0.5));
  }
}

CDoubleLookupTable::CDoubleLookupTable(FLookupFunction pfn, double x0, double x1, double a, double b, bool bXFirst,
                                       int n, double dScale)
    : m_dX0(x0), m_dStepFactor(StepFactorOf(x0, x1, n)) {
  if (n < 0 || !pfn) return;
  m_entries.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    double x = n ? x0 + i * (x1 - x0) / n : x0;
    m_entries[i] = Eval(pfn, x, a, b, bXFirst) * dScale;
  }
}
