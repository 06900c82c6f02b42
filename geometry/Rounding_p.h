#pragma once
// Double-to-integer conversions shared by the geometry code. Each rounds as its caller's rule
// says and then saturates to the 32-bit range, so no conversion is undefined; NaN gives 0.

#include <climits>
#include <cmath>

namespace geometry_p {

inline int KSaturateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// Truncation toward zero.
inline int KTruncToInt(double v) { return KSaturateToInt(std::trunc(v)); }

// Rounding half away from zero: truncate(v + 0.5) for v >= 0, else truncate(v - 0.5).
inline int KRoundHalfAwayToInt(double v) { return KSaturateToInt(v >= 0.0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5)); }

// Rounding to nearest with ties to even (the default floating-point rounding mode).
inline int KRoundEvenToInt(double v) { return KSaturateToInt(std::nearbyint(v)); }

inline int KFloorToInt(double v) { return KSaturateToInt(std::floor(v)); }
inline int KCeilToInt(double v) { return KSaturateToInt(std::ceil(v)); }

// a + 1 without passing INT_MAX (exclusive bounds of a rectangle at the edge of the range).
inline int KAddOneSaturated(int a) { return a == INT_MAX ? a : a + 1; }

}  // namespace geometry_p
