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
  bool IsFlat(const CKPoint& start, const CKPoint& mid, const CKPoint& end) const {
    if (m_kind == keNone) return NearChord(start, mid, end);
    if (m_kind == keAffine) return NearChord(MapAffine(m_m, start), MapAffine(m_m, mid), MapAffine(m_m, end));
    const CKPoint p[3] = {start, mid, end};
    return KQuadBezierIsFlatTransformed(p, m_m, m_dTolerance);
  }

 private:
  enum EKind { keNone, keAffine, kePerspective };
  // The control point p lies within sqrt(tolerance) of the chord from a to b.
  bool NearChord(const CKPoint& a, const CKPoint& p, const CKPoint& b) const {
    if (a.x == b.x && a.y == b.y) {
      const double dx = p.x - a.x, dy = p.y - a.y;
      return dx * dx + dy * dy < m_dTolerance;
    }
    const double cx = a.x - b.x, cy = a.y - b.y;
    const double l = (b.y - a.y) * p.x + (a.x - b.x) * p.y + (b.x * a.y - a.x * b.y);
    return l * l < (cx * cx + cy * cy) * m_dTolerance;
  }
  const double* m_m;
  EKind m_kind;
  double m_dTolerance;
};

// A piece of the arc still to be flattened: from angle a over s, between two points already
// taken (the end's angle may differ from a + s).
struct SArcPiece {
  double a, s;
  SArcPoint start, end;
  int depth;
};

}  // namespace

// Midpoint subdivision, depth first and first half first, with the pieces still to do kept on a
// stack instead of the call stack. The points at the ends of a piece come from the piece it was
// split from; the end is taken again only where a + s differs from the angle it was taken at, so
// every point is the one a fresh cos and sin of the piece's own angles give.
bool KFlattenArc(VPathReceiver* pReceiver, double a, double s, const double* pUnitToEllipse,
                 const double* pMatrix, double tolerance, int depth) {
  const SEllipseMap ellipse(pUnitToEllipse);
  const CArcPieceTest test(pMatrix, tolerance);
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
