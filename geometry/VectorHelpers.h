#pragma once
// Vectors of a given length, perpendiculars, vector angles and direction tests, and plain point
// array helpers. Vectors shorter than 1e-6 count as having no direction.

#include "geometry/CKPoint.h"

// out = dir scaled to length; false (out untouched) when dir is shorter than 1e-6.
bool KVectorWithLength(CKPoint& out, double length, const CKPoint& dir);
bool KVectorWithLengthFromPoints(CKPoint& out, double length, const CKPoint& a, const CKPoint& b);
// out = (-v.y, v.x) scaled to length; when v is shorter than 1e-6 out is the unscaled
// perpendicular and the answer false.
bool KPerpendicularWithLength(CKPoint& out, double length, const CKPoint& v);
bool KPerpendicularWithLengthFromPoints(CKPoint& out, double length, const CKPoint& a, const CKPoint& b);
// atan2 of v in radians; false (out untouched) when both components are below 1e-6.
bool KVectorAngle(double& out, const CKPoint& v);
// True when mid lies between a and b on one straight line, or coincides with either.
bool KAreOppositeDirections(const CKPoint& a, const CKPoint& mid, const CKPoint& b);
void KScalePoints(CKPoint* p, int n, double f);
// dst and src may overlap.
void KCopyPoints(CKPoint* dst, const CKPoint* src, int n);
