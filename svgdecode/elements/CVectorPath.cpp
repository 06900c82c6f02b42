/*
 * Draws a path's node list, transforms it and handles the editing of its nodes. TrackNodes wraps
 * the shared node-edit tracking with steps before and after it, InsertClickedNode shapes a newly
 * placed node by the insert mode, and GetOperationState reports which commands suit the current
 * selection. The options kept on the element steer the next edit: the add-break and arc requests
 * are cleared once used, while the insert mode stays until it is set again or falls back to 1.
 */
#include "svgdecode/elements/CVectorPath.h"

#include <cmath>
#include <vector>

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/values/CVectorDValue.h"

HRESULT CVectorPath::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorPath, VIVectorNodeEdit>(this, riid, ppv);
}

int CVectorPath::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  // Returning here skips the child walk below as well as the drawing.
  if (!pEngine) return kResultOk;
  TComPtr<VIVectorDValue> data =
      KQueryCurrentValue<VIVectorDValue>(FindProperty(kAttrD, kPropertyKindAll).Get());
  // A path without data draws no outline or markers, but its children are still walked.
  if (data) {
    pEngine->DrawPathData(data.Get());
    KRenderNodeMarkers(*this, data->GetNodes(), pEngine);
  }
  VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}

int CVectorPath::Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) {
  return KTransformNodeData<VIVectorDValue>(*this, kAttrD, m, bWorld, pOverrides);
}

int CVectorPath::FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode,
                             bool bKeepAspect, int nFlags, VIVectorProperties* pOverrides) {
  return KFitByTransform(*this, target, pEngine, nMode, bKeepAspect, nFlags, pOverrides);
}

// CVectorPath - Node editing
// ============================

CVectorNodeCollection* CVectorPath::GetNodeList(int nWay, VIVectorProperties* pOverrides) {
  return KFindNodeList(this, kAttrD, CVectorDValue::kTypeId, nWay, pOverrides);
}

void CVectorPath::InsertClickedNode(CVectorNodeCollection& nodes, CDPolylineNode* pNode, int& nPart,
                                    bool /*bConstrain*/) {
  // This has to come before the insertion, since afterwards the last node could be the new one.
  if (m_nInsertMode == 2 && nodes.GetCount() > 0) nodes.LineAfter(nodes.GetLastNode());
  if (m_bAddBreak) {
    // With the selection cleared there is no node to continue from, so pFrom ends up null and
    // modes 3 and 5 fall back to 1.
    for (int i = 0; i < nodes.GetCount(); ++i) nodes.GetNode(i)->m_nFlags &= ~(kNodeSelected | kNodeHandlesMarked);
    m_bAddBreak = false;
  }
  // The node that the new one continues from. It stays null when two or more nodes are selected,
  // which counts as having nothing to continue.
  CDPolylineNode* pFrom = nullptr;
  if (nodes.GetSelectedNodes(nullptr) <= 1) {
    pFrom = FirstSelected(nodes);
    RenewMarks(nodes, pFrom);
  }
  // Taken before InsertNode changes the list, so it describes the subpath as it was at the click.
  const bool bClosed = pFrom && nodes.IsNodeInClosedSubpath(pFrom);
  const int nResult = nodes.InsertNode(pNode, false, m_nInsertMode == 3);
  // On this result the node is still owned here and must be deleted. On any other result it is
  // used further and must not be freed.
  if (nResult == 102) {
    delete pNode;
    return;
  }
  // A count of 1 after the insertion means that the new node stands alone, with no earlier node to
  // draw a segment from.
  if ((m_nInsertMode == 3 || m_nInsertMode == 5) && (nodes.GetCount() == 1 || !pFrom || bClosed))
    m_nInsertMode = 1;
  if (m_nInsertMode == 1) {
    pNode->m_nType = kNodeTypeStart;
    pNode->m_nFlags = (pNode->m_nFlags & ~kNodeNotHitTestable) | kNodeSelected;
  } else if (m_nInsertMode == 3 && pNode->m_nType == kNodeTypeCurve) {
    pNode->m_nType = kNodeTypeQuadratic;
  } else if (m_nInsertMode == 5) {
    nodes.m_bCircularArcs = 1;
    // The arc type goes on the later node of the segment. If pFrom is at index 3 and the new node
    // at 4, nFirst is 4 and the new node becomes the arc; if the new node went in just before
    // pFrom, pFrom becomes the arc and is computed from the new node.
    const int nFirst = nodes.IndexOf(FirstSelected(nodes));
    if (nFirst > 0 && nodes.GetNode(nFirst - 1) == pFrom) {
      pNode->m_nType = kNodeTypeArc;
    } else if (nFirst >= 0 && nodes.GetNode(nFirst + 1) == pFrom) {
      pFrom->m_nType = kNodeTypeArc;
      pFrom->ComputeArc(*pNode, false, true, false, false);
    }
  }
  // A nonzero part coming in is replaced by the insertion's result. A zero part stays zero, and a
  // nonzero result then turns a single selected node into a line.
  if (nPart != 0) {
    nPart = nResult;
  } else if (nResult != 0) {
    std::vector<int> selected;
    if (nodes.GetSelectedNodes(&selected) == 1) {
      RenewMarks(nodes, nodes.GetNode(selected[0]));
      nodes.ConvertToLine(nodes.GetNode(selected[0]));
    }
  }
}

int CVectorPath::TrackNodes(CDC* pDC, const CKPoint& grab, const CKPoint& drag, const CKPoint& pointer,
                            int nPart, bool bConstrain, bool bInsertOnPath, const CKMatrix3x3* pView,
                            VIVectorProperties* pOverrides, bool bStart, const CKPoint* pClick,
                            const CVectorNodeCollection* pExternal) {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListEdit, pOverrides);
  if (!pNodes) return 0;
  // A drag that starts without a click uses up the break here, before the shared tracking sees the
  // selection.
  if (bStart && !pClick && pExternal && m_bAddBreak) {
    for (int i = 0; i < pNodes->GetCount(); ++i)
      pNodes->GetNode(i)->m_nFlags &= ~(kNodeSelected | kNodeHandlesMarked);
    m_bAddBreak = false;
  }
  // Tested before the shared tracking runs, because a node inserted at the click could itself put
  // that point on the outline.
  const bool bOnPath = bStart && pClick && bInsertOnPath && IsOnOutline(*pNodes, *pClick, OutlineTolerance(pView));
  VVectorNodeEdit::TrackNodes(pDC, grab, drag, pointer, nPart, bConstrain, bInsertOnPath, pView, pOverrides,
                              bStart, pClick, pExternal);
  if (bStart && pClick) {
    // The arc request applies to the move that placed the node, then lapses; a node put on the
    // outline in arc mode takes no arc.
    if (bOnPath) pNodes->m_bAdjusting = 0;
    // InsertClickedNode sets this flag to 1 in mode 5. Writing it after the shared tracking lets
    // the arc request decide instead.
    pNodes->m_bCircularArcs = m_bCircularArc && !(bOnPath && m_nInsertMode == 5) ? 1 : 0;
    m_bCircularArc = false;
  }
  return 0;
}

void CVectorPath::GetOperationState(int nOperation, bool bRestricted, bool* pEnabled, bool* pChecked,
                                    const CKPoint* pPoint) {
  SNodeState st;
  // Neither output is written when no state can be read, so callers must initialise both.
  if (!ReadNodeState(st)) return;
  CVectorNodeCollection& nodes = *st.pNodes;
  const int s = st.nSelected;
  bool bEnabled = false, bChecked = false, bRestrictedAnswer = false;
  const bool bDrawing = nodes.m_bDrawingMode != 0;
  // One selected node: checked when the condition holds, enabled otherwise.
  auto checkedWhen = [&](bool b) {
    bChecked = b;
    bEnabled = !b;
  };
  // With nothing selected, only select all, reverse path and, while drawing mode is on, its toggle
  // can be enabled.
  if (s == 0) {
    if (nOperation == kNodeEditToggleDrawingMode) bEnabled = bChecked = bDrawing;
    if (nOperation == kNodeEditSelectAll || nOperation == kNodeEditReversePath) bEnabled = bRestrictedAnswer = true;
  } else if (nOperation >= 4 && nOperation <= 12 && !st.pNode) {
    // With no single node to inspect, the list decides whether the node type can be applied, and
    // nothing is shown as checked.
    bEnabled = nodes.IsNodeTypeApplicable(NodeTypeKind(nOperation));
  } else {
    switch (nOperation) {
      // 4 and 7, 5 and 8, and 11 and 12 are opposite tests, so exactly one of each pair is checked
      // for a node.
      case 4: checkedWhen(!st.bIncomingStraight); break;
      case 5: checkedWhen(!st.bOutgoingRetracted); break;
      case 6: checkedWhen(st.bIncomingStraight && st.bOutgoingRetracted); break;
      case 7: checkedWhen(st.bIncomingStraight); break;
      case 8: checkedWhen(st.bOutgoingRetracted); break;
      case 9: checkedWhen(st.bSmooth && st.bSymmetric); break;
      case 10:
        // True only for a smooth node that is not symmetric and has neither a straight incoming
        // side nor a retracted outgoing one. A smooth, symmetric node checks 9 and 12 instead.
        checkedWhen(!(!st.bSmooth || st.bSymmetric || st.bIncomingStraight || st.bOutgoingRetracted));
        break;
      case 11: checkedWhen(!st.bSmooth); break;
      case 12: checkedWhen(st.bSmooth); break;
      case kNodeEditToggleDrawingMode:
        bEnabled = true;
        bChecked = bDrawing;
        break;
      case kNodeEditDelete: case kNodeEditMerge: case kNodeEditReversePath:
      case kNodeEditDuplicateOffset: case kNodeEditDuplicate:
        bEnabled = true;
        break;
      case kNodeEditSelectAll: case kNodeEditSelectNone: case kNodeEditMoveSelection:
        bEnabled = bRestrictedAnswer = true;
        break;
      case 19: case 20:
        bRestrictedAnswer = true;
        break;
      case kNodeEditClose: bEnabled = nodes.IsNodeTypeApplicable(kSetNodeClosable); break;
      case kNodeEditReverseContour: bEnabled = s == 1; break;
      case kNodeEditJoin: bEnabled = nodes.CanJoin(); break;
      case kNodeEditBreak: bEnabled = CanBreakAt(nodes, st.pNode); break;
      case kNodeEditContract: case kNodeEditExpand:
        bEnabled = s > 1;
        bRestrictedAnswer = true;
        break;
      case kNodeEditSelectSubpath:
        bRestrictedAnswer = true;
        bEnabled = CanSelectSubpathAt(nodes, pPoint);
        break;
      case kNodeEditSelectNext: case kNodeEditSelectPrevious:
        bEnabled = s == 1;
        bRestrictedAnswer = true;
        break;
      default:
        break;
    }
  }
  // The restricted answer replaces the normal one and does not narrow it: with one node selected,
  // contract is normally disabled but enabled here. The checked state is not affected.
  if (bRestricted) bEnabled = bRestrictedAnswer;
  if (pEnabled) *pEnabled = bEnabled;
  if (pChecked) *pChecked = bChecked;
}
