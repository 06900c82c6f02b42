/*
 * Works on 3x3 matrices held as nine doubles row by row. Where a function only reads a matrix,
 * null stands for the identity. The composing functions go through KMat3Multiply, and rectangles
 * are mapped by sending their corners through KMat3TransformPoints. Results are built in locals
 * before they are stored, so a matrix may be both input and output.
 */
#include "geometry/KMat3.h"

#include <cmath>
#include <cstring>

#include "geometry/KDRect.h"

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kSingular = 1e-32;
constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Maps p through m with perspective division; a zero divisor leaves the affine result.
void MapPerspective(const double* m, CKPoint& p) {
  // Both sums need the old p, so neither coordinate is stored until x, y and w are all computed.
  const double x = m[0] * p.x + m[1] * p.y + m[2];
  const double y = m[3] * p.x + m[4] * p.y + m[5];
  const double w = m[6] * p.x + m[7] * p.y + m[8];
  if (w != 0.0) {
    p.x = x / w;
    p.y = y / w;
  } else {
    p.x = x;
    p.y = y;
  }
}

void MapAffine(const double* m, CKPoint& p) {
  const double x = m[0] * p.x + m[1] * p.y + m[2];
  const double y = m[3] * p.x + m[4] * p.y + m[5];
  p.x = x;
  p.y = y;
}

}  // namespace

void KMat3SetIdentity(double* m) {
  if (m) std::memcpy(m, kIdentity, sizeof kIdentity);
}

void KMat3Copy(double* dst, const double* src) {
  if (!dst) return;
  std::memmove(dst, src ? src : kIdentity, sizeof kIdentity);
}

bool KMat3IsIdentity(const double* m) {
  if (!m) return true;
  for (int i = 0; i < 9; ++i) {
    if (std::fabs(m[i] - kIdentity[i]) >= kTolerance) return false;
  }
  return true;
}

const double* KMat3NullIfIdentity(const double* m) { return KMat3IsIdentity(m) ? nullptr : m; }
double* KMat3NullIfIdentity(double* m) { return KMat3IsIdentity(m) ? nullptr : m; }

bool KMat3Equal(const double* a, const double* b) {
  if (a && b) {
    for (int i = 0; i < 9; ++i) {
      if (std::fabs(a[i] - b[i]) >= kTolerance) return false;
    }
    return true;
  }
  // KMat3IsIdentity is true for null, so with one null this compares the other matrix with the
  // identity.
  return KMat3IsIdentity(a) && KMat3IsIdentity(b);
}

bool KMat3IsAffine(const double* m) {
  if (!m) return true;
  return std::fabs(m[6]) < kTolerance && std::fabs(m[7]) < kTolerance && std::fabs(m[8] - 1.0) < kTolerance;
}

void KMat3Multiply(double* dst, const double* a, const double* b) {
  if (!dst) return;
  if (!a) {
    KMat3Copy(dst, b);
    return;
  }
  if (!b) {
    KMat3Copy(dst, a);
    return;
  }
  // Scale, Rotate and Translate pass m as both b and dst, so the product needs its own storage.
  double r[9];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
    }
  }
  std::memcpy(dst, r, sizeof r);
}

// The new factor goes on the left, so it acts after what m already does, the reverse of
// CKMatrix3x3. After a translation by 10, scaling by 2 takes x = 1 to 11 and then 22.
void KMat3Scale(double* m, double sx, double sy) {
  if (!m) return;
  const double s[9] = {sx, 0, 0, 0, sy, 0, 0, 0, 1};
  KMat3Multiply(m, s, m);
}

void KMat3Rotate(double* m, double radians) {
  if (!m) return;
  const double c = std::cos(radians), s = std::sin(radians);
  const double r[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
  KMat3Multiply(m, r, m);
}

void KMat3Translate(double* m, double tx, double ty) {
  if (!m) return;
  const double t[9] = {1, 0, tx, 0, 1, ty, 0, 0, 1};
  KMat3Multiply(m, t, m);
}

double KMat3Determinant(const double* m) {
  if (!m) return 1.0;
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[3] * (m[1] * m[8] - m[2] * m[7]) +
         m[6] * (m[1] * m[5] - m[2] * m[4]);
}

bool KMat3Invert(const double* m, double* out) {
  if (!m) {
    KMat3SetIdentity(out);
    return true;
  }
  const double det = KMat3Determinant(m);
  // A null out turns the call into a plain test for invertibility.
  if (std::fabs(det) < kSingular || !out) return std::fabs(det) >= kSingular;
  const double f = 1.0 / det;
  // Adjugate: the transposed cofactors.
  const double r[9] = {
      (m[4] * m[8] - m[5] * m[7]) * f, -(m[1] * m[8] - m[2] * m[7]) * f, (m[1] * m[5] - m[2] * m[4]) * f,
      -(m[3] * m[8] - m[5] * m[6]) * f, (m[0] * m[8] - m[2] * m[6]) * f, -(m[0] * m[5] - m[2] * m[3]) * f,
      (m[3] * m[7] - m[4] * m[6]) * f, -(m[0] * m[7] - m[1] * m[6]) * f, (m[0] * m[4] - m[1] * m[3]) * f};
  std::memcpy(out, r, sizeof r);
  return true;
}

void KMat3TransformPoint(const double* m, CKPoint& p) {
  if (m) MapPerspective(m, p);
}

void KMat3TransformPoints(const double* m, CKPoint* p, int n) {
  if (!m || !p) return;
  // An affine matrix skips the division. A bottom row within 1e-6 of (0, 0, 1) counts as affine,
  // so results can differ slightly from KMat3TransformPoint, which divides by any non-zero w.
  if (KMat3IsAffine(m)) {
    for (int i = 0; i < n; ++i) MapAffine(m, p[i]);
  } else {
    for (int i = 0; i < n; ++i) MapPerspective(m, p[i]);
  }
}

void KMat3TransformPointsTo(const double* m, CKPoint* dst, const CKPoint* src, int n) {
  if (!dst || !src || n <= 0) return;
  // Copying first lets the ranges overlap, and leaves a plain copy when m is null.
  if (dst != src) std::memmove(dst, src, sizeof(CKPoint) * static_cast<size_t>(n));
  KMat3TransformPoints(m, dst, n);
}

void KMat3TransformDRectTo(const double* m, SKRECT& dst, const SKRECT& src) {
  if (!m) {
    dst = src;
    return;
  }
  // All four corners are needed, since a rotation can make any of them an extreme. With x' = -y
  // and y' = x, the rectangle (0, 0) to (2, 1) becomes (-1, 0) to (0, 2).
  CKPoint corners[4] = {{src.left, src.top}, {src.right, src.top}, {src.left, src.bottom}, {src.right, src.bottom}};
  KMat3TransformPoints(m, corners, 4);
  KDRectFromPoints(dst, corners, 4);
}

void KMat3TransformDRect(const double* m, SKRECT& r) { KMat3TransformDRectTo(m, r, r); }
