#pragma once
// Float-to-integer conversion that does not depend on the rounding mode, and tables that
// tabulate a function of one variable for fast lookup.

#include <cstdint>
#include <vector>

// Truncates toward zero.
int FastFloatToInt(float fValue);

// f(x, a, b) when the argument-order flag is set, else f(a, b, x).
using FLookupFunction = double (*)(double, double, double);

// n + 1 entries for x_i = x0 + i (x1 - x0) / n: the function value times scale plus 0.5,
// truncated toward zero.
class CIntLookupTable {
 public:
  CIntLookupTable(FLookupFunction pfn, double x0, double x1, double a, double b, bool bXFirst, int n, double dScale);
  const std::int32_t* Entries() const { return m_entries.data(); }
  int Count() const { return static_cast<int>(m_entries.size()); }
  double X0() const { return m_dX0; }
  double StepFactor() const { return m_dStepFactor; }  // n / (x1 - x0)

 private:
  std::vector<std::int32_t> m_entries;
  double m_dX0;
  double m_dStepFactor;
};

// The same with double entries: the function value times scale.
class CDoubleLookupTable {
 public:
  CDoubleLookupTable(FLookupFunction pfn, double x0, double x1, double a, double b, bool bXFirst, int n,
                     double dScale);
  const double* Entries() const { return m_entries.data(); }
  int Count() const { return static_cast<int>(m_entries.size()); }
  double X0() const { return m_dX0; }
  double StepFactor() const { return m_dStepFactor; }

 private:
  std::vector<double> m_entries;
  double m_dX0;
  double m_dStepFactor;
};
