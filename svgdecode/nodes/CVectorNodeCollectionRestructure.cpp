// CVectorNodeCollection: changes to the subpath structure: break, join and merge of end nodes,
// close, reverse, and deleting nodes either by opening the path or by bridging the gap with a
// refitted curve.

#include <algorithm>
#include <new>

#include "platform/KResult.h"
#include "svgdecode/nodes/CNodeMergeFitter.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

// Rearranges subpaths in one flat node list, where a start node opens a subpath and a flag on its
// last node closes it. Most operations detach a run of nodes into a temporary collection, reverse
// or retype it, and insert it elsewhere, so node pointers stay valid while indices shift and must
// be looked up again. Joining falls back on merging when the two ends lie close together, and both
// finish by clearing closing flags left inside a subpath. Deletion either breaks the path at the
// selected nodes first, or refits the handles of the two neighbours.
bool IsStart(const CDPolylineNode* p) { return p && p->m_nType == kNodeTypeStart; }
bool Closes(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeClosesSubpath); }
bool OutgoingOnAnchor(const CDPolylineNode& n) { return KNodePointsEqual(n.m_ptOutgoing, n.m_ptAnchor); }

// Strict comparison of squared distances: ends exactly dSize apart do not count as near.
bool Near(const CDPolylineNode& a, const CDPolylineNode& b, double dSize) {
  const double dx = a.m_ptAnchor.x - b.m_ptAnchor.x, dy = a.m_ptAnchor.y - b.m_ptAnchor.y;
  return dx * dx + dy * dy < dSize * dSize;
}

// The copy a break leaves at the other end: every field of the node, moved by (2, 2) so that the
// two ends are visibly apart.
CDPolylineNode* BreakCopy(const CDPolylineNode& node, int nType) {
  CDPolylineNode* p = new (std::nothrow) CDPolylineNode(node, CKPoint{2, 2});
  if (p) p->m_nType = nType;
  return p;
}

}  // namespace

// CVectorNodeCollection - Break
// ============================================================================================

CDPolylineNode* CVectorNodeCollection::BreakAtNode(CDPolylineNode* pNode) {
  // Returns the new start node only when a closed subpath had to be rotated. Null covers the other
  // successful breaks as well as a refusal, so callers compare the node count to see whether
  // anything changed.
  const int i = IndexOfNode(pNode);
  if (i < 0) return nullptr;
  CDPolylineNode* x = GetAt(i + 1);
  CDPolylineNode* pSelect = pNode;
  CDPolylineNode* pResult = nullptr;
  if (IsSubpathClosed(i)) {
    const int e = FindSubpathEnd(i);
    const int st = FindSubpathStart(i);
    if (IsStart(pNode)) {
      // The subpath runs open from the start to a copy of it.
      CDPolylineNode* c = BreakCopy(*pNode, kNodeTypeCurve);
      if (!c || InsertAt(e + 1, c) != 0) {
        delete c;
        return nullptr;
      }
      GetAt(e)->m_nFlags &= ~kNodeClosesSubpath;
    } else if (Closes(pNode)) {
      // A copy of the closing node starts the subpath, which runs on to the closing node.
      CDPolylineNode* c = BreakCopy(*pNode, kNodeTypeStart);
      if (!c || InsertAt(st, c) != 0) {
        delete c;
        return nullptr;
      }
      c->m_nFlags &= ~kNodeClosesSubpath;
      // The copy inserted at st has pushed the old start one place on.
      GetAt(st + 1)->m_nType = kNodeTypeCurve;
      pNode->m_nFlags &= ~kNodeClosesSubpath;
    } else {
      // The subpath is rotated to run from a copy of the node around to the node.
      if (st >= e) return nullptr;
      CDPolylineNode* c = BreakCopy(*pNode, kNodeTypeStart);
      if (!c) return nullptr;
      std::vector<CDPolylineNode*> nodes;
      for (int j = st; j <= e; ++j) nodes.push_back(GetAt(j));
      nodes[e - st]->m_nFlags &= ~kNodeClosesSubpath;
      nodes[0]->m_nType = kNodeTypeCurve;
      // The index stays at st because each removal moves the next node into that place. The nodes
      // themselves live on in the vector.
      for (int j = st; j <= e; ++j) DetachAt(st);
      CVectorNodeCollection rotated;
      rotated.Add(c);
      // With nodes S A B C and a break at A, the new order is A' B C S A. The former closing
      // segment from C to S becomes an ordinary one inside the open subpath.
      for (int j = i - st + 1; j <= e - st; ++j) rotated.Add(nodes[j]);
      for (int j = 0; j <= i - st; ++j) rotated.Add(nodes[j]);
      // The copy is selected after the temporary collection is gone, so this relies on InsertAll
      // handing over the nodes themselves.
      InsertAll(st, rotated);
      pSelect = pResult = c;
    }
  } else {
    if (IsStart(pNode) || !x || IsStart(x)) return nullptr;
    // The node ends its subpath; a copy starts the next one.
    CDPolylineNode* c = BreakCopy(*pNode, kNodeTypeStart);
    if (!c || InsertAt(i + 1, c) != 0) {
      delete c;
      return nullptr;
    }
  }
  Select(*pSelect);
  return pResult;
}

void CVectorNodeCollection::BreakAtSelected(CDC* pDC) {
  const std::vector<CDPolylineNode*> selected = SelectedNodes();
  if (selected.empty()) return;
  CDPolylineNode* s = selected[0];
  const int i = IndexOfNode(s);
  // Nothing to break: an open subpath's ends, or a closed subpath too short to rotate.
  if (!IsSubpathClosed(i)) {
    const CDPolylineNode* x = GetAt(i + 1);
    if (IsStart(s) || !x || IsStart(x)) return;
  } else if (!IsStart(s) && !Closes(s) && FindSubpathStart(i) >= FindSubpathEnd(i)) {
    return;
  }
  Draw(pDC, true, nullptr);
  const int nBefore = GetCount();
  CDPolylineNode* c = BreakAtNode(s);
  if (GetCount() != nBefore) {
    DeselectAll();
    Select(c ? *c : *s);
    MarkSelectedHandles();
  }
  Draw(pDC, true, nullptr);
}

// CVectorNodeCollection - Join
// ============================================================================================

bool CVectorNodeCollection::CanJoin() const {
  // Exactly two nodes must be selected, each a start or an open end. JoinSelected takes the first
  // two entries of the selection without checking, so it has to come after this test.
  const std::vector<CDPolylineNode*> selected = SelectedNodes();
  if (selected.size() != 2) return false;
  for (const CDPolylineNode* p : selected) {
    const int nKind = NodeKind(p);
    if (nKind != kNodeRoleStart && nKind != kNodeRoleOpenEnd) return false;
  }
  return true;
}

// A closed subpath spliced into another (or a one-node closed subpath joined to one) leaves its
// closing flag inside the joined subpath: only a subpath's last node may close it.
void CVectorNodeCollection::DropInnerCloseFlags() {
  // The last node of the list is left out, since it ends its own subpath and may keep the flag.
  for (int i = 0; i + 1 < GetCount(); ++i)
    if (Closes(GetAt(i)) && !IsStart(GetAt(i + 1))) GetAt(i)->m_nFlags &= ~kNodeClosesSubpath;
}

void CVectorNodeCollection::Join() {
  if (!CanJoin()) return;
  // JoinSelected returns from several branches, so the flags are cleaned here, once, whichever
  // branch ran.
  JoinSelected();
  DropInnerCloseFlags();
}

void CVectorNodeCollection::JoinSelected() {
  const std::vector<CDPolylineNode*> selected = SelectedNodes();
  CDPolylineNode* q = selected[0];
  CDPolylineNode* r = selected[1];
  if (Near(*q, *r, m_dAnchorHandleSize)) {
    MergeNearbyEndOf(q);
    return;
  }
  // Takes a node out and puts it back right after (or in front of) another.
  auto moveAfter = [this](CDPolylineNode* pMoved, CDPolylineNode* pAnchor, int nType) {
    // The node is detached before the anchor's index is read, because taking it out may shift that
    // index. If it cannot be put back it belongs to no list and is deleted.
    DetachAt(IndexOfNode(pMoved));
    pMoved->m_nType = nType;
    if (InsertAt(IndexOfNode(pAnchor) + 1, pMoved) != 0) delete pMoved;
  };
  auto moveBefore = [this](CDPolylineNode* pMoved, CDPolylineNode* pAnchor) {
    DetachAt(IndexOfNode(pMoved));
    if (InsertAt(IndexOfNode(pAnchor), pMoved) != 0) delete pMoved;
  };
  auto insertAfter = [this](std::unique_ptr<CVectorNodeCollection> pList, CDPolylineNode* pAnchor) {
    if (!pList || pList->GetCount() == 0) return;
    // The start of the inserted piece turns into a curve node; left as a start it would still open
    // a subpath of its own.
    pList->GetNode(0)->m_nType = kNodeTypeCurve;
    InsertAll(IndexOfNode(pAnchor) + 1, *pList);
  };
  const bool bQIsolated = IsIsolatedNode(q), bRIsolated = IsIsolatedNode(r);
  if (bQIsolated) {
    if (bRIsolated) {
      moveAfter(r, q, kNodeTypeCurve);
    } else if (!IsStart(r)) {
      moveAfter(q, r, kNodeTypeCurve);
    } else {
      // The isolated node goes in front and keeps its type, so it opens the joined subpath in
      // place of r.
      r->m_nType = kNodeTypeCurve;
      moveBefore(q, r);
    }
  } else if (bRIsolated) {
    if (!IsStart(q)) {
      moveAfter(r, q, kNodeTypeCurve);
    } else {
      q->m_nType = kNodeTypeCurve;
      moveBefore(r, q);
    }
  } else if (AreSubpathEnds(q, r)) {
    // Both ends belong to one subpath, so joining them just closes it. The flag goes on r, which
    // relies on the selection listing the end after its start.
    r->m_nFlags |= kNodeClosesSubpath;
  } else if (IsStart(q) && !IsStart(r)) {
    // The piece is extracted before insertAfter looks up the anchor, so the index fits the
    // shortened list. Q A and B R become B R Q A.
    insertAfter(ExtractSubpath(q, false), r);
  } else if (!IsStart(q) && !IsStart(r)) {
    // Two open ends meet only if one subpath is turned around: A Q and B R become A Q R B.
    insertAfter(ExtractSubpath(r, true), q);
  } else if (!IsStart(q)) {
    insertAfter(ExtractSubpath(r, false), q);
  } else {
    // Two starts: the reversed subpath of r goes in front of q, so Q A and R B become B R Q A. The
    // reversal has already made B a start, which is why q gives up that type.
    std::unique_ptr<CVectorNodeCollection> pReversed = ExtractSubpath(r, true);
    q->m_nType = kNodeTypeCurve;
    if (pReversed) InsertAll(IndexOfNode(q), *pReversed);
  }
}

// The second end lies within the anchor handle size of O; the survivor keeps its place.
bool CVectorNodeCollection::MergeNearbyEnd(CDPolylineNode* o) {
  const bool bMerged = MergeNearbyEndOf(o);
  DropInnerCloseFlags();
  return bMerged;
}

bool CVectorNodeCollection::MergeNearbyEndOf(CDPolylineNode* o) {
  if (IndexOfNode(o) < 0) return false;
  CDPolylineNode* s = nullptr;
  // Takes the first end in list order that is near enough, not the closest. An end is a start with
  // a node after it, the last node of the list, or a node followed by a start.
  for (int j = 0; j < GetCount() && !s; ++j) {
    CDPolylineNode* p = GetAt(j);
    const CDPolylineNode* pNext = GetAt(j + 1);
    const bool bEnd = (IsStart(p) && pNext) || !pNext || IsStart(pNext);
    if (p != o && bEnd && Near(*p, *o, m_dAnchorHandleSize)) s = p;
  }
  if (!s) return false;
  auto remove = [this](CDPolylineNode* p) { RemoveRange(IndexOfNode(p), 1); };
  // The handle a survivor takes over: its own anchor where the removed node had none.
  auto handleOr = [](const CKPoint& handle, bool bRetracted, const CDPolylineNode& survivor) {
    return bRetracted ? survivor.m_ptAnchor : handle;
  };
  if (IsIsolatedNode(o)) {
    // If both nodes are isolated, o survives; if only o is, it is dropped and the longer subpath
    // stays as it was.
    remove(IsIsolatedNode(s) ? s : o);
    return true;
  }
  if (IsIsolatedNode(s)) {
    // The whole node moves onto s, handles included, before s is removed.
    o->Offset(CKPoint{s->m_ptAnchor.x - o->m_ptAnchor.x, s->m_ptAnchor.y - o->m_ptAnchor.y});
    remove(s);
    return true;
  }
  CDPolylineNode* pStart = IsStart(o) ? o : s;
  CDPolylineNode* pEnd = pStart == o ? s : o;
  if (AreSubpathEnds(pStart, pEnd)) {
    const int e = IndexOfNode(pEnd);
    if (e - IndexOfNode(pStart) < 2) return true;  // two nodes: nothing to fold
    // Folds the end into the start: S A B E becomes a closed S A B, and S takes over the incoming
    // handle of E. A straight or arc end has no handle to give, so S gets its own anchor instead.
    pStart->m_ptIncoming = handleOr(pEnd->m_ptIncoming, pEnd->IsIncomingStraight() || pEnd->m_nType == kNodeTypeArc,
                                    *pStart);
    // The two handles now come from different ends and need not lie on one line.
    pStart->m_nFlags &= ~kNodeSmooth;
    GetAt(e - 1)->m_nFlags |= kNodeClosesSubpath;
    remove(pEnd);
    return true;
  }
  if (IsStart(s)) {
    // O's subpath goes in front of S, ending in O (reversed when O is a start), whose place S takes.
    std::unique_ptr<CVectorNodeCollection> pPiece = ExtractSubpath(o, IsStart(o));
    pPiece->DetachAt(pPiece->GetCount() - 1);
    s->m_nType = kNodeTypeCurve;
    s->m_ptIncoming = handleOr(o->m_ptIncoming, o->IsIncomingStraight(), *s);
    s->m_nFlags &= ~kNodeSmooth;
    // Detached from the piece, o belongs to no list, and its handle has been read by now.
    delete o;
    InsertAll(IndexOfNode(s), *pPiece);
  } else {
    // O's subpath continues S after O, which it loses (reversed first when O is an open end).
    const bool bReverse = !IsStart(o);
    if (bReverse) s->m_nType = kNodeTypeCurve;
    std::unique_ptr<CVectorNodeCollection> pPiece = ExtractSubpath(o, bReverse);
    // Here o comes first in the piece. Without it A S and O X Y join as A S X Y, with s taking
    // over the outgoing handle of o.
    pPiece->DetachAt(0);
    s->m_ptOutgoing = handleOr(o->m_ptOutgoing, OutgoingOnAnchor(*o), *s);
    s->m_nFlags &= ~kNodeSmooth;
    delete o;
    InsertAll(IndexOfNode(s) + 1, *pPiece);
  }
  return true;
}

void CVectorNodeCollection::CloseSelectedSubpaths() {
  for (CDPolylineNode* p : SelectedNodes()) {
    const int i = IndexOfNode(p);
    // When two nodes of one subpath are selected, the second finds it closed already.
    if (IsSubpathClosed(i)) continue;
    const int e = FindSubpathEnd(i);
    CDPolylineNode* pEnd = GetAt(e);
    CDPolylineNode* pBefore = GetAt(e - 1);
    if (!pEnd || !pBefore || IsStart(pEnd)) continue;
    // A single straight segment encloses nothing.
    if (IsStart(pBefore) && KNodePointsEqual(pBefore->m_ptIncoming, pBefore->m_ptAnchor) &&
        OutgoingOnAnchor(*pBefore) && KNodePointsEqual(pEnd->m_ptIncoming, pEnd->m_ptAnchor) && OutgoingOnAnchor(*pEnd))
      continue;
    pEnd->m_nFlags |= kNodeClosesSubpath;
  }
}

// CVectorNodeCollection - Extract and reverse
// ============================================================================================

int CVectorNodeCollection::MoveNodesTo(int nIndex, CVectorNodeCollection& target, int n) {
  // Moves n nodes, reading the same index each time because the list closes up behind them. If the
  // target cannot take a node, that node goes back to its place; those moved before it stay in the
  // target.
  for (int k = 0; k < n; ++k) {
    CDPolylineNode* p = DetachAt(nIndex);
    if (!p) return KMakeError(kResultBadArgument);
    if (target.Add(p) != 0) {
      InsertAt(nIndex, p);
      return KMakeError(kResultOutOfMemory);
    }
  }
  return kResultOk;
}

// Takes the whole subpath of the node out of this collection and hands it to the caller, who has
// to put it back or let it go. The start index is reported for reinsertion at the same place.
std::unique_ptr<CVectorNodeCollection> CVectorNodeCollection::ExtractSubpath(CDPolylineNode* pNode, bool bReverse,
                                                                           int* pStartIndex) {
  const int i = IndexOfNode(pNode);
  if (i < 0) return nullptr;
  const int s = IsStart(pNode) ? i : SubpathStartBefore(i);
  const int e = FindSubpathEnd(s);
  auto pList = std::make_unique<CVectorNodeCollection>();
  MoveNodesTo(s, *pList, e - s + 1);
  if (bReverse) pList->ReverseNodes();
  if (pStartIndex) *pStartIndex = s;
  return pList;
}

// Unlike ReverseNodes, which retypes each node and leaves the closing flags alone, this retypes
// only the two ends and carries the closing flag over to the new last node. A subpath of fewer
// than two nodes comes back unchanged.
std::unique_ptr<CVectorNodeCollection> CVectorNodeCollection::ExtractSubpathReversed(CDPolylineNode* pNode,
                                                                                   int* pStartIndex) {
  std::unique_ptr<CVectorNodeCollection> pList = ExtractSubpath(pNode, false, pStartIndex);
  if (!pList || pList->GetCount() < 2) return pList;
  std::vector<CDPolylineNode*> nodes;
  for (int j = 0; j < pList->GetCount(); ++j) nodes.push_back(pList->GetNode(j));
  CDPolylineNode* f = nodes.front();
  CDPolylineNode* l = nodes.back();
  if (Closes(l)) {
    f->m_nFlags |= kNodeClosesSubpath;
    l->m_nFlags &= ~kNodeClosesSubpath;
  }
  f->m_nType = kNodeTypeCurve;
  l->m_nType = kNodeTypeStart;
  pList->DetachAll();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    (*it)->SwapControlPoints();
    pList->Add(*it);
  }
  return pList;
}

void CVectorNodeCollection::ReverseNodes() {
  const int n = GetCount();
  if (n == 0) return;
  std::vector<CDPolylineNode*> nodes;
  for (int j = 0; j < n; ++j) nodes.push_back(GetAt(j));
  DetachAll();
  // Walking a segment backwards makes its incoming handle the outgoing one, so the handles are
  // swapped on each node as the order is turned. The old last node becomes the start.
  for (int j = n - 1; j >= 0; --j) {
    nodes[j]->SwapControlPoints();
    nodes[j]->m_nType = j == n - 1 ? kNodeTypeStart : kNodeTypeCurve;
    Add(nodes[j]);
  }
}

void CVectorNodeCollection::ReverseContour(CDPolylineNode* pNode) {
  int nStart = 0;
  std::unique_ptr<CVectorNodeCollection> pList = ExtractSubpathReversed(pNode, &nStart);
  if (!pList) return;
  InsertAll(nStart < 0 ? 0 : nStart, *pList);
}

void CVectorNodeCollection::ReversePath() {
  CVectorNodeCollection result;
  // Takes the first remaining subpath each time and puts it at the front of the result, so the
  // order of the subpaths is reversed as well: A B and C D E become E D C and B A.
  while (GetCount() > 0) {
    std::unique_ptr<CVectorNodeCollection> pList = ExtractSubpathReversed(GetNode(0));
    if (!pList) break;
    result.InsertAll(0, *pList);
  }
  InsertAll(0, result);
}

// CVectorNodeCollection - Delete
// ============================================================================================

void CVectorNodeCollection::RemoveNodePlain(CDPolylineNode* pNode) {
  const int i = IndexOfNode(pNode);
  if (i < 0) return;
  CDPolylineNode* p = NodeBefore(i);
  CDPolylineNode* x = GetAt(i + 1);
  // Passes on the roles of the removed node: the next node becomes the start, or the one before it
  // closes the subpath. A start left on its own is not marked as closed.
  if (x && IsStart(pNode)) x->m_nType = kNodeTypeStart;
  if (p && Closes(pNode) && !IsStart(p)) p->m_nFlags |= kNodeClosesSubpath;
  RemoveRange(i, 1);
  if (GetCount() == 0) SetCurrent(-1);
}

void CVectorNodeCollection::DeleteSelectedOpening(CDC* pDC) {
  const std::vector<CDPolylineNode*> selected = SelectedNodes();
  if (selected.empty()) return;
  Draw(pDC, true, nullptr);
  // All breaks come before the removals. A copy made by a break carries the selected state of its
  // node, so reading the selection again yields both: A B C D E with C selected becomes A B C and
  // C' D E, then A B and D E.
  for (CDPolylineNode* p : selected) BreakAtNode(p);
  for (CDPolylineNode* p : SelectedNodes()) RemoveNodePlain(p);
  Draw(pDC, true, nullptr);
}

void CVectorNodeCollection::DeleteSelectedNodes(CDC* pDC) {
  const std::vector<CDPolylineNode*> selected = SelectedNodes();
  if (selected.empty()) return;
  Draw(pDC, true, nullptr);
  for (CDPolylineNode* p : selected) DeleteNode(p);
  Draw(pDC, true, nullptr);
}

void CVectorNodeCollection::DeleteNode(CDPolylineNode* pNode) {
  const int i = IndexOfNode(pNode);
  if (i < 0) return;
  CDPolylineNode* p = NodeBefore(i);
  CDPolylineNode* x = GetAt(i + 1);
  if (!p) {
    if (x && IsStart(pNode)) x->m_nType = kNodeTypeStart;
    RemoveRange(i, 1);
  } else if (!x) {
    // An open end leaves no gap to bridge. In a closed subpath of two nodes the one before is the
    // start, and nothing is removed.
    if (!Closes(pNode)) {
      RemoveRange(i, 1);
    } else if (!IsStart(p)) {
      RemoveNodeWithFit(pNode, p, GetAt(FindSubpathStart(i)));
      p->m_nFlags |= kNodeClosesSubpath;
    }
  } else if (IsStart(pNode)) {
    x->m_nType = kNodeTypeStart;
    RemoveRange(i, 1);
  } else if (OutgoingOnAnchor(*pNode) && pNode->IsIncomingStraight() && OutgoingOnAnchor(*p) &&
             x->IsIncomingStraight()) {
    if (Closes(pNode) && !IsStart(p)) p->m_nFlags |= kNodeClosesSubpath;
    RemoveRange(i, 1);
  } else {
    // The segment after a closing node runs to the start of its own subpath, not to x, which opens
    // the next one.
    CDPolylineNode* pNext = Closes(pNode) && IsStart(x) ? GetAt(FindSubpathStart(i)) : x;
    RemoveNodeWithFit(pNode, p, pNext);
  }
  if (GetCount() == 0) SetCurrent(-1);
}

void CVectorNodeCollection::RemoveNodeWithFit(CDPolylineNode* pNode, CDPolylineNode* pPrevious,
                                              CDPolylineNode* pNext) {
  const int i = IndexOfNode(pNode);
  // A closed subpath of two nodes keeps them: there is no curve to bridge.
  if (i < 0 || !pPrevious || !pNext || pPrevious == pNode || pNext == pNode || pPrevious == pNext) return;
  CNodeMergeFitter fitter;
  fitter.m_dTolerance = 3.0;
  fitter.m_nIterationLimit = 25;
  // The handles are refitted while the node is still in the list, since both methods read it and
  // RemoveRange deletes it. The estimate steps in when the fitter finds no curve.
  if (!fitter.FitMergedSegments(*pPrevious, *pNode, *pNext)) EstimateHandlesAfterRemoval(*pPrevious, *pNode, *pNext);
  if (IsStart(pNode))
    pNext->m_nType = kNodeTypeStart;
  else if (Closes(pNode) && !IsStart(pPrevious))
    pPrevious->m_nFlags |= kNodeClosesSubpath;
  RemoveRange(i, 1);
  if (GetCount() == 0) SetCurrent(-1);
  // The neighbours have new handles, so their smoothness is settled again: a node with a retracted
  // handle loses the flag, and one with two handles is made smooth anew.
  for (CDPolylineNode* q : {pPrevious, pNext}) {
    if (OutgoingOnAnchor(*q) || q->IsIncomingStraight()) {
      q->m_nFlags &= ~kNodeSmooth;
    } else if (q->m_nFlags & kNodeSmooth) {
      MakeSmooth(q);
      ReapplySmooth(q);
    }
  }
}

bool CVectorNodeCollection::EstimateHandlesAfterRemoval(CDPolylineNode& previous, const CDPolylineNode& node,
                                                        CDPolylineNode& next) {
  // The removed node weighs three times as much as the neighbour in both handles, which pulls the
  // bridging curve towards the place where it was.
  const CKPoint out = WeightedHandlePoint(previous, node, 1, 3);
  const CKPoint in = WeightedHandlePoint(node, next, 3, 1);
  previous.m_ptOutgoing = out;
  next.m_ptIncoming = in;
  return true;
}

// Each handle is stretched by 1.69 from its anchor before the two are averaged.
CKPoint CVectorNodeCollection::WeightedHandlePoint(const CDPolylineNode& a, const CDPolylineNode& b, double dWeightA,
                                                   double dWeightB) {
  // For a at (0, 0) with its outgoing handle at (10, 0), and b at (40, 0) with its incoming one at
  // (30, 0), the stretched points are 16.9 and 23.1. Weights 1 and 3 give (16.9 + 69.3) / 4 =
  // 21.55. A retracted handle counts as its anchor.
  const CKPoint ea{a.m_ptAnchor.x + 1.69 * (a.m_ptOutgoing.x - a.m_ptAnchor.x),
                   a.m_ptAnchor.y + 1.69 * (a.m_ptOutgoing.y - a.m_ptAnchor.y)};
  const CKPoint eb{b.m_ptAnchor.x + 1.69 * (b.m_ptIncoming.x - b.m_ptAnchor.x),
                   b.m_ptAnchor.y + 1.69 * (b.m_ptIncoming.y - b.m_ptAnchor.y)};
  const double w = dWeightA + dWeightB;
  return CKPoint{(dWeightA * ea.x + dWeightB * eb.x) / w, (dWeightA * ea.y + dWeightB * eb.y) / w};
}
