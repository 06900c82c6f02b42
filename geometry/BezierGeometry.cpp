/*
 * Halves quadratic and cubic Bezier segments by averaging neighbouring points, and tests whether a
 * segment is flat enough to stop halving. The flatness tests share one helper that checks the
 * inner control points against the chord. The transformed variants map a local copy of the points
 * first, so their tolerance applies in the mapped space.
 */
#include "geometry/BezierGeometry.h"

#include "geometry/KMat3.h"

namespace {

CKPoint Mid(const CKPoint& a, const CKPoint& b) { return CKPoint{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }

// True when every control point lies within sqrt(tolerance) of the line from a to b.
bool ControlsNearChord(const CKPoint& a, const CKPoint& b, const CKPoint* controls, int n, double tolerance) {
  for (int i = 0; i < n; ++i) {
    if (!KPointNearChord(a, controls[i], b, tolerance)) return false;
  }
  return true;
}

}  // namespace

void KSplitQuadBezier(CKPoint out[5], const CKPoint p[3]) {
  // The local copies let out and p be the same array. For (0,0), (2,4), (4,0) the halves meet at
  // out[2] = (2,2).
  const CKPoint p0 = p[0], p1 = p[1], p2 = p[2];
  out[0] = p0;
  out[1] = Mid(p0, p1);
  out[3] = Mid(p1, p2);
  out[2] = Mid(out[1], out[3]);
  out[4] = p2;
}

void KSplitCubicBezier(CKPoint out[7], const CKPoint p[4]) {
  const CKPoint p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3];
  const CKPoint m = Mid(p1, p2);
  out[0] = p0;
  out[1] = Mid(p0, p1);
  out[5] = Mid(p2, p3);
  out[2] = Mid(out[1], m);
  out[4] = Mid(m, out[5]);
  // The curve point at t = 1/2, shared by both halves; it needs out[2] and out[4] first.
  out[3] = Mid(out[2], out[4]);
  out[6] = p3;
}

bool KQuadBezierIsFlat(const CKPoint p[3], double tolerance) {
  return ControlsNearChord(p[0], p[2], p + 1, 1, tolerance);
}

bool KCubicBezierIsFlat(const CKPoint p[4], double tolerance) {
  return ControlsNearChord(p[0], p[3], p + 1, 2, tolerance);
}

bool KQuadBezierIsFlatTransformed(const CKPoint p[3], const double* m, double tolerance) {
  if (!m) return KQuadBezierIsFlat(p, tolerance);
  CKPoint t[3];
  KMat3TransformPointsTo(m, t, p, 3);
  return KQuadBezierIsFlat(t, tolerance);
}

bool KCubicBezierIsFlatTransformed(const CKPoint p[4], const double* m, double tolerance) {
  if (!m) return KCubicBezierIsFlat(p, tolerance);
  CKPoint t[4];
  KMat3TransformPointsTo(m, t, p, 4);
  return KCubicBezierIsFlat(t, tolerance);
}
