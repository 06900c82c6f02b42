#pragma once
// Angles and elliptical arcs: angle normalisation and quadrants, the signed angle between two
// vectors, and the conversion of an SVG arc from its end-point form to a centre form (start
// angle, sweep and the plain matrix that maps the unit circle onto the ellipse). Angles are in
// radians except the arc's x-axis rotation, in degrees. These functions use pi = 3.14159265358979.

#include "geometry/CKPoint.h"
#include "geometry/CKSize.h"

// Reduces a into [-pi, pi]; values already inside are returned unchanged.
double KNormalizeAngle(double a);
// 0 for [0, pi/2), 1 for >= pi/2, 3 for [-pi/2, 0), 2 below -pi/2.
int KAngleQuadrant(double a);
// The signed angle from u to v; false (out untouched) when either is shorter than 1e-6.
bool KAngleBetweenVectors(double& out, const CKPoint& u, const CKPoint& v);
// Centre of the unit circle through p0 and p1 chosen by the two arc flags. False (centre
// untouched) when the points coincide or lie more than a diameter apart.
bool KArcCenter(CKPoint& centre, const CKPoint& p0, const CKPoint& p1, bool largeArc, bool sweep);
// Radii too small to span the end points are enlarged. The point of the arc at parameter t is
// m applied to (cos t, sin t), t running from startAngle over sweepAngle. Answers false when
// start and end coincide (then the sweep is 0 and m an ellipse through start) or a radius is 0
// (then the sweep is 0 and m maps every point onto start); callers draw arcs whose radii
// product is below 1e-6 as lines and do not call this for them.
bool KSvgArcToCenter(double& startAngle, double& sweepAngle, double m[9], const CKPoint& start,
                     const CKPoint& end, const SKSIZE& radii, double rotationDegrees, bool largeArc,
                     bool sweep);
// The row y = t of m as offset and slope: out.x = m01 t + m02, out.y = m00. Answers
// KMat3IsAffine(m); a null m is the identity.
bool KMat3RowMapping(const double m[9], double t, CKPoint& out);
