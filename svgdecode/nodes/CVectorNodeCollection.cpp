/*
 * Keeps an ordered list of path nodes and answers where its subpaths begin, end and close, which
 * nodes are selected, and which anchor or handle lies near a point. Subpath bounds are not stored:
 * queries rescan node types and closes flags, so changing a type, a flag or the order of nodes
 * changes the answers at once. Selection lives in node flags, and handle marks are then spread
 * from the selected nodes to smooth neighbours that depend on them. Calls that take a device
 * context and change the selection draw once before and once after, because drawing is
 * exclusive-or and the first pass erases the old picture. Insertion and appending take their
 * position from the single selected node, if there is one.
 */
#include "svgdecode/nodes/CVectorNodeCollection.h"

#include <climits>
#include <functional>
#include <cmath>
#include <new>

#include "platform/KResult.h"
#include "platform/KeyState.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A null node counts as neither a start nor closing, so the result of a lookup past the end of the
// list can be passed straight in.
bool IsStart(const CDPolylineNode* p) { return p && p->m_nType == kNodeTypeStart; }
bool Closes(const CDPolylineNode* p) { return p && (p->m_nFlags & kNodeClosesSubpath); }

// Leaves kNodeHandlesDrawn as it is; DeselectInRect is the one that clears that flag together with
// the selection.
void Deselect(CDPolylineNode& node) { node.m_nFlags &= ~(kNodeSelected | kNodeHandlesMarked); }

void MakeSmoothSymmetric(CDPolylineNode& node) { node.m_nFlags |= kNodeSmooth | kNodeSymmetric; }

CKRect SelectionRect(const CVectorNodeCollection& list) {
  SKRECT r;
  r.left = list.m_dSelLeft;
  r.top = list.m_dSelTop;
  r.right = list.m_dSelRight;
  r.bottom = list.m_dSelBottom;
  CKRect rect(r);
  // The edges may come in swapped, and the strict left < x < right tests of the callers would then
  // match nothing.
  rect.Normalize();
  return rect;
}

}  // namespace

// Room for a short path at first (most paths and every shape outline have a handful of nodes);
// the array doubles from there.
CVectorNodeCollection::CVectorNodeCollection() : CDPolylineNodeArray(4, INT_MAX, 4) {}

void SDetachingDelete::operator()(CVectorNodeCollection* pList) const {
  if (!pList) return;
  // The nodes belong to another list. Without detaching them first, deleting this owning list
  // would destroy them there too.
  pList->DetachAll();
  delete pList;
}

// CVectorNodeCollection - Queries
// ============================================================================================

int CVectorNodeCollection::GetSelectedNodes(std::vector<int>* pIndices) const {
  // Indices are added in ascending order behind whatever the vector already holds, so callers that
  // read element 0 pass an empty vector.
  int n = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const CDPolylineNode* p = GetAt(i);
    if (!p || !(p->m_nFlags & kNodeSelected)) continue;
    ++n;
    if (pIndices) pIndices->push_back(i);
  }
  return n;
}

std::vector<CDPolylineNode*> CVectorNodeCollection::SelectedNodes() const {
  std::vector<CDPolylineNode*> out;
  for (int i = 0; i < GetCount(); ++i) {
    CDPolylineNode* p = GetAt(i);
    if (p && (p->m_nFlags & kNodeSelected)) out.push_back(p);
  }
  return out;
}

int CVectorNodeCollection::NodeKind(const CDPolylineNode* pNode) const {
  // The start test comes first, so a subpath of one closing node answers start, not closing. For a
  // start followed by two plain nodes and another start, index 1 is interior and index 2 an open
  // end. A node that is not in the list and is neither start nor closing answers open end.
  if (IsStart(pNode)) return kNodeRoleStart;
  if (Closes(pNode)) return kNodeRoleClosing;
  const int i = IndexOfNode(pNode);
  const CDPolylineNode* pNext = i >= 0 ? GetAt(i + 1) : nullptr;
  return pNext && !IsStart(pNext) ? kNodeRoleInterior : kNodeRoleOpenEnd;
}

bool CVectorNodeCollection::IsIsolatedNode(const CDPolylineNode* pNode) const {
  if (!IsStart(pNode)) return false;
  const int i = IndexOfNode(pNode);
  if (i < 0) return false;
  const CDPolylineNode* pNext = GetAt(i + 1);
  return !pNext || IsStart(pNext);
}

int CVectorNodeCollection::FindSubpathStart(int nIndex) const {
  // Index 0 is returned whatever its type, and an index without a node comes back unchanged. With
  // starts at 0 and 4, both 6 and 4 give 4.
  while (nIndex > 0) {
    const CDPolylineNode* p = GetAt(nIndex);
    if (!p || p->m_nType == kNodeTypeStart) break;
    --nIndex;
  }
  return nIndex;
}

int CVectorNodeCollection::SubpathStartBefore(int nIndex) const {
  // Looks strictly before nIndex, unlike FindSubpathStart: with starts at 0 and 4, index 4 gives 0
  // here.
  for (int j = nIndex - 1; j >= 0; --j)
    if (IsStart(GetAt(j))) return j;
  return 0;
}

int CVectorNodeCollection::FindSubpathEnd(int nIndex) const {
  const CDPolylineNode* pNode = GetAt(nIndex);
  const CDPolylineNode* pNext = GetAt(nIndex + 1);
  if (!pNode) return nIndex;
  // A closing node, or one with no successor in its own subpath, is itself the end, which spares
  // the scan.
  if (Closes(pNode) || !pNext || IsStart(pNext)) return nIndex;
  // The scan begins just behind the subpath's start, not at nIndex, so the first closing node of
  // the subpath is the answer.
  const int nFrom = IsStart(pNode) ? nIndex + 1 : SubpathStartBefore(nIndex) + 1;
  // The next start ends the walk even when it closes: it is a subpath of one node.
  for (int j = nFrom; j < GetCount(); ++j) {
    const CDPolylineNode* p = GetAt(j);
    if (IsStart(p)) return j - 1;
    if (Closes(p)) return j;
  }
  // Neither a start nor a closing node followed, so this is an open subpath at the end of the
  // list.
  return GetCount() - 1;
}

// Walks forward from nIndex: a closing node before the next start closes the subpath (a start
// that closes closes only its own subpath of one node).
bool CVectorNodeCollection::IsClosedFrom(int nIndex) const {
  for (int j = nIndex; j < GetCount(); ++j) {
    const CDPolylineNode* p = GetAt(j);
    if (IsStart(p)) return false;
    if (Closes(p)) return true;
  }
  return false;
}

bool CVectorNodeCollection::IsSubpathClosed(int nIndex) const {
  const CDPolylineNode* pNode = GetAt(nIndex);
  if (nIndex == -1 || !pNode) return false;
  const CDPolylineNode* pNext = GetAt(nIndex + 1);
  // A node that ends its subpath without the closes flag settles the answer: the subpath is open.
  if (!Closes(pNode) && (!pNext || IsStart(pNext))) return false;
  // A start may close itself as a subpath of one node. The walk has to begin one further on, since
  // IsClosedFrom stops with false at a start.
  if (IsStart(pNode)) return Closes(pNode) || IsClosedFrom(nIndex + 1);
  if (Closes(pNode)) {
    // A closing node counts only when some start precedes it.
    for (int j = nIndex - 1; j >= 0; --j)
      if (IsStart(GetAt(j))) return true;
    return false;
  }
  // An interior node is judged from the beginning of its subpath. With a start at 0 and a closing
  // node at 2, index 1 walks from 1, meets the flag at 2 and answers true.
  return IsClosedFrom(SubpathStartBefore(nIndex) + 1);
}

bool CVectorNodeCollection::IsNodeInClosedSubpath(const CDPolylineNode* pNode) const {
  const int i = IndexOfNode(pNode);
  return i >= 0 && IsSubpathClosed(i);
}

bool CVectorNodeCollection::AreSubpathEnds(const CDPolylineNode* pStart, const CDPolylineNode* pNode) const {
  if (!IsStart(pStart) || !pNode || IsStart(pNode)) return false;
  const int s = IndexOfNode(pStart);
  const int i = IndexOfNode(pNode);
  // True for open and closed subpaths alike; only the order and the position of the two nodes
  // matter. A subpath of one node never qualifies, because its only node is a start and was
  // refused above.
  return s >= 0 && i > s && FindSubpathEnd(s) == i;
}

bool CVectorNodeCollection::IsWholeSubpathSelected(const CDPolylineNode* pNode) const {
  const int i = IndexOfNode(pNode);
  if (i < 0) return false;
  const int s = FindSubpathStart(i);
  const int e = FindSubpathEnd(s);
  for (int j = s; j <= e; ++j) {
    const CDPolylineNode* p = GetAt(j);
    if (!p || !(p->m_nFlags & kNodeSelected)) return false;
  }
  return true;
}

int CVectorNodeCollection::GetInsertPosition() const {
  std::vector<int> selected;
  if (GetCount() == 0 || GetSelectedNodes(&selected) != 1) return 2;
  const int i = selected[0];
  const CDPolylineNode* s = GetAt(i);
  const CDPolylineNode* x = GetAt(i + 1);
  const CDPolylineNode* p = NodeBefore(i);
  // Foretells where InsertNode would go without changing anything. The start of a closed subpath
  // gives 2 here although InsertNode returns 1 for it, because the new node is then appended and
  // not put in front.
  if (x && !IsStart(x) && (!p || IsStart(s)) && (!IsSubpathClosed(i) || !IsStart(s))) return 1;
  return 2;
}

// CVectorNodeCollection - Selection
// ============================================================================================

void CVectorNodeCollection::Select(CDPolylineNode& node) {
  // The hit tests skip nodes with this flag, so a selected node that kept it could not be picked.
  node.m_nFlags &= ~kNodeNotHitTestable;
  node.m_nFlags |= kNodeSelected | kNodeHandlesDrawn;
}

void CVectorNodeCollection::DeselectAll() {
  for (int i = 0; i < GetCount(); ++i)
    if (CDPolylineNode* p = GetAt(i)) Deselect(*p);
}

void CVectorNodeCollection::ClearHandleMarks() {
  for (int i = 0; i < GetCount(); ++i)
    if (CDPolylineNode* p = GetAt(i)) p->m_nFlags &= ~kNodeHandlesMarked;
}

void CVectorNodeCollection::SelectLastOnly() {
  DeselectAll();
  if (CDPolylineNode* p = GetLastNode()) {
    p->m_nFlags |= kNodeSelected;
    p->m_nFlags &= ~kNodeNotHitTestable;
  }
}

void CVectorNodeCollection::MarkHandles(CDPolylineNode* pNode) {
  const int i = IndexOfNode(pNode);
  if (i >= 0) MarkHandlesAt(i);
}

void CVectorNodeCollection::MarkHandlesAt(int i) {
  SpreadToDependents(i, false, [](CDPolylineNode& n) { n.m_nFlags |= kNodeHandlesMarked; });
}

// Applies fn to the node and spreads to the smooth neighbours whose handle facing it lies on
// their anchor (for the next node's incoming side, with bIncomingStraight, also no arc radii):
// they take their tangent from this node. Round a closed subpath the walk wraps; the visiting
// flag stops it from coming back.
void CVectorNodeCollection::SpreadToDependents(int i, bool bIncomingStraight,
                                               const std::function<void(CDPolylineNode&)>& fn) {
  CDPolylineNode* n = GetAt(i);
  if (!n) return;
  int nPrev = i - 1;
  int nNext = i + 1;
  const bool bClosed = IsSubpathClosed(i);
  bool bPrevWraps = false;
  bool bNextWraps = false;
  if (IsStart(n) && bClosed) {
    // The node before the start of a closed subpath is its last node, not the list entry in front,
    // which belongs to another subpath.
    nPrev = FindSubpathEnd(i);
    bPrevWraps = true;
  }
  if (Closes(n)) {
    nNext = FindSubpathStart(i);
    bNextWraps = true;
  }
  fn(*n);
  // Set before spreading, so that a neighbour's own walk does not return here.
  n->m_nFlags |= kNodeVisiting;

  // A closed subpath of one node wraps to itself; the index test keeps it from being taken as its
  // own neighbour.
  CDPolylineNode* p = nPrev != i ? GetAt(nPrev) : nullptr;
  if (p && KNodePointsEqual(p->m_ptOutgoing, p->m_ptAnchor) && (p->m_nFlags & kNodeSmooth) &&
      !(p->m_nFlags & kNodeVisiting) && (bClosed || bPrevWraps || (!IsStart(p) && !Closes(p))))
    SpreadToDependents(nPrev, bIncomingStraight, fn);

  CDPolylineNode* x = nNext != i ? GetAt(nNext) : nullptr;
  const bool bRetracted = x && (bIncomingStraight ? x->IsIncomingStraight() : KNodePointsEqual(x->m_ptIncoming, x->m_ptAnchor));
  // A start reached without wrapping opens the next subpath and is left alone.
  if (bRetracted && (x->m_nFlags & kNodeSmooth) && !(x->m_nFlags & kNodeVisiting) && (bNextWraps || !IsStart(x)))
    SpreadToDependents(nNext, bIncomingStraight, fn);

  // The flag guards only the nodes on the current walk, so fn can run more than once on a node and
  // must tolerate that. In a closed subpath of nodes 0, 1, 2 with all handles on their anchors and
  // 1 and 2 smooth, a walk from 0 goes back through 2 and 1, then forward through 1 and 2 again.
  n->m_nFlags &= ~kNodeVisiting;
}

CDPolylineNode* CVectorNodeCollection::MarkSelectedHandles() {
  std::vector<int> selected;
  // With several nodes selected the existing marks stay untouched; MarkAllSelected handles that
  // case.
  if (GetSelectedNodes(&selected) > 1) return nullptr;
  ClearHandleMarks();
  if (selected.empty()) return nullptr;
  MarkHandlesAt(selected[0]);
  return GetAt(selected[0]);
}

void CVectorNodeCollection::MarkAllSelected() {
  ClearHandleMarks();
  for (int i = 0; i < GetCount(); ++i) {
    const CDPolylineNode* p = GetAt(i);
    if (p && (p->m_nFlags & kNodeSelected)) MarkHandlesAt(i);
  }
}

void CVectorNodeCollection::SelectSubpath(CDC* pDC, CDPolylineNode* pNode) {
  const int i = IndexOfNode(pNode);
  if (i < 0) return;
  Draw(pDC, true, nullptr);
  // GetKeyState is negative while the key is down, so the old selection is dropped only when Shift
  // is up.
  if (GetKeyState(VK_SHIFT) >= 0) DeselectAll();
  const int s = FindSubpathStart(i);
  // Runs to the next start and does not stop at a closing node.
  for (int j = s; j < GetCount(); ++j) {
    CDPolylineNode* p = GetAt(j);
    if (j > s && IsStart(p)) break;
    p->m_nFlags &= ~kNodeNotHitTestable;
    p->m_nFlags |= kNodeSelected;
  }
  // MarkSelectedHandles would return without marking anything when more than one node is selected.
  MarkAllSelected();
  Draw(pDC, true, nullptr);
}

CDPolylineNode* CVectorNodeCollection::SelectNext(CDC* pDC) {
  std::vector<int> selected;
  if (GetSelectedNodes(&selected) != 1) return nullptr;
  const int i = selected[0];
  CDPolylineNode* t = GetAt(i + 1);
  // Wraps to the first node at the end of the list, and also when the next node is not
  // hit-testable. The first node is taken without testing its own flag, which Select clears.
  if (!t || (t->m_nFlags & kNodeNotHitTestable)) t = GetAt(0);
  Draw(pDC, true, nullptr);
  DeselectAll();
  Select(*t);
  MarkSelectedHandles();
  Draw(pDC, true, nullptr);
  return t;
}

CDPolylineNode* CVectorNodeCollection::SelectPrevious(CDC* pDC) {
  std::vector<int> selected;
  if (GetSelectedNodes(&selected) != 1) return nullptr;
  const int i = selected[0];
  CDPolylineNode* t = nullptr;
  if (i == 0) {
    t = GetLastNode();
  } else {
    t = GetAt(i - 1);
    // The fallback is the first node, as in SelectNext, and no earlier node is tried.
    if (t->m_nFlags & kNodeNotHitTestable) t = GetAt(0);
  }
  Draw(pDC, true, nullptr);
  DeselectAll();
  Select(*t);
  MarkSelectedHandles();
  Draw(pDC, true, nullptr);
  return t;
}

void CVectorNodeCollection::SelectInRect(const CKMatrix3x3& m) {
  CKRect r = SelectionRect(*this);
  bool bChanged = false;
  for (int i = 0; i < GetCount(); ++i) {
    CDPolylineNode* p = GetAt(i);
    if (!p || (p->m_nFlags & kNodeNotHitTestable)) continue;
    // Only the copy of the anchor is mapped, so the node keeps its own coordinates while the
    // comparison is made in those of the rectangle.
    CKPoint a = p->m_ptAnchor;
    m.TransformPoint(a);
    if (r.left < a.x && a.x < r.right && r.top < a.y && a.y < r.bottom) {
      // Adds to the selection; nodes outside the rectangle keep their state. An anchor exactly on
      // an edge is outside.
      Select(*p);
      bChanged = true;
    }
  }
  if (bChanged) MarkAllSelected();
}

void CVectorNodeCollection::DeselectInRect(const CKMatrix3x3& m) {
  CKRect r = SelectionRect(*this);
  bool bChanged = false;
  for (int i = 0; i < GetCount(); ++i) {
    CDPolylineNode* p = GetAt(i);
    // Unlike SelectInRect this does not skip nodes that are not hit-testable, so they can be
    // deselected too.
    if (!p) continue;
    CKPoint a = p->m_ptAnchor;
    m.TransformPoint(a);
    if (r.left < a.x && a.x < r.right && r.top < a.y && a.y < r.bottom) {
      p->m_nFlags &= ~(kNodeSelected | kNodeHandlesDrawn);
      bChanged = true;
    }
  }
  if (bChanged) MarkAllSelected();
}

// CVectorNodeCollection - Hit tests
// ============================================================================================

bool CVectorNodeCollection::HitTestNode(CKPoint& pt, const CDPolylineNode& node, int& nPart) const {
  return HitTestNodeWith(pt, node, nPart, GetSelectedNodes(nullptr));
}

bool CVectorNodeCollection::HitTestNodeWith(CKPoint& pt, const CDPolylineNode& node, int& nPart,
                                            int nSelected) const {
  if (node.m_nFlags & kNodeNotHitTestable) return false;
  // Compares squared distances and excludes the limit itself: with size 4, an offset of (3, 2)
  // gives 13 < 16 and hits, while (4, 0) gives 16 and misses.
  auto within = [&pt](const CKPoint& q, double dSize) {
    const double dx = q.x - pt.x;
    const double dy = q.y - pt.y;
    return dx * dx + dy * dy < dSize * dSize;
  };
  // The anchor is tried before the handles, so with equal handle sizes a handle lying on its
  // anchor cannot be picked separately. pt snaps to the part that was hit and stays as it was on a
  // miss.
  if (within(node.m_ptAnchor, m_dAnchorHandleSize)) {
    pt = node.m_ptAnchor;
    nPart = kNodePartAnchor;
    return true;
  }
  // Handles answer only on the sole selected node; with several selected, anchors alone can be
  // hit.
  if (!(node.m_nFlags & kNodeSelected) || nSelected != 1) return false;
  const bool bArc = node.m_nType == kNodeTypeArc;
  if (within(node.m_ptIncoming, m_dControlHandleSize)) {
    pt = node.m_ptIncoming;
    nPart = bArc ? kNodePartArcIncoming : kNodePartIncoming;
    return true;
  }
  if (within(node.m_ptOutgoing, m_dControlHandleSize)) {
    pt = node.m_ptOutgoing;
    nPart = bArc ? kNodePartArcOutgoing : kNodePartOutgoing;
    return true;
  }
  return false;
}

CDPolylineNode* CVectorNodeCollection::HitTestNodes(CKPoint& pt, int& nPart, int& nIndex,
                                                    const CKMatrix3x3* pMatrix) const {
  // Counted once here, because HitTestNode would rescan the whole list for each node tested.
  const int nSelected = GetSelectedNodes(nullptr);
  // Selected nodes go first, so where anchors overlap the selected one wins over an unselected one
  // earlier in the list.
  for (int pass = 0; pass < 2; ++pass) {
    const bool bSelectedPass = pass == 0;
    for (int i = 0; i < GetCount(); ++i) {
      CDPolylineNode* p = GetAt(i);
      if (!p || ((p->m_nFlags & kNodeSelected) != 0) != bSelectedPass) continue;
      bool bHit;
      if (pMatrix) {
        // Tests a mapped copy, so the stored node is unchanged and pt receives the mapped position
        // of the part hit.
        CDPolylineNode copy = *p;
        TransformNode(*pMatrix, copy);
        bHit = HitTestNodeWith(pt, copy, nPart, nSelected);
      } else {
        bHit = HitTestNodeWith(pt, *p, nPart, nSelected);
      }
      if (bHit) {
        nIndex = i;
        return p;
      }
    }
  }
  nPart = -1;
  nIndex = -1;
  return nullptr;
}

int CVectorNodeCollection::HitTestCode(const CKPoint& pt) const {
  auto within = [&pt](const CKPoint& q, double dSize) {
    const double dx = q.x - pt.x;
    const double dy = q.y - pt.y;
    return dx * dx + dy * dy < dSize * dSize;
  };
  const int nSelected = GetSelectedNodes(nullptr);
  // Nodes marked not hit-testable answer in neither pass, as in HitTestNodeWith.
  for (int i = 0; i < GetCount(); ++i) {
    const CDPolylineNode* p = GetAt(i);
    if (!p || !(p->m_nFlags & kNodeSelected) || (p->m_nFlags & kNodeNotHitTestable)) continue;
    // An anchor answers with its role in the subpath, a handle with its part code, so the caller
    // gets both kinds of code from one return value.
    if (within(p->m_ptAnchor, m_dAnchorHandleSize)) return NodeKind(p);
    if (nSelected != 1) continue;
    const bool bArc = p->m_nType == kNodeTypeArc;
    if (within(p->m_ptIncoming, m_dControlHandleSize)) return bArc ? kNodePartArcIncoming : kNodePartIncoming;
    if (within(p->m_ptOutgoing, m_dControlHandleSize)) return bArc ? kNodePartArcOutgoing : kNodePartOutgoing;
  }
  // Unselected nodes offer only their anchors, and are reached only when no selected node
  // answered.
  for (int i = 0; i < GetCount(); ++i) {
    const CDPolylineNode* p = GetAt(i);
    if (p && !(p->m_nFlags & (kNodeSelected | kNodeNotHitTestable)) && within(p->m_ptAnchor, m_dAnchorHandleSize))
      return NodeKind(p);
  }
  return kNodeRoleNone;
}

// CVectorNodeCollection - Building and changing
// ============================================================================================

int CVectorNodeCollection::InsertNode(CDPolylineNode* pNode, bool bAppend, bool bQuadratic) {
  if (!pNode) return KMakeError(kResultBadArgument);
  // Plain appending leaves the selection, the node's type and its flags as the caller set them.
  if (bAppend) return Append(pNode) ? -1 : KMakeError(kResultOutOfMemory);

  std::vector<int> selected;
  const int nSelected = GetSelectedNodes(&selected);
  // Must run after the selected indices are read, since it replaces the selection with the new
  // node.
  auto selectNew = [&]() {
    DeselectAll();
    MakeSmoothSymmetric(*pNode);
    Select(*pNode);
  };
  auto appendNew = [&](int nResult) {
    return Append(pNode) ? nResult : KMakeError(kResultOutOfMemory);
  };
  // Without exactly one selected node there is nothing to continue, so the new node starts a
  // subpath at the end of the list.
  if (GetCount() == 0 || nSelected != 1) {
    pNode->m_nType = kNodeTypeStart;
    selectNew();
    return appendNew(2);
  }

  const int i = selected[0];
  CDPolylineNode* s = GetAt(i);
  CDPolylineNode* x = GetAt(i + 1);
  CDPolylineNode* p = NodeBefore(i);
  if (!x) {
    // A closed subpath cannot be continued, so the node starts a new one. Behind an open end it
    // keeps the caller's type and extends the subpath.
    if (Closes(s)) pNode->m_nType = kNodeTypeStart;
    selectNew();
    return appendNew(2);
  }
  if (IsStart(x)) {
    selectNew();
    if (Closes(s)) {
      pNode->m_nType = kNodeTypeStart;
      return appendNew(2);
    }
    // The selected node is an open end with another subpath behind it. Appending would extend that
    // later subpath, so the node goes in right after the selected one.
    return InsertAt(i + 1, pNode) == 0 ? 2 : KMakeError(kResultOutOfMemory);
  }
  // An interior node offers no free end, so the new node starts a subpath of its own.
  if (p && !IsStart(s)) {
    pNode->m_nType = kNodeTypeStart;
    selectNew();
    return appendNew(2);
  }
  pNode->m_nType = kNodeTypeStart;
  selectNew();
  // A closed subpath has no front: the node starts a new one, still answering 1.
  if (IsSubpathClosed(i) && IsStart(s)) return appendNew(1);
  if (InsertAt(i, pNode) != 0) return KMakeError(kResultOutOfMemory);
  // The old start now follows the new one and must become a segment node, or the two would stay
  // separate subpaths. Start A and line B, with A selected, become start N, curve or quadratic A,
  // line B.
  s->m_nType = bQuadratic ? kNodeTypeQuadratic : kNodeTypeCurve;
  return 1;
}

int CVectorNodeCollection::CopyNodesInto(CVectorNodeCollection& target) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CDPolylineNode* p = GetAt(i);
    if (!p) continue;
    CDPolylineNode* pCopy = new (std::nothrow) CDPolylineNode(*p);
    if (!pCopy) return KMakeError(kResultOutOfMemory);
    // Without this a source whose first node is not a start would run on from target's last
    // subpath.
    if (i == 0) pCopy->m_nType = kNodeTypeStart;
    if (!target.Append(pCopy)) {
      delete pCopy;
      // The copies appended before the failure stay in target; only the one that was not accepted
      // is deleted here.
      return KMakeError(kResultOutOfMemory);
    }
  }
  return kResultOk;
}

int CVectorNodeCollection::CopyNodesTo(CVectorNodeCollection& target) const {
  // RemoveAll would otherwise empty the source before it is copied.
  if (&target == this) return kResultOk;
  // The old contents go before the first copy is made, so after a failure target holds only the
  // copies made so far. Node types are kept as they are, unlike in CopyNodesInto.
  target.RemoveAll();
  target.m_bDrawingMode = m_bDrawingMode;
  target.m_bAdjusting = m_bAdjusting;
  for (int i = 0; i < GetCount(); ++i) {
    const CDPolylineNode* p = GetAt(i);
    if (!p) continue;
    CDPolylineNode* pCopy = new (std::nothrow) CDPolylineNode(*p);
    if (!pCopy) return KMakeError(kResultOutOfMemory);
    if (!target.Append(pCopy)) {
      delete pCopy;
      return KMakeError(kResultOutOfMemory);
    }
  }
  return kResultOk;
}

void CVectorNodeCollection::TransformNode(const CKMatrix3x3& m, CDPolylineNode& node) const {
  // Both tests must come before the anchor moves. A handle on its anchor is then set equal to it
  // instead of being mapped, because scaling could pull them apart: a gap of 5e-7 enlarged 1000
  // times becomes 5e-4, more than the 1e-6 that counts as lying on the anchor.
  const bool bInOnAnchor = KNodePointsEqual(node.m_ptIncoming, node.m_ptAnchor);
  const bool bOutOnAnchor = KNodePointsEqual(node.m_ptOutgoing, node.m_ptAnchor);
  m.TransformPoint(node.m_ptAnchor);
  if (bInOnAnchor)
    node.m_ptIncoming = node.m_ptAnchor;
  else
    m.TransformPoint(node.m_ptIncoming);
  if (bOutOnAnchor)
    node.m_ptOutgoing = node.m_ptAnchor;
  else
    m.TransformPoint(node.m_ptOutgoing);
}

int CVectorNodeCollection::Transform(const CKMatrix3x3& m) {
  for (int i = 0; i < GetCount(); ++i) {
    CDPolylineNode* p = GetAt(i);
    if (!p) continue;
    TransformNode(m, *p);
    // Comes after TransformNode, so the arc is updated with its anchor and handles already mapped.
    if (p->m_nType == kNodeTypeArc) p->UpdateArcFromHandles(m);
  }
  return kResultOk;
}

void CVectorNodeCollection::OffsetAll(CDC* pDC, const CKPoint& v, const CKMatrix3x3* pMatrix) {
  Draw(pDC, true, pMatrix);
  for (int i = 0; i < GetCount(); ++i)
    if (CDPolylineNode* p = GetAt(i)) p->Offset(v);
  Draw(pDC, true, pMatrix);
}

bool CVectorNodeCollection::AppendCollection(const CVectorNodeCollection& source, const CKMatrix3x3* pMatrix) {
  if (source.GetCount() == 0) return false;
  // Working on a separate copy leaves the source's coordinates and selection alone.
  CVectorNodeCollection copy;
  if (source.CopyNodesInto(copy) != kResultOk) return false;
  if (pMatrix) copy.Transform(*pMatrix);
  copy.DeselectAll();

  // The piece becomes a subpath of its own whose last node alone is selected.
  auto appendAlone = [&]() {
    DeselectAll();
    copy.SelectLastOnly();
    AppendAll(copy);
  };
  std::vector<int> selected;
  const int nSelected = GetSelectedNodes(&selected);
  if (GetCount() == 0) {
    copy.SelectLastOnly();
    AppendAll(copy);
  } else if (nSelected == 1) {
    CDPolylineNode* s = GetAt(selected[0]);
    ClearHandleMarks();
    MarkHandles(s);
    // A closed subpath or an interior node cannot be continued. A start or an open end can.
    if (IsSubpathClosed(selected[0]) || (!IsStart(s) && NodeKind(s) != kNodeRoleOpenEnd)) {
      appendAlone();
    } else {
      // From a selected end the piece continues the subpath, or merges when its start is near.
      CDPolylineNode* pLast = copy.GetLastNode();
      // Selected together with the existing end node, so that CanJoin and Join have the two ends
      // to work on.
      copy.GetNode(0)->m_nFlags |= kNodeSelected;
      copy.GetNode(0)->m_nFlags &= ~kNodeNotHitTestable;
      // Still answers true: false is kept for an empty source or a failed copy.
      if (AppendAll(copy) != kResultOk) return true;
      if (CanJoin()) Join();
      DeselectAll();
      // Looked up by address before it is touched, because joining may have taken the node out of
      // the list.
      if (IndexOfNode(pLast) >= 0) {
        pLast->m_nFlags |= kNodeSelected;
        pLast->m_nFlags &= ~kNodeNotHitTestable;
      }
    }
  } else {
    appendAlone();
  }
  return true;
}

void CVectorNodeCollection::ScaleSelected(double dFactor) {
  CKPoint c{0, 0};
  int n = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const CDPolylineNode* p = GetAt(i);
    if (!p || !(p->m_nFlags & kNodeSelected)) continue;
    c.x += p->m_ptAnchor.x;
    c.y += p->m_ptAnchor.y;
    ++n;
  }
  // Nothing is selected, and the mean below would divide by zero.
  if (n == 0) return;
  c = DividePoint(c, n);
  for (int i = 0; i < GetCount(); ++i) {
    CDPolylineNode* p = GetAt(i);
    if (!p || !(p->m_nFlags & kNodeSelected)) continue;
    // Scales about the mean of the selected anchors: anchors at x 0 and 10 have their centre at 5,
    // so a factor of 2 takes them to -5 and 15.
    p->Unoffset(c);
    p->Scale(CKPoint{dFactor, dFactor});
    p->Offset(c);
  }
}

void CVectorNodeCollection::ClassifyNodeHandles(CDPolylineNode& node) {
  const bool bInOn = KNodePointsEqual(node.m_ptIncoming, node.m_ptAnchor);
  const bool bOutOn = KNodePointsEqual(node.m_ptOutgoing, node.m_ptAnchor);
  // With both handles on the anchor there is no tangent direction to compare.
  if (bInOn && bOutOn) {
    node.m_nFlags &= ~kNodeSmooth;
    return;
  }
  const double a1 = std::atan2(node.m_ptAnchor.y - node.m_ptIncoming.y, node.m_ptAnchor.x - node.m_ptIncoming.x) * 180 / kPi;
  const double a2 = std::atan2(node.m_ptAnchor.y - node.m_ptOutgoing.y, node.m_ptAnchor.x - node.m_ptOutgoing.x) * 180 / kPi;
  if (std::fabs(std::fabs(a1) + std::fabs(a2) - 180) > 0.001) {
    node.m_nFlags &= ~kNodeSmooth;
    return;
  }
  const double l1 = std::hypot(node.m_ptIncoming.x - node.m_ptAnchor.x, node.m_ptIncoming.y - node.m_ptAnchor.y);
  const double l2 = std::hypot(node.m_ptOutgoing.x - node.m_ptAnchor.x, node.m_ptOutgoing.y - node.m_ptAnchor.y);
  node.m_nFlags |= kNodeSmooth;
  if (l1 == l2)
    node.m_nFlags |= kNodeSymmetric;
  else
    node.m_nFlags &= ~kNodeSymmetric;
}

void CVectorNodeCollection::ClassifyAllNodes() {
  for (int i = 0; i < GetCount(); ++i) {
    CDPolylineNode* p = GetAt(i);
    if (!p) continue;
    if (p->IsIncomingStraight() && KNodePointsEqual(p->m_ptOutgoing, p->m_ptAnchor)) {
      p->m_nFlags &= ~kNodeSmooth;
      continue;
    }
    const double a = std::atan2(p->m_ptOutgoing.y - p->m_ptIncoming.y, p->m_ptOutgoing.x - p->m_ptIncoming.x) * 180 / kPi;
    if (std::fabs(a) != 180) {
      p->m_nFlags &= ~kNodeSmooth;
      continue;
    }
    const double l1 = std::hypot(p->m_ptIncoming.x - p->m_ptAnchor.x, p->m_ptIncoming.y - p->m_ptAnchor.y);
    const double l2 = std::hypot(p->m_ptOutgoing.x - p->m_ptAnchor.x, p->m_ptOutgoing.y - p->m_ptAnchor.y);
    if (l1 == l2)
      p->m_nFlags |= kNodeSymmetric | kNodeSmooth;
    else
      p->m_nFlags &= ~kNodeSymmetric;
  }
}

void CVectorNodeCollection::CloseLastSubpath() {
  const int nLast = GetCount() - 1;
  // The 0 for a list of one node or a last node that is a start is never read, because the
  // overload returns before it uses nStart.
  CloseLastSubpath(nLast > 0 && !IsStart(GetAt(nLast)) ? SubpathStartBefore(nLast) : 0);
}

void CVectorNodeCollection::CloseLastSubpath(int nStart) {
  const int nLast = GetCount() - 1;
  CDPolylineNode* pLast = GetAt(nLast);
  if (!pLast) return;
  // Set before the tests below, so the subpath ends up closed even when no repeated node can be
  // dropped.
  pLast->m_nFlags |= kNodeClosesSubpath;
  // A last node that starts its own subpath repeats no earlier start.
  if (nLast == 0 || pLast->m_nType == kNodeTypeStart) return;
  CDPolylineNode* pStart = GetAt(nStart);
  if (!pStart) return;
  if (!KNodePointsEqual(pStart->m_ptAnchor, pLast->m_ptAnchor) || !pStart->IsIncomingStraight() ||
      !KNodePointsEqual(pLast->m_ptOutgoing, pLast->m_ptAnchor))
    return;
  // The last node is about to go, so its curve into the start has to be handed over first. A start
  // at (0,0) followed by (10,0), (10,10) and (0,0) shrinks from four nodes to three, and the
  // closing segment runs from (10,10) to the start.
  pStart->m_ptIncoming = pLast->m_ptIncoming;
  // The closes flag would vanish with the removed node, so it moves to the one before. That node
  // exists, since nLast is above 0 here.
  GetAt(nLast - 1)->m_nFlags |= kNodeClosesSubpath;
  RemoveRange(nLast, 1);
}

// CVectorNodeCollection - Geometry helpers
// ============================================================================================

CKPoint CVectorNodeCollection::PointTowards(const CKPoint& from, const CKPoint& to, double dDistance) {
  const double d = std::hypot(to.x - from.x, to.y - from.y);
  if (d == 0.0) return from;  // no direction
  // The distance is not limited to the gap between the points: from (0,0) towards (3,4), a
  // distance of 10 gives (6,8).
  return {from.x + (to.x - from.x) * dDistance / d, from.y + (to.y - from.y) * dDistance / d};
}

CKPoint CVectorNodeCollection::RotateOffset(const CKPoint& centre, double dx, double dy, double dDegrees) {
  const double a = dDegrees * kPi / 180;
  // Turns from the positive x axis towards the positive y axis: the offset (1, 0) at 90 degrees
  // becomes (0, 1), up to rounding.
  return {centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a)};
}
