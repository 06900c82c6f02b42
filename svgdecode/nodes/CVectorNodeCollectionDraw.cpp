// CVectorNodeCollection: exclusive-or drawing of the outline, the node markers and the control
// handles on a device context. Every drawing uses R2_NOTXORPEN with one-pixel pens, so the
// same call on the same state erases it.

#include <cmath>
#include <vector>

#include "platform/KResult.h"
#include "platform/dc/CDC.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/KMat3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/NodeArcPieces_p.h"

namespace {

// Paints the node list with drawings that vanish when repeated. Draw gathers the subpaths in one
// path and strokes it, then adds the markers and the handles of a lone selected node. The
// remaining methods draw single pieces, which the dragging code combines to erase and repaint the
// surroundings of one node. Points pass through an optional matrix and become saturated integers
// before they reach the context, while scoped helpers put back the drawing mode, pen and brush. A
// drawn flag on the node keeps showing and hiding its handles paired.
bool IsStart(const CDPolylineNode* p) { return p && p->m_nType == kNodeTypeStart; }
bool Closes(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeClosesSubpath); }

// A device coordinate from a double, saturated to the LONG range (NaN gives 0).
LONG Saturate(double v) {
  // NaN is the one value unequal to itself. The range tests come before the cast because
  // converting a double that does not fit the integer type is undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<LONG>(v);
}

// Nearest integer, halves away from zero.
LONG Round(double v) { return Saturate(std::round(v)); }

POINT RoundPoint(const CKPoint& p) { return POINT{Round(p.x), Round(p.y)}; }

// Cuts towards zero, unlike RoundPoint: 2.7 gives 2 here and 3 there, and -2.7 gives -2.
POINT TruncPoint(const CKPoint& p) { return POINT{Saturate(std::trunc(p.x)), Saturate(std::trunc(p.y))}; }

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// The point is taken by value, so the caller's point keeps its coordinates; without a matrix it
// comes back as it is.
CKPoint Map(const CKMatrix3x3* pMatrix, CKPoint p) {
  if (pMatrix) pMatrix->TransformPoint(p);
  return p;
}

// Selects a solid one-pixel pen (and, when asked, a solid brush) of a colour for the scope; a
// pen or brush that cannot be created leaves the context's own selected.
class CScopedPen {
 public:
  CScopedPen(CDC* pDC, COLORREF cr, bool bBrush = false) : m_pDC(pDC) {
    // A pen of width 0 is one pixel wide whatever the context's scaling. The old pointer stays
    // null when creation fails, and the destructor then has nothing to put back.
    if (m_pen.CreatePen(PS_SOLID, 0, cr)) m_pOldPen = pDC->SelectObject(&m_pen);
    if (bBrush && m_brush.CreateSolidBrush(cr)) m_pOldBrush = pDC->SelectObject(&m_brush);
  }
  // Runs before the members are destroyed, so the pen and brush are out of the context by the time
  // they are deleted.
  ~CScopedPen() {
    if (m_pOldPen) m_pDC->SelectObject(m_pOldPen);
    if (m_pOldBrush) m_pDC->SelectObject(m_pOldBrush);
  }
  // A copy would restore the context a second time, so copying is ruled out.
  CScopedPen(const CScopedPen&) = delete;
  CScopedPen& operator=(const CScopedPen&) = delete;

 private:
  CDC* m_pDC;
  CPen m_pen;
  CBrush m_brush;
  CPen* m_pOldPen = nullptr;
  CBrush* m_pOldBrush = nullptr;
};

// R2_NOTXORPEN for the scope.
class CScopedXor {
 public:
  explicit CScopedXor(CDC* pDC) : m_pDC(pDC), m_nOld(pDC->SetROP2(R2_NOTXORPEN)) {}
  ~CScopedXor() { m_pDC->SetROP2(m_nOld); }
  CScopedXor(const CScopedXor&) = delete;
  CScopedXor& operator=(const CScopedXor&) = delete;
  int GetOld() const { return m_nOld; }

 private:
  CDC* m_pDC;
  int m_nOld;
};

}  // namespace

// CVectorNodeCollection - The whole list
// ============================================================================================

int CVectorNodeCollection::Draw(CDC* pDC, bool bShowHandles, const CKMatrix3x3* pMatrix) {
  const int n = GetCount();
  if (n == 0 || !pDC) return kResultOk;
  // The marks are set before the loop below reads them to decide whose handles to draw.
  if (GetSelectedNodes(nullptr) <= 1) MarkSelectedHandles();
  const int nSelected = GetSelectedNodes(nullptr);

  const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
  // Until EndPath the drawing calls add to the path and put nothing on the screen.
  pDC->BeginPath();
  int nStart = 0;
  for (int i = 0; i < n; ++i) {
    CDPolylineNode* pCurrent = GetAt(i);
    // The first node opens a subpath whatever its type; nStart then remembers where a closing
    // segment has to return.
    if (i == 0 || IsStart(pCurrent)) {
      pDC->MoveTo(RoundPoint(Map(pMatrix, pCurrent->m_ptAnchor)));
      nStart = i;
      // A subpath of one node that closes on itself is its closing curve.
      if (Closes(pCurrent)) DrawClosingSegment(pDC, *pCurrent, *pCurrent, pMatrix);
      continue;
    }
    CDPolylineNode* pPrevious = GetAt(i - 1);
    const CKPoint p0 = Map(pMatrix, pPrevious->m_ptAnchor);
    // An arc uses its outgoing point as a radius handle, not as a curve control, so a segment
    // leaving an arc starts with its control on the anchor.
    const CKPoint c1 = Map(pMatrix, pPrevious->m_nType == kNodeTypeArc ? pPrevious->m_ptAnchor : pPrevious->m_ptOutgoing);
    const CKPoint c2 = Map(pMatrix, pCurrent->m_ptIncoming);
    const CKPoint p3 = Map(pMatrix, pCurrent->m_ptAnchor);
    if (pCurrent->m_nType == kNodeTypeArc) {
      DrawArcSegment(pDC, *pPrevious, *pCurrent, pMatrix);
    } else if (KNodePointsEqual(c1, p0) && KNodePointsEqual(c2, p3)) {
      pDC->LineTo(RoundPoint(p3));
    } else {
      POINT pts[3];
      // A quadratic segment has one control point, kept as the incoming point of its end node.
      if (pCurrent->m_nType == kNodeTypeQuadratic) {
        QuadraticToCubicPoints(p0, c2, p3, pts);
      } else {
        pts[0] = RoundPoint(c1);
        pts[1] = RoundPoint(c2);
        pts[2] = RoundPoint(p3);
      }
      // Controls that differ as doubles may still fall on the end points once rounded, and the
      // curve is then a plain line.
      if (SamePoint(pts[0], pDC->GetCurrentPosition()) && SamePoint(pts[1], pts[2]))
        pDC->LineTo(pts[2]);
      else
        pDC->PolyBezierTo(pts, 3);
    }
    if (Closes(pCurrent)) DrawClosingSegment(pDC, *pCurrent, *GetAt(nStart), pMatrix);
  }
  pDC->EndPath();
  if (m_bWidenOutline) pDC->WidenPath();
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 0, m_crOutline)) {
    // On failure the finished path is discarded and the drawing mode restored, so the context is
    // left without a pending path.
    pDC->AbortPath();
    pDC->SetROP2(nOldRop);
    return KMakeError(kResultOutOfMemory);
  }
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->StrokePath();
  // The old pen goes back in before the local one is destroyed at the end of the function.
  pDC->SelectObject(pOldPen);
  pDC->SetROP2(nOldRop);

  if (!m_bShowNodes) return kResultOk;
  for (int i = 0; i < n; ++i) {
    CDPolylineNode* pNode = GetAt(i);
    if (pNode->m_nType == kNodeTypeArc) {
      // The first node has no predecessor, so its arc is computed against the following node.
      const CDPolylineNode* pNeighbour = i > 0 ? GetAt(i - 1) : GetAt(i + 1);
      if (pNeighbour) pNode->ComputeArc(*pNeighbour, false, false, false, true);
    }
    // The matrix is applied to a copy; the marker and handle calls below therefore get mapped
    // points and no matrix.
    CDPolylineNode copy = *pNode;
    if (pMatrix) TransformNode(*pMatrix, copy);
    int nKind = kMarkerSquare;
    // Selection wins over the not hit-testable flag, so a selected node with both still shows a
    // filled square.
    if (pNode->m_nFlags & kNodeSelected)
      nKind = kMarkerFilledSquare;
    else if (pNode->m_nFlags & kNodeNotHitTestable)
      nKind = kMarkerNone;
    DrawMarker(pDC, copy.m_ptAnchor, nKind, nullptr);
    if ((pNode->m_nFlags & kNodeHandlesMarked) && nSelected == 1 && bShowHandles) DrawNodeHandles(pDC, &copy, true, true);
  }
  return kResultOk;
}

// The segment from a closing node back to its subpath's start: its points are rounded in node
// coordinates and then mapped; it ends on the start's anchor.
void CVectorNodeCollection::DrawClosingSegment(CDC* pDC, const CDPolylineNode& node, const CDPolylineNode& start,
                                               const CKMatrix3x3* pMatrix) const {
  auto mapRounded = [pMatrix](const POINT& p) {
    if (!pMatrix) return p;
    CKPoint q{static_cast<double>(p.x), static_cast<double>(p.y)};
    pMatrix->TransformPoint(q);
    return RoundPoint(q);
  };
  // The start goes through the same rounding and mapping as the other points, so the exact
  // comparison for a straight segment is meaningful.
  const POINT p0 = mapRounded(RoundPoint(node.m_ptAnchor));
  POINT pts[3];
  // The end node decides the kind of a segment, and here that is the subpath's start.
  if (start.m_nType == kNodeTypeQuadratic) {
    QuadraticToCubicPoints(node.m_ptAnchor, start.m_ptIncoming, start.m_ptAnchor, pts);
  } else {
    pts[0] = RoundPoint(node.m_nType == kNodeTypeArc ? node.m_ptAnchor : node.m_ptOutgoing);
    pts[1] = RoundPoint(start.m_ptIncoming);
    pts[2] = RoundPoint(start.m_ptAnchor);
  }
  for (POINT& p : pts) p = mapRounded(p);
  const bool bStraight = SamePoint(pts[0], p0) && SamePoint(pts[1], pts[2]);
  if (bStraight || (SamePoint(pts[0], pDC->GetCurrentPosition()) && SamePoint(pts[1], pts[2])))
    pDC->LineTo(pts[2]);
  else
    pDC->PolyBezierTo(pts, 3);
}

void CVectorNodeCollection::RefreshHandleMarks() { MarkAllSelected(); }

// CVectorNodeCollection - Markers, handles and segments
// ============================================================================================

void CVectorNodeCollection::DrawMarker(CDC* pDC, const CKPoint& pt, int nKind, const CKMatrix3x3* pMatrix) const {
  if (!pDC) return;
  double dSize;
  // The size is the distance from the centre to the edge, so a size of 3 spans 6 units. Other
  // kinds, kMarkerNone among them, leave before anything is drawn.
  if (nKind == kMarkerSquare || nKind == kMarkerFilledSquare)
    dSize = m_dAnchorHandleSize;
  else if (nKind == kMarkerCircle || nKind == kMarkerCircleOutgoing)
    dSize = m_dControlHandleSize;
  else
    return;
  const POINT c = RoundPoint(Map(pMatrix, pt));
  const LONG r = Round(dSize);
  const int x = c.x - m_nDeviceOriginX, y = c.y - m_nDeviceOriginY;
  CScopedXor rop(pDC);
  // Only the filled square brings its own brush; the other shapes are filled with the brush
  // already in the context.
  CScopedPen pen(pDC, m_crHandle, nKind == kMarkerFilledSquare);
  if (nKind == kMarkerCircle || nKind == kMarkerCircleOutgoing)
    pDC->Ellipse(x - r, y - r, x + r, y + r);
  else
    pDC->Rectangle(x - r, y - r, x + r, y + r);
}

// Expects points that are already mapped. The incoming handle is a line ending in a circle and the
// outgoing one an arrow; a handle lying on its anchor draws nothing.
void CVectorNodeCollection::DrawNodeHandles(CDC* pDC, const CDPolylineNode* pNode, bool bIncoming,
                                            bool bOutgoing) const {
  if (!pDC || !pNode) return;
  CScopedXor rop(pDC);
  CScopedPen pen(pDC, m_crHandle);
  const POINT a = RoundPoint(pNode->m_ptAnchor);
  if (!KNodePointsEqual(pNode->m_ptIncoming, pNode->m_ptAnchor) && bIncoming && m_bShowHandles) {
    const POINT h = RoundPoint(pNode->m_ptIncoming);
    pDC->MoveTo(a.x - m_nDeviceOriginX, a.y - m_nDeviceOriginY);
    pDC->LineTo(h.x - m_nDeviceOriginX, h.y - m_nDeviceOriginY);
    DrawMarker(pDC, pNode->m_ptIncoming, kMarkerCircle, nullptr);
  }
  if (!KNodePointsEqual(pNode->m_ptOutgoing, pNode->m_ptAnchor) && bOutgoing && m_bShowHandles)
    DrawArrow(pDC, pNode->m_ptAnchor, pNode->m_ptOutgoing, 2);
}

// Sets neither mode nor pen, so the caller has to select both, as DrawNodeHandles does.
void CVectorNodeCollection::DrawArrow(CDC* pDC, const CKPoint& from, const CKPoint& to, int nKind) const {
  if (!pDC) return;
  const double d = std::hypot(to.x - from.x, to.y - from.y);
  const double s = m_dControlHandleSize;
  // The head is centred on the handle point. For a handle 100 long and a size of 4, kind 2 ends
  // the shaft at 96 and puts the point at 104; kind 1 swaps the two, so the head faces back to the
  // anchor.
  const CKPoint tip = PointTowards(from, to, nKind == 1 ? d + s : d - s);
  const CKPoint point = PointTowards(from, to, nKind == 1 ? d - s : d + s);
  double a = std::atan2(tip.y - from.y, tip.x - from.x) * 180 / 3.14159265358979;
  if (a < 0) a += 360;
  const CKPoint base1 = RotateOffset(tip, 0, s, a);
  const CKPoint base2 = RotateOffset(tip, 0, -s, a);
  auto device = [this](const CKPoint& p) {
    const POINT q = RoundPoint(p);
    return POINT{q.x - m_nDeviceOriginX, q.y - m_nDeviceOriginY};
  };
  pDC->MoveTo(device(from));
  pDC->LineTo(device(tip));
  pDC->MoveTo(device(base1));
  pDC->LineTo(device(base2));
  pDC->LineTo(device(point));
  pDC->LineTo(device(base1));
}

// Of the neighbours only the handle facing the node is drawn, the previous node's outgoing and the
// next node's incoming one, because those shape the segments that touch the node.
void CVectorNodeCollection::DrawMarkedHandles(CDC* pDC, const CDPolylineNode* pNode, const CDPolylineNode* pPrevious,
                                              const CDPolylineNode* pNext) const {
  if (!pDC) return;
  if (pNode && (pNode->m_nFlags & kNodeHandlesMarked)) DrawNodeHandles(pDC, pNode, true, true);
  if (pPrevious && (pPrevious->m_nFlags & kNodeHandlesMarked)) DrawNodeHandles(pDC, pPrevious, false, true);
  if (pNext && (pNext->m_nFlags & kNodeHandlesMarked)) DrawNodeHandles(pDC, pNext, true, false);
}

// Draws the handles once more to remove them, and just when the flag says they are visible;
// without that test a hide with nothing shown would paint them. The flag changes on the node
// passed in, so a caller working on a copy must carry it over.
void CVectorNodeCollection::HideHandles(CDC* pDC, CDPolylineNode* pNode, CDPolylineNode* pPrevious,
                                        CDPolylineNode* pNext) const {
  if (!pNode || !(pNode->m_nFlags & kNodeHandlesDrawn)) return;
  pNode->m_nFlags &= ~kNodeHandlesDrawn;
  DrawMarkedHandles(pDC, pNode, pPrevious, pNext);
}

void CVectorNodeCollection::ShowHandles(CDC* pDC, CDPolylineNode* pNode, CDPolylineNode* pPrevious,
                                        CDPolylineNode* pNext) const {
  if (!pNode || (pNode->m_nFlags & kNodeHandlesDrawn)) return;
  pNode->m_nFlags |= kNodeHandlesDrawn;
  DrawMarkedHandles(pDC, pNode, pPrevious, pNext);
}

// The nodes come already mapped, and the matrix serves arcs alone. Returns the drawing mode found
// on entry, or 0 without a context.
int CVectorNodeCollection::DrawSegment(CDC* pDC, const CDPolylineNode& previous, const CDPolylineNode& node,
                                       const CKMatrix3x3* pMatrix) {
  if (!pDC) return 0;
  CScopedXor rop(pDC);
  auto device = [this](const CKPoint& p) {
    const POINT q = RoundPoint(p);
    return POINT{q.x - m_nDeviceOriginX, q.y - m_nDeviceOriginY};
  };
  const POINT p0 = device(previous.m_ptAnchor);
  const POINT c1 = device(previous.m_nType == kNodeTypeArc ? previous.m_ptAnchor : previous.m_ptOutgoing);
  const POINT c2 = device(node.m_ptIncoming);
  const POINT p3 = device(node.m_ptAnchor);
  pDC->BeginPath();
  pDC->MoveTo(p0);
  if (node.m_nType == kNodeTypeArc) {
    // The arc is rebuilt from its radii in node coordinates.
    CDPolylineNode from = previous, arc = node;
    CKMatrix3x3 inverse;
    // Taking the two anchors back is enough, because DrawArcSegment recomputes the arc from them
    // and its radii and then maps the result itself.
    if (pMatrix && pMatrix->GetInverse(inverse)) {
      inverse.TransformPoint(from.m_ptAnchor);
      inverse.TransformPoint(arc.m_ptAnchor);
    }
    DrawArcSegment(pDC, from, arc, pMatrix);
  } else if (SamePoint(c1, p0) && SamePoint(c2, p3)) {
    pDC->LineTo(p3);
  } else {
    POINT pts[3] = {c1, c2, p3};
    if (node.m_nType == kNodeTypeQuadratic) {
      QuadraticToCubicPoints(previous.m_ptAnchor, node.m_ptIncoming, node.m_ptAnchor, pts);
      // The conversion returns plain rounded points, so the device origin still has to be taken
      // off; the other branches did that in device().
      for (POINT& p : pts) {
        p.x -= m_nDeviceOriginX;
        p.y -= m_nDeviceOriginY;
      }
    }
    pDC->PolyBezierTo(pts, 3);
  }
  pDC->EndPath();
  if (m_bWidenOutline) pDC->WidenPath();
  // StrokePath uses the pen selected when it is called, so the pen can wait until the path is
  // complete.
  CScopedPen pen(pDC, m_crOutline);
  pDC->StrokePath();
  return rop.GetOld();
}

// Writes a quadratic curve as the equal cubic: the controls lie two thirds of the way from each
// end to q. For (0, 0), q (30, 60) and (90, 0) they are (20, 40) and (50, 40). The controls are
// truncated, while the end is rounded to meet the other segments.
void CVectorNodeCollection::QuadraticToCubicPoints(const CKPoint& p0, const CKPoint& q, const CKPoint& p3,
                                                   POINT out[3]) {
  out[0] = TruncPoint(CKPoint{p0.x + (q.x - p0.x) * 2 / 3, p0.y + (q.y - p0.y) * 2 / 3});
  out[1] = TruncPoint(CKPoint{q.x + (p3.x - q.x) / 3, q.y + (p3.y - q.y) / 3});
  out[2] = RoundPoint(p3);
}

// Inside a path bracket. A selected arc of an elliptical (not circular) list that is the only
// selection shows its whole ellipse with quadrant markers and axes, so the radius handles can
// be read against it.
void CVectorNodeCollection::DrawArcSegment(CDC* pDC, const CDPolylineNode& previous, CDPolylineNode& arc,
                                           const CKMatrix3x3* pMatrix) {
  if (!pDC) return;
  // Updates the arc in place, which is why it is not const; the matrix read below comes from this
  // call.
  arc.ComputeArc(previous, true, m_bCircularArcs != 0, false, false);
  if ((arc.m_nFlags & kNodeSelected) && !m_bCircularArcs && m_bShowNodes && GetSelectedNodes(nullptr) == 1) {
    const double k = kArcQuadrantKappa;
    const LONG h = Saturate(std::trunc(m_dControlHandleSize));
    POINT quarter[4];  // the ends of the quarters: 90, 180, 270 and 0 degrees
    for (int q = 0; q < 4; ++q) {
      CKPoint unit[4] = {{1, 0}, {1, k}, {k, 1}, {0, 1}};
      POINT pts[4];
      for (int j = 0; j < 4; ++j) {
        // Each pass turns the first quarter by 90 degrees q times, (x, y) becoming (-y, x). For q
        // = 1 the end (0, 1) becomes (-1, 0), the 180 degree point.
        for (int r = 0; r < q; ++r) unit[j] = CKPoint{-unit[j].y, unit[j].x};
        KMat3TransformPoint(arc.GetArcForm().aMatrix, unit[j]);
        pts[j] = TruncPoint(Map(pMatrix, unit[j]));
      }
      pDC->PolyBezier(pts, 4);
      pDC->Rectangle(pts[3].x - h, pts[3].y - h, pts[3].x + h, pts[3].y + h);
      quarter[q] = pts[3];
    }
    // Opposite quarter ends are joined, which gives the two axes of the ellipse.
    pDC->MoveTo(quarter[0]);
    pDC->LineTo(quarter[2]);
    pDC->MoveTo(quarter[1]);
    pDC->LineTo(quarter[3]);
  } else {
    std::vector<SArcPiece> pieces;
    const int nDirection =
        KArcPieces(arc, Map(pMatrix, previous.m_ptAnchor), Map(pMatrix, arc.m_ptAnchor), pMatrix, pieces);
    for (const SArcPiece& piece : pieces) {
      POINT pts[3];
      // When the direction is not positive each piece is walked from b to a, so its two controls
      // trade places and a's anchor becomes the end.
      if (nDirection > 0) {
        pts[0] = RoundPoint(piece.a.m_ptOutgoing);
        pts[1] = RoundPoint(piece.b.m_ptIncoming);
        pts[2] = RoundPoint(piece.b.m_ptAnchor);
      } else {
        pts[0] = RoundPoint(piece.b.m_ptIncoming);
        pts[1] = RoundPoint(piece.a.m_ptOutgoing);
        pts[2] = RoundPoint(piece.a.m_ptAnchor);
      }
      pDC->PolyBezierTo(pts, 3);
    }
  }
  // PolyBezier and Rectangle leave the current position alone and the axes move it, so it is set
  // to the arc's end, where the next segment of the path begins.
  pDC->MoveTo(RoundPoint(Map(pMatrix, arc.m_ptAnchor)));
}
