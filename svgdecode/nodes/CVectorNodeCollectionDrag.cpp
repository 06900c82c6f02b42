// CVectorNodeCollection: interactive dragging of anchors, control handles and arc radius
// handles, with the exclusive-or feedback around the dragged node erased and redrawn.

#include <cmath>

#include "platform/KeyState.h"
#include "geometry/ArcGeometry.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/KMat3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

// Moves one part of a node (anchor, control handle or arc radius handle) and keeps its neighbours
// and the screen in step. MoveSelected and MoveNodePart both end in MoveNodePartAt, which erases
// the old state, changes the node, draws the new one and then calls itself for smooth neighbours.
// Arc anchors may go through SlideArcEnd, and radius handles go through DragArcRadius; both
// recompute the arc against a neighbouring node. Erasing repeats the previous drawing, so it has
// to run before any point changes.
constexpr double kPi = 3.14159265358979;

// The four tests answer false for null, so a neighbour that does not exist needs no check of its
// own.
bool IsStart(const CDPolylineNode* p) { return p && p->m_nType == kNodeTypeStart; }
bool Closes(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeClosesSubpath); }
bool IsSmooth(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeSmooth); }
bool IsVisiting(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeVisiting); }

double Distance(const CKPoint& a, const CKPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Moves the anchor to pt and both control points with it.
void MoveWithHandles(CDPolylineNode& n, const CKPoint& pt) {
  // The shift is taken from the old anchor, so handles keep their offsets: with the anchor at (10,
  // 10), an incoming point at (4, 10) and pt (15, 12), the incoming point becomes (9, 12).
  const CKPoint d{pt.x - n.m_ptAnchor.x, pt.y - n.m_ptAnchor.y};
  n.SetPoints(pt, CKPoint{n.m_ptIncoming.x + d.x, n.m_ptIncoming.y + d.y},
              CKPoint{n.m_ptOutgoing.x + d.x, n.m_ptOutgoing.y + d.y});
}

}  // namespace

void CVectorNodeCollection::MoveSelected(CDC* pDC, const CKPoint& pt, int nPart, const CKMatrix3x3* pMatrix,
                                         bool bEraseOnly, bool bSweep, int nReserved) {
  const std::vector<CDPolylineNode*> selected = SelectedNodes();
  // For a single node pt is the target position; for several it is an offset, so (5, 0) takes an
  // anchor at (10, 20) to (15, 20).
  if (selected.size() == 1) {
    MoveNodePartAt(pDC, IndexOfNode(selected[0]), pt, nPart, pMatrix, bSweep, nReserved, bEraseOnly);
    return;
  }
  // Several nodes move by pt.
  for (CDPolylineNode* p : selected) {
    const CKPoint to{p->m_ptAnchor.x + pt.x, p->m_ptAnchor.y + pt.y};
    MoveNodePartAt(pDC, IndexOfNode(p), to, nPart, pMatrix, bSweep, nReserved, false);
  }
}

void CVectorNodeCollection::MoveNodePart(CDC* pDC, CDPolylineNode* pNode, const CKPoint& pt, int nPart,
                                         const CKMatrix3x3* pMatrix, bool bSweep, int nReserved) {
  MoveNodePartAt(pDC, IndexOfNode(pNode), pt, nPart, pMatrix, bSweep, nReserved, false);
}

// One node part to pt. With a device context the old state is erased and the new one drawn,
// both exclusive-or, so a drag's feedback stands only where the node is now. The drag variant
// (bEraseOnly) moves arcs like any other node.
void CVectorNodeCollection::MoveNodePartAt(CDC* pDC, int i, const CKPoint& pt, int nPart, const CKMatrix3x3* pMatrix,
                                           bool bSweep, int nReserved, bool bEraseOnly) {
  CDPolylineNode* pNode = GetAt(i);
  if (!pNode) return;
  CDPolylineNode* pPrevious = GetAt(i - 1);
  CDPolylineNode* pNext = GetAt(i + 1);
  const bool bClosed = IsSubpathClosed(i);
  const bool bClosedStart = IsStart(pNode) && bClosed;
  // In a closed subpath the start and the closing node are neighbours although they need not be
  // adjacent in the list.
  if (bClosedStart) pPrevious = GetAt(FindSubpathEnd(i));
  if (Closes(pNode)) pNext = GetAt(FindSubpathStart(i));
  // A closed subpath of one node would be its own neighbour; null keeps it from being drawn or
  // revisited as one.
  if (pPrevious == pNode) pPrevious = nullptr;
  if (pNext == pNode) pNext = nullptr;
  const bool bOneSelected = GetSelectedNodes(nullptr) == 1;

  if (bEraseOnly && m_bCircularArcs && pNode->m_nType == kNodeTypeArc && (pNode->Sweep() != 0) != bSweep) {
    pNode->SetSweep(bSweep);
    pNode->SetArcValid(false);
  }

  // The node, its neighbours and the segments between them, as the screen shows them.
  const bool bSegmentBefore = pPrevious && (!IsStart(pNode) || bClosedStart);
  const bool bSegmentAfter = pNext && (!IsStart(pNext) || Closes(pNode));
  const int nMarker = nPart == kNodePartAnchorFilled ? kMarkerFilledSquare : kMarkerSquare;
  auto drawAround = [&](bool bShow) {
    // Copies take the matrix so that the stored nodes stay in node coordinates. ShowHandles and
    // HideHandles set the drawn flag on the copy, hence the same change to pNode by hand.
    CDPolylineNode node = *pNode;
    CDPolylineNode previous = pPrevious ? *pPrevious : node;
    CDPolylineNode next = pNext ? *pNext : node;
    if (pMatrix) {
      TransformNode(*pMatrix, node);
      TransformNode(*pMatrix, previous);
      TransformNode(*pMatrix, next);
    }
    if (!bShow) DrawMarker(pDC, node.m_ptAnchor, nMarker, nullptr);
    if (bOneSelected) {
      CDPolylineNode* pPrev = pPrevious ? &previous : nullptr;
      CDPolylineNode* pNxt = pNext ? &next : nullptr;
      if (bShow) {
        ShowHandles(pDC, &node, pPrev, pNxt);
        pNode->m_nFlags |= kNodeHandlesDrawn;
      } else {
        HideHandles(pDC, &node, pPrev, pNxt);
        pNode->m_nFlags &= ~kNodeHandlesDrawn;
      }
    }
    if (bSegmentBefore) DrawSegment(pDC, previous, node, pMatrix);
    if (bSegmentAfter) DrawSegment(pDC, node, next, pMatrix);
    if (bShow) DrawMarker(pDC, node.m_ptAnchor, nMarker, nullptr);
  };
  if (pDC) drawAround(false);

  auto alignAfterAnchorMove = [&]() {
    // A smooth node with both handles extended keeps its tangent, since both moved with the
    // anchor; a retracted side has to be aligned anew.
    if (!IsSmooth(pNode)) return;
    if (pNode->IsIncomingStraight())
      AlignHandle(i, kHandleIncoming);
    else if (KNodePointsEqual(pNode->m_ptOutgoing, pNode->m_ptAnchor))
      AlignHandle(i, kHandleOutgoing);
  };
  const CDPolylineNode* pArcNeighbour = pPrevious ? pPrevious : pNext;
  if (nPart == kNodePartAnchor || nPart == kNodePartAnchorFilled) {
    if (bEraseOnly || pNode->m_nType != kNodeTypeArc) {
      MoveWithHandles(*pNode, pt);
      alignAfterAnchorMove();
    } else if (pArcNeighbour) {
      // An arc moved among several selected nodes takes pt directly. A lone one slides its end in
      // a circular list or while Tab is held (GetKeyState is then negative), and otherwise shifts
      // with its handles.
      if (!bOneSelected)
        pNode->SetAnchor(pt, true);
      else if (m_bCircularArcs || GetKeyState(VK_TAB) < 0)
        SlideArcEnd(*pNode, pt, *pArcNeighbour, bSweep);
      else
        MoveWithHandles(*pNode, pt);
    }
  } else if (nPart == kNodePartIncoming) {
    // The dragged handle must be in place before the opposite one is aligned to it.
    pNode->m_ptIncoming = pt;
    AlignHandle(i, kHandleOutgoing);
  } else if (nPart == kNodePartOutgoing) {
    pNode->m_ptOutgoing = pt;
    AlignHandle(i, kHandleIncoming);
  } else if (!bEraseOnly && (nPart == kNodePartArcIncoming || nPart == kNodePartArcOutgoing) && pArcNeighbour) {
    DragArcRadius(*pNode, pt, nPart == kNodePartArcIncoming ? 0 : 1, *pArcNeighbour);
  }

  if (pDC) drawAround(true);

  // Smooth neighbours whose facing handle is retracted take their tangent from this node.
  pNode->m_nFlags |= kNodeVisiting;
  // The neighbour is moved to its own anchor, which realigns and redraws it without shifting it.
  // The visiting flag stops the recursion from coming back to a node still being handled; without
  // it two smooth neighbours could call each other endlessly.
  if (pPrevious && KNodePointsEqual(pPrevious->m_ptOutgoing, pPrevious->m_ptAnchor) && IsSmooth(pPrevious) &&
      !IsVisiting(pPrevious) && (bClosed || (!IsStart(pPrevious) && !Closes(pPrevious))))
    MoveNodePartAt(pDC, IndexOfNode(pPrevious), pPrevious->m_ptAnchor, kNodePartAnchor, pMatrix, bSweep, nReserved,
                   bEraseOnly);
  if (pNext && pNext->IsIncomingStraight() && IsSmooth(pNext) && !IsVisiting(pNext) &&
      (Closes(pNode) || !IsStart(pNext)))
    MoveNodePartAt(pDC, IndexOfNode(pNext), pNext->m_ptAnchor, kNodePartAnchor, pMatrix, bSweep, nReserved,
                   bEraseOnly);
  pNode->m_nFlags &= ~kNodeVisiting;
}

// CVectorNodeCollection - Arc drags
// ============================================================================================

void CVectorNodeCollection::DragArcRadius(CDPolylineNode& arc, const CKPoint& pt, int nHandle,
                                          const CDPolylineNode& neighbour) {
  // Computed first because the handle position is read from the arc's control points just below.
  arc.ComputeArc(neighbour, false, false, false, false);
  const CKPoint h = nHandle == 0 ? arc.m_ptIncoming : arc.m_ptOutgoing;
  if (pt.x == h.x && pt.y == h.y) return;
  const CKPoint a = arc.m_ptAnchor;
  double dAngle;
  // A handle vector too short for a direction keeps the rotation.
  if (KAngleBetweenVectors(dAngle, CKPoint{h.x - a.x, h.y - a.y}, CKPoint{pt.x - a.x, pt.y - a.y}))
    arc.SetRotation(arc.Rotation() + dAngle * 180 / kPi);
  // The incoming handle carries radius X and the outgoing one radius Y. With the anchor at (0, 0),
  // dragging the incoming handle from (10, 0) to (0, 20) turns the ellipse by a quarter and sets
  // radius X to 20.
  if (nHandle == 0)
    arc.SetRadiusX(Distance(pt, a));
  else
    arc.SetRadiusY(Distance(pt, a));
  arc.SetArcValid(false);
  arc.ComputeArc(neighbour, true, false, nHandle == 1, true);
}

// Maps the four axis points of the unit circle through the arc's matrix, so the arc form must be
// computed beforehand. If they land on (130, 50), (100, 70), (70, 50) and (100, 30), the half axes
// are 30 and 20 and the centre is (100, 50).
void CVectorNodeCollection::MeasureEllipse(const CDPolylineNode& arc, double& dAxisX, double& dAxisY,
                                           CKPoint& centre) {
  CKPoint q[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (CKPoint& p : q) KMat3TransformPoint(arc.GetArcForm().aMatrix, p);
  dAxisX = Distance(q[0], q[2]) / 2;
  dAxisY = Distance(q[1], q[3]) / 2;
  centre = CKPoint{(q[1].x + q[3].x) / 2, (q[1].y + q[3].y) / 2};
}

void CVectorNodeCollection::SlideArcEnd(CDPolylineNode& arc, const CKPoint& pt, const CDPolylineNode& neighbour,
                                        bool bSweep) {
  if (pt.x == arc.m_ptAnchor.x && pt.y == arc.m_ptAnchor.y && !m_bCircularArcs) return;
  arc.ComputeArc(neighbour, false, m_bCircularArcs != 0, false, true);
  CKPoint to = pt;
  if (m_bCircularArcs) {
    if ((arc.Sweep() != 0) != bSweep) {
      arc.SetSweep(bSweep);
      arc.SetArcValid(false);
    }
  } else {
    // Project pt onto the ellipse along its direction from the centre.
    double a, b;
    CKPoint c;
    MeasureEllipse(arc, a, b, c);
    CKPoint axis{1, 0};
    KMat3TransformPoint(arc.GetArcForm().aMatrix, axis);
    double theta;
    // A point on the centre has no direction: the node stays.
    if (!KAngleBetweenVectors(theta, CKPoint{pt.x - c.x, pt.y - c.y}, CKPoint{axis.x - c.x, axis.y - c.y}) ||
        b == 0.0)
      return;
    // Brings a half turn of either sign, and NaN, to kPi, so the quadrant test gets a value in
    // range.
    if (!(theta > -kPi && theta <= kPi)) theta = kPi;
    const int q = KAngleQuadrant(theta);
    // Turns the direction angle into the ellipse's parameter. The arctangent covers just the right
    // half plane, so quadrants 1 and 2 are moved by half a turn.
    double phi = std::atan2(std::tan(theta) * a / b, 1.0);
    if (q == 1) phi += kPi;
    if (q == 2) phi -= kPi;
    // theta runs from pt to the axis, so the parameter is its negative. For half axes 30 and 20,
    // no rotation and theta of -45 degrees, phi is about -56.3 and t 56.3 degrees, which puts the
    // end near (16.6, 16.6) from the centre, still on the 45 degree ray.
    const double t = phi >= 0 ? 6.283184 - phi : -phi;
    const double r = arc.Rotation() * kPi / 180;
    to = CKPoint{c.x + std::cos(r) * a * std::cos(t) - std::sin(r) * b * std::sin(t),
                 c.y + std::sin(r) * a * std::cos(t) + std::cos(r) * b * std::sin(t)};
    double beta;
    const CKPoint toNeighbour{neighbour.m_ptAnchor.x - c.x, neighbour.m_ptAnchor.y - c.y};
    // The side on which the neighbour lies, together with the sweep, decides between the large and
    // the small arc. At exactly zero the flag stays as it was.
    if (KAngleBetweenVectors(beta, CKPoint{pt.x - c.x, pt.y - c.y}, toNeighbour)) {
      if (!(beta > -kPi && beta < kPi))
        arc.SetLargeArc(true);
      else if (beta > 0)
        arc.SetLargeArc(arc.Sweep() != 0);
      else if (beta < 0)
        arc.SetLargeArc(arc.Sweep() == 0);
    }
    arc.SetRadiusX(a);
    arc.SetRadiusY(b);
    arc.SetArcValid(false);
  }
  MoveWithHandles(arc, to);
  arc.ComputeArc(neighbour, true, false, false, true);
}
