#include "geometry/ArcGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/KMat3.h"

namespace {

// This family keeps its own, shorter pi.
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTolerance = 1e-6;
// The determinant under which KMat3Invert calls a matrix singular.
constexpr double kSingular = 1e-32;

// m = x * m, each entry summed term for term in the order KMat3Multiply sums it, so the result
// keeps every bit of that product. Inlined with a constant x, the products by its constant
// entries fold where the fold is exact (x * 1), and the loops and copies go.
[[gnu::always_inline]] inline void PreMultiply(double m[9], const double (&x)[9]) {
  double r[9];
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) r[i * 3 + j] = x[i * 3] * m[j] + x[i * 3 + 1] * m[3 + j] + x[i * 3 + 2] * m[6 + j];
  }
  for (int k = 0; k < 9; ++k) m[k] = r[k];
}

// KMat3Invert for a matrix whose last row holds exactly +0, +0, 1: the same expressions in the
// same order with those three entries put in, so every bit matches. The determinant leaves out
// the last row's term, 0 times a finite cofactor: a signed zero, which changes no nonzero sum, and
// a zero sum is singular either way. The last entry takes the determinant for its own cofactor:
// with one of the two products zero they differ only in that zero's sign, which a nonzero
// difference does not keep. A cofactor or determinant that is not finite goes the general way.
// Kept out of line so that the matrix is built as it was for KMat3Invert: inlined, the compiler
// orders the operands of its sums otherwise, and NaNs from a rotation that overflows change sign.
[[gnu::noinline]] bool InvertAffine(const double m[9], double out[9]) {
  if (m[6] != 0.0 || std::signbit(m[6]) || m[7] != 0.0 || std::signbit(m[7]) || m[8] != 1.0)
    return KMat3Invert(m, out);
  const double c00 = m[4] - m[5] * 0.0, c01 = m[1] - m[2] * 0.0, c02 = m[1] * m[5] - m[2] * m[4];
  const double det = m[0] * c00 - m[3] * c01;
  if (!std::isfinite(det) || !std::isfinite(c02)) return KMat3Invert(m, out);
  if (std::fabs(det) < kSingular) return false;
  const double f = 1.0 / det;
  out[0] = c00 * f;
  out[1] = -c01 * f;
  out[2] = c02 * f;
  out[3] = -(m[3] - m[5] * 0.0) * f;
  out[4] = (m[0] - m[2] * 0.0) * f;
  out[5] = -(m[0] * m[5] - m[2] * m[3]) * f;
  out[6] = (m[3] * 0.0 - m[4] * 0.0) * f;
  out[7] = -(m[0] * 0.0 - m[1] * 0.0) * f;
  out[8] = det * f;
  return true;
}

// atan2 with its exactly specified answers on the axes taken without the call: a zero y over a
// finite nonzero x gives y itself (x > 0) or pi with y's sign, a finite nonzero y over a zero x
// gives pi / 2 with y's sign. A centre on an axis of the unit circle makes these common.
double Atan2(double y, double x) {
  constexpr double kPiDouble = 3.141592653589793, kHalfPiDouble = 1.5707963267948966;
  if (y == 0.0 && x != 0.0 && std::isfinite(x)) return x > 0.0 ? y : std::copysign(kPiDouble, y);
  if (x == 0.0 && y != 0.0 && std::isfinite(y)) return std::copysign(kHalfPiDouble, y);
  return std::atan2(y, x);
}

}  // namespace

double KNormalizeAngle(double a) {
  if (a >= -kPi && a <= kPi) return a;
  const double r = std::fmod(a, kTwoPi);
  if (a > kPi) return r > kPi ? r - kTwoPi : r;
  return r < -kPi ? r + kTwoPi : r;
}

int KAngleQuadrant(double a) {
  if (a >= 0.0) return a < kHalfPi ? 0 : 1;
  return a >= -kHalfPi ? 3 : 2;
}

bool KAngleBetweenVectors(double& out, const CKPoint& u, const CKPoint& v) {
  const double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
  if (lu < kTolerance || lv < kTolerance) return false;
  // Rounding can carry the cosine of (anti)parallel vectors just past 1; clamp it so that
  // acos answers 0 or pi instead of NaN.
  const double c = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0);
  const double angle = std::acos(c);
  const double cross = (u.x / lu) * (v.y / lv) - (u.y / lu) * (v.x / lv);
  out = cross < 0.0 ? -angle : angle;
  return true;
}

bool KArcCenter(CKPoint& centre, const CKPoint& p0, const CKPoint& p1, bool largeArc, bool sweep) {
  const double g = (p1.x - p0.x) / 2.0;
  const double h = (p0.y - p1.y) / 2.0;
  double l = std::sqrt(g * g + h * h);
  if (l == 0.0 || l > 1.000001) return false;
  if (l > 1.0) l = 1.0;
  double s = std::sqrt(1.0 - l * l) / l;
  if (largeArc == sweep) s = -s;
  centre.x = (p0.x + p1.x) / 2.0 + h * s;
  centre.y = (p0.y + p1.y) / 2.0 + g * s;
  return true;
}

bool KSvgArcToCenter(double& startAngle, double& sweepAngle, double m[9], const CKPoint& start,
                     const CKPoint& end, const SKSIZE& radii, double rotationDegrees, bool largeArc,
                     bool sweep) {
  double rx = std::fabs(radii.width), ry = std::fabs(radii.height);
  if (rx == 0.0 || ry == 0.0) {
    startAngle = 0.0;
    sweepAngle = 0.0;
    const double collapsed[9] = {0, 0, start.x, 0, 0, start.y, 0, 0, 1};
    KMat3Copy(m, collapsed);
    return false;
  }
  const double phi = -(rotationDegrees * kPi / 180.0);
  // cos(+-0) is 1 and sin(+-0) is that same zero: an unrotated ellipse skips the calls.
  const double cs = phi == 0.0 ? 1.0 : std::cos(phi), sn = phi == 0.0 ? phi : std::sin(phi);
  const double dx = end.x - start.x, dy = end.y - start.y;
  CKPoint p{(dx * cs - dy * sn) / rx, (dy * cs + dx * sn) / ry};
  // Within 1.25 on both axes the length is at most 1.77, so hypot, within an ulp, cannot pass 2.
  if (!(std::fabs(p.x) <= 1.25 && std::fabs(p.y) <= 1.25)) {
    const double v = std::hypot(p.x, p.y);
    if (v > 2.0) {
      p.x = 2.0 * p.x / v;
      p.y = 2.0 * p.y / v;
      rx = rx * v / 2.0;
      ry = ry * v / 2.0;
    }
  }
  // Coinciding end points leave this centre, on which the start is the point at angle 0: the
  // result is then an ellipse through start with a zero sweep.
  CKPoint c{-1.0, 0.0};
  KArcCenter(c, CKPoint{0.0, 0.0}, p, largeArc, sweep);

  const CKPoint a0{0.0 - c.x, 0.0 - c.y};
  const CKPoint a1{p.x - c.x, p.y - c.y};
  startAngle = Atan2(a0.y, a0.x);
  double delta = Atan2(a1.y, a1.x) - startAngle;
  if (largeArc) {
    if (delta > -kPi && delta < 0.0) delta += kTwoPi;
    else if (delta > 0.0 && delta < kPi) delta -= kTwoPi;
  } else {
    if (delta < -kPi) delta += kTwoPi;
    else if (delta > kPi) delta -= kTwoPi;
  }
  if (std::fabs(std::fabs(delta) - kPi) < kTolerance) delta = sweep ? kPi : -kPi;
  sweepAngle = delta;

  // User space to unit space, then inverted into the unit circle to ellipse mapping. The
  // rotation reuses cs and sn: they are cos and sin of the same phi.
  double toUnit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  PreMultiply(toUnit, {1, 0, -start.x, 0, 1, -start.y, 0, 0, 1});
  PreMultiply(toUnit, {cs, -sn, 0, sn, cs, 0, 0, 0, 1});
  PreMultiply(toUnit, {1.0 / rx, 0, 0, 0, 1.0 / ry, 0, 0, 0, 1});
  PreMultiply(toUnit, {1, 0, -c.x, 0, 1, -c.y, 0, 0, 1});
  const bool inverted = InvertAffine(toUnit, m);
  const bool distinct = start.x != end.x || start.y != end.y;
  return inverted && distinct;
}

bool KMat3RowMapping(const double m[9], double t, CKPoint& out) {
  if (!m) {
    out.x = 0.0;
    out.y = 1.0;
    return true;
  }
  out.x = m[1] * t + m[2];
  out.y = m[0];
  return KMat3IsAffine(m);
}
