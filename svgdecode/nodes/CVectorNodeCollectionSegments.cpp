// CVectorNodeCollection: segment iteration, curve conversions, outline pieces and the curve
// helpers they use.

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "platform/KResult.h"
#include "geometry/ArcGeometry.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/KMat3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/NodeArcPieces_p.h"

namespace {

bool OnAnchor(const CKPoint& p, const CDPolylineNode& node) { return KNodePointsEqual(p, node.m_ptAnchor); }

CKPoint Lerp(const CKPoint& a, const CKPoint& b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

CKPoint CubicPoint(const CKPoint& p0, const CKPoint& p1, const CKPoint& p2, const CKPoint& p3, double t) {
  const double u = 1 - t;
  const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}

// The cubic's four weights at t = k / 100 (k = 0..100), worked out as CubicPoint works them out:
// FindClosestParameter samples every cubic there, twice for every arc read.
struct SSampleWeights {
  double aWeights[101][4];
  SSampleWeights() {
    for (int k = 0; k <= 100; ++k) {
      const double t = k * 0.01;
      const double u = 1 - t;
      aWeights[k][0] = u * u * u;
      aWeights[k][1] = 3 * u * u * t;
      aWeights[k][2] = 3 * u * t * t;
      aWeights[k][3] = t * t * t;
    }
  }
};
const SSampleWeights kSampleWeights;

// The point of the segment a..b nearest to pt.
CKPoint ClosestOnSegment(const CKPoint& pt, const CKPoint& a, const CKPoint& b) {
  const CKPoint d{b.x - a.x, b.y - a.y};
  const double dd = d.x * d.x + d.y * d.y;
  if (dd == 0.0) return a;
  const double t = ((pt.x - a.x) * d.x + (pt.y - a.y) * d.y) / dd;
  if (t <= 0) return a;
  if (t >= 1) return b;
  return {a.x + t * d.x, a.y + t * d.y};
}

}  // namespace

// CVectorNodeCollection - Segment iteration
// ============================================================================================

void CVectorNodeCollection::BuildSegment(SNodeSegment& seg, const CDPolylineNode* pPrevious,
                                         const CDPolylineNode& node) {
  seg = SNodeSegment{};
  seg.ptEnd = node.m_ptAnchor;
  if (node.IsIncomingStraight() &&
      (!pPrevious || OnAnchor(pPrevious->m_ptOutgoing, *pPrevious) || pPrevious->m_nType == kNodeTypeArc)) {
    seg.nKind = kNodeSegmentLine;
  } else if (node.m_nType == kNodeTypeQuadratic) {
    seg.nKind = kNodeSegmentQuadratic;
    seg.ptControl1 = node.m_ptIncoming;
  } else if (node.m_nType == kNodeTypeArc) {
    seg.nKind = kNodeSegmentArc;
    seg.dRadiusX = node.RadiusX();
    seg.dRadiusY = node.RadiusY();
    seg.dRotation = node.Rotation();
    seg.bSweep = node.Sweep();
    seg.bLargeArc = node.LargeArc();
  } else {
    seg.nKind = kNodeSegmentCubic;
    if (!pPrevious)
      seg.ptControl1 = node.m_ptAnchor;
    else if (pPrevious->m_nType == kNodeTypeArc)
      seg.ptControl1 = pPrevious->m_ptAnchor;
    else
      seg.ptControl1 = pPrevious->m_ptOutgoing;
    seg.ptControl2 = node.m_ptIncoming;
  }
}

bool CVectorNodeCollection::BeginSegments(SNodeSegmentCursor& cursor) const {
  cursor = SNodeSegmentCursor{};
  return GetCount() > 0;
}

// A closing node yields its own segment and then, unless the way back to the subpath start is
// a straight line that the consumer's close-path draws anyway, a closing segment.
bool CVectorNodeCollection::NextSegment(SNodeSegmentCursor& cursor, SNodeSegment& seg) const {
  const int n = GetCount();
  if (n < 1) return false;
  const int i = cursor.nIndex;
  const CDPolylineNode* pCurrent = GetAt(i);
  seg.nKind = kNodeSegmentNone;
  if (!pCurrent) return false;
  const CDPolylineNode* pPrevious = GetAt(i - 1);
  const bool bCloses = (pCurrent->m_nFlags & kNodeClosesSubpath) != 0;

  const bool bClosingSegment = bCloses && cursor.nPendingClose;
  if (bClosingSegment) {
    if (const CDPolylineNode* pStart = GetAt(cursor.nSubpathStart)) BuildSegment(seg, pCurrent, *pStart);
    seg.bClosing = 1;
  } else {
    BuildSegment(seg, pPrevious, *pCurrent);
    seg.bClosing = 0;
  }
  // A start moves; the closing segment of a one-node subpath (a curve from the start back to
  // itself) is drawn like any other closing segment.
  if (!bClosingSegment && (i == 0 || pCurrent->m_nType == kNodeTypeStart)) {
    seg.nKind = kNodeSegmentMove;
    cursor.nSubpathStart = i;
  }

  if (bCloses && !cursor.nPendingClose) {
    cursor.nPendingClose = 1;
    const CDPolylineNode* pStart = GetAt(cursor.nSubpathStart);
    if (pStart && OnAnchor(pCurrent->m_ptOutgoing, *pCurrent) && pStart->IsIncomingStraight()) {
      cursor.nPendingClose = 0;
      ++cursor.nIndex;
      seg.bClosing = 1;
    }
  } else {
    cursor.nPendingClose = 0;
    ++cursor.nIndex;
  }
  return cursor.nIndex < n;
}

// CVectorNodeCollection - Curve conversions
// ============================================================================================

void CVectorNodeCollection::QuadraticToCubic(CDPolylineNode& previous, CDPolylineNode& node) {
  const CKPoint q = node.m_ptIncoming;
  const CKPoint p0 = previous.m_ptAnchor;
  const CKPoint p3 = node.m_ptAnchor;
  previous.m_ptOutgoing = Lerp(p0, q, 2.0 / 3.0);
  node.m_ptIncoming = Lerp(q, p3, 1.0 / 3.0);
  ClassifyNodeHandles(previous);
  node.m_nType = kNodeTypeCurve;
}

int KArcPieces(const CDPolylineNode& arc, const CKPoint& ptStart, const CKPoint& ptEnd, const CKMatrix3x3* pMatrix,
               std::vector<SArcPiece>& pieces) {
  const SNodeArcForm& form = arc.GetArcForm();
  const double dFrom = form.dStartAngle, dTo = form.dStartAngle + form.dSweepAngle;
  const int nDirection = form.dSweepAngle > 0 ? 1 : -1;
  const double lo = std::min(dFrom, dTo), hi = std::max(dFrom, dTo);
  // The pieces break where the arc crosses a quarter of its unit circle. An end within this many
  // quarters of a boundary is taken as on it: no piece of no length is made there.
  constexpr double kQuarter = std::numbers::pi / 2, kOnBoundary = 1e-9;
  // Nor is a piece shorter than this at either end: it joins its neighbour, whose cubic stays as
  // close to the circle. Its node, a hair's breadth from the arc's end, would stay behind when the
  // end's node is dragged and leave a notch.
  constexpr double kShortPiece = kQuarter / 32;
  double dFirst = std::floor(lo / kQuarter + kOnBoundary);
  double dLast = std::max(dFirst, std::ceil(hi / kQuarter - kOnBoundary) - 1);
  if (dLast > dFirst && (dFirst + 1) * kQuarter - lo < kShortPiece) ++dFirst;
  if (dLast > dFirst && hi - dLast * kQuarter < kShortPiece) --dLast;
  // The unit circle's point at an angle and its tangent scaled by k, mapped like the pieces.
  auto map = [&](CKPoint pt) {
    KMat3TransformPoint(form.aMatrix, pt);
    if (pMatrix) pMatrix->TransformPoint(pt);
    return pt;
  };
  const size_t nFirstPiece = pieces.size();
  pieces.reserve(nFirstPiece + 5);  // an arc spans five quarters at most
  for (double q = dFirst; q <= dLast; ++q) {
    const double t0 = q == dFirst ? lo : q * kQuarter, t1 = q == dLast ? hi : (q + 1) * kQuarter;
    // The cubic through both ends with the circle's tangents there, handles 4/3 tan(span / 4)
    // long: it meets the circle at both ends and in the middle.
    const double k = 4.0 / 3.0 * std::tan((t1 - t0) / 4);
    const CKPoint p0{std::cos(t0), std::sin(t0)}, p3{std::cos(t1), std::sin(t1)};
    SArcPiece piece;
    piece.a.SetPoints(map(p0), map(p0), map(CKPoint{p0.x - k * p0.y, p0.y + k * p0.x}));
    piece.b.SetPoints(map(p3), map(CKPoint{p3.x + k * p3.y, p3.y - k * p3.x}), map(p3));
    pieces.push_back(piece);
  }
  // In the order the arc travels them, from exactly ptStart to exactly ptEnd.
  if (nDirection < 0) std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(nFirstPiece), pieces.end());
  SArcPiece& first = pieces[nFirstPiece];
  SArcPiece& last = pieces.back();
  (nDirection > 0 ? first.a : first.b).SetAnchor(ptStart, false);
  (nDirection > 0 ? last.b : last.a).SetAnchor(ptEnd, false);
  return nDirection;
}

bool CVectorNodeCollection::ArcToCubics(CDPolylineNode& previous, CDPolylineNode& arc) {
  arc.ComputeArc(previous, false, m_bCircularArcs != 0, false, true);
  std::vector<SArcPiece> pieces;
  const int nDirection = KArcPieces(arc, previous.m_ptAnchor, arc.m_ptAnchor, nullptr, pieces);
  CDPolylineNode* pLast = &previous;
  for (const SArcPiece& piece : pieces) {
    CDPolylineNode* pNew;
    if (nDirection > 0) {
      pLast->m_ptOutgoing = piece.a.m_ptOutgoing;
      pNew = new (std::nothrow) CDPolylineNode(piece.b.m_ptAnchor, piece.b.m_ptIncoming, piece.b.m_ptAnchor);
    } else {
      pLast->m_ptOutgoing = piece.b.m_ptIncoming;
      pNew = new (std::nothrow) CDPolylineNode(piece.a.m_ptAnchor, piece.a.m_ptOutgoing, piece.a.m_ptAnchor);
    }
    ClassifyNodeHandles(*pLast);
    if (!pNew) return false;
    if (InsertNode(pNew, true, false) != -1) {
      delete pNew;
      return false;
    }
    pLast = pNew;
  }
  return true;
}

int CVectorNodeCollection::AppendQuarterEllipse(const CKPoint& p, const CKPoint& q, int nKind, bool bForward) {
  const double kx = (q.x - p.x) * 0.55228;
  const double ky = (q.y - p.y) * 0.55228;
  CKPoint sa, so, ea, ei;
  switch (nKind & 3) {
    case 0: sa = p; so = {p.x + kx, p.y}; ea = q; ei = {q.x, q.y - ky}; break;
    case 1: sa = {q.x, p.y}; so = {q.x, p.y + ky}; ea = {p.x, q.y}; ei = {p.x + kx, q.y}; break;
    case 2: sa = q; so = {q.x - kx, q.y}; ea = p; ei = {p.x, p.y + ky}; break;
    default: sa = {p.x, q.y}; so = {p.x, q.y - ky}; ea = {q.x, p.y}; ei = {q.x - kx, p.y}; break;
  }
  CDPolylineNode s(sa, sa, so);
  CDPolylineNode e(ea, ei, ea);
  if (!bForward) {
    s.SwapControlPoints();
    e.SwapControlPoints();
  }
  CDPolylineNode& first = bForward ? s : e;
  CDPolylineNode& second = bForward ? e : s;
  CDPolylineNode* pLast = GetLastNode();
  if (pLast && KNodePointsEqual(pLast->m_ptAnchor, first.m_ptAnchor)) {
    pLast->m_ptOutgoing = first.m_ptOutgoing;
  } else {
    CDPolylineNode* pFirst = new (std::nothrow) CDPolylineNode(first);
    if (!pFirst || InsertNode(pFirst, true, false) != -1) {
      delete pFirst;
      return KMakeError(kResultOutOfMemory);
    }
  }
  CDPolylineNode* pSecond = new (std::nothrow) CDPolylineNode(second);
  if (!pSecond || InsertNode(pSecond, true, false) != -1) {
    delete pSecond;
    return KMakeError(kResultOutOfMemory);
  }
  return kResultOk;
}

bool CVectorNodeCollection::LineIntersection(const CKPoint& p1, const CKPoint& p2, const CKPoint& p3,
                                             const CKPoint& p4, CKPoint& out) {
  const CKPoint q2 = PointTowards(p1, p2, 5000);
  const CKPoint q4 = PointTowards(p3, p4, 5000);
  const double a1 = q2.y - p1.y, b1 = p1.x - q2.x, c1 = q2.x * p1.y - p1.x * q2.y;
  const double r3 = a1 * p3.x + b1 * p3.y + c1, r4 = a1 * q4.x + b1 * q4.y + c1;
  auto sameSide = [](double u, double v) {
    return std::fabs(u) >= 1e-6 && std::fabs(v) >= 1e-6 && ((u > 0) == (v > 0));
  };
  if (sameSide(r3, r4)) return false;
  const double a2 = q4.y - p3.y, b2 = p3.x - q4.x, c2 = q4.x * p3.y - p3.x * q4.y;
  const double r1 = a2 * p1.x + b2 * p1.y + c2, r2 = a2 * q2.x + b2 * q2.y + c2;
  if (sameSide(r1, r2)) return false;
  const double denom = a1 * b2 - a2 * b1;
  if (std::fabs(denom) < 1e-6) return false;
  out = CKPoint{(b1 * c2 - b2 * c1) / denom, (a2 * c1 - a1 * c2) / denom};
  return true;
}

// CVectorNodeCollection - Cubic helpers
// ============================================================================================

// Samples the cubic a..b at steps of 0.01 and measures the point against the chords between
// samples more than one unit apart; the answer is the hit chord's share of the chords. A chord
// whose bounding box lies farther than the tolerance from the point on one axis cannot be hit and
// is not measured: the margin on that reach is far above the rounding of the measure.
double CVectorNodeCollection::FindClosestParameter(const CDPolylineNode& a, const CDPolylineNode& b,
                                                   const CKPoint& pt, double dTolerance) {
  const CKPoint p0 = a.m_ptAnchor, p1 = a.m_ptOutgoing, p2 = b.m_ptIncoming, p3 = b.m_ptAnchor;
  double dMagnitude = std::max(std::fabs(pt.x), std::fabs(pt.y));
  for (const CKPoint& p : {p0, p1, p2, p3}) dMagnitude = std::max({dMagnitude, std::fabs(p.x), std::fabs(p.y)});
  const double dReach = std::fabs(dTolerance) + 1e-9 * (1 + dMagnitude);
  auto OutOfReach = [&](const CKPoint& u, const CKPoint& v) {
    return pt.x < std::min(u.x, v.x) - dReach || pt.x > std::max(u.x, v.x) + dReach ||
           pt.y < std::min(u.y, v.y) - dReach || pt.y > std::max(u.y, v.y) + dReach;
  };
  CKPoint last = p0;
  int nChords = 0;
  int nHit = -1;
  for (int k = 0; k <= 100; ++k) {
    const double* w = kSampleWeights.aWeights[k];
    const CKPoint s{w[0] * p0.x + w[1] * p1.x + w[2] * p2.x + w[3] * p3.x,
                    w[0] * p0.y + w[1] * p1.y + w[2] * p2.y + w[3] * p3.y};
    if (k > 0 && std::fabs(s.x - last.x) <= 1 && std::fabs(s.y - last.y) <= 1) continue;
    const CKPoint& end = k == 0 ? p0 : s;
    if (!OutOfReach(last, end)) {
      const CKPoint c = ClosestOnSegment(pt, last, end);
      const double dx = c.x - pt.x, dy = c.y - pt.y;
      if (dx * dx + dy * dy < dTolerance * dTolerance) nHit = nChords;
    }
    if (k > 0) {
      last = s;
      ++nChords;
    }
  }
  return nHit < 0 ? 0.5 : static_cast<double>(nHit) / (nChords + 1);
}

void CVectorNodeCollection::SplitCubic(CDPolylineNode& a, CDPolylineNode& b, CDPolylineNode& m, double t) {
  const CKPoint p0 = a.m_ptAnchor, p1 = a.m_ptOutgoing, p2 = b.m_ptIncoming, p3 = b.m_ptAnchor;
  const double u = 1 - t;
  a.m_ptOutgoing = Lerp(p0, p1, t);
  m.m_ptIncoming = CKPoint{u * u * p0.x + 2 * t * u * p1.x + t * t * p2.x, u * u * p0.y + 2 * t * u * p1.y + t * t * p2.y};
  m.SetAnchor(CubicPoint(p0, p1, p2, p3, t), false);
  m.m_ptOutgoing = CKPoint{t * t * p3.x + 2 * t * u * p2.x + u * u * p1.x, t * t * p3.y + 2 * t * u * p2.y + u * u * p1.y};
  b.m_ptIncoming = CKPoint{p3.x + u * (p2.x - p3.x), p3.y + u * (p2.y - p3.y)};
}
