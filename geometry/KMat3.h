#pragma once
// Plain 3x3 matrices: arrays of nine doubles row by row (m00 m01 m02 m10 m11 m12 m20 m21 m22).
// A null pointer stands for the identity everywhere. A point maps as
// (m00 x + m01 y + m02, m10 x + m11 y + m12), divided by m20 x + m21 y + m22 where the forms
// say so. Scale, Rotate and Translate pre-multiply (m = F x m), unlike CKMatrix3x3.

#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"

void KMat3SetIdentity(double* m);
// A null source writes the identity; a null destination does nothing.
void KMat3Copy(double* dst, const double* src);
// Null, or every element within 1e-6 of the identity.
bool KMat3IsIdentity(const double* m);
const double* KMat3NullIfIdentity(const double* m);
double* KMat3NullIfIdentity(double* m);
// Elementwise within 1e-6; a null matrix equals only an identity.
bool KMat3Equal(const double* a, const double* b);
// Third row (0, 0, 1) within 1e-6; true for null.
bool KMat3IsAffine(const double* m);
// dst = a x b; dst may alias a or b. A null dst does nothing.
void KMat3Multiply(double* dst, const double* a, const double* b);
void KMat3Scale(double* m, double sx, double sy);
void KMat3Rotate(double* m, double radians);
void KMat3Translate(double* m, double tx, double ty);
double KMat3Determinant(const double* m);
// out = inverse of m; false (out untouched) when |det| < 1e-32. A null m writes the identity.
bool KMat3Invert(const double* m, double* out);

// Perspective forms divide by m20 x + m21 y + m22; where that is exactly 0 the point keeps the
// undivided affine result rather than becoming infinite.
void KMat3TransformPoint(const double* m, CKPoint& p);
void KMat3TransformPoints(const double* m, CKPoint* p, int n);
// dst may be src. A null m copies.
void KMat3TransformPointsTo(const double* m, CKPoint* dst, const CKPoint* src, int n);
// Bounding rectangle of the four transformed corners; a null m copies.
void KMat3TransformDRectTo(const double* m, SKRECT& dst, const SKRECT& src);
void KMat3TransformDRect(const double* m, SKRECT& r);
