/*
 * Hit-tests, selects, drags and edits the nodes of an element's outline, whether its attribute
 * holds path data or a point list. An operation first asks the element for its node list in one of
 * four ways, which decide whether the element's own list or the override set's copy is touched,
 * and gives up early when there is none. The node transform links document coordinates to those of
 * the list. Selection and handle marks live in the nodes and the list, so one call leaves them for
 * the next. TrackNodes and the list-changing operations of EditNodes end in AfterNodesChanged, the
 * hook for derived classes.
 */
#include "svgdecode/elements/VVectorNodeEdit.h"

#include <cmath>
#include <memory>

#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/core/VVectorObject.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// Path data is tried before a point list; a null value or one of another type gives null. The list
// stays with the value, so callers must not delete it.
CVectorNodeCollection* NodesOfValue(VIVectorUnknown* pValue) {
  if (!pValue) return nullptr;
  TComPtr<VIVectorDValue> d;
  d.QueryFrom(pValue);
  if (d) return d->GetNodes();
  TComPtr<VIVectorPointsValue> points;
  points.QueryFrom(pValue);
  return points ? points->GetNodes() : nullptr;
}

// A value that holds no list yet gets an empty one.
CVectorNodeCollection* EnsureNodes(VIVectorUnknown* pValue) {
  if (CVectorNodeCollection* pNodes = NodesOfValue(pValue)) return pNodes;
  TComPtr<VIVectorDValue> d;
  d.QueryFrom(pValue);
  TComPtr<VIVectorPointsValue> points;
  points.QueryFrom(pValue);
  // Checked before the allocation, so that a value of another type does not leave a list without
  // an owner.
  if (!d && !points) return nullptr;
  auto* pNodes = new CVectorNodeCollection;
  if (d)
    d->SetNodes(pNodes);
  else
    points->SetNodes(pNodes);
  return pNodes;
}

// A node at the point with both control points on it; the caller owns it.
CDPolylineNode* NewNodeAt(const CKPoint& pt) { return new CDPolylineNode(pt, pt, pt); }

// The hit codes that count as a hit on the anchor itself. Click and subpath selection ignore a hit
// with any other code.
bool IsAnchorCode(int nCode) {
  return nCode == kNodeRoleInterior || nCode == kNodeRoleStart || nCode == kNodeRoleClosing ||
         nCode == kNodeRoleOpenEnd;
}

}  // namespace

// Query and own only look for what exists and can return null for an element without the
// attribute. Edit and select go through GetOrCreateProperty and build a missing value of
// nValueType, so they can change the element or the set merely by being called.
CVectorNodeCollection* KFindNodeList(VVectorObject* pElement, int nAttributeId, int nValueType, int nWay,
                                     VIVectorProperties* pOverrides) {
  if (!pElement) return nullptr;
  TComPtr<VIVectorProperty> property;
  if (nWay == kNodeListQuery || nWay == kNodeListOwn) {
    if (nWay == kNodeListQuery && pOverrides) property = pOverrides->FindProperty(nAttributeId, kPropertyKindAll);
    if (!property) {
      property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
      if (property && pOverrides && nWay == kNodeListQuery) {
        // The copy is added to the set so that later calls with the same set find it in the first
        // lookup, together with the selection left on it. If duplicating fails, the property is
        // null and the check below ends the call.
        property = property->Duplicate();
        if (property) pOverrides->AddProperty(property.Get(), 0);
      }
    }
    if (!property) return nullptr;
    TComPtr<VIVectorValue> value;
    property->GetAnimatedValue(value, true);
    return NodesOfValue(value.Get());
  }
  property = pElement->GetOrCreateProperty(nAttributeId, 0, pOverrides);
  if (!property) return nullptr;
  TComPtr<VIVectorValue> value;
  property->GetAnimatedValue(value, true);
  if (value && nWay == kNodeListSelect) {
    // Selecting nodes freezes an animated outline into the base outline.
    property->SetValue(value.Get());
    // Dropped only after the base has received the value; the local pointer keeps the value alive
    // between the two calls and for the return below.
    property->SetAnimatedValue(nullptr);
  }
  if (!value) {
    CreateVectorValue(value, nValueType);
    if (!value) return nullptr;
    property->SetValue(value.Get());
  }
  return EnsureNodes(value.Get());
}

// VVectorNodeEdit - Shared steps
// ================================

CKPoint VVectorNodeEdit::ToNodeSpace(const CKPoint& pt) {
  CKMatrix3x3 t;
  GetNodeTransform(t);
  CKPoint local = pt;
  t.InverseTransformPoint(local);
  return local;
}

// A node point goes through the node transform first and through the view second. With a node
// transform that moves by (5, 0) and a view that scales by 2, the point (1, 1) becomes (6, 1) and
// then (12, 2).
CKMatrix3x3 VVectorNodeEdit::CompositeMatrix(const CKMatrix3x3* pView) {
  CKMatrix3x3 t;
  GetNodeTransform(t);
  if (!pView) return t;
  CKMatrix3x3 s = *pView;
  s.Multiply(t);
  return s;
}

double VVectorNodeEdit::OutlineTolerance(const CKMatrix3x3* pView) {
  CKPoint v{2, 2};
  if (pView) pView->TransformVector(v);
  return v.x;
}

CDPolylineNode* KHitTestNodesInView(CVectorNodeCollection& nodes, const CKPoint& pt, const CKMatrix3x3* pView,
                                    int& nIndex, int& nCode) {
  // The sizes are members of the list, so they are saved here and put back before returning;
  // otherwise the scaling would build up from call to call. With a view that scales by 2, an
  // anchor size of 6 becomes 3 in node coordinates, which is 6 again on the view.
  const double dAnchor = nodes.m_dAnchorHandleSize;
  const double dControl = nodes.m_dControlHandleSize;
  if (pView) {
    CKPoint v{dAnchor, dAnchor};
    pView->InverseTransformVector(v);
    nodes.m_dControlHandleSize = std::fabs(v.x);
    nodes.m_dAnchorHandleSize = std::fabs(v.y);
  }
  CKPoint hit = pt;
  int nPart = 0;
  CDPolylineNode* pNode = nodes.HitTestNodes(hit, nPart, nIndex, nullptr);
  // Both tests have to run before the sizes are restored, or the node and the code could disagree
  // about the same point.
  nCode = nodes.HitTestCode(pt);
  nodes.m_dAnchorHandleSize = dAnchor;
  nodes.m_dControlHandleSize = dControl;
  return pNode;
}

// Leaves at most one node's handles marked; a null node just clears the marks.
void VVectorNodeEdit::RenewMarks(CVectorNodeCollection& nodes, CDPolylineNode* pNode) {
  nodes.ClearHandleMarks();
  if (pNode) nodes.MarkHandles(pNode);
}

CDPolylineNode* VVectorNodeEdit::FirstSelected(const CVectorNodeCollection& nodes) {
  for (int i = 0; i < nodes.GetCount(); ++i)
    if (nodes.GetNode(i)->m_nFlags & kNodeSelected) return nodes.GetNode(i);
  return nullptr;
}

// The drag is added in document coordinates, between mapping out and mapping back. With t scaling
// by 2, the point (3, 4) and the drag (10, 0) go through (6, 8) and (16, 8) to (8, 4).
CKPoint VVectorNodeEdit::MovedBy(const CKMatrix3x3& t, const CKPoint& pt, const CKPoint& drag) {
  CKPoint p = pt;
  t.TransformPoint(p);
  p.x += drag.x;
  p.y += drag.y;
  t.InverseTransformPoint(p);
  return p;
}

// Subtracting the mapped origin cancels the translation of t, which must not affect a
// displacement. With t scaling by 2 and then moving by (5, 5), the drag (10, 0) gives (2.5, -2.5)
// minus (-2.5, -2.5), which is (5, 0).
CKPoint VVectorNodeEdit::LocalDisplacement(const CKMatrix3x3& t, const CKPoint& drag) {
  CKPoint a = drag, o{0, 0};
  t.InverseTransformPoint(a);
  t.InverseTransformPoint(o);
  return {a.x - o.x, a.y - o.y};
}

void VVectorNodeEdit::MoveSelection(CVectorNodeCollection& nodes, CDC* pDC, const CKPoint& drag, int nPart,
                                    const CKMatrix3x3& t, const CKMatrix3x3& s, bool bEraseOnly, bool bSweep,
                                    int nReserved) {
  // The second argument of MoveSelected changes its meaning with the selection: an absolute
  // position for the part of a single node, a displacement for any other count. Both are in node
  // coordinates, so swapping them would compile and still misplace the nodes.
  if (nodes.GetSelectedNodes(nullptr) == 1) {
    CDPolylineNode* pNode = FirstSelected(nodes);
    RenewMarks(nodes, pNode);
    const CKPoint target = MovedBy(t, {pNode->GetPartX(nPart), pNode->GetPartY(nPart)}, drag);
    nodes.MoveSelected(pDC, target, nPart, &s, bEraseOnly, bSweep, nReserved);
  } else {
    nodes.MoveSelected(pDC, LocalDisplacement(t, drag), nPart, &s, bEraseOnly, bSweep, nReserved);
  }
}

bool VVectorNodeEdit::IsOnOutline(CVectorNodeCollection& nodes, const CKPoint& pt, double dTolerance) {
  return nodes.IsPointOnPath(pt, dTolerance, nullptr, nullptr);
}

void VVectorNodeEdit::InsertClickedNode(CVectorNodeCollection& nodes, CDPolylineNode* pNode, int& nPart,
                                        bool /*bConstrain*/) {
  CDPolylineNode* pFirst = FirstSelected(nodes);
  // A selected subpath start stays the place of insertion; any other selection gives way to the
  // last node.
  if (!pFirst || pFirst->m_nType != kNodeTypeStart) {
    nodes.DeselectAll();
    nodes.SelectLastOnly();
  }
  InsertNextToSelection(nodes, pNode, nPart);
}

void VVectorNodeEdit::InsertNextToSelection(CVectorNodeCollection& nodes, CDPolylineNode* pNode, int& nPart) {
  const int nResult = nodes.InsertNode(pNode, false, false);
  // 102 means that the list has refused the node, which therefore still belongs to this function.
  // After any other result it must not be deleted here.
  if (nResult == 102) {
    delete pNode;
    return;
  }
  // nPart is both input and output. A 0 asks for a straight segment and stays 0; any other value
  // is replaced by the insertion's result, which TrackNodes then uses as the part to drag.
  if (nPart == 0) {
    std::vector<int> selected;
    if (nodes.GetSelectedNodes(&selected) == 1) {
      RenewMarks(nodes, nodes.GetNode(selected[0]));
      nodes.ConvertToLine(nodes.GetNode(selected[0]));
    } else {
      for (int i : selected) nodes.ConvertToLine(nodes.GetNode(i));
    }
  } else {
    nPart = nResult;
  }
}

// The fields from pNode on are written only when exactly one node is selected, and nothing is
// reset before that. Callers should therefore pass a freshly constructed state and check pNode
// before reading the flags; true only says that there is a list.
bool VVectorNodeEdit::ReadNodeState(SNodeState& state) {
  state.pNodes = GetNodeList(kNodeListOwn, nullptr);
  if (!state.pNodes) return false;
  std::vector<int> selected;
  state.nSelected = state.pNodes->GetSelectedNodes(&selected);
  if (state.nSelected != 1) return true;
  CDPolylineNode* pNode = state.pNodes->GetNode(selected[0]);
  RenewMarks(*state.pNodes, pNode);
  state.pNode = pNode;
  state.bIncomingStraight = pNode->IsIncomingStraight();
  state.bOutgoingRetracted = std::fabs(pNode->m_ptOutgoing.x - pNode->m_ptAnchor.x) < 1e-6 &&
                             std::fabs(pNode->m_ptOutgoing.y - pNode->m_ptAnchor.y) < 1e-6;
  state.bSmooth = (pNode->m_nFlags & kNodeSmooth) != 0;
  state.bSymmetric = (pNode->m_nFlags & kNodeSymmetric) != 0;
  return true;
}

// The table starts at operation 4: operation 4 reads index 0, operation 9 reads index 5
// (symmetric) and operation 12 reads the last entry. Numbers outside 4 to 12 give the cusp kind
// instead of reading past the table, and the order of the entries must follow the operation
// numbers.
int VVectorNodeEdit::NodeTypeKind(int nOperation) {
  static const int s_aKinds[] = {kSetNodeCurveBefore, kSetNodeCurveAfter, kSetNodeConvertToLine,
                                 kSetNodeLineBefore,  kSetNodeLineAfter,  kSetNodeSymmetric,
                                 kSetNodeAsymmetric,  kSetNodeCusp,       kSetNodeSmoothTangent};
  return nOperation >= 4 && nOperation <= 12 ? s_aKinds[nOperation - 4] : kSetNodeCusp;
}

bool VVectorNodeEdit::CanBreakAt(const CVectorNodeCollection& nodes, const CDPolylineNode* pNode) {
  return pNode && (nodes.IsNodeInClosedSubpath(pNode) ||
                   (pNode->m_nType != kNodeTypeStart && nodes.NodeKind(pNode) != kNodeRoleOpenEnd));
}

// Tests without a view, so the handle sizes count as the list holds them, whereas EditNodes passes
// its view for the same operation.
bool VVectorNodeEdit::CanSelectSubpathAt(CVectorNodeCollection& nodes, const CKPoint* pPoint) {
  if (!pPoint) return false;
  const CKPoint local = ToNodeSpace(*pPoint);
  int nIndex = -1, nCode = kNodeRoleNone;
  CDPolylineNode* pHit = HitTestInView(nodes, local, nullptr, nIndex, nCode);
  return pHit && IsAnchorCode(nCode) && !nodes.IsWholeSubpathSelected(pHit);
}

void VVectorNodeEdit::ClickSelect(CVectorNodeCollection& nodes, const CKPoint& pt, bool bSubtract, bool bAdd,
                                  const CKMatrix3x3* pView) {
  int nIndex = -1, nCode = kNodeRoleNone;
  CDPolylineNode* pNode = HitTestInView(nodes, pt, pView, nIndex, nCode);
  // A click on empty space clears the selection only without a modifier, so a missed click while
  // adding or subtracting loses nothing. A hit on something other than an anchor changes nothing
  // at all.
  if (nCode == kNodeRoleNone) {
    if (!bSubtract && !bAdd && nodes.GetCount() > 0) nodes.DeselectAll();
    return;
  }
  if (!pNode || !IsAnchorCode(nCode)) return;
  const bool bSelected = (pNode->m_nFlags & kNodeSelected) != 0;
  // The order of these branches matters: subtracting is looked at before adding, and it removes
  // the node itself from the list, after which the pointer must not be used.
  if (bSelected && bSubtract) {
    nodes.DeleteNode(pNode);
    pNode = nullptr;
  } else if (bSelected && bAdd) {
    pNode->m_nFlags &= ~(kNodeSelected | kNodeHandlesDrawn);
  } else if (!bAdd) {
    nodes.DeselectAll();
    // A node chosen by a click becomes hit-testable again, so select-all no longer skips it.
    pNode->m_nFlags &= ~kNodeNotHitTestable;
    pNode->m_nFlags |= kNodeSelected | kNodeHandlesDrawn;
  } else {
    pNode->m_nFlags &= ~kNodeNotHitTestable;
    pNode->m_nFlags |= kNodeSelected | kNodeHandlesDrawn;
  }
  // The marks are rebuilt from the final selection, since any of the branches above may have
  // changed it.
  nodes.ClearHandleMarks();
  nodes.MarkSelectedHandles();
}

// VVectorNodeEdit - Operations
// ==============================

bool VVectorNodeEdit::HitTestNodes(const CKPoint& pt, CDPolylineNode*& pNode, int& nPart, int& nIndex,
                                   bool bAllowOnPath, const CKMatrix3x3* pView, bool bAllowNew,
                                   VIVectorProperties* pOverrides) {
  pNode = nullptr;
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListQuery, pOverrides);
  if (!pNodes) return false;
  const CKPoint local = ToNodeSpace(pt);
  int nCode = kNodeRoleNone;
  CDPolylineNode* pHit = HitTestInView(*pNodes, local, pView, nIndex, nCode);
  nPart = nCode;
  if (pHit) {
    pNode = pHit;
    return true;
  }
  if (!bAllowNew) return false;
  const bool bOnPath = nCode == kNodeRoleNone && IsOnOutline(*pNodes, local, OutlineTolerance(pView));
  // A new node is offered on the outline only if bAllowOnPath is set, and away from it only in
  // drawing mode. Drawing mode alone is not enough on the outline: with bAllowOnPath false,
  // nothing is created there.
  if ((pNodes->m_bDrawingMode || bOnPath) && (!bOnPath || bAllowOnPath)) {
    // The result is still false for a new node, since it is not in the list; the caller tells the
    // case by the non-null pNode and takes over its ownership.
    auto* pNew = NewNodeAt(local);
    pNode = pNew;
    nPart = pNodes->GetInsertPosition();
  }
  return false;
}

bool VVectorNodeEdit::IsSingleOpenStartSelected(VIVectorProperties* pOverrides) {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListQuery, pOverrides);
  // The count of exactly one is what allows the node found below to be used without a null check.
  if (!pNodes || pNodes->GetSelectedNodes(nullptr) != 1) return false;
  CDPolylineNode* pNode = FirstSelected(*pNodes);
  RenewMarks(*pNodes, pNode);
  return pNode->m_nType == kNodeTypeStart && !pNodes->IsNodeInClosedSubpath(pNode);
}

int VVectorNodeEdit::TrackNodes(CDC* pDC, const CKPoint& /*grab*/, const CKPoint& drag, const CKPoint& /*pointer*/,
                                int nPart, bool bConstrain, bool bInsertOnPath, const CKMatrix3x3* pView,
                                VIVectorProperties* pOverrides, bool bStart, const CKPoint* pClick,
                                const CVectorNodeCollection* pExternal) {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListEdit, pOverrides);
  if (!pNodes) return 0;
  CKMatrix3x3 t;
  GetNodeTransform(t);
  const CKMatrix3x3 s = CompositeMatrix(pView);
  const bool bEraseOnly = pDC != nullptr;
  // A start with a click inserts a node and drags it in the same step, a start with an external
  // list appends that list, and other steps move what is there. The click wins if both are given.
  if (bStart && pClick) {
    pNodes->m_bAdjusting = 1;
    const double dTolerance = OutlineTolerance(pView);
    if (bInsertOnPath && IsOnOutline(*pNodes, *pClick, dTolerance)) {
      pNodes->DeselectAll();
      pNodes->ClearHandleMarks();
      pNodes->InsertNodeAtPoint(nullptr, *pClick, dTolerance);
      pNodes->MarkSelectedHandles();
    } else {
      auto* pNew = NewNodeAt(*pClick);
      // nPart goes in by reference and may come back changed; the move below depends on the new
      // value.
      InsertClickedNode(*pNodes, pNew, nPart, bConstrain);
    }
    // An insertion that leaves several nodes selected has no single part to place.
    if (pNodes->GetSelectedNodes(nullptr) == 1)
      MoveSelection(*pNodes, pDC, drag, nPart, t, s, bEraseOnly, bConstrain, bInsertOnPath);
  } else if (bStart && pExternal) {
    // Device pixels (with a view) or document coordinates into the list's own coordinates.
    CVectorNodeCollection external;
    // The nodes are transformed in a copy, because the caller's list is const and must keep its
    // coordinates.
    pExternal->CopyNodesTo(external);
    CKMatrix3x3 toNodes;
    if (s.GetInverse(toNodes)) external.Transform(toNodes);
    pNodes->AppendCollection(external, nullptr);
  } else if (nPart == 8) {
    // Part 8 shifts the list by one displacement through OffsetAll, without the single-node
    // handling of MoveSelection.
    pNodes->OffsetAll(pDC, LocalDisplacement(t, drag), &s);
  } else {
    MoveSelection(*pNodes, pDC, drag, nPart, t, s, bEraseOnly, bConstrain, bInsertOnPath);
  }
  AfterNodesChanged(*pNodes);
  return 0;
}

bool VVectorNodeEdit::IsDrawingMode() {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListOwn, nullptr);
  return pNodes && pNodes->m_bDrawingMode;
}

int VVectorNodeEdit::EditNodes(int nOperation, VIVectorProperties* pOverrides, const CKPoint* pPoint,
                               const CKPoint* pSecond, const int* pValue, const CKMatrix3x3* pView) {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListEdit, pOverrides);
  if (!pNodes) return 0;
  CKMatrix3x3 t;
  GetNodeTransform(t);
  // Cases that change nodes break out and reach AfterNodesChanged. Cases that only change the
  // selection or the drawing mode, or that lack their input, return directly. A new case has to
  // choose between the two, as the return value is 0 either way.
  switch (nOperation) {
    case kNodeEditAddAndDrag:
    case kNodeEditAddNode: {
      if (!pPoint) return 0;
      pNodes->m_bAdjusting = 1;
      const CKPoint local = ToNodeSpace(*pPoint);
      auto* pNew = NewNodeAt(local);
      const int nResult = pNodes->InsertNode(pNew, false, false);
      // The refused node is still owned here, and the list has not changed, so the hook is
      // skipped.
      if (nResult == 102) {
        delete pNew;
        return 0;
      }
      // Here pSecond is a displacement in document coordinates, not a second position. The
      // insertion's result serves as the part to move, which makes sense only for a single
      // selected node.
      if (nOperation == kNodeEditAddAndDrag && pSecond && pNodes->GetSelectedNodes(nullptr) == 1) {
        MoveSelection(*pNodes, nullptr, *pSecond, nResult, t, CompositeMatrix(pView), false, false, 0);
        pNodes->m_bAdjusting = 0;
      }
      break;
    }
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
      // Operations 4 and 5 leave the adjusting flag as it is; 6 to 12 end it before the type
      // changes.
      if (nOperation >= 6) pNodes->m_bAdjusting = 0;
      pNodes->SetNodeType(NodeTypeKind(nOperation));
      break;
    case kNodeEditToggleDrawingMode:
      pNodes->m_bDrawingMode = !pNodes->m_bDrawingMode;
      return 0;
    case kNodeEditSetDrawingMode:
      if (pValue) pNodes->m_bDrawingMode = *pValue != 0;
      return 0;
    case kNodeEditDelete:
      pNodes->DeleteSelectedOpening(nullptr);
      pNodes->DeleteSelectedNodes(nullptr);
      break;
    case kNodeEditMerge:
      // Merge runs just the second of the two steps of delete.
      pNodes->DeleteSelectedNodes(nullptr);
      break;
    case kNodeEditSelectAll:
      for (int i = 0; i < pNodes->GetCount(); ++i) {
        CDPolylineNode* pNode = pNodes->GetNode(i);
        // Nodes marked as not hit-testable stay out of the selection, so select-all does not
        // always cover the whole list.
        if (!(pNode->m_nFlags & kNodeNotHitTestable)) pNode->m_nFlags |= kNodeSelected | kNodeHandlesDrawn;
      }
      return 0;
    case kNodeEditSelectNone:
      for (int i = 0; i < pNodes->GetCount(); ++i)
        pNodes->GetNode(i)->m_nFlags &= ~(kNodeSelected | kNodeHandlesMarked);
      return 0;
    case kNodeEditClose:
      pNodes->CloseSelectedSubpaths();
      break;
    case kNodeEditReversePath:
      pNodes->ReversePath();
      break;
    case kNodeEditReverseContour:
      // With several nodes selected the contour would be ambiguous, so nothing happens.
      if (pNodes->GetSelectedNodes(nullptr) > 1) return 0;
      if (CDPolylineNode* pNode = FirstSelected(*pNodes)) {
        RenewMarks(*pNodes, pNode);
        pNodes->ReverseContour(pNode);
      }
      break;
    case kNodeEditJoin:
      pNodes->m_bAdjusting = 0;
      pNodes->Join();
      break;
    case kNodeEditBreak:
      pNodes->m_bAdjusting = 0;
      pNodes->BreakAtSelected(nullptr);
      break;
    case kNodeEditDuplicateOffset:
    case kNodeEditDuplicate: {
      // A given point is the offset for both operations. Without one, they differ: (10, 10) sets
      // the copy apart, while (0, 0) puts it exactly on the original.
      const CKPoint offset = pPoint ? *pPoint
                                    : (nOperation == kNodeEditDuplicateOffset ? CKPoint{10, 10} : CKPoint{0, 0});
      pNodes->DuplicateSelected(offset, true, false);
      break;
    }
    case kNodeEditContract:
      pNodes->ScaleSelected(pPoint ? pPoint->x : 0.9);
      break;
    case kNodeEditExpand:
      // Only x is read, as the scale factor. A factor of 0 counts as missing here and gives 1.1.
      pNodes->ScaleSelected(pPoint && pPoint->x != 0 ? pPoint->x : 1.1);
      break;
    case kNodeEditSelectSubpath: {
      if (!pPoint) return 0;
      const CKPoint local = ToNodeSpace(*pPoint);
      int nIndex = -1, nCode = kNodeRoleNone;
      CDPolylineNode* pNode = HitTestInView(*pNodes, local, pView, nIndex, nCode);
      if (pNode && IsAnchorCode(nCode)) pNodes->SelectSubpath(nullptr, pNode);
      return 0;
    }
    case kNodeEditSelectNext:
      pNodes->SelectNext(nullptr);
      return 0;
    case kNodeEditSelectPrevious:
      pNodes->SelectPrevious(nullptr);
      return 0;
    case kNodeEditMoveSelection:
      if (!pPoint) return 0;
      // The point is a displacement in document coordinates, and part 0 is what moves when a
      // single node is selected.
      MoveSelection(*pNodes, nullptr, *pPoint, 0, t, CompositeMatrix(pView), false, false, 0);
      break;
    default:
      return 0;
  }
  AfterNodesChanged(*pNodes);
  return 0;
}

bool VVectorNodeEdit::HitTestOutline(const CKPoint& pt, double dTolerance, VIVectorProperties* pOverrides) {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListQuery, pOverrides);
  if (!pNodes) return false;
  const CKPoint local = ToNodeSpace(pt);
  // The tolerance is used as given, in node coordinates; unlike the point, it does not go through
  // the node transform.
  return IsOnOutline(*pNodes, local, dTolerance);
}

void VVectorNodeEdit::RefreshHandleMarks(VIVectorProperties* pOverrides) {
  if (CVectorNodeCollection* pNodes = GetNodeList(kNodeListQuery, pOverrides)) {
    pNodes->ClearHandleMarks();
    pNodes->MarkSelectedHandles();
  }
}

void VVectorNodeEdit::SelectNodes(const CKRect& rect, bool bSubtract, bool bAdd, const CKMatrix3x3* pView,
                                  VIVectorProperties* pOverrides) {
  // This way of finding the list turns an animated outline into the base outline, even if the
  // click or band then selects nothing.
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListSelect, pOverrides);
  if (!pNodes) return;
  CKMatrix3x3 t;
  GetNodeTransform(t);
  pNodes->m_bAdjusting = 0;
  // Only a rectangle without width and height is a click. One from (10, 10) to (10, 50) has no
  // width but still counts as a band.
  if (rect.left != rect.right || rect.top != rect.bottom) {
    // SelectInRect maps each anchor into document coordinates, so the band stays there.
    pNodes->m_dSelLeft = rect.left;
    pNodes->m_dSelTop = rect.top;
    pNodes->m_dSelRight = rect.right;
    pNodes->m_dSelBottom = rect.bottom;
    // Subtracting takes precedence over adding. Without either, the old selection is dropped
    // first, so the band replaces it.
    if (bSubtract) {
      pNodes->DeselectInRect(t);
    } else {
      if (!bAdd) pNodes->DeselectAll();
      pNodes->SelectInRect(t);
    }
    return;
  }
  CKPoint local{rect.left, rect.top};
  // Unlike the band, a click is compared in node coordinates, so its point is mapped back first.
  t.InverseTransformPoint(local);
  ClickSelect(*pNodes, local, bSubtract, bAdd, pView);
}

int VVectorNodeEdit::GetSelectedNodeCount(VIVectorProperties* pOverrides, std::vector<int>* pIndices) {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListQuery, pOverrides);
  return pNodes ? pNodes->GetSelectedNodes(pIndices) : 0;
}

void VVectorNodeEdit::GetOperationState(int nOperation, bool bRestricted, bool* pEnabled, bool* pChecked,
                                        const CKPoint* /*pPoint*/) {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListOwn, nullptr);
  // Select-all needs no selection, and an element without a list reports its operations as
  // enabled. The restriction comes afterwards, so it also overrides the case without a list.
  bool bEnabled = nOperation == kNodeEditSelectAll || !pNodes || pNodes->GetSelectedNodes(nullptr) > 0;
  if (bRestricted && (nOperation == kNodeEditToggleDrawingMode || nOperation == kNodeEditDelete ||
                      nOperation == kNodeEditMerge || nOperation == kNodeEditJoin))
    bEnabled = false;
  if (pEnabled) *pEnabled = bEnabled;
  if (pChecked) *pChecked = false;
}
