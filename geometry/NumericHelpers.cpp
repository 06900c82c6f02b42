/*
 * Small numeric helpers without shared state, built on fmod, fabs and the bit functions.
 */
#include "geometry/NumericHelpers.h"

#include <bit>
#include <cmath>

double KSnapUpToGrid(double v, double origin, double step) {
  if (step == 0.0) return v;
  if (v >= origin) {
    const double r = std::fmod(v - origin, step);
    return std::fabs(r) < 1e-6 ? v : v + step - r;
  }
  // Below the origin the remainder leads straight up to the grid: v -7, origin 0, step 5 gives -7
  // + 2 = -5.
  return v + std::fmod(origin - v, step);
}

bool KDoublesEqual(const double* a, const double* b, int n) {
  if (!a || !b) return false;
  for (int i = 0; i < n; ++i) {
    // Negated so that a NaN counts as unequal.
    if (!(std::fabs(a[i] - b[i]) < 1e-6)) return false;
  }
  return true;
}

int KLog2Exact(unsigned v) {
  if (v == 0 || !std::has_single_bit(v)) return -1;
  return std::countr_zero(v);
}
