/*
 * Builds and applies 3x3 matrices stored row by row, for points taken as column vectors. Every
 * building step goes through Multiply, which puts the new factor on the right, so the step added
 * last acts on a point first. A kind tag beside the elements (identity, translation, general)
 * selects shortcuts, and whatever writes the elements must keep it true. Rectangles are mapped by
 * their corners and then replaced by the box around them.
 */
#include "geometry/CKMatrix3x3.h"

#include <cmath>
#include <cstring>

#include "geometry/Rounding_p.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kSingular = 1e-32;
constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Degrees to radians, reduced into [0, 2 pi] by whole turns. An exact 2 pi stays. Angles of
// more than a few thousand turns are brought near the range with fmod first, so that a huge
// angle from a document cannot keep the loops running for ever.
double ReducedRadians(double degrees) {
  // For example, -90 degrees becomes -pi/2 and then 3 pi/2; 450 degrees becomes 5 pi/2 and then
  // pi/2.
  double a = degrees * kPi * (1.0 / 180.0);
  // fmod keeps the sign, so a negative remainder still needs the second loop. An infinite angle
  // turns into NaN here, which fails both loop tests and ends them.
  if (std::fabs(a) > 4096.0 * kTwoPi) a = std::fmod(a, kTwoPi);
  while (a > kTwoPi) a -= kTwoPi;
  while (a < 0.0) a += kTwoPi;
  return a;
}

CKMatrix3x3 MakeGeneral(const double m[9]) {
  CKMatrix3x3 r;
  r.SetElements(m);
  return r;
}

}  // namespace

CKMatrix3x3::CKMatrix3x3() { SetIdentity(); }

void CKMatrix3x3::SetIdentity() {
  std::memcpy(m_dM, kIdentity, sizeof m_dM);
  m_nKind = kKindIdentity;
}

void CKMatrix3x3::SetElements(const double m[9]) {
  // memmove, since m may overlap this matrix's own elements.
  std::memmove(m_dM, m, sizeof m_dM);
  // The values are not inspected: even identity elements are tagged general, which costs the
  // shortcut but not the result.
  m_nKind = kKindGeneral;
}

void CKMatrix3x3::Set(int row, int column, double value) {
  m_dM[row * 3 + column] = value;
  m_nKind = kKindGeneral;
}

// this = this * other. Translate(10, 0) followed by Scale(2, 2) takes x = 3 to 2 * 3 + 10 = 16; in
// the opposite order it gives 2 * (3 + 10) = 26.
void CKMatrix3x3::Multiply(const CKMatrix3x3& other) {
  if (m_nKind == kKindIdentity) {
    *this = other;
    return;
  }
  if (other.m_nKind == kKindIdentity) return;
  // Two translations just add their offsets, and the tag stays translation, so long chains of
  // moves keep the shortcut.
  if (m_nKind == kKindTranslation && other.m_nKind == kKindTranslation) {
    m_dM[2] += other.m_dM[2];
    m_dM[5] += other.m_dM[5];
    return;
  }
  // The product is gathered apart because the old elements are read until the last entry, and
  // other may be this same matrix.
  double r[9];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i * 3 + j] = m_dM[i * 3] * other.m_dM[j] + m_dM[i * 3 + 1] * other.m_dM[3 + j] +
                     m_dM[i * 3 + 2] * other.m_dM[6 + j];
    }
  }
  std::memcpy(m_dM, r, sizeof r);
  m_nKind = kKindGeneral;
}

// Turns about the origin, taking (1, 0) to (cos, sin), so a positive angle leads from the x axis
// towards the y axis.
void CKMatrix3x3::Rotate(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  const double r[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
  Multiply(MakeGeneral(r));
}

void CKMatrix3x3::RotateDegrees(double degrees) { Rotate(ReducedRadians(degrees)); }

void CKMatrix3x3::Translate(double dx, double dy) {
  CKMatrix3x3 t;
  t.m_dM[2] = dx;
  t.m_dM[5] = dy;
  // Tagged by hand: SetElements would mark it general and Multiply would lose its translation
  // shortcut.
  t.m_nKind = kKindTranslation;
  Multiply(t);
}

void CKMatrix3x3::Scale(double sx, double sy) {
  const double s[9] = {sx, 0, 0, 0, sy, 0, 0, 0, 1};
  Multiply(MakeGeneral(s));
}

void CKMatrix3x3::SkewX(double degrees) {
  const double a = ReducedRadians(degrees);
  // The slope is the tangent, so at 45 degrees x grows by about y: (0, 10) goes to about (10, 10).
  const double k[9] = {1, std::sin(a) / std::cos(a), 0, 0, 1, 0, 0, 0, 1};
  Multiply(MakeGeneral(k));
}

void CKMatrix3x3::SkewY(double degrees) {
  const double a = ReducedRadians(degrees);
  const double k[9] = {1, 0, 0, std::sin(a) / std::cos(a), 1, 0, 0, 0, 1};
  Multiply(MakeGeneral(k));
}

// Mirrors across the line y = 0, not across the middle of a shape: (3, 5) goes to (3, -5).
void CKMatrix3x3::FlipVertical() { Scale(1.0, -1.0); }

void CKMatrix3x3::FlipHorizontal() { Scale(-1.0, 1.0); }

double CKMatrix3x3::Determinant() const {
  const double* m = m_dM;
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[3] * (m[1] * m[8] - m[2] * m[7]) +
         m[6] * (m[1] * m[5] - m[2] * m[4]);
}

// Adjugate over determinant. False leaves out untouched. The limit is absolute: a uniform scale of
// 1e-17 has determinant 1e-34 and is refused, while 1e-15 gives 1e-30 and passes.
bool CKMatrix3x3::GetInverse(CKMatrix3x3& out) const {
  const double det = Determinant();
  if (std::fabs(det) < kSingular) return false;
  const double* m = m_dM;
  const double f = 1.0 / det;
  // Adjugate (transposed cofactors) with the signs + - + / - + - / + - +.
  const double r[9] = {
      (m[4] * m[8] - m[5] * m[7]) * f, -(m[1] * m[8] - m[2] * m[7]) * f, (m[1] * m[5] - m[2] * m[4]) * f,
      -(m[3] * m[8] - m[5] * m[6]) * f, (m[0] * m[8] - m[2] * m[6]) * f, -(m[0] * m[5] - m[2] * m[3]) * f,
      (m[3] * m[7] - m[4] * m[6]) * f, -(m[0] * m[7] - m[1] * m[6]) * f, (m[0] * m[4] - m[1] * m[3]) * f};
  out.SetElements(r);
  return true;
}

// Applies the last row too and divides by w, which TransformPoint does not. With w = 0 the
// undivided coordinates are kept.
void CKMatrix3x3::TransformXY(double& x, double& y) const {
  if (m_nKind == kKindIdentity) return;
  if (m_nKind == kKindTranslation) {
    x += m_dM[2];
    y += m_dM[5];
    return;
  }
  const double nx = m_dM[0] * x + m_dM[1] * y + m_dM[2];
  const double ny = m_dM[3] * x + m_dM[4] * y + m_dM[5];
  const double w = m_dM[6] * x + m_dM[7] * y + m_dM[8];
  x = w != 0.0 ? nx / w : nx;
  y = w != 0.0 ? ny / w : ny;
}

void CKMatrix3x3::TransformPoint(CKPoint& p) const {
  if (m_nKind == kKindIdentity) return;
  if (m_nKind == kKindTranslation) {
    p.x += m_dM[2];
    p.y += m_dM[5];
    return;
  }
  // Both results are formed before p changes, as the second still needs the old p.x.
  const double x = m_dM[0] * p.x + m_dM[1] * p.y + m_dM[2];
  const double y = m_dM[3] * p.x + m_dM[4] * p.y + m_dM[5];
  p.x = x;
  p.y = y;
}

void CKMatrix3x3::TransformPointTo(CKPoint& dst, const CKPoint& src) const {
  CKPoint p = src;
  TransformPoint(p);
  dst = p;
}

void CKMatrix3x3::TransformPoints(CKPoint* p, int n) const {
  if (!p) return;
  for (int i = 0; i < n; ++i) TransformPoint(p[i]);
}

void CKMatrix3x3::InverseTransformPoint(CKPoint& p) const {
  if (m_nKind == kKindIdentity) return;
  CKMatrix3x3 inv;
  // When GetInverse refuses, inv is still the identity it was constructed as, and the point stays
  // as it is.
  GetInverse(inv);
  inv.TransformPoint(p);
}

// Leaves out the offsets m[2] and m[5], since a direction or distance does not change when the
// plane is moved.
void CKMatrix3x3::TransformVector(CKPoint& v) const {
  if (m_nKind == kKindIdentity) return;
  const double x = m_dM[0] * v.x + m_dM[1] * v.y;
  const double y = m_dM[3] * v.x + m_dM[4] * v.y;
  v.x = x;
  v.y = y;
}

void CKMatrix3x3::InverseTransformVector(CKPoint& v) const {
  if (m_nKind == kKindIdentity) return;
  CKMatrix3x3 inv;
  GetInverse(inv);
  inv.TransformVector(v);
}

void CKMatrix3x3::TransformIntPoint(POINT& p) const {
  if (m_nKind == kKindIdentity) return;
  if (m_nKind == kKindTranslation) {
    // The offset is made whole before it is added, so all points move by the same step unless the
    // sum saturates. Adding in double keeps the sum from overflowing an int.
    p.x = geometry_p::KSaturateToInt(static_cast<double>(p.x) + geometry_p::KRoundHalfAwayToInt(m_dM[2]));
    p.y = geometry_p::KSaturateToInt(static_cast<double>(p.y) + geometry_p::KRoundHalfAwayToInt(m_dM[5]));
    return;
  }
  double x = p.x, y = p.y;
  TransformXY(x, y);
  // The general path converts only the finished coordinates, and by truncation, unlike the rounded
  // offset above.
  p.x = geometry_p::KTruncToInt(x);
  p.y = geometry_p::KTruncToInt(y);
}

void CKMatrix3x3::TransformIntPointTo(POINT& dst, const POINT& src) const {
  POINT p = src;
  TransformIntPoint(p);
  dst = p;
}

void CKMatrix3x3::TransformIntPoints(POINT* p, int n) const {
  if (!p) return;
  for (int i = 0; i < n; ++i) TransformIntPoint(p[i]);
}

void CKMatrix3x3::TransformIntRect(RECT& r) const {
  if (m_nKind == kKindIdentity) return;
  // All four corners are needed, because a rotation or skew can make any of them the outermost.
  POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
  TransformIntPoints(corners, 4);
  KRectFromIntPoints(&r, corners, 4);
}

void CKMatrix3x3::TransformDRect(CKRect& r) const {
  if (m_nKind == kKindIdentity) return;
  CKPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
  TransformPoints(corners, 4);
  KCKRectFromPoints(r, corners, 4);
}

bool CKMatrix3x3::IsAxisAligned() const {
  // An identity passes through the element test. A quarter turn answers false, although it keeps
  // edges parallel to the axes, because its off-diagonal entries are not zero.
  return m_nKind == kKindTranslation || (m_dM[1] == 0.0 && m_dM[3] == 0.0);
}

bool KRectFromIntPoints(RECT* out, const POINT* p, int n) {
  if (!out) return false;
  if (!p || n <= 0) {
    SetRectEmpty(out);
    return false;
  }
  // Starting both edges at the first point keeps left <= right, so a point below left can never
  // also raise right and the else is enough.
  RECT r{p[0].x, p[0].y, p[0].x, p[0].y};
  for (int i = 1; i < n; ++i) {
    if (p[i].x < r.left) r.left = p[i].x;
    else if (p[i].x >= r.right) r.right = p[i].x;
    if (p[i].y < r.top) r.top = p[i].y;
    else if (p[i].y >= r.bottom) r.bottom = p[i].y;
  }
  // The largest coordinates become exclusive edges: the single point (3, 4) gives left 3, top 4,
  // right 4, bottom 5.
  r.right = geometry_p::KAddOneSaturated(r.right);
  r.bottom = geometry_p::KAddOneSaturated(r.bottom);
  *out = r;
  return true;
}

// The real-valued counterpart adds nothing to the far edges, so a single point gives a rectangle
// of zero size. Without points it zeroes out and answers false.
bool KCKRectFromPoints(CKRect& out, const CKPoint* p, int n) {
  if (!p || n <= 0) {
    out.left = out.top = out.right = out.bottom = 0.0;
    return false;
  }
  double left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
  for (int i = 1; i < n; ++i) {
    if (p[i].x < left) left = p[i].x;
    else if (p[i].x >= right) right = p[i].x;
    if (p[i].y < top) top = p[i].y;
    else if (p[i].y >= bottom) bottom = p[i].y;
  }
  out.left = left;
  out.top = top;
  out.right = right;
  out.bottom = bottom;
  return true;
}
