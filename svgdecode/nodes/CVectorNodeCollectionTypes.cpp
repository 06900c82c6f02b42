// CVectorNodeCollection: node types (cusp, smooth, symmetric, straight and curved sides) and
// the constraint that keeps smooth nodes smooth when a neighbour changes.

#include <cmath>

#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

bool IsStart(const CDPolylineNode* p) { return p && p->m_nType == kNodeTypeStart; }
bool Closes(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeClosesSubpath); }
bool IsSmooth(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeSmooth); }

// A handle is retracted when it lies on its anchor; the incoming side also asks for no arc
// radii or rotation.
bool IncomingRetracted(const CDPolylineNode& n) { return n.IsIncomingStraight(); }
bool OutgoingRetracted(const CDPolylineNode& n) { return KNodePointsEqual(n.m_ptOutgoing, n.m_ptAnchor); }

double Distance(const CKPoint& a, const CKPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The start of a closed subpath wraps round to its end: with nodes 3 to 6 closed, the incoming
// neighbour of 3 is 6. An open start and a subpath of one node have none.
CDPolylineNode* CVectorNodeCollection::IncomingNeighbour(int nIndex) const {
  const CDPolylineNode* pNode = GetAt(nIndex);
  if (!pNode) return nullptr;
  if (IsStart(pNode) || nIndex == 0) {
    if (!IsSubpathClosed(nIndex)) return nullptr;
    const int e = FindSubpathEnd(nIndex);
    return e != nIndex ? GetAt(e) : nullptr;
  }
  return GetAt(nIndex - 1);
}

// The mirror of IncomingNeighbour: a closing node wraps to its subpath's start, and a node
// followed by another start, or by nothing, has no outgoing neighbour.
CDPolylineNode* CVectorNodeCollection::OutgoingNeighbour(int nIndex) const {
  const CDPolylineNode* pNode = GetAt(nIndex);
  if (!pNode) return nullptr;
  if (Closes(pNode)) {
    const int s = FindSubpathStart(nIndex);
    return s != nIndex ? GetAt(s) : nullptr;
  }
  CDPolylineNode* pNext = GetAt(nIndex + 1);
  return pNext && !IsStart(pNext) ? pNext : nullptr;
}

// CVectorNodeCollection - Node type commands
// ============================================================================================

void CVectorNodeCollection::SetNodeType(int nKind) {
  for (CDPolylineNode* p : SelectedNodes()) {
    switch (nKind) {
      case kSetNodeCusp: p->m_nFlags &= ~kNodeSmooth; break;
      case kSetNodeAsymmetric: MakeSmooth(p); ReapplySmooth(p); break;
      case kSetNodeSymmetric: MakeSymmetric(p); ReapplySmooth(p); break;
      case kSetNodeLineBefore: LineBefore(p); break;
      case kSetNodeLineAfter: LineAfter(p); break;
      case kSetNodeConvertToLine: ConvertToLine(p); break;
      case kSetNodeCurveBefore: CurveBefore(p); break;
      case kSetNodeCurveAfter: CurveAfter(p); break;
      case kSetNodeSmoothTangent: MakeSmoothTangent(p); break;
      default: break;
    }
  }
}

// True as soon as one selected node would be changed by the command; with nothing selected it is
// false.
bool CVectorNodeCollection::IsNodeTypeApplicable(int nKind) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CDPolylineNode* p = GetAt(i);
    if (!p || !(p->m_nFlags & kNodeSelected)) continue;
    const bool bSmooth = IsSmooth(p), bSymmetric = (p->m_nFlags & kNodeSymmetric) != 0;
    const bool bIn = IncomingRetracted(*p), bOut = OutgoingRetracted(*p);
    bool bApplies = false;
    switch (nKind) {
      case kSetNodeCusp: bApplies = bSmooth; break;
      // A node that is already smooth still qualifies when it is symmetric or has a retracted
      // side, since MakeSmooth clears the symmetric flag and draws out a retracted handle.
      case kSetNodeAsymmetric: bApplies = !bSmooth || bSymmetric || bIn || bOut; break;
      case kSetNodeSymmetric: bApplies = !bSymmetric; break;
      case kSetNodeLineBefore: bApplies = !bIn; break;
      case kSetNodeLineAfter: bApplies = !bOut; break;
      case kSetNodeConvertToLine: bApplies = !bIn || !bOut; break;
      case kSetNodeCurveBefore: bApplies = bIn; break;
      case kSetNodeCurveAfter: bApplies = bOut; break;
      case kSetNodeSmoothTangent: bApplies = !bSmooth; break;
      case kSetNodeClosable: bApplies = !IsSubpathClosed(i); break;
      default: return false;
    }
    if (bApplies) return true;
  }
  return false;
}

// A node that ends an open subpath has no outgoing segment to shape.
void CVectorNodeCollection::MakeSmooth(CDPolylineNode* pNode) {
  const int i = IndexOfNode(pNode);
  if (i < 0) return;
  CDPolylineNode& n = *pNode;
  m_bAdjusting = 1;
  n.m_nFlags |= kNodeSmooth;
  n.m_nFlags &= ~kNodeSymmetric;
  // With both handles on the anchor there is nothing to mirror, so handles are pulled out first.
  // An open end gets only the incoming one and an open start only the outgoing one; the mirroring
  // below then fills in the other.
  if (IncomingRetracted(n) && OutgoingRetracted(n)) {
    if (NodeKind(pNode) == kNodeRoleOpenEnd) {
      CurveBeforeAt(i);
    } else {
      if (!IsStart(pNode) || IsSubpathClosed(i)) CurveBeforeAt(i);
      CurveAfterAt(i);
    }
  }
  const CKPoint a = n.m_ptAnchor;
  // One extended handle is mirrored through the anchor: with the anchor at (10, 0) and the
  // outgoing handle at (14, 3), the incoming one goes to (6, -3).
  if (IncomingRetracted(n)) {
    n.m_ptIncoming = CKPoint{2 * a.x - n.m_ptOutgoing.x, 2 * a.y - n.m_ptOutgoing.y};
  } else if (OutgoingRetracted(n)) {
    n.m_ptOutgoing = CKPoint{2 * a.x - n.m_ptIncoming.x, 2 * a.y - n.m_ptIncoming.y};
  } else {
    // Both handles keep their lengths and turn parallel to the line between their ends.
    const CKPoint d{n.m_ptIncoming.x - n.m_ptOutgoing.x, n.m_ptIncoming.y - n.m_ptOutgoing.y};
    // Dividing by dLen makes d a unit direction, which each handle's own length then scales. With
    // the anchor at (0, 0), incoming (-3, 0) and outgoing (0, 4), dLen is 5 and the handles become
    // (-1.8, -2.4) and (2.4, 3.2), still 3 and 4 long. The factor 1 avoids dividing by almost
    // nothing when the ends coincide.
    const double dLen = std::hypot(d.x, d.y);
    const double fIn = dLen < 1e-5 ? 1 : Distance(n.m_ptIncoming, a) / dLen;
    const double fOut = dLen < 1e-5 ? 1 : Distance(n.m_ptOutgoing, a) / dLen;
    n.m_ptIncoming = CKPoint{a.x + d.x * fIn, a.y + d.y * fIn};
    n.m_ptOutgoing = CKPoint{a.x - d.x * fOut, a.y - d.y * fOut};
  }
  m_bAdjusting = 0;
}

void CVectorNodeCollection::MakeSymmetric(CDPolylineNode* pNode) {
  if (IndexOfNode(pNode) < 0) return;
  MakeSmooth(pNode);
  CDPolylineNode& n = *pNode;
  // The symmetric flag has to be set after MakeSmooth, which clears it.
  n.m_nFlags |= kNodeSmooth | kNodeSymmetric;
  const CKPoint a = n.m_ptAnchor;
  const double l1 = Distance(n.m_ptIncoming, a), l2 = Distance(n.m_ptOutgoing, a);
  // Both handles take the mean length: 3 and 5 become 4, by factors of 4/3 and 0.8. A handle of
  // almost no length keeps factor 1 to avoid the division.
  const double m = (l1 + l2) / 2;
  const double f1 = l1 < 1e-5 ? 1 : m / l1, f2 = l2 < 1e-5 ? 1 : m / l2;
  n.m_ptIncoming = CKPoint{a.x + (n.m_ptIncoming.x - a.x) * f1, a.y + (n.m_ptIncoming.y - a.y) * f1};
  n.m_ptOutgoing = CKPoint{a.x + (n.m_ptOutgoing.x - a.x) * f2, a.y + (n.m_ptOutgoing.y - a.y) * f2};
}

void CVectorNodeCollection::MakeSmoothTangent(CDPolylineNode* pNode) {
  if (IndexOfNode(pNode) < 0) return;
  pNode->m_nFlags |= kNodeSmooth;
  // MakeSmooth would draw out a retracted side, so it runs only when both handles are extended.
  // Otherwise the retracted side stays and ReapplySmooth turns the other handle to the neighbour's
  // tangent.
  if (!OutgoingRetracted(*pNode) && !IncomingRetracted(*pNode)) MakeSmooth(pNode);
  ReapplySmooth(pNode);
}

void CVectorNodeCollection::RetractIncoming(CDPolylineNode* pNode) { RetractSide(pNode, kHandleIncoming); }

void CVectorNodeCollection::RetractOutgoing(CDPolylineNode* pNode) { RetractSide(pNode, kHandleOutgoing); }

// A smooth node stops being symmetric; with the other side retracted as well it is no longer
// smooth.
void CVectorNodeCollection::RetractSide(CDPolylineNode* pNode, int nSide) {
  if (IndexOfNode(pNode) < 0) return;
  const bool bIncoming = nSide == kHandleIncoming;
  if (IsSmooth(pNode)) pNode->m_nFlags &= ~kNodeSymmetric;
  // The test looks at the opposite side, so it does not matter that this side's handle is moved
  // only afterwards.
  if (bIncoming ? OutgoingRetracted(*pNode) : IncomingRetracted(*pNode)) pNode->m_nFlags &= ~kNodeSmooth;
  (bIncoming ? pNode->m_ptIncoming : pNode->m_ptOutgoing) = pNode->m_ptAnchor;
  ReapplySmooth(pNode);
}

void CVectorNodeCollection::LineBefore(CDPolylineNode* pNode) {
  const int i = IndexOfNode(pNode);
  if (i < 0) return;
  // An open start has no incoming segment to be smooth with, so the flag goes even if the outgoing
  // handle is extended, a case in which RetractSide would keep it.
  if (IsStart(pNode) && !IsSubpathClosed(i)) pNode->m_nFlags &= ~kNodeSmooth;
  RetractIncoming(pNode);
  ReapplySmooth(pNode);
}

void CVectorNodeCollection::LineAfter(CDPolylineNode* pNode) {
  if (IndexOfNode(pNode) < 0) return;
  if (NodeKind(pNode) == kNodeRoleOpenEnd) pNode->m_nFlags &= ~kNodeSmooth;
  RetractOutgoing(pNode);
  ReapplySmooth(pNode);
}

void CVectorNodeCollection::ConvertToLine(CDPolylineNode* pNode) {
  if (IndexOfNode(pNode) < 0) return;
  // After this call the outgoing handle lies on the anchor, so the second retraction finds the
  // other side retracted and clears the smooth flag.
  RetractOutgoing(pNode);
  RetractIncoming(pNode);
  ReapplySmooth(pNode);
}

void CVectorNodeCollection::CurveBefore(CDPolylineNode* pNode) { CurveBeforeAt(IndexOfNode(pNode)); }

void CVectorNodeCollection::CurveAfter(CDPolylineNode* pNode) { CurveAfterAt(IndexOfNode(pNode)); }

void CVectorNodeCollection::CurveBeforeAt(int nIndex) { CurveSideAt(nIndex, kHandleIncoming); }

void CVectorNodeCollection::CurveAfterAt(int nIndex) { CurveSideAt(nIndex, kHandleOutgoing); }

// A retracted handle is pulled out a quarter of the segment's chord, aimed at the neighbour's
// facing control point; with no direction to aim at it stays retracted.
void CVectorNodeCollection::CurveSideAt(int nIndex, int nSide) {
  CDPolylineNode* n = GetAt(nIndex);
  const bool bIncoming = nSide == kHandleIncoming;
  const CDPolylineNode* pNeighbour = bIncoming ? IncomingNeighbour(nIndex) : OutgoingNeighbour(nIndex);
  // A handle that is already extended is left alone, so asking for a curve twice does not reshape
  // it.
  if (!n || !pNeighbour || !(bIncoming ? IncomingRetracted(*n) : OutgoingRetracted(*n))) return;
  // A chord of 40 gives a handle of 10. If the neighbour's facing handle is retracted, the aim is
  // its anchor and the new handle lies along the chord.
  const double dChord = Distance(pNeighbour->m_ptAnchor, n->m_ptAnchor);
  (bIncoming ? n->m_ptIncoming : n->m_ptOutgoing) =
      PointTowards(n->m_ptAnchor, bIncoming ? pNeighbour->m_ptOutgoing : pNeighbour->m_ptIncoming, 0.25 * dChord);
}

// CVectorNodeCollection - Smooth constraint
// ============================================================================================

void CVectorNodeCollection::AlignHandle(int nIndex, int nSide) {
  CDPolylineNode* n = GetAt(nIndex);
  if (!IsSmooth(n)) return;
  const bool bIncoming = nSide == kHandleIncoming;
  CKPoint& own = bIncoming ? n->m_ptIncoming : n->m_ptOutgoing;
  CKPoint& other = bIncoming ? n->m_ptOutgoing : n->m_ptIncoming;
  const CDPolylineNode* pNeighbour = bIncoming ? IncomingNeighbour(nIndex) : OutgoingNeighbour(nIndex);
  const bool bOwnRetracted = bIncoming ? IncomingRetracted(*n) : OutgoingRetracted(*n);
  // A retracted side with a neighbour has no direction of its own; the tangent there comes from
  // the neighbour's facing control point.
  const bool bDependent = bOwnRetracted && pNeighbour;
  const CKPoint a = n->m_ptAnchor;
  const CKPoint neighbourPoint =
      pNeighbour ? (bIncoming ? pNeighbour->m_ptOutgoing : pNeighbour->m_ptIncoming) : CKPoint{};
  // While m_bAdjusting is set, even a dependent side is moved here instead of steering the other
  // handle.
  if (!bDependent || m_bAdjusting) {
    // The own handle turns opposite the other one, keeping its length (or taking the other's
    // when the node is symmetric).
    const double dOther = Distance(other, a);
    double f = 1;
    // With the anchor at (0, 0), other at (6, 8) and an own length of 5, f is 0.5 and own becomes
    // (-3, -4). A dependent side has no length, so the distance to the neighbour's point stands
    // in.
    if (!(n->m_nFlags & kNodeSymmetric) && dOther >= 1e-5) f = Distance(bDependent ? neighbourPoint : own, a) / dOther;
    own = CKPoint{a.x - (other.x - a.x) * f, a.y - (other.y - a.y) * f};
  } else {
    // The retracted side stays retracted: the curve leaves along the neighbour's tangent.
    const double dNeighbour = Distance(neighbourPoint, a);
    // Only the direction of the other handle changes, not its length: with the anchor at (0, 0),
    // the neighbour's point at (-10, 0) and a length of 4, g is 0.4 and other becomes (4, 0).
    const double g = dNeighbour < 1e-5 ? 1 : Distance(other, a) / dNeighbour;
    other = CKPoint{a.x - (neighbourPoint.x - a.x) * g, a.y - (neighbourPoint.y - a.y) * g};
  }
}

void CVectorNodeCollection::ReapplySmooth(CDPolylineNode* pNode) {
  const int i = IndexOfNode(pNode);
  if (i >= 0) ReapplySmoothAt(i);
}

// Walks the same way as MarkHandlesAt: the neighbours whose retracted handle takes its tangent
// from this node follow it.
void CVectorNodeCollection::ReapplySmoothAt(int i) {
  // A smooth node with both handles extended is left as it is, and one with both retracted is
  // aligned from its incoming side only. The index is looked up because the callback receives a
  // node while AlignHandle needs a position.
  SpreadToDependents(i, true, [this](CDPolylineNode& n) {
    if (!IsSmooth(&n)) return;
    const int j = IndexOfNode(&n);
    if (IncomingRetracted(n))
      AlignHandle(j, kHandleIncoming);
    else if (OutgoingRetracted(n))
      AlignHandle(j, kHandleOutgoing);
  });
}
