#pragma once
// A 3x3 matrix of doubles that remembers whether it is the identity (kind 0), a pure
// translation (kind 1) or general (kind 2); the kind only selects fast paths, so a kind-2
// matrix may still hold the identity. Elements are stored row by row and points are column
// vectors: (x, y) maps to (m00 x + m01 y + m02, m10 x + m11 y + m12). Every composing
// operation post-multiplies: M = M x F, so F acts on a point before the old M.

#include "platform/WinTypes.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"

class CKMatrix3x3 {
 public:
  enum { kKindIdentity = 0, kKindTranslation = 1, kKindGeneral = 2 };

  CKMatrix3x3();
  CKMatrix3x3(const CKMatrix3x3&) = default;
  CKMatrix3x3& operator=(const CKMatrix3x3&) = default;

  void SetIdentity();
  // True when the kind is 0 (not when a general matrix happens to hold the identity).
  bool IsIdentity() const { return m_nKind == kKindIdentity; }
  int GetKind() const { return m_nKind; }
  // The nine elements row by row, as the plain-matrix functions take them.
  const double* GetElements() const { return m_dM; }
  void SetElements(const double m[9]);
  double Get(int row, int column) const { return m_dM[row * 3 + column]; }
  void Set(int row, int column, double value);

  void Multiply(const CKMatrix3x3& other);
  void Rotate(double radians);
  // Angles in degrees are reduced into [0, 2 pi] first.
  void RotateDegrees(double degrees);
  void Translate(double dx, double dy);
  void Scale(double sx, double sy);
  void SkewX(double degrees);
  void SkewY(double degrees);
  void FlipVertical();
  void FlipHorizontal();

  double Determinant() const;
  // out = inverse (kind 2); false and out untouched when |det| < 1e-32.
  bool GetInverse(CKMatrix3x3& out) const;

  // TransformXY and the integer forms divide by m20 x + m21 y + m22 (1 for affine matrices);
  // a zero divisor leaves the undivided result. The CKPoint forms apply the affine part only.
  // Integer results are truncated toward zero; translations round their offsets half away
  // from zero.
  void TransformXY(double& x, double& y) const;
  void TransformPoint(CKPoint& p) const;
  void TransformPointTo(CKPoint& dst, const CKPoint& src) const;
  void TransformPoints(CKPoint* p, int n) const;
  // A singular matrix leaves the point or vector unchanged.
  void InverseTransformPoint(CKPoint& p) const;
  void TransformVector(CKPoint& v) const;
  void InverseTransformVector(CKPoint& v) const;
  void TransformIntPoint(POINT& p) const;
  void TransformIntPointTo(POINT& dst, const POINT& src) const;
  void TransformIntPoints(POINT* p, int n) const;
  // Bounding rectangle of the transformed corners; right and bottom grow by one (exclusive).
  void TransformIntRect(RECT& r) const;
  // Bounding rectangle of the transformed corners.
  void TransformDRect(CKRect& r) const;
  // Kind 1, or m01 and m10 both exactly 0.
  bool IsAxisAligned() const;

 private:
  double m_dM[9];
  int m_nKind;
};

// Bounds of n integer points with exclusive right and bottom (one more than the largest x and
// y). False for a null out (nothing written); n <= 0 or null points empty out and answer false.
bool KRectFromIntPoints(RECT* out, const POINT* p, int n);
// Bounds of n points; n <= 0 or null points set all four edges to 0 and answer false.
bool KCKRectFromPoints(CKRect& out, const CKPoint* p, int n);
