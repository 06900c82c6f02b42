#include "kgdi/KFlatten.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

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
struct SUnitPoints {
  SUnitPoint slots[4096];
};
// Made at a thread's first arc: as a thread's own array it was copied into every thread at
// its start (96 KB of memory in every process, also those that never draw an arc).
thread_local std::unique_ptr<SUnitPoints> t_pUnitPoints;

CKPoint UnitPoint(double angle) {
  if (!std::isfinite(angle)) return CKPoint{std::cos(angle), std::sin(angle)};
  if (!t_pUnitPoints) t_pUnitPoints = std::make_unique<SUnitPoints>();
  std::uint64_t bits;
  std::memcpy(&bits, &angle, sizeof bits);
  SUnitPoint& slot = t_pUnitPoints->slots[(bits ^ (bits >> 29) ^ (bits >> 47)) & 4095];
  if (slot.bits != bits) {
    slot.bits = bits;
    // One call for both: the C library's sincos gives the bits of its cos and sin.
    sincos(angle, &slot.s, &slot.c);
  }
  return CKPoint{slot.c, slot.s};
}

// p mapped by an affine m, term for term as KMat3TransformPoints maps it.
CKPoint MapAffine(const double* m, const CKPoint& p) {
  return CKPoint{m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
}

// A point of the unit circle mapped onto the ellipse, with the angle it was taken at.
struct SArcPoint {
  double angle;
  CKPoint p;
};

// The unit circle to ellipse mapping, its kind found once per arc.
struct SEllipseMap {
  explicit SEllipseMap(const double* pMatrix) : m(pMatrix), bAffine(pMatrix && KMat3IsAffine(pMatrix)) {}
  SArcPoint At(double angle) const {
    SArcPoint q{angle, UnitPoint(angle)};
    if (bAffine) q.p = MapAffine(m, q.p);
    else KMat3TransformPoints(m, &q.p, 1);
    return q;
  }
  const double* m;
  bool bAffine;
};

// The flatness test of a piece: KQuadBezierIsFlatTransformed's, with the same expressions in
// the same order, kept here so that a piece costs no call. The matrix's kind is found once per arc.
class CArcPieceTest {
 public:
  CArcPieceTest(const double* pMatrix, double tolerance)
      : m_m(pMatrix), m_kind(!pMatrix ? keNone : KMat3IsAffine(pMatrix) ? keAffine : kePerspective),
        m_dTolerance(tolerance) {}
  bool IsPerspective() const { return m_kind == kePerspective; }
  bool IsFlat(const CKPoint& start, const CKPoint& mid, const CKPoint& end) const {
    if (m_kind == keNone) return NearChord(start, mid, end);
    if (m_kind == keAffine) return NearChord(MapAffine(m_m, start), MapAffine(m_m, mid), MapAffine(m_m, end));
    const CKPoint p[3] = {start, mid, end};
    return KQuadBezierIsFlatTransformed(p, m_m, m_dTolerance);
  }

 private:
  enum EKind { keNone, keAffine, kePerspective };
  bool NearChord(const CKPoint& a, const CKPoint& p, const CKPoint& b) const {
    return KPointNearChord(a, p, b, m_dTolerance);
  }
  const double* m_m;
  EKind m_kind;
  double m_dTolerance;
};

// The depth from which every piece of an arc passes the flatness test, when that can be known
// before the pieces are made; -1 when it cannot. Both matrices are affine (or null): their last
// rows take no part.
//
// With exact points, a piece of half sweep h has its middle (1 - cos h) off the chord on the
// unit circle; the linear part L of the two matrices scales that distance over the chord's length
// by between the least and the greatest stretch of L. So the test's ratio (distance squared over
// the tolerance) lies between min² (1 - cos h)² and max² (1 - cos h)² for every piece of a depth.
// The computed points stray from the exact ones by rounding (cos and sin within an ulp, the
// angles' sums, the two mappings) and the test adds its own; both are bounded generously from
// the size of the coordinates and the matrices, and a depth counts only when they stay within
// 1e-6 of the cross product and the chord at the smallest pieces looked at, and its outcome
// holds with room to spare (16e-6) on the range. One depth not decided leaves the arc to the
// piece by piece test.
int DecideLeafDepth(const double* e, const double* m, double a, double s, double tolerance, int depth) {
  constexpr double kEps = 0x1p-53, kMargin = 1e-6;
  static const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (depth >= kFlattenMaxDepth) return depth;  // no piece is tested
  if (!e) e = kIdentity;
  if (!(std::fabs(s) >= 1e-280 && std::fabs(s) <= 3 && std::fabs(a) <= 1e6 && tolerance >= 0 && tolerance < 1e300))
    return -1;
  // L = M E (linear parts), and what bounds its rounding: the same products in magnitudes.
  double l[4] = {e[0], e[1], e[3], e[4]}, bound[4];
  for (int i = 0; i < 4; ++i) bound[i] = std::fabs(l[i]);
  for (int i = 0; m && i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      l[2 * i + j] = m[3 * i] * e[j] + m[3 * i + 1] * e[3 + j];
      bound[2 * i + j] = std::fabs(m[3 * i] * e[j]) + std::fabs(m[3 * i + 1] * e[3 + j]);
    }
  }
  const double boundNorm2 = bound[0] * bound[0] + bound[1] * bound[1] + bound[2] * bound[2] + bound[3] * bound[3];
  const double det = std::fabs(l[0] * l[3] - l[1] * l[2]);
  const double norm2 = l[0] * l[0] + l[1] * l[1] + l[2] * l[2] + l[3] * l[3];
  if (!(det >= 1e-6 * boundNorm2 && boundNorm2 < 1e200)) return -1;
  // The squared greatest and least stretches of L.
  const double gap = (norm2 - 2 * det) * (norm2 + 2 * det);
  const double max2 = (norm2 + std::sqrt(gap > 0 ? gap : 0)) / 2, min2 = det * det / max2;
  const double hi = max2 * (1 + 16 * kMargin), lo = min2 * (1 - 16 * kMargin);
  int leaf = kFlattenMaxDepth;
  double h = std::fabs(s) / 2, hLast = h, sagLast = 0;
  for (int d = depth; d < kFlattenMaxDepth; ++d, h /= 2) {
    // 1 - cos h between its series' partial sums, good for every h.
    const double h2 = h * h;
    const double sagLo = h2 / 2 * (1 - h2 / 12), sagHi = h2 / 2 * (1 - h2 / 12 + h2 * h2 / 360);
    if (!(sagLo > 0)) return -1;
    hLast = h;
    sagLast = sagLo;
    if (hi * sagHi * sagHi < tolerance) {
      leaf = d;  // all flat
      break;
    }
    if (!(lo * sagLo * sagLo > tolerance)) return -1;  // neither all flat nor none
  }
  // Rounding at the smallest pieces looked at: with half sweeps up to 1.5, larger pieces have
  // larger cross products and chords.
  const double sinLast = hLast * (1 - hLast * hLast / 6);
  const double crossLo = det * 2 * sinLast * sagLast, chordLo = std::sqrt(min2) * 2 * sinLast;
  const double re = std::max(std::fabs(e[0]) + std::fabs(e[1]) + std::fabs(e[2]),
                             std::fabs(e[3]) + std::fabs(e[4]) + std::fabs(e[5]));
  // Without a device matrix the points are on the ellipse, whose linear part is L.
  const double lNorm = std::sqrt(boundNorm2);
  const double r = !m ? re
                      : std::max(std::fabs(m[0]) + std::fabs(m[1]), std::fabs(m[3]) + std::fabs(m[4])) * re +
                            std::max(std::fabs(m[2]), std::fabs(m[5]));
  const double mNorm = !m ? 1 : std::sqrt(m[0] * m[0] + m[1] * m[1] + m[3] * m[3] + m[4] * m[4]);
  const double eNorm = !m ? lNorm : std::sqrt(e[0] * e[0] + e[1] * e[1] + e[3] * e[3] + e[4] * e[4]);
  // How far a computed point may lie from the exact point of its exact angle, and the test's
  // cross product from the exact points' one.
  const double angleError = 32 * kEps * (std::fabs(a) + std::fabs(s));
  const double delta = mNorm * (eNorm * (angleError + 8 * kEps) + 6 * kEps * re) + 6 * kEps * r;
  const double crossError = 64 * kEps * r * r + 8 * delta * lNorm + 12 * delta * delta;
  if (!(sinLast > 0 && crossError <= kMargin * crossLo && 2 * delta <= kMargin * chordLo)) return -1;
  return leaf;
}

// A piece of the arc still to be flattened: from angle a over s, between two points already
// taken (the end's angle may differ from a + s).
struct SArcPiece {
  double a, s;
  SArcPoint start, end;
  int depth;
};

// The arc split down to leafDepth without tests: the points, in their order, that the tested
// subdivision gives when every piece above that depth fails its test and every piece at it
// passes. Only the ends of pieces are taken; a first half's end is the middle of the piece it
// was split from, at the angle a + s / 2 it would be asked at.
bool SplitArc(VPathReceiver* pReceiver, double a, double s, int depth, int leafDepth, const SEllipseMap& ellipse,
              const double* pMatrix) {
  struct SHalf {
    double a, s;
    SArcPoint end;
    int depth;
  };
  // Left unset until used: its points would otherwise be cleared on every call.
  union UHalf {
    UHalf() {}
    SHalf half;
  } pending[kFlattenMaxDepth + 1];
  int nPending = 0;
  SArcPoint end = ellipse.At(a + s);
  for (;;) {
    if (end.angle != a + s) end = ellipse.At(a + s);
    for (; depth < leafDepth; ++depth) {
      const SArcPoint mid = ellipse.At(a + s / 2);
      pending[nPending++].half = SHalf{a + s / 2, s / 2, end, depth + 1};
      s = s / 2;
      end = mid;
    }
    if (!pReceiver->LineTo(end.p, pMatrix)) return false;
    if (nPending == 0) return true;
    const SHalf& half = pending[--nPending].half;
    a = half.a;
    s = half.s;
    end = half.end;
    depth = half.depth;
  }
}

}  // namespace

// Midpoint subdivision, depth first and first half first, with the pieces still to do kept on a
// stack instead of the call stack. The points at the ends of a piece come from the piece it was
// split from; the end is taken again only where a + s differs from the angle it was taken at, so
// every point is the one a fresh cos and sin of the piece's own angles give.
bool KFlattenArc(VPathReceiver* pReceiver, double a, double s, const double* pUnitToEllipse,
                 const double* pMatrix, double tolerance, int depth) {
  const SEllipseMap ellipse(pUnitToEllipse);
  const CArcPieceTest test(pMatrix, tolerance);
  // Where the outcome of every piece's test is known, pieces are split down to that depth and
  // not tested: the middles of the last pieces are not taken.
  const int leafDepth = (ellipse.bAffine || !pUnitToEllipse) && !test.IsPerspective()
                            ? DecideLeafDepth(pUnitToEllipse, pMatrix, a, s, tolerance, depth)
                            : -1;
  if (leafDepth >= 0) return SplitArc(pReceiver, a, s, depth, leafDepth, ellipse, pMatrix);
  SArcPiece pending[kFlattenMaxDepth + 1];
  int nPending = 0;
  SArcPiece piece{a, s, ellipse.At(a), ellipse.At(a + s), depth};
  for (;;) {
    if (piece.end.angle != piece.a + piece.s) piece.end = ellipse.At(piece.a + piece.s);
    const SArcPoint mid = ellipse.At(piece.a + piece.s / 2);
    if (piece.depth >= kFlattenMaxDepth || test.IsFlat(piece.start.p, mid.p, piece.end.p)) {
      if (!pReceiver->LineTo(piece.end.p, pMatrix)) return false;
      if (nPending == 0) return true;
      piece = pending[--nPending];
      continue;
    }
    pending[nPending++] = SArcPiece{piece.a + piece.s / 2, piece.s / 2, mid, piece.end, piece.depth + 1};
    piece = SArcPiece{piece.a, piece.s / 2, piece.start, mid, piece.depth + 1};
  }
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
