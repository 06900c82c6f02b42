/*
 * Does rectangle arithmetic on plain double records. KDRectUnion puts its inputs' edges in order
 * first; the other functions take edges as given, so a reversed rectangle has negative sides. The
 * three aspect functions share AspectSides, which rejects sides too small to divide by, and they
 * then leave r as it was.
 */
#include "geometry/KDRect.h"

#include <algorithm>
#include <cmath>

#include "geometry/Rounding_p.h"

namespace {

constexpr double kTolerance = 1e-6;

// Widths and heights of r and ref, or false when one of them is too small to divide by.
bool AspectSides(const SKRECT& r, const SKRECT& ref, double& rW, double& rH, double& fW, double& fH) {
  rW = r.right - r.left;
  rH = r.bottom - r.top;
  fW = ref.right - ref.left;
  fH = ref.bottom - ref.top;
  return !(std::fabs(rW) < kTolerance || std::fabs(rH) < kTolerance || std::fabs(fW) < kTolerance ||
           std::fabs(fH) < kTolerance);
}

SKRECT Normalized(const SKRECT& r) {
  // SKRECT is filled in the order top, left, right, bottom; the same holds for the other brace
  // lists here.
  return SKRECT{std::min(r.top, r.bottom), std::min(r.left, r.right), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

}  // namespace

void KDRectSet(SKRECT& r, double left, double top, double right, double bottom) {
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
}

void KDRectFromRect(SKRECT& out, const RECT& r) { KDRectSet(out, r.left, r.top, r.right, r.bottom); }

void KRectFromDRect(RECT& out, const SKRECT& r) {
  out.left = geometry_p::KFloorToInt(r.left);
  out.top = geometry_p::KFloorToInt(r.top);
  out.right = geometry_p::KCeilToInt(r.right);
  out.bottom = geometry_p::KCeilToInt(r.bottom);
}

bool KDRectIntersect(SKRECT* out, const SKRECT* a, const SKRECT* b) {
  if (!a || !b) {
    const SKRECT* other = a ? a : b;
    if (other && out) *out = *other;
    return true;
  }
  // Strict comparisons let touching edges through: 0 to 10 and 10 to 20 meet in a zero-width
  // result that counts as true.
  if (b->left > a->right || b->right < a->left || b->top > a->bottom || b->bottom < a->top) {
    if (out) *out = SKRECT{};
    return false;
  }
  const SKRECT r{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
  if (out) *out = r;
  return true;
}

bool KDRectIntersectRect(SKRECT* out, const RECT* a, const SKRECT* b) {
  if (!a) return KDRectIntersect(out, nullptr, b);
  SKRECT da;
  KDRectFromRect(da, *a);
  return KDRectIntersect(out, &da, b);
}

bool KDRectContainsPoint(const SKRECT& r, const CKPoint& p) {
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

void KDRectScale(SKRECT& r, const double s[2]) {
  r.left *= s[0];
  r.right *= s[0];
  r.top *= s[1];
  r.bottom *= s[1];
}

void KDRectInflate(SKRECT& r, double dx, double dy) {
  r.left -= dx;
  r.top -= dy;
  r.right += dx;
  r.bottom += dy;
}

void KDRectAdd(SKRECT& out, const SKRECT& a, const SKRECT& b) {
  out = SKRECT{a.top + b.top, a.left + b.left, a.right + b.right, a.bottom + b.bottom};
}

// An all-zero rectangle is not treated as empty: joined with one from (10, 10) to (20, 20) it
// gives (0, 0) to (20, 20).
void KDRectUnion(SKRECT& out, const SKRECT& a, const SKRECT& b) {
  const SKRECT na = Normalized(a), nb = Normalized(b);
  out = SKRECT{std::min(na.top, nb.top), std::min(na.left, nb.left), std::max(na.right, nb.right),
               std::max(na.bottom, nb.bottom)};
}

bool KDRectEqual(const SKRECT& a, const SKRECT& b) {
  return std::fabs(a.left - b.left) < kTolerance && std::fabs(a.top - b.top) < kTolerance &&
         std::fabs(a.right - b.right) < kTolerance && std::fabs(a.bottom - b.bottom) < kTolerance;
}

bool KDRectFromPoints(SKRECT& out, const CKPoint* p, int n) {
  if (!p || n <= 0) {
    out = SKRECT{};
    return false;
  }
  SKRECT r{p[0].y, p[0].x, p[0].x, p[0].y};
  for (int i = 1; i < n; ++i) {
    // Starting from the first point keeps left <= right, so a point left of left cannot also be
    // right of right, and else is enough.
    if (p[i].x < r.left) r.left = p[i].x;
    else if (p[i].x > r.right) r.right = p[i].x;
    if (p[i].y < r.top) r.top = p[i].y;
    else if (p[i].y > r.bottom) r.bottom = p[i].y;
  }
  out = r;
  return true;
}

SKSIZE KDRectShrinkToAspect(SKRECT& r, const SKRECT& ref, bool centred) {
  double rW, rH, fW, fH;
  if (!AspectSides(r, ref, rW, rH, fW, fH)) return SKSIZE{};
  double dx = 0.0, dy = 0.0;
  // A 200 x 100 r with a square ref keeps its height and loses dx = 200 - 100 = 100. A ref wider
  // in proportion than r makes dx negative, which widens r.
  if (rW >= rH) dx = rW - fW * rH / fH;
  else dy = rH - fH * rW / fW;
  if (centred) {
    r.left += dx / 2;
    r.top += dy / 2;
    r.right -= dx / 2;
    r.bottom -= dy / 2;
  } else {
    r.right -= dx;
    r.bottom -= dy;
  }
  return SKSIZE{dx, dy};
}

SKSIZE KDRectGrowToAspect(SKRECT& r, const SKRECT& ref, bool centred) {
  double rW, rH, fW, fH;
  if (!AspectSides(r, ref, rW, rH, fW, fH)) return SKSIZE{};
  double dx = 0.0, dy = 0.0;
  // The same 200 x 100 r keeps its width here and gains dy = 200 - 100 = 100.
  if (rW > rH) dy = fH * rW / fW - rH;
  else dx = fW * rH / fH - rW;
  if (centred) {
    r.left -= dx / 2;
    r.top -= dy / 2;
    r.right += dx / 2;
    r.bottom += dy / 2;
  } else {
    r.right += dx;
    r.bottom += dy;
  }
  return SKSIZE{dx, dy};
}

void KDRectFitCentered(SKRECT& r, const SKRECT& ref) {
  double rW, rH, fW, fH;
  if (!AspectSides(r, ref, rW, rH, fW, fH)) return;
  // The tighter axis sets the scale: 200 x 100 in 100 x 100 gives max(2, 1) = 2, so c = 0.5, the
  // size becomes 100 x 50 and the top lies 25 below ref's.
  const double c = 1.0 / std::max(rW / fW, rH / fH);
  const double w = rW * c, h = rH * c;
  r.left = ref.left + (fW - w) / 2;
  r.top = ref.top + (fH - h) / 2;
  r.right = r.left + w;
  r.bottom = r.top + h;
}
