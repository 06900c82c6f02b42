/*
 * Supplies the matrix, rectangle, arc and curve arithmetic that drawing code builds on. Matrices
 * are nine doubles in row order applied to column points, with the translation in elements 2 and
 * 5, and a null input matrix stands for the identity. Results are mostly built in locals before
 * being stored, which lets several functions write over their own input. Near-zero tests use small
 * fixed tolerances, so tiny geometry can count as degenerate.
 */
#include "graphics/kgdi/KGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double kPi = 3.14159265358979;

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
double RoundEven(double v) { return std::nearbyint(v); }
}  // namespace

void KMat3SetIdentity(double* m) {
  if (m) std::memcpy(m, kIdentity, sizeof kIdentity);
}

void KMat3Copy(double* dst, const double* src) {
  if (dst) std::memcpy(dst, src ? src : kIdentity, sizeof kIdentity);
}

bool KMat3IsIdentity(const double* m) {
  if (!m) return true;
  for (int i = 0; i < 9; ++i)
    if (std::fabs(m[i] - kIdentity[i]) >= 1e-6) return false;
  return true;
}

const double* KMat3NullIfIdentity(const double* m) { return KMat3IsIdentity(m) ? nullptr : m; }

bool KMat3IsAffine(const double* m) {
  return !m || (std::fabs(m[6]) < 1e-6 && std::fabs(m[7]) < 1e-6 && std::fabs(m[8] - 1) < 1e-6);
}

// The product a * b applies b to a point first and a second. It is collected in r because
// KMat3Scale, KMat3Rotate and KMat3Translate pass the same matrix as input and output.
void KMat3Multiply(double* dst, const double* a, const double* b) {
  if (!dst) return;
  if (!a) { KMat3Copy(dst, b); return; }
  if (!b) { KMat3Copy(dst, a); return; }
  double r[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
  std::memcpy(dst, r, sizeof r);
}

// Multiplying from the left adds the scale after what m already does: if m moves by 10, scaling by
// 2 sends x = 1 to 22, not 12. Rotation and translation are added the same way.
void KMat3Scale(double* m, double sx, double sy) {
  if (!m) return;
  const double s[9] = {sx, 0, 0, 0, sy, 0, 0, 0, 1};
  KMat3Multiply(m, s, m);
}

void KMat3Rotate(double* m, double a) {
  if (!m) return;
  const double r[9] = {std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1};
  KMat3Multiply(m, r, m);
}

void KMat3Translate(double* m, double tx, double ty) {
  if (!m) return;
  const double t[9] = {1, 0, tx, 0, 1, ty, 0, 0, 1};
  KMat3Multiply(m, t, m);
}

// Divides the adjugate by the determinant. Output is written just on success, so a nearly singular
// matrix returns false and leaves it untouched.
bool KMat3Invert(const double* m, double* out) {
  if (!m) { KMat3SetIdentity(out); return true; }
  const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                     m[2] * (m[3] * m[7] - m[4] * m[6]);
  if (std::fabs(det) < 1e-32) return false;
  const double k = 1.0 / det;
  double r[9];
  r[0] = (m[4] * m[8] - m[5] * m[7]) * k;
  r[1] = -(m[1] * m[8] - m[2] * m[7]) * k;
  r[2] = (m[1] * m[5] - m[2] * m[4]) * k;
  r[3] = -(m[3] * m[8] - m[5] * m[6]) * k;
  r[4] = (m[0] * m[8] - m[2] * m[6]) * k;
  r[5] = -(m[0] * m[5] - m[2] * m[3]) * k;
  r[6] = (m[3] * m[7] - m[4] * m[6]) * k;
  r[7] = -(m[0] * m[7] - m[1] * m[6]) * k;
  r[8] = (m[0] * m[4] - m[1] * m[3]) * k;
  std::memcpy(out, r, sizeof r);
  return true;
}

void KMat3TransformPoint(const double* m, CKPoint& p) {
  if (!m) return;
  const double x = m[0] * p.x + m[1] * p.y + m[2];
  const double y = m[3] * p.x + m[4] * p.y + m[5];
  const double w = m[6] * p.x + m[7] * p.y + m[8];
  // The division handles perspective matrices; for an affine one w is 1.
  p.x = x / w;
  p.y = y / w;
}

void KMat3TransformPoints(const double* m, CKPoint* p, int n) {
  for (int i = 0; i < n; ++i) KMat3TransformPoint(m, p[i]);
}

void KMat3TransformPointsTo(const double* m, CKPoint* dst, const CKPoint* src, int n) {
  for (int i = 0; i < n; ++i) {
    dst[i] = src[i];
    KMat3TransformPoint(m, dst[i]);
  }
}

void KMat3TransformDRect(const double* m, SKRECT& r) {
  if (!m) return;
  // All four corners are needed because a rotation can make any of them an extreme; the result is
  // their upright bounding box.
  CKPoint p[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
  KMat3TransformPoints(m, p, 4);
  KDRectFromPoints(r, p, 4);
}

// A null rectangle means no limit, so the other one is copied and the result is true. Rectangles
// that merely touch do not intersect here, and a miss stores zeros.
bool KIntersectRects(RECT* out, const RECT* a, const RECT* b) {
  if (!a || !b) {
    const RECT* o = a ? a : b;
    if (o && out) *out = *o;
    return true;
  }
  RECT r;
  const bool hit = IntersectRect(&r, a, b);
  if (!hit) r = RECT{0, 0, 0, 0};
  if (out) *out = r;
  return hit;
}

void KRectScale(RECT& r, double f) {
  r.left = static_cast<LONG>(RoundEven(r.left * f));
  r.top = static_cast<LONG>(RoundEven(r.top * f));
  r.right = static_cast<LONG>(RoundEven(r.right * f));
  r.bottom = static_cast<LONG>(RoundEven(r.bottom * f));
}

void KRectMultiply(RECT& r, int f) {
  r.left *= f;
  r.top *= f;
  r.right *= f;
  r.bottom *= f;
}

void KDRectSet(SKRECT& r, double left, double top, double right, double bottom) {
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
}

void KDRectFromRect(SKRECT& out, const RECT& r) { KDRectSet(out, r.left, r.top, r.right, r.bottom); }

// Rounds outwards so that the integer rectangle covers the whole input: 0.2 to 9.1 becomes 0 to
// 10.
void KRectFromDRect(RECT& out, const SKRECT& r) {
  out.left = static_cast<LONG>(std::floor(r.left));
  out.top = static_cast<LONG>(std::floor(r.top));
  out.right = static_cast<LONG>(std::ceil(r.right));
  out.bottom = static_cast<LONG>(std::ceil(r.bottom));
}

bool KDRectIntersect(SKRECT* out, const SKRECT* a, const SKRECT* b) {
  if (!a || !b) {
    const SKRECT* o = a ? a : b;
    if (o && out) *out = *o;
    return true;
  }
  // Strict comparisons let touching edges count as a hit with zero width or height, unlike
  // KIntersectRects.
  if (b->left > a->right || b->right < a->left || b->top > a->bottom || b->bottom < a->top) {
    if (out) *out = SKRECT{0, 0, 0, 0};
    return false;
  }
  if (out)
    KDRectSet(*out, std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom));
  return true;
}

bool KDRectIntersectRect(SKRECT* out, const RECT* a, const SKRECT* b) {
  if (!a) return KDRectIntersect(out, nullptr, b);
  SKRECT ra;
  KDRectFromRect(ra, *a);
  return KDRectIntersect(out, &ra, b);
}

void KDRectUnion(SKRECT& out, const SKRECT& a, const SKRECT& b) {
  // Taking both edges of both inputs also handles rectangles whose left and right or top and
  // bottom are swapped.
  const double l = std::min({a.left, a.right, b.left, b.right});
  const double r = std::max({a.left, a.right, b.left, b.right});
  const double t = std::min({a.top, a.bottom, b.top, b.bottom});
  const double bo = std::max({a.top, a.bottom, b.top, b.bottom});
  KDRectSet(out, l, t, r, bo);
}

bool KDRectFromPoints(SKRECT& out, const CKPoint* p, int n) {
  if (n <= 0 || !p) {
    out = SKRECT{0, 0, 0, 0};
    return false;
  }
  KDRectSet(out, p[0].x, p[0].y, p[0].x, p[0].y);
  for (int i = 1; i < n; ++i) {
    if (p[i].x < out.left) out.left = p[i].x;
    else if (p[i].x > out.right) out.right = p[i].x;
    if (p[i].y < out.top) out.top = p[i].y;
    else if (p[i].y > out.bottom) out.bottom = p[i].y;
  }
  return true;
}

namespace {
// Finds the centre of a unit circle through p0 and p1 by stepping from the chord's midpoint at
// right angles to it. From (0, 0) to (1, 1), s is 1: equal flags give the centre (1, 0), different
// flags (0, 1). Coincident points or a chord longer than the diameter return false and leave c
// alone.
bool ArcCenter(CKPoint& c, const CKPoint& p0, const CKPoint& p1, bool large, bool sweep) {
  const double g = (p1.x - p0.x) / 2, h = (p0.y - p1.y) / 2;
  double l = std::sqrt(g * g + h * h);
  if (l == 0 || l > 1.000001) return false;
  if (l > 1) l = 1;
  double s = std::sqrt(1 - l * l) / l;
  if (large == sweep) s = -s;
  c.x = (p0.x + p1.x) / 2 + h * s;
  c.y = (p0.y + p1.y) / 2 + g * s;
  return true;
}
}  // namespace

// Works in a space where the start is the origin and the ellipse is a unit circle. The angles
// refer to that circle, and m maps it back to the ellipse. Both radii must be non-zero because
// they are divisors; their sign is ignored.
bool KSvgArcToCenter(double& startAngle, double& sweepAngle, double m[9], const CKPoint& start,
                     const CKPoint& end, const SKSIZE& radii, double rotationDegrees, bool largeArc,
                     bool sweep) {
  double rx = std::fabs(radii.width), ry = std::fabs(radii.height);
  const double phi = -(rotationDegrees * kPi / 180);
  const double dx = end.x - start.x, dy = end.y - start.y;
  CKPoint p{(dx * std::cos(phi) - dy * std::sin(phi)) / rx, (dy * std::cos(phi) + dx * std::sin(phi)) / ry};
  const double v = std::hypot(p.x, p.y);
  // A chord longer than the diameter 2 cannot fit, so both radii grow just enough. With radii 10
  // and ends 40 apart, v is 4 and the radii become 20.
  if (v > 2) {
    p.x = 2 * p.x / v;
    p.y = 2 * p.y / v;
    rx = rx * v / 2;
    ry = ry * v / 2;
  }
  CKPoint c{0, 0};
  ArcCenter(c, CKPoint{0, 0}, p, largeArc, sweep);
  startAngle = std::atan2(-c.y, -c.x);
  sweepAngle = std::atan2(p.y - c.y, p.x - c.x) - startAngle;
  // The difference of two atan2 results can be a full turn off. A large arc needs at least half a
  // turn, so -90 degrees becomes 270; a small one needs at most half, so 270 becomes -90.
  if (largeArc) {
    if (sweepAngle > -kPi && sweepAngle < 0) sweepAngle += 2 * kPi;
    else if (sweepAngle > 0 && sweepAngle < kPi) sweepAngle -= 2 * kPi;
  } else {
    if (sweepAngle < -kPi) sweepAngle += 2 * kPi;
    else if (sweepAngle > kPi) sweepAngle -= 2 * kPi;
  }
  // At half a turn both directions are equally long and rounding could pick either, so the sweep
  // flag decides.
  if (std::fabs(std::fabs(sweepAngle) - kPi) < 1e-6) sweepAngle = sweep ? kPi : -kPi;
  double u[9];
  KMat3SetIdentity(u);
  // These steps repeat the mapping used for p, with the enlarged radii, and then move the centre
  // to the origin; the inverse leads from the unit circle back to the input coordinates.
  KMat3Translate(u, -start.x, -start.y);
  KMat3Rotate(u, phi);
  KMat3Scale(u, 1 / rx, 1 / ry);
  KMat3Translate(u, -c.x, -c.y);
  return KMat3Invert(u, m);
}

// Halves the curve by repeated midpoints: o[0..2] and o[2..4] share the point o[2]. The arrays
// must not overlap, because o[1] is written before p[1] is read again.
void KSplitQuadBezier(CKPoint o[5], const CKPoint p[3]) {
  o[0] = p[0];
  o[1] = {(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
  o[3] = {(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2};
  o[2] = {(o[1].x + o[3].x) / 2, (o[1].y + o[3].y) / 2};
  o[4] = p[2];
}

// The halves are o[0..3] and o[3..6]. As with the quadratic split, the output must not overlap the
// input.
void KSplitCubicBezier(CKPoint o[7], const CKPoint p[4]) {
  const CKPoint mid{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2};
  o[0] = p[0];
  o[1] = {(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
  o[5] = {(p[2].x + p[3].x) / 2, (p[2].y + p[3].y) / 2};
  o[2] = {(o[1].x + mid.x) / 2, (o[1].y + mid.y) / 2};
  o[4] = {(mid.x + o[5].x) / 2, (mid.y + o[5].y) / 2};
  o[3] = {(o[2].x + o[4].x) / 2, (o[2].y + o[4].y) / 2};
  o[6] = p[3];
}

namespace {
// The tolerance is a squared distance: l is the distance from the chord's line times the chord
// length, so comparing squares avoids a root and a division. When the ends coincide there is no
// line, and the distance to that point is used so that a loop is not taken for flat.
bool FlatAgainstChord(const CKPoint& a, const CKPoint& b, const CKPoint* c, int n, double tol) {
  const double cx = b.x - a.x, cy = b.y - a.y;
  if (cx == 0 && cy == 0) {
    for (int i = 0; i < n; ++i) {
      const double dx = c[i].x - a.x, dy = c[i].y - a.y;
      if (dx * dx + dy * dy >= tol) return false;
    }
    return true;
  }
  const double len2 = cx * cx + cy * cy;
  for (int i = 0; i < n; ++i) {
    const double l = (b.y - a.y) * c[i].x + (a.x - b.x) * c[i].y + (b.x * a.y - a.x * b.y);
    if (l * l >= len2 * tol) return false;
  }
  return true;
}
}  // namespace

bool KQuadBezierIsFlatTransformed(const CKPoint p[3], const double* m, double tolerance) {
  CKPoint q[3];
  // Transforming first makes the tolerance apply in the target space, so an enlarged curve is
  // tested at its enlarged size.
  KMat3TransformPointsTo(m, q, p, 3);
  return FlatAgainstChord(q[0], q[2], q + 1, 1, tolerance);
}

bool KCubicBezierIsFlatTransformed(const CKPoint p[4], const double* m, double tolerance) {
  CKPoint q[4];
  KMat3TransformPointsTo(m, q, p, 4);
  return FlatAgainstChord(q[0], q[3], q + 1, 2, tolerance);
}

bool KClipSegmentToYRange(CKPoint& p0, CKPoint& p1, double ymin, double ymax) {
  const bool in0 = p0.y >= ymin && p0.y <= ymax, in1 = p1.y >= ymin && p1.y <= ymax;
  if (in0 && in1) return true;
  if ((p0.y < ymin && p1.y < ymin) || (p0.y > ymax && p1.y > ymax)) return false;
  // A nearly level segment is kept unclipped because the interpolation would divide by almost
  // zero.
  if (std::fabs(p1.y - p0.y) < 1e-6) return true;
  // Both clips interpolate on the original ends, since the first one changes p0. From (0, 0) to
  // (10, 20) with the range 5 to 10, the ends become (2.5, 5) and (5, 10).
  const CKPoint a = p0, b = p1;
  auto clip = [&](CKPoint& p) {
    const double y = std::clamp(p.y, ymin, ymax);
    p.x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    p.y = y;
  };
  clip(p0);
  clip(p1);
  return true;
}

// A vector too short to have a direction returns false and leaves out unchanged; otherwise the
// angle is in radians.
bool KVectorAngle(double& out, const CKPoint& v) {
  if (std::fabs(v.x) < 1e-6 && std::fabs(v.y) < 1e-6) return false;
  out = std::atan2(v.y, v.x);
  return true;
}

// True when a and b lie on opposite sides of mid, so that going from a through mid to b runs
// straight on: the two unit vectors then cancel. (0, 0), (5, 0), (10, 0) passes, while turning
// back to (0, 0) fails. A point coinciding with mid also gives true.
bool KAreOppositeDirections(const CKPoint& a, const CKPoint& mid, const CKPoint& b) {
  const double la = std::hypot(a.x - mid.x, a.y - mid.y), lb = std::hypot(b.x - mid.x, b.y - mid.y);
  if (la < 1e-6 || lb < 1e-6) return true;
  const double ux = (a.x - mid.x) / la, uy = (a.y - mid.y) / la;
  const double wx = (b.x - mid.x) / lb, wy = (b.y - mid.y) / lb;
  return std::fabs(ux + wx) < 1e-6 && std::fabs(uy + wy) < 1e-6;
}

void KScalePoints(CKPoint* p, int n, double f) {
  for (int i = 0; i < n; ++i) {
    p[i].x *= f;
    p[i].y *= f;
  }
}
