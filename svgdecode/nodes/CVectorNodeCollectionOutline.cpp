// CVectorNodeCollection: hit tests on the outline (lines exactly, curves by sampling, arcs
// quarter by quarter) and the insertion of a node where a click hits it.

#include <cmath>
#include <new>
#include <vector>

#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/NodeArcPieces_p.h"

namespace {

// Finds the segment of a polyline that a point lies on and puts a new node there. Two walks go
// through the nodes in order, keeping the previous node and the start of the current subpath, and
// hand segments to the segment tests, which report the hit point and one of these kinds. The kind
// then decides the insertion: a plain node on a line, a copy of the arc's end node on an arc, a
// split of the handles on a cubic. The first segment within tolerance wins, not the nearest one.
enum : int { kHitLine = 0, kHitArc = 1, kHitCubic = 2 };

bool IsStart(const CDPolylineNode* p) { return p && p->m_nType == kNodeTypeStart; }
bool Closes(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeClosesSubpath); }

// Compares squared lengths, so no root is needed. The test is strict: a distance equal to the
// tolerance misses, and a tolerance of 0 never hits.
bool Within(const CKPoint& a, const CKPoint& b, double dTolerance) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < dTolerance * dTolerance;
}

}  // namespace

// Projects the point on the line through the two anchors and clamps the result to its ends;
// handles play no part. For anchors (0, 0) and (10, 0) and the point (4, 3), dd is 100 and t is 40
// / 100, which gives (4, 0).
CKPoint CVectorNodeCollection::ClosestPointOnSegment(const CKPoint& pt, const CDPolylineNode& a,
                                                     const CDPolylineNode& b) {
  const CKPoint p = a.m_ptAnchor;
  const CKPoint d{b.m_ptAnchor.x - p.x, b.m_ptAnchor.y - p.y};
  const double dd = d.x * d.x + d.y * d.y;
  // Coinciding anchors would make the division below 0 / 0.
  if (dd == 0.0) return p;
  const double t = ((pt.x - p.x) * d.x + (pt.y - p.y) * d.y) / dd;
  if (t <= 0) return p;
  if (t >= 1) return b.m_ptAnchor;
  return CKPoint{p.x + t * d.x, p.y + t * d.y};
}

// Chords between samples more than a unit apart are tested in order; the end point last.
bool CVectorNodeCollection::CubicSegmentHit(const CDPolylineNode& a, const CDPolylineNode& b, const CKPoint& pt,
                                            double dTolerance, CKPoint& out) {
  const CKPoint p0 = a.m_ptAnchor;
  CKPoint p1 = a.m_nType == kNodeTypeArc ? a.m_ptAnchor : a.m_ptOutgoing;
  CKPoint p2 = b.m_ptIncoming;
  const CKPoint p3 = b.m_ptAnchor;
  if (b.m_nType == kNodeTypeQuadratic) {
    const CKPoint q = b.m_ptIncoming;
    // Raises the quadratic to a cubic of the same shape: from (0, 0) over (3, 6) to (6, 0), the
    // control points become (2, 4) and (4, 4).
    p1 = CKPoint{p0.x + (q.x - p0.x) * 2 / 3, p0.y + (q.y - p0.y) * 2 / 3};
    p2 = CKPoint{q.x + (p3.x - q.x) / 3, q.y + (p3.y - q.y) / 3};
  }
  // Coefficients of t, t squared and t cubed, so that a sample takes one nested evaluation per
  // axis.
  const CKPoint c1{3 * (p1.x - p0.x), 3 * (p1.y - p0.y)};
  const CKPoint c2{3 * (p0.x - 2 * p1.x + p2.x), 3 * (p0.y - 2 * p1.y + p2.y)};
  const CKPoint c3{p3.x - 3 * p2.x + 3 * p1.x - p0.x, p3.y - 3 * p2.y + 3 * p1.y - p0.y};
  CDPolylineNode last(p0, p0, p0);
  for (double t = 0.01; t < 1; t += 0.01) {
    const CDPolylineNode sample(CKPoint{((c3.x * t + c2.x) * t + c1.x) * t + p0.x, ((c3.y * t + c2.y) * t + c1.y) * t + p0.y},
                                CKPoint{}, CKPoint{});
    // The last tested sample stays put while close ones are skipped, so the next chord spans them
    // without a gap. A curve whose samples stay within a unit of its start in x and y can be hit
    // only at its end point.
    if (std::fabs(sample.m_ptAnchor.x - last.m_ptAnchor.x) <= 1 && std::fabs(sample.m_ptAnchor.y - last.m_ptAnchor.y) <= 1)
      continue;
    const CKPoint c = ClosestPointOnSegment(pt, last, sample);
    if (Within(c, pt, dTolerance)) {
      out = c;
      return true;
    }
    last.m_ptAnchor = sample.m_ptAnchor;
  }
  if (Within(p3, pt, dTolerance)) {
    out = p3;
    return true;
  }
  return false;
}

// Returns the first hit among the cubic pieces, or the arc's end if there is none. The result
// alone does not tell a hit from a miss, so the caller has to measure its distance to the point.
CKPoint CVectorNodeCollection::ArcSegmentHit(const CDPolylineNode& a, const CDPolylineNode& b, const CKPoint& pt,
                                             double dTolerance) {
  std::vector<SArcPiece> pieces;
  KArcPieces(b, a.m_ptAnchor, b.m_ptAnchor, nullptr, pieces);
  for (const SArcPiece& piece : pieces) {
    CKPoint hit;
    if (CubicSegmentHit(piece.a, piece.b, pt, dTolerance, hit)) return hit;
  }
  return b.m_ptAnchor;
}

// The segment from previous into node. Arcs are tested after the straight case when bLineFirst,
// before it otherwise.
bool CVectorNodeCollection::TestSegment(CDPolylineNode& previous, CDPolylineNode& node, const CKPoint& pt,
                                        double dTolerance, bool bLineFirst, CKPoint& hit, int& nKind) {
  const bool bLine = KNodePointsEqual(previous.m_ptOutgoing, previous.m_ptAnchor) && node.IsIncomingStraight();
  if (bLine && (bLineFirst || node.m_nType != kNodeTypeArc)) {
    nKind = kHitLine;
    hit = ClosestPointOnSegment(pt, previous, node);
    return Within(hit, pt, dTolerance);
  }
  if (node.m_nType == kNodeTypeArc) {
    node.ComputeArc(previous, false, m_bCircularArcs != 0, false, false);
    hit = ArcSegmentHit(previous, node, pt, dTolerance);
    // A hit on the arc's end counts as a line, so insertion makes a plain node there and not an
    // arc copy. A miss yields the same end point and is turned down by the distance test.
    nKind = KNodePointsEqual(hit, node.m_ptAnchor) ? kHitLine : kHitArc;
    return Within(hit, pt, dTolerance);
  }
  nKind = kHitCubic;
  return CubicSegmentHit(previous, node, pt, dTolerance, hit);
}

// The closing segment from node back to the subpath's start. After an arc node it is a line
// to a straight start, else a curve from the arc's end with both handles retracted.
bool CVectorNodeCollection::TestClosingSegment(CDPolylineNode& node, CDPolylineNode& start, const CKPoint& pt,
                                               double dTolerance, CKPoint& hit, int& nKind) {
  if (node.m_nType != kNodeTypeArc) return TestSegment(node, start, pt, dTolerance, true, hit, nKind);
  if (start.IsIncomingStraight()) {
    nKind = kHitLine;
    hit = ClosestPointOnSegment(pt, node, start);
    return Within(hit, pt, dTolerance);
  }
  const CDPolylineNode from(node.m_ptAnchor, node.m_ptAnchor, node.m_ptAnchor);
  nKind = kHitArc;
  return CubicSegmentHit(from, start, pt, dTolerance, hit);
}

// Tests the segments that lead into nodes *pFirst + 1 to *pLast, or the whole list when both are
// null. The first node of the range stands in as subpath start until a start node is met.
bool CVectorNodeCollection::IsPointOnPath(const CKPoint& pt, double dTolerance, const int* pFirst, const int* pLast) {
  if (GetCount() < 2) return false;
  const int nFirst = pFirst ? *pFirst : 0;
  const int nLast = pLast ? *pLast : GetCount() - 1;
  CDPolylineNode* p = GetAt(nFirst);
  CDPolylineNode* pStart = p;
  if (!p) return false;
  for (int i = nFirst + 1; i <= nLast && i < GetCount(); ++i) {
    CDPolylineNode* g = GetAt(i);
    CKPoint hit;
    int nKind;
    if (!IsStart(g)) {
      if (TestSegment(*p, *g, pt, dTolerance, false, hit, nKind)) return true;
      if (Closes(g) && TestClosingSegment(*g, *pStart, pt, dTolerance, hit, nKind)) return true;
    }
    p = g;
    if (IsStart(g)) pStart = g;
  }
  return false;
}

// CVectorNodeCollection - Insertion
// ============================================================================================

void CVectorNodeCollection::InsertNodeAtPoint(CDC* pDC, const CKPoint& pt, double dTolerance) {
  if (GetCount() < 2) return;
  // Each way out from here on draws once more after the change, so a new exit needs its own Draw.
  // A click that hits nothing still clears the selection.
  Draw(pDC, true, nullptr);
  DeselectAll();

  // Splits the cubic from p to g at the hit; a quadratic is raised to a cubic first, and an arc
  // before the curve gives no control point of its own.
  auto splitCubic = [this](CDPolylineNode& p, CDPolylineNode& g, CDPolylineNode& m, const CKPoint& hit,
                           double dTol) {
    if (g.m_nType == kNodeTypeQuadratic) QuadraticToCubic(p, g);
    CDPolylineNode from = p;
    if (p.m_nType == kNodeTypeArc) from.m_ptOutgoing = from.m_ptAnchor;
    SplitCubic(from, g, m, FindClosestParameter(from, g, hit, dTol));
    if (p.m_nType != kNodeTypeArc) p.m_ptOutgoing = from.m_ptOutgoing;
    // The split replaces one handle on each neighbour and not the opposite one, so neither can
    // stay symmetric.
    p.m_nFlags &= ~kNodeSymmetric;
    g.m_nFlags &= ~kNodeSymmetric;
  };
  auto finish = [&](CDPolylineNode* pNew, bool bCubic) {
    Select(*pNew);
    if (bCubic) {
      MakeSymmetric(pNew);
      ReapplySmooth(pNew);
    }
    MarkSelectedHandles();
    Draw(pDC, true, nullptr);
  };

  CDPolylineNode* p = GetAt(0);
  CDPolylineNode* pStart = p;
  for (int i = 1; i < GetCount(); ++i) {
    CDPolylineNode* g = GetAt(i);
    CKPoint hit;
    int nKind;
    // The gap before a start is not drawn: nothing there to click on.
    if (!IsStart(g) && TestSegment(*p, *g, pt, dTolerance, true, hit, nKind)) {
      CDPolylineNode* m;
      if (nKind == kHitArc) {
        // The offset brings the copy's anchor onto the hit: with the end at (10, 0) and a hit at
        // (7, 7) it is (-3, 7). The original node still ends the subpath, so the copy gives up the
        // closing flag.
        m = new (std::nothrow) CDPolylineNode(*g, CKPoint{hit.x - g->m_ptAnchor.x, hit.y - g->m_ptAnchor.y});
        if (m) {
          m->m_nType = kNodeTypeArc;
          m->m_nFlags &= ~kNodeClosesSubpath;
        }
        m_bCircularArcs = 0;
      } else {
        m = new (std::nothrow) CDPolylineNode(hit, hit, hit);
        if (m && nKind == kHitCubic) splitCubic(*p, *g, *m, hit, dTolerance);
      }
      // The list owns the node only once InsertAt returns 0; until then it has to be deleted here.
      if (!m || InsertAt(i, m) != 0) {
        delete m;
        Draw(pDC, true, nullptr);
        return;
      }
      finish(m, nKind == kHitCubic);
      return;
    }
    if (Closes(g) && TestClosingSegment(*g, *pStart, pt, dTolerance, hit, nKind)) {
      CDPolylineNode* m;
      if (nKind == kHitArc) {
        m = new (std::nothrow) CDPolylineNode(*g);
        if (m) {
          m->SetAnchor(hit, true);
          m->m_nType = kNodeTypeArc;
        }
      } else {
        m = new (std::nothrow) CDPolylineNode(hit, hit, hit);
        if (m && nKind == kHitCubic) splitCubic(*g, *pStart, *m, hit, dTolerance);
      }
      if (!m || InsertAt(i + 1, m) != 0) {
        delete m;
        Draw(pDC, true, nullptr);
        return;
      }
      // The new node now comes last in the subpath and takes over the closing flag. This waits for
      // the insertion to succeed, so that a failure leaves the subpath closed by its old end.
      g->m_nFlags &= ~kNodeClosesSubpath;
      m->m_nFlags |= kNodeClosesSubpath;
      finish(m, nKind == kHitCubic);
      return;
    }
    p = g;
    if (IsStart(g)) pStart = g;
  }
  Draw(pDC, true, nullptr);
}
