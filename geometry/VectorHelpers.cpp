/*
 * Builds vectors of a wanted length by scaling a direction. The perpendicular and from-points
 * variants only prepare that direction and end in KVectorWithLength, whose length test keeps the
 * division away from zero. The angle and opposite-direction tests apply the same tolerance
 * themselves.
 */
#include "geometry/VectorHelpers.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kTolerance = 1e-6;

}  // namespace

bool KVectorWithLength(CKPoint& out, double length, const CKPoint& dir) {
  const double l = std::hypot(dir.x, dir.y);
  if (l < kTolerance) return false;
  // For dir (3, 4) and length 10, f is 2 and out (6, 8); a negative length reverses the direction.
  const double f = length / l;
  out = CKPoint{dir.x * f, dir.y * f};
  return true;
}

bool KVectorWithLengthFromPoints(CKPoint& out, double length, const CKPoint& a, const CKPoint& b) {
  return KVectorWithLength(out, length, CKPoint{b.x - a.x, b.y - a.y});
}

bool KPerpendicularWithLength(CKPoint& out, double length, const CKPoint& v) {
  const CKPoint perp{-v.y, v.x};
  if (!KVectorWithLength(out, length, perp)) {
    out = perp;
    return false;
  }
  return true;
}

bool KPerpendicularWithLengthFromPoints(CKPoint& out, double length, const CKPoint& a, const CKPoint& b) {
  return KPerpendicularWithLength(out, length, CKPoint{b.x - a.x, b.y - a.y});
}

bool KVectorAngle(double& out, const CKPoint& v) {
  if (std::fabs(v.x) < kTolerance && std::fabs(v.y) < kTolerance) return false;
  out = std::atan2(v.y, v.x);
  return true;
}

bool KAreOppositeDirections(const CKPoint& a, const CKPoint& mid, const CKPoint& b) {
  const double la = std::hypot(a.x - mid.x, a.y - mid.y);
  const double lb = std::hypot(b.x - mid.x, b.y - mid.y);
  if (la < kTolerance || lb < kTolerance) return true;
  // Two unit vectors cancel only when opposite: a (0, 0), mid (2, 0), b (5, 0) gives -1 + 1 = 0.
  const double sx = (a.x - mid.x) / la + (b.x - mid.x) / lb;
  const double sy = (a.y - mid.y) / la + (b.y - mid.y) / lb;
  return std::fabs(sx) < kTolerance && std::fabs(sy) < kTolerance;
}

void KScalePoints(CKPoint* p, int n, double f) {
  if (!p) return;
  for (int i = 0; i < n; ++i) {
    p[i].x *= f;
    p[i].y *= f;
  }
}

void KCopyPoints(CKPoint* dst, const CKPoint* src, int n) {
  if (!dst || !src || n <= 0) return;
  // A byte copy, so CKPoint must stay trivially copyable.
  std::memmove(dst, src, sizeof(CKPoint) * static_cast<size_t>(n));
}
