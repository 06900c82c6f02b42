#include "kgdi/KFlatten.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "kgdi/VPathReceiver.h"

namespace {
double g_dFlatness = 0.25;  // one UI thread draws; see CKFlattenIterator::Next
}  // namespace

double KSetFlatness(double tolerance) {
  const double previous = g_dFlatness;
  g_dFlatness = tolerance;
  return previous;
}

double KGetFlatness() { return g_dFlatness; }

bool KFlattenQuad(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& control,
                  const CKPoint& end, const double* pMatrix, double tolerance, int depth) {
  const CKPoint p[3] = {start, control, end};
  if (depth >= kFlattenMaxDepth || KQuadBezierIsFlatTransformed(p, pMatrix, tolerance))
    return pReceiver->LineTo(end, pMatrix);
  CKPoint s[5];
  KSplitQuadBezier(s, p);
  return KFlattenQuad(pReceiver, s[0], s[1], s[2], pMatrix, tolerance, depth + 1) &&
         KFlattenQuad(pReceiver, s[2], s[3], s[4], pMatrix, tolerance, depth + 1);
}

bool KFlattenCubic(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& c1, const CKPoint& c2,
                   const CKPoint& end, const double* pMatrix, double tolerance, int depth) {
  const CKPoint p[4] = {start, c1, c2, end};
  if (depth >= kFlattenMaxDepth || KCubicBezierIsFlatTransformed(p, pMatrix, tolerance))
    return pReceiver->LineTo(end, pMatrix);
  CKPoint s[7];
  KSplitCubicBezier(s, p);
  return KFlattenCubic(pReceiver, s[0], s[1], s[2], s[3], pMatrix, tolerance, depth + 1) &&
         KFlattenCubic(pReceiver, s[3], s[4], s[5], s[6], pMatrix, tolerance, depth + 1);
}

namespace {

// cos and sin of an angle, remembered by the angle's bits: the arcs of circles and rounded
// corners start and end at the same few angles, and their pieces split at the same angles, so
// most points are taken at an angle met before. The values are those of a fresh call.
struct SUnitPoint {
  std::uint64_t bits = ~std::uint64_t{0};  // a NaN's bits: never a finite angle's
  double c = 0, s = 0;
};
thread_local SUnitPoint t_unitPoints[4096];

CKPoint UnitPoint(double angle) {
  if (!std::isfinite(angle)) return CKPoint{std::cos(angle), std::sin(angle)};
  std::uint64_t bits;
  std::memcpy(&bits, &angle, sizeof bits);
  SUnitPoint& slot = t_unitPoints[(bits ^ (bits >> 29) ^ (bits >> 47)) & 4095];
  if (slot.bits != bits) {
    slot.bits = bits;
    // One call for both: the C library's sincos gives the bits of its cos and sin.
    sincos(angle, &slot.s, &slot.c);
  }
  return CKPoint{slot.c, slot.s};
}

// A point of the unit circle mapped onto the ellipse, with the angle it was taken at.
struct SArcPoint {
  double angle;
  CKPoint p;
};

// The unit circle to ellipse mapping, its kind found once per arc. An affine mapping is applied
// here, term for term as KMat3TransformPoints applies it.
struct SEllipseMap {
  explicit SEllipseMap(const double* pMatrix) : m(pMatrix), bAffine(pMatrix && KMat3IsAffine(pMatrix)) {}
  SArcPoint At(double angle) const {
    SArcPoint q{angle, UnitPoint(angle)};
    if (bAffine) q.p = CKPoint{m[0] * q.p.x + m[1] * q.p.y + m[2], m[3] * q.p.x + m[4] * q.p.y + m[5]};
    else KMat3TransformPoints(m, &q.p, 1);
    return q;
  }
  const double* m;
  bool bAffine;
};

// The subdivision of KFlattenArc. The points at the ends of the piece come from the piece it
// was split from; the end is taken again only where a + s differs from the angle it was taken
// at, so every point is the one a fresh cos and sin of the piece's own angles give.
bool FlattenArcPiece(VPathReceiver* pReceiver, double a, double s, const SArcPoint& start, SArcPoint end,
                     const SEllipseMap& ellipse, const double* pMatrix, double tolerance, int depth) {
  if (end.angle != a + s) end = ellipse.At(a + s);
  const SArcPoint mid = ellipse.At(a + s / 2);
  const CKPoint p[3] = {start.p, mid.p, end.p};
  if (depth >= kFlattenMaxDepth || KQuadBezierIsFlatTransformed(p, pMatrix, tolerance))
    return pReceiver->LineTo(end.p, pMatrix);
  return FlattenArcPiece(pReceiver, a, s / 2, start, mid, ellipse, pMatrix, tolerance, depth + 1) &&
         FlattenArcPiece(pReceiver, a + s / 2, s / 2, mid, end, ellipse, pMatrix, tolerance, depth + 1);
}

}  // namespace

bool KFlattenArc(VPathReceiver* pReceiver, double a, double s, const double* pUnitToEllipse,
                 const double* pMatrix, double tolerance, int depth) {
  const SEllipseMap ellipse(pUnitToEllipse);
  return FlattenArcPiece(pReceiver, a, s, ellipse.At(a), ellipse.At(a + s), ellipse, pMatrix, tolerance, depth);
}

bool KFlattenSvgArc(VPathReceiver* pReceiver, const CKPoint& start, const CKPoint& radii, double rotation,
                    int largeArc, int sweep, const CKPoint& end, const double* pMatrix, double tolerance) {
  if (std::fabs(radii.x * radii.y) < 1e-6) return pReceiver->LineTo(end, pMatrix);
  double a = 0, s = 0, m[9];
  // An arc whose ends coincide has no defined ellipse: it is drawn as nothing more than its end.
  if (!KSvgArcToCenter(a, s, m, start, end, SKSIZE{radii.x, radii.y}, rotation, largeArc != 0, sweep != 0) ||
      !std::isfinite(s) || !std::isfinite(a))
    return pReceiver->LineTo(end, pMatrix);
  return KFlattenArc(pReceiver, a, s, m, pMatrix, tolerance);
}
