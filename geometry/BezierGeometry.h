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
