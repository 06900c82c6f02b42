/*
 * Works out integer rectangles edge by edge, with a rounding rule per function: ties to even,
 * saturation to 32 bits, or what MulDiv yields. The functions keep no state and do not call each
 * other. Results that depend on several edges are computed from copies or a local before out is
 * written, so there out may be the input rectangle.
 */
#include "geometry/KRect.h"

#include <algorithm>
#include <cmath>

#include "geometry/Rounding_p.h"

using geometry_p::KRoundEvenToInt;
using geometry_p::KSaturateToInt;

bool KIntersectRects(RECT* out, const RECT* a, const RECT* b) {
  if (!a || !b) {
    const RECT* other = a ? a : b;
    if (other && out) *out = *other;
    return true;
  }
  // The intersection goes through a local, so out may be the same rectangle as a or b.
  RECT r{};
  if (!IntersectRect(&r, a, b)) {
    if (out) *out = RECT{0, 0, 0, 0};
    return false;
  }
  if (out) *out = r;
  return true;
}

void KRectScale(RECT& r, double f) {
  r.left = KRoundEvenToInt(r.left * f);
  r.top = KRoundEvenToInt(r.top * f);
  r.right = KRoundEvenToInt(r.right * f);
  r.bottom = KRoundEvenToInt(r.bottom * f);
}

void KRectMultiply(RECT& r, int f) {
  // Through doubles so that an overflowing product saturates instead of wrapping.
  r.left = KSaturateToInt(static_cast<double>(r.left) * f);
  r.top = KSaturateToInt(static_cast<double>(r.top) * f);
  r.right = KSaturateToInt(static_cast<double>(r.right) * f);
  r.bottom = KSaturateToInt(static_cast<double>(r.bottom) * f);
}

void KRectMulDiv(RECT& r, int numerator, int denominator) {
  r.left = MulDiv(r.left, numerator, denominator);
  r.top = MulDiv(r.top, numerator, denominator);
  r.right = MulDiv(r.right, numerator, denominator);
  r.bottom = MulDiv(r.bottom, numerator, denominator);
}

bool KRectSameSize(const RECT& a, const RECT& b) {
  // Widened first, because a width may not fit in an int: left -2000000000 and right 2000000000
  // are 4000000000 apart.
  return static_cast<long long>(a.right) - a.left == static_cast<long long>(b.right) - b.left &&
         static_cast<long long>(a.bottom) - a.top == static_cast<long long>(b.bottom) - b.top;
}

void KRectFromFractions(RECT& out, const RECT& r, const SKRECT& fractions) {
  const double w = static_cast<double>(r.right) - r.left;
  const double h = static_cast<double>(r.bottom) - r.top;
  const int left = r.left, top = r.top;
  // Only the offset is rounded, so a strip keeps its size wherever r lies. Left 11, width 5 and
  // fraction 0.5 give 11 + 2 = 13, while rounding the sum 13.5 would give 14.
  out.left = KSaturateToInt(left + static_cast<double>(KRoundEvenToInt(w * fractions.left)));
  out.right = KSaturateToInt(left + static_cast<double>(KRoundEvenToInt(w * fractions.right)));
  out.top = KSaturateToInt(top + static_cast<double>(KRoundEvenToInt(h * fractions.top)));
  out.bottom = KSaturateToInt(top + static_cast<double>(KRoundEvenToInt(h * fractions.bottom)));
}

int KRectSubtract(const RECT& outer, const RECT& inner, RECT out[4]) {
  int n = 0;
  // Left and right strips take outer's full height, top and bottom only inner's width, so they do
  // not overlap when inner lies within outer. Outer (0, 0, 10, 10) and inner (2, 3, 8, 7) give
  // areas 20 + 18 + 20 + 18 = 76, which is 100 - 24.
  if (outer.left < inner.left) out[n++] = RECT{outer.left, outer.top, inner.left, outer.bottom};
  if (outer.top < inner.top) out[n++] = RECT{inner.left, outer.top, inner.right, inner.top};
  if (inner.right < outer.right) out[n++] = RECT{inner.right, outer.top, outer.right, outer.bottom};
  if (inner.bottom < outer.bottom) out[n++] = RECT{inner.left, inner.bottom, inner.right, outer.bottom};
  return n;
}

void KQuadToEdges(SKIntSegment out[4], int n, const POINT p[4]) {
  if (n < 4) return;
  out[0] = SKIntSegment{p[1], p[0]};
  out[1] = SKIntSegment{p[2], p[0]};
  out[2] = SKIntSegment{p[2], p[3]};
  out[3] = SKIntSegment{p[1], p[3]};
}

bool KFitSizeInBox(POINT& out, int w, int h, int boxW, int boxH) {
  if (boxW == 0 || boxH == 0 || w == 0 || h == 0) {
    out = POINT{w, h};
    return false;
  }
  // The tighter dimension decides: 200 x 100 in a 50 x 50 box has ratios 4 and 2, so s is 0.25 and
  // the result 50 x 25.
  const double s = 1.0 / std::max(std::fabs(static_cast<double>(w) / boxW),
                                  std::fabs(static_cast<double>(h) / boxH));
  const int x = KRoundEvenToInt(s * std::fabs(static_cast<double>(w)));
  const int y = KRoundEvenToInt(s * std::fabs(static_cast<double>(h)));
  out = POINT{boxW < 0 ? -x : x, boxH < 0 ? -y : y};
  return true;
}
