/*
 * Finds where segments meet by checking on which side of one line the ends of the other fall, and
 * builds rectangle clipping on that. KClassifyTransformedSegment maps the ends and passes them to
 * KClassifySegment, which clips copies when both ends are outside. The clipper in turn calls
 * KIntersectSegments for the rectangle's edges. KClipSegmentToYRange interpolates directly
 * instead.
 */
#include "geometry/Segments.h"

#include <cmath>

#include "geometry/KDRect.h"
#include "geometry/KMat3.h"

namespace {

constexpr double kTolerance = 1e-6;

// Zero on the line through a and b; its sign tells the side.
double LineValue(const CKPoint& a, const CKPoint& b, const CKPoint& p) {
  // The value is the distance from the line times the length of ab: a (0, 0), b (10, 0) and p (3,
  // 2) give -20.
  return (a.x - b.x) * p.y + (b.y - a.y) * p.x + (b.x * a.y - a.x * b.y);
}

// True when c and d lie strictly on the same side of the line through a and b.
bool SameSide(const CKPoint& a, const CKPoint& b, const CKPoint& c, const CKPoint& d) {
  const double lc = LineValue(a, b, c), ld = LineValue(a, b, d);
  return std::fabs(lc) >= kTolerance && std::fabs(ld) >= kTolerance && (lc > 0.0) == (ld > 0.0);
}

// A zero difference has no direction, so for an axis-parallel segment the other axis decides.
bool Opposite(double a, double b) { return a != 0.0 && b != 0.0 && (a > 0.0) != (b > 0.0); }

}  // namespace

int KIntersectSegments(const CKPoint& p0, const CKPoint& p1, const CKPoint& q0, const CKPoint& q1, CKPoint* out) {
  // Both tests are needed, since q may straddle p's line beyond p's ends. Collinear segments pass
  // even when apart, as their line values are 0, and end as parallel.
  if (SameSide(p0, p1, q0, q1) || SameSide(q0, q1, p0, p1)) return kSegmentsDisjoint;
  // Each line is written as a x + b y + c = 0 and the pair solved by Cramer's rule; den nears 0 as
  // the directions become parallel.
  const double a1 = p1.y - p0.y, b1 = p0.x - p1.x, c1 = p1.x * p0.y - p0.x * p1.y;
  const double a2 = q1.y - q0.y, b2 = q0.x - q1.x, c2 = q1.x * q0.y - q0.x * q1.y;
  const double den = a1 * b2 - a2 * b1;
  if (std::fabs(den) < kTolerance) return kSegmentsParallel;
  if (out) {
    out->x = (b1 * c2 - b2 * c1) / den;
    out->y = (a2 * c1 - a1 * c2) / den;
  }
  return kSegmentsCross;
}

bool KClipSegmentToDRect(CKPoint& p0, CKPoint& p1, const SKRECT& r) {
  if ((p0.x < r.left && p1.x < r.left) || (p0.x > r.right && p1.x > r.right) ||
      (p0.y < r.top && p1.y < r.top) || (p0.y > r.bottom && p1.y > r.bottom)) {
    return false;
  }
  const bool in0 = KDRectContainsPoint(r, p0), in1 = KDRectContainsPoint(r, p1);
  if (in0 && in1) return true;
  const int needed = (in0 || in1) ? 1 : 2;
  const CKPoint tl{r.left, r.top}, tr{r.right, r.top}, br{r.right, r.bottom}, bl{r.left, r.bottom};
  const CKPoint edges[4][2] = {{bl, tl}, {tl, tr}, {tr, br}, {br, bl}};
  CKPoint found[2];
  int n = 0;
  for (int i = 0; i < 4 && n < needed; ++i) {
    CKPoint x;
    if (KIntersectSegments(p0, p1, edges[i][0], edges[i][1], &x) == kSegmentsCross) found[n++] = x;
  }
  // Fewer crossings than needed leave the result undefined: answer false and keep the ends.
  if (n < needed) return false;
  if (in0) {
    p1 = found[0];
  } else if (in1) {
    p0 = found[0];
  } else {
    CKPoint a = found[0], b = found[1];
    // Crossings are found in edge order (left, top, right, bottom), not along the segment. In a
    // 0..10 square, (15, 5) to (-5, 5) finds (0, 5) before (10, 5); dx is -20 against +10, so the
    // two are swapped.
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    if (Opposite(dx, b.x - a.x) || Opposite(dy, b.y - a.y)) {
      p0 = b;
      p1 = a;
    } else {
      p0 = a;
      p1 = b;
    }
  }
  return true;
}

int KClassifySegment(const CKPoint& p0, const CKPoint& p1, const SKRECT& r) {
  const bool in0 = KDRectContainsPoint(r, p0), in1 = KDRectContainsPoint(r, p1);
  if (in0 && in1) return 2;
  if (in0 || in1) return 1;
  CKPoint a = p0, b = p1;
  return KClipSegmentToDRect(a, b, r) ? 1 : 0;
}

int KClassifyTransformedSegment(const CKPoint& p0, const CKPoint& p1, const SKRECT& r, const double* m) {
  CKPoint a = p0, b = p1;
  KMat3TransformPoint(m, a);
  KMat3TransformPoint(m, b);
  return KClassifySegment(a, b, r);
}

bool KClipSegmentToYRange(CKPoint& p0, CKPoint& p1, double ymin, double ymax) {
  const bool in0 = p0.y >= ymin && p0.y <= ymax, in1 = p1.y >= ymin && p1.y <= ymax;
  if (in0 && in1) return true;
  if ((p0.y < ymin && p1.y < ymin) || (p0.y > ymax && p1.y > ymax)) return false;
  const double dy = p1.y - p0.y;
  if (std::fabs(dy) < kTolerance) return true;
  // Saved because p0 is overwritten before p1 is interpolated from the original start.
  const CKPoint a = p0;
  const double y0 = p0.y < ymin ? ymin : (p0.y > ymax ? ymax : p0.y);
  const double y1 = p1.y < ymin ? ymin : (p1.y > ymax ? ymax : p1.y);
  const double dx = p1.x - a.x;
  p0 = CKPoint{a.x + (y0 - a.y) * dx / dy, y0};
  p1 = CKPoint{a.x + (y1 - a.y) * dx / dy, y1};
  return true;
}
