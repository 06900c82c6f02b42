#pragma once
// Midpoint subdivision of quadratic (p0, control p1, p2) and cubic (p0..p3) Bezier segments
// and the flatness tests that stop it. Flatness compares the control points' squared distance
// from the chord's infinite line with the tolerance.

#include "geometry/CKPoint.h"

// out0..out2 and out2..out4 are the two halves.
void KSplitQuadBezier(CKPoint out[5], const CKPoint p[3]);
// out0..out3 and out3..out6 are the two halves.
void KSplitCubicBezier(CKPoint out[7], const CKPoint p[4]);
// Flat when every control point lies closer than sqrt(tolerance) to the chord's line (to the
// start point when the chord has zero length).
bool KQuadBezierIsFlat(const CKPoint p[3], double tolerance);
bool KCubicBezierIsFlat(const CKPoint p[4], double tolerance);
// The same after mapping the points through the plain matrix m (null: as they are).
bool KQuadBezierIsFlatTransformed(const CKPoint p[3], const double* m, double tolerance);
bool KCubicBezierIsFlatTransformed(const CKPoint p[4], const double* m, double tolerance);

// The one control point's test of the flatness tests above: p within sqrt(tolerance) of the
// line from a to b (of a itself when a and b coincide). Inline for the callers that test many
// small pieces.
inline bool KPointNearChord(const CKPoint& a, const CKPoint& p, const CKPoint& b, double tolerance) {
  if (a.x == b.x && a.y == b.y) {
    const double dx = p.x - a.x, dy = p.y - a.y;
    return dx * dx + dy * dy < tolerance;
  }
  const double cx = a.x - b.x, cy = a.y - b.y;
  const double l = (b.y - a.y) * p.x + (a.x - b.x) * p.y + (b.x * a.y - a.x * b.y);
  return l * l < (cx * cx + cy * cy) * tolerance;
}
