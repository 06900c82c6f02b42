#include "app/util/SafeAtan2.h"

#include <cmath>

double SafeAtan2(double y, double x) {
  // A rounded pi/2 rather than the full-precision value.
  constexpr double kRightAngle = 1.570796327;
  if (std::fabs(x) < 1e-6) return y > 0 ? kRightAngle : -kRightAngle;
  return std::atan2(y, x);
}
