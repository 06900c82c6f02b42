/*
 * Edits the nodes of the one selected element by mouse, keyboard and context menu. A press records
 * the keys, the point and the view matrix, then hit-tests nodes and outline and sorts the result
 * into a hit code and some flags. TrackNodeDrag reads these, follows the pointer in its own
 * message loop with a scratch property set for feedback, and turns the finished drag into a
 * command. Presses that meet nothing select nodes by a band or pick another element. Changes to
 * the document go through Run, and the state of a press is cleared when it ends.
 */
#include "app/tools/CToolNodeEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/commands/CCmdVectorNodeEdit.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "platform/KeyState.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"
#include "svgdecode/elements/VIVectorPath.h"
#include "svgdecode/nodes/CDPolylineNode.h"
#include "svgdecode/nodes/CNodeCurveFitter.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

// The hit code of a press that met neither a node nor the outline; -1 in m_nHitCode means that no
// press is being handled.
constexpr int kHitNothing = kNodeRoleNone;

bool KeyIsDown(int nKey) { return GetKeyState(nKey) < 0; }

// Two view pixels in document units: the outline hit tolerance.
double OutlineTolerance(const CKMatrix3x3& view) {
  // A vector is transformed and not a point, so the scroll position has no influence. At a zoom of
  // 4 the two pixels become 0.5 units.
  CKMatrix3x3 inverse;
  view.GetInverse(inverse);
  CKPoint v{2, 2};
  inverse.TransformVector(v);
  return std::fabs(v.x);
}

// Operation 35's offset or the operation of an arrow key; 0 for another key.
int ArrowOperation(UINT nChar, bool bShift, bool bCtrl, CKPoint& offset) {
  // Ctrl makes the step ten times as long, so Ctrl+Left gives (-10, 0). With Shift the offset is
  // filled in as well, but OnKeyDown passes it on only for a move.
  const double d = bCtrl ? 10.0 : 1.0;
  switch (nChar) {
    case VK_LEFT: offset = {-d, 0}; return bShift ? kNodeEditSelectPrevious : kNodeEditMoveSelection;
    case VK_UP: offset = {0, -d}; return bShift ? kNodeEditSelectNext : kNodeEditMoveSelection;
    case VK_RIGHT: offset = {d, 0}; return bShift ? kNodeEditSelectNext : kNodeEditMoveSelection;
    case VK_DOWN: offset = {0, d}; return bShift ? kNodeEditSelectPrevious : kNodeEditMoveSelection;
    default: return 0;
  }
}

}  // namespace

CToolNodeEdit::CToolNodeEdit(VToolContext* pContext) : CToolVector(pContext, 0) {
  m_nToolId = ID_TOOL_NODE_EDIT;
  m_hCursor = LoadCursor(IDC_NODE_OFF);
  if (CWinApp* pApp = AfxGetApp()) {
    // The profile value counts hundredths: the default 10 becomes 0.1.
    m_dExpandStep = pApp->GetProfileInt("NodeEditTool", "ExpandContractScale", 10) * 0.01;
    m_nDupOffsetX = pApp->GetProfileInt("NodeEditTool", "DupOffsetX", 10);
    m_nDupOffsetY = pApp->GetProfileInt("NodeEditTool", "DupOffsetY", 10);
  }
  SetDrawingMode(1);
  KRefreshActiveDocument();
}

CToolNodeEdit::~CToolNodeEdit() = default;

bool CToolNodeEdit::Activate() {
  // The context receives this pointer and Deactivate deletes what it pops from there, so
  // m_pAnnotation is a second pointer to the object and not its owner.
  m_pAnnotation = new CNodeEditAnnotation;
  m_pAnnotation->SetShown(true);
  m_pContext->PushNodeEditAnnotation(m_pAnnotation);
  KRefreshActiveDocument();
  return true;
}

bool CToolNodeEdit::Deactivate() {
  delete m_pContext->PopNodeEditAnnotation();
  m_pAnnotation = nullptr;
  KRefreshActiveDocument();
  return m_pBusyOperation == nullptr;
}

// Gives null unless exactly one element is selected and it supports node editing. The returned
// pointer carries no reference of its own, so it is good only while the selection or the interface
// returned in pEdit holds the element.
VIVectorObject* CToolNodeEdit::EditedElement(TComPtr<VIVectorNodeEdit>* pEdit) {
  VIVectorObject* pSelection = m_pContext->GetSelection(KActiveToolDocument());
  if (!pSelection || pSelection->GetChildCount() != 1) return nullptr;
  TComPtr<VIVectorObject> element;
  pSelection->GetChildAt(element, 0);
  if (!element) return nullptr;
  TComPtr<VIVectorNodeEdit> edit;
  edit.QueryFrom(element.Get());
  if (!edit) return nullptr;
  if (pEdit) *pEdit = edit;
  return element.Get();
}

bool CToolNodeEdit::GetViewMatrix(CKMatrix3x3& m) {
  // The context reports success as 0, which becomes true here.
  return m_pContext->GetWorldToScreenMatrix(dynamic_cast<CSorvaleView*>(GetActiveView()), m) == 0;
}

// The matrix leads from the document to the screen, so the way back needs its inverse. With a zoom
// of 2 and a shift of 10, the pixel 30 becomes (30 - 10) / 2 = 10.
CKPoint CToolNodeEdit::ToWorld(const CKMatrix3x3& m, int x, int y) {
  CKMatrix3x3 inverse;
  m.GetInverse(inverse);
  CKPoint p{static_cast<double>(x), static_cast<double>(y)};
  inverse.TransformPoint(p);
  return p;
}

// Callers give up the command here: without a document it is deleted, otherwise it goes to the
// context, and they do not touch it afterwards. bHistory chooses between DoCommand and DoAction.
bool CToolNodeEdit::Run(CCommand* pCommand, bool bHistory) {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  if (!pDoc) {
    delete pCommand;
    return false;
  }
  return bHistory ? m_pContext->DoCommand(pDoc, pCommand, true) : m_pContext->DoAction(pDoc, pCommand, true);
}

void CToolNodeEdit::ShowCursor(UINT nId) {
  m_nCursorId = nId;
  SetCursor(LoadCursor(nId));
}

// A running animation counts for a single selected element whatever its children are. Otherwise a
// direct child must animate the path data or the point list; animations of other attributes, such
// as a colour, do not count.
bool CToolNodeEdit::IsGeometryAnimated() {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  VIVectorObject* pSelection = m_pContext->GetSelection(pDoc);
  if (!pSelection || pSelection->GetChildCount() != 1) return false;
  if (m_pContext->IsAnimationRunning(pDoc)) return true;
  TComPtr<VIVectorObject> element;
  pSelection->GetChildAt(element, 0);
  if (!element) return false;
  for (int i = 0; i < element->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    element->GetChildAt(child, i);
    TComPtr<VIVectorAnimation> animation;
    if (child) animation.QueryFrom(child.Get());
    if (!animation) continue;
    const int nTarget = animation->GetTargetAttributeId();
    if (nTarget == kAttrD || nTarget == kAttrPoints) return true;
  }
  return false;
}

void CToolNodeEdit::SetDrawingMode(int nRequest) {
  // The request is remembered even when no element can take it now. Only request 2 sends the value
  // 1 to the element; the constructor's request 1 sends 0.
  m_nDrawingModeRequest = nRequest;
  TComPtr<VIVectorNodeEdit> edit;
  if (EditedElement(&edit) && edit->CanEditNodes(kNodeEditSetDrawingMode)) {
    const int nValue = nRequest == 2 ? 1 : 0;
    edit->EditNodes(kNodeEditSetDrawingMode, nullptr, nullptr, nullptr, &nValue, nullptr);
  }
  RefreshDrawingModeAvailable();
}

bool CToolNodeEdit::RefreshDrawingModeAvailable() {
  TComPtr<VIVectorNodeEdit> edit;
  m_bDrawingModeAvailable =
      EditedElement(&edit) && edit->CanEditNodes(kNodeEditReserved36) && edit->CanEditNodes(kNodeEditReserved37);
  return m_bDrawingModeAvailable;
}

bool CToolNodeEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return CTool2::OnSetCursor(pWnd, nHitTest, message);
  UpdateCursor();
  return true;
}

void CToolNodeEdit::UpdateCursor() {
  CToolView2* pView = GetHoverView() ? GetHoverView() : GetActiveView();
  // During a captured drag the cursor belongs to the drag and stays as the press set it.
  if (!pView || GetCapture() == pView) return;
  VIVectorObject* pSelection = m_pContext->GetSelection(KActiveToolDocument());
  if (!pSelection || pSelection->GetChildCount() != 1) {
    ShowCursor(IDC_NODE_DRAW);
    return;
  }
  TComPtr<VIVectorNodeEdit> edit;
  if (!EditedElement(&edit)) return;
  CKMatrix3x3 m;
  if (!GetViewMatrix(m)) return;
  // The press drops Ctrl for animated geometry too, so the cursor must not announce an insertion
  // or a merge that would not follow.
  const bool bCtrl = KeyIsDown(VK_CONTROL) && !IsGeometryAnimated();
  POINT pt{0, 0};
  GetCursorPos(&pt);
  pView->ScreenToClient(&pt);
  const CKPoint world = ToWorld(m, pt.x, pt.y);
  CDPolylineNode* pNode = nullptr;
  int nPart = kHitNothing, nIndex = -1;
  // The last flag is false, so a miss creates no temporary node and there is nothing to delete,
  // unlike in OnLButtonDown.
  const bool bFound = edit->HitTestNodes(world, pNode, nPart, nIndex, false, &m, false, nullptr);
  if (!bFound) {
    const bool bOnOutline = edit->HitTestOutline(world, OutlineTolerance(m), nullptr);
    if (bOnOutline) ShowCursor(bCtrl && edit->CanEditNodes(kNodeEditAddNode) ? IDC_NODE_INSERT : IDC_NODE_OUTLINE);
    else ShowCursor(edit->IsDrawingMode() ? IDC_NODE_DRAW : IDC_NODE_OFF);
    return;
  }
  std::vector<int> selected;
  edit->GetSelectedNodeCount(nullptr, &selected);
  const bool bSelected = pNode && (pNode->m_nFlags & kNodeSelected) != 0;
  // A merge is announced only over the one selected node with Ctrl held, the same condition under
  // which the press carries it out.
  const bool bMerge = bSelected && selected.size() == 1 && bCtrl && edit->CanEditNodes(kNodeEditMerge);
  switch (nPart) {
    case kNodeRoleInterior:
      if (bMerge) ShowCursor(IDC_NODE_MERGE);
      else if (!pNode || !(pNode->m_nFlags & kNodeNotHitTestable)) ShowCursor(IDC_NODE_ANCHOR);
      break;
    case 1:
    case 2: ShowCursor(IDC_NODE_HANDLE); break;
    case kNodeRoleStart: ShowCursor(bMerge ? IDC_NODE_MERGE : IDC_NODE_FIRST); break;
    case kNodeRoleClosing: ShowCursor(bMerge ? IDC_NODE_MERGE : IDC_NODE_CLOSING); break;
    case kNodeRoleOpenEnd: ShowCursor(bMerge ? IDC_NODE_MERGE : IDC_NODE_LAST); break;
    case 128:
    case 129: ShowCursor(IDC_NODE_ANCHOR); break;
    default: break;
  }
}

void CToolNodeEdit::SelectObjectAt(int x, int y) {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  VIVectorObject* pSelection = m_pContext->GetSelection(pDoc);
  CKMatrix3x3 m;
  if (!pDoc || !pSelection || !m_pContext->GetRootElement(pDoc) || !GetViewMatrix(m)) return;
  const CKPoint world = ToWorld(m, x, y);
  TComPtr<VIVectorObject> hit = KHold(pDoc->HitTest(world, true));
  // Only an element outside the selection makes a command. A press on an element already selected,
  // or on empty space, leaves the selection alone and adds no step.
  if (hit && pSelection->IndexOfChild(hit.Get()) < 0) {
    auto* pCommand = new CCmdVectorShapeSelect(ID_CMD_SELECT);
    CKRect rc;
    rc.left = rc.right = world.x;
    rc.top = rc.bottom = world.y;
    pCommand->SetRect(rc);
    pCommand->SetPointHit(hit.Get());
    Run(pCommand, true);
  }
  // Comes after the command, because SetDrawingMode acts on the element that is selected at the
  // time of the call.
  SetDrawingMode(1);
  KRefreshActiveDocument();
}

RECT CToolNodeEdit::TrackRubberBand(int x, int y) { return KTrackInvertedBand(GetActiveView(), POINT{x, y}); }

void CToolNodeEdit::BandSelect(VIVectorNodeEdit* pEdit, int x, int y) {
  // The band is followed to its end within this method, and the flag tells OnLButtonDown not to
  // start a node drag after it.
  m_bRubberBand = true;
  const RECT band = TrackRubberBand(x, y);
  SelectNodes(pEdit, &band);
}

// Selects nodes by a band in client pixels, or at the press point when pBand is null. The keys and
// the matrix are those recorded at the press.
void CToolNodeEdit::SelectNodes(VIVectorNodeEdit* pEdit, const RECT* pBand) {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  std::vector<int> current;
  const int nSelected = pEdit->GetSelectedNodeCount(nullptr, &current);
  CKRect rect;
  if (pBand) {
    // A band without size is a click. With no node selected it picks an element instead, except in
    // drawing mode, where it does nothing.
    if (pBand->left == pBand->right && pBand->top == pBand->bottom && nSelected == 0) {
      if (!pEdit->IsDrawingMode()) SelectObjectAt(m_pressClient.x, m_pressClient.y);
      return;
    }
    const CKPoint a = ToWorld(m_view, pBand->left, pBand->top), b = ToWorld(m_view, pBand->right, pBand->bottom);
    rect.left = std::min(a.x, b.x);
    rect.right = std::max(a.x, b.x);
    rect.top = std::min(a.y, b.y);
    rect.bottom = std::max(a.y, b.y);
  } else {
    rect.left = rect.right = m_ptStart.x;
    rect.top = rect.bottom = m_ptStart.y;
  }
  // A press on a node skips the trial and goes straight to the command; so does a press on nothing
  // without Shift or Ctrl.
  if (pBand || (m_nHitCode == kHitNothing && (m_bShift || m_bCtrl))) {
    // A trial in a scratch set: no step for a selection that stays as it is.
    TComPtr<VIVectorProperties> scratch;
    CVectorProperties::Create(scratch);
    pEdit->SelectNodes(rect, m_bCtrl, m_bShift, &m_view, scratch.Get());
    std::vector<int> trial;
    pEdit->GetSelectedNodeCount(scratch.Get(), &trial);
    // Equal sizes with each trial index found in the current list mean the same selection in
    // whatever order: with {1, 3} selected, {3, 1} is no change, but {1, 4} is.
    const bool bChanged = trial.size() != current.size() ||
                          std::any_of(trial.begin(), trial.end(), [&](int i) {
                            return std::find(current.begin(), current.end(), i) == current.end();
                          });
    if (!bChanged) return;
  }
  auto* pCommand = new CCmdVectorNodeSelect(ID_CMD_NODE_SELECT);
  pCommand->m_rect = rect;
  pCommand->m_bCtrl = m_bCtrl;
  pCommand->m_bShift = m_bShift;
  pCommand->m_view = m_view;
  pCommand->m_dAnimationTime = m_pContext->GetCurrentTime(pDoc);
  pCommand->m_bRecording = m_pContext->IsAnimationRunning(pDoc);
  Run(pCommand, true);
}

void CToolNodeEdit::OnLButtonDown(UINT /*nFlags*/, int x, int y) {
  CToolView2* pView = GetActiveView();
  if (!pView || GetCapture() == pView) return;
  // The keys are read once and hold for the whole gesture, so releasing Ctrl or Shift during the
  // drag does not change what it does.
  m_bCtrl = KeyIsDown(VK_CONTROL);
  m_bShift = KeyIsDown(VK_SHIFT);
  m_bRubberBand = false;
  m_bFreehandCollecting = false;
  m_bNewNodeOnLine = false;
  m_bFirstDraw = true;
  m_bAnchorRecorded = false;
  m_pressClient = POINT{x, y};
  // This matrix is kept for the whole press, so that the start, each move and the final command
  // convert pixels in the same way.
  if (!GetViewMatrix(m_view)) return;
  TComPtr<VIVectorNodeEdit> edit;
  VIVectorObject* pElement = EditedElement(&edit);
  if (!pElement) {
    SelectObjectAt(x, y);
    return;
  }
  const bool bAnimated = IsGeometryAnimated();
  m_ptStart = m_ptCurrent = ToWorld(m_view, x, y);
  bool bDrawing = edit->IsDrawingMode();
  // With animated geometry Ctrl is ignored, and drawing is too unless m_bPointToPoint is set. That
  // also turns bMayCreate off below, so the hit test may not offer a new node.
  if (bAnimated) {
    m_bCtrl = false;
    if (!m_bPointToPoint) bDrawing = false;
  }
  // Type 4 becomes drag kind 1, the freehand stroke, and type 0 becomes kind 0. Other types become
  // kind 2, which passes the drawing test below only with segment kind 5.
  if (m_nSegmentType == 4) {
    m_nDragKind = 1;
    m_nSegmentKind = 4;
  } else {
    m_nDragKind = m_nSegmentType == 0 ? 0 : 2;
  }
  CDPolylineNode* pNode = nullptr;
  int nPart = kHitNothing, nIndex = -1;
  const bool bMayCreate = edit->CanEditNodes(kNodeEditAddNode) && (bDrawing || m_bCtrl);
  const bool bFound = edit->HitTestNodes(m_ptStart, pNode, nPart, nIndex, m_bCtrl, &m_view, bMayCreate, nullptr);
  // After a miss the hit test may hand back a new node, and this method then owns it; a found node
  // belongs to the element. Branches that use up the temporary node delete it and clear the
  // pointer, because the delete after the branches would otherwise free it twice.
  CDPolylineNode* pTemporary = bFound ? nullptr : pNode;
  if (bFound) m_ptDblClick = m_ptStart;
  m_bHitFound = bFound;
  const bool bOnOutline = !bFound && edit->HitTestOutline(m_ptStart, OutlineTolerance(m_view), nullptr);
  if (pTemporary && bDrawing && (m_nDragKind == 0 || m_nDragKind == 1 || m_nSegmentKind == 5)) {
    // Only the position is needed from here on: TrackNodeDrag gives it to the feedback and to the
    // command that adds the node.
    m_recordedAnchor = pTemporary->m_ptAnchor;
    m_bAnchorRecorded = true;
    nPart = 0;
    if (m_nDragKind == 1) m_bFreehandCollecting = true;
    if (m_nDragKind == 0) m_bNewNodeOnLine = true;
    delete pTemporary;
    pTemporary = nullptr;
  }
  m_nHitIndex = nIndex;
  m_nHitCode = nPart;
  const int nType = pElement->GetTypeId();
  // These shapes have straight sides and no handles, so a hit on handle 1 or 2 is recast as a new
  // node at the anchor, provided that the geometry is not animated.
  if ((nType == kTypeLine || nType == kTypePolygon || nType == kTypePolyline) && (nPart == 1 || nPart == 2)) {
    if (!bAnimated && pNode) {
      m_recordedAnchor = pNode->m_ptAnchor;
      m_bAnchorRecorded = true;
      m_bNewNodeOnLine = true;
      m_nHitCode = nPart = 0;
    }
    delete pTemporary;
    pTemporary = nullptr;
  }
  m_bClickHandled = false;
  bool bDrag = true;
  if (nPart == kNodeRoleInterior || nPart == kNodeRoleStart || nPart == kNodeRoleClosing ||
      nPart == kNodeRoleOpenEnd) {
    m_nHitCode = 0;
    m_bClickHandled = true;
    if (bFound && pNode) {
      std::vector<int> selected;
      edit->GetSelectedNodeCount(nullptr, &selected);
      const bool bSelected = (pNode->m_nFlags & kNodeSelected) != 0;
      const bool bMerge = m_bCtrl && edit->CanEditNodes(kNodeEditMerge);
      // A plain press on a selected node keeps the whole selection, so that it can be dragged
      // together. With nodes 2 and 5 selected, pressing 5 moves both, while pressing 7 goes to
      // SelectNodes at the end of this chain first.
      if (bSelected && !m_bShift && !m_bCtrl && !(pNode->m_nFlags & kNodeNotHitTestable)) {
        // the selection moves
      } else if (bSelected && selected.size() == 1 && bMerge) {
        if (!m_bAnchorRecorded) {
          auto* pCommand = new CCmdVectorNodeEditOperation(ID_CMD_NODE_OPERATION);
          pCommand->m_nOperation = kNodeEditMerge;
          if (!m_bPointToPoint) {
            pCommand->m_dAnimationTime = m_pContext->GetCurrentTime(KActiveToolDocument());
            pCommand->m_bRecording = m_pContext->IsAnimationRunning(KActiveToolDocument());
          }
          Run(pCommand, true);
        }
      } else if (bSelected && selected.size() >= 2 && bMerge) {
        // the selection is dragged as it is
      } else {
        SelectNodes(edit.Get(), nullptr);
      }
    }
  } else if (nPart == 1 || nPart == 2) {
    m_bClickHandled = true;
    ShowCursor(IDC_NODE_HANDLE);
    // The handle belongs to a node that does not exist yet, so its anchor is recorded for adding.
    // On the outline the code changes to 0; elsewhere it stays 1 or 2 and the drag continues with
    // that handle. Animated geometry gets a selection band instead.
    if (pTemporary) {
      if (!bAnimated) {
        m_recordedAnchor = pTemporary->m_ptAnchor;
        m_bAnchorRecorded = true;
        if (bOnOutline) {
          m_nHitCode = 0;
          ShowCursor(IDC_NODE_ANCHOR);
        }
      } else {
        BandSelect(edit.Get(), x, y);
        bDrag = false;
      }
      delete pTemporary;
      pTemporary = nullptr;
    }
  } else if (nPart == 128 || nPart == 129) {
    m_bClickHandled = true;
    ShowCursor(IDC_NODE_ANCHOR);
  } else if (bOnOutline) {
    if (m_bCtrl && edit->CanEditNodes(kNodeEditAddNode) && !bAnimated) {
      ShowCursor(IDC_NODE_INSERT);
      m_nHitCode = 0;
    } else {
      ShowCursor(IDC_NODE_OUTLINE);
      // Code 8 stands for the outline itself; the feedback and the final command both receive it.
      m_nHitCode = 8;
    }
    m_bClickHandled = true;
  } else {
    ShowCursor(IDC_NODE_DRAW);
    m_nHitCode = kHitNothing;
    const int nSelected = edit->GetSelectedNodeCount(nullptr, nullptr);
    // In both drawing cases m_bClickHandled stays false, so TrackNodeDrag follows no pointer and
    // calls SelectObjectAt with the press point.
    if (bDrawing && nSelected == 0) {
      // the drag selects the element under the pointer
    } else if (bDrawing) {
      SelectNodes(edit.Get(), nullptr);
    } else {
      BandSelect(edit.Get(), x, y);
      bDrag = false;
    }
  }
  delete pTemporary;
  if (bDrag && !m_bRubberBand) {
    pView->SetCapture();
    TrackNodeDrag();
  }
  // TrackNodeDrag returns only when the drag is over, so the state of the press can be cleared
  // here.
  m_bRubberBand = false;
  m_bAnchorRecorded = false;
  m_bClickHandled = false;
  m_nHitCode = -1;
}

// Follows the drag until the button is released, then makes at most one command from it. The
// capture must already be set, and it is given back on each way out.
void CToolNodeEdit::TrackNodeDrag() {
  CToolView2* pView = GetActiveView();
  TComPtr<VIVectorNodeEdit> edit;
  VIVectorObject* pElement = EditedElement(&edit);
  if (!pView || !pElement || !m_bClickHandled) {
    if (m_nHitCode == -1 || m_nHitCode == kHitNothing) SelectObjectAt(m_pressClient.x, m_pressClient.y);
    ReleaseCapture();
    return;
  }
  TComPtr<VIVectorPath> path;
  path.QueryFrom(pElement);
  const bool bDrawing = edit->IsDrawingMode();
  CClientDC dc(pView);
  TComPtr<VIVectorProperties> scratch;
  CVectorProperties::Create(scratch);
  std::vector<CKPoint> stroke;  // client pixels
  POINT lastStroke = m_pressClient;
  bool bNewSegment = false;
  // A freehand stroke is only drawn as lines during the drag; its nodes are computed after the
  // release.
  const bool bCollect = m_bFreehandCollecting && m_bAnchorRecorded && bDrawing && m_nDragKind == 1;
  if (m_bFirstDraw) {
    // Asked before the first feedback for the element's own state, and after it for the scratch
    // set. False followed by true means that this press began a new subpath, which bNewSegment
    // remembers for the command.
    const bool bFresh = !edit->IsSingleOpenStartSelected(nullptr);
    if (path) {
      path->SetInsertMode(m_nSegmentKind);
      if (m_bSegmentOption) path->SetAddBreak(true);
    }
    if (!bCollect)
      edit->TrackNodes(&dc, m_ptStart, CKPoint{0, 0}, m_ptCurrent, m_nHitCode, m_bShift, m_bCtrl, &m_view,
                       scratch.Get(), m_bAnchorRecorded, m_bAnchorRecorded ? &m_recordedAnchor : nullptr, nullptr);
    m_bFirstDraw = false;
    if (bCollect) stroke.push_back(CKPoint{static_cast<double>(m_pressClient.x), static_cast<double>(m_pressClient.y)});
    if (m_nDragKind == 0 && bFresh && edit->IsSingleOpenStartSelected(scratch.Get())) bNewSegment = true;
    dc.Flush();
  }
  POINT last = m_pressClient;
  pView->ClientToScreen(&last);
  bool bMoved = false;
  for (;;) {
    MSG msg;
    if (!KNextDragMessage(&msg, &last)) break;
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_PAINT) continue;  // the views paint once the drag has ended
    // Other messages still reach their windows, so handlers of this tool can run in the middle of
    // a drag.
    if (msg.message != WM_MOUSEMOVE) {
      DispatchMessage(&msg);
      continue;
    }
    POINT cur{0, 0};
    // Reads where the pointer is now and not where the message was sent from, so the drag does not
    // lag behind when moves pile up.
    GetCursorPos(&cur);
    pView->ScreenToClient(&cur);
    if (cur.x != m_pressClient.x || cur.y != m_pressClient.y) bMoved = true;
    const CKPoint world = ToWorld(m_view, cur.x, cur.y);
    // This is the step since the last move, whereas the command later gets the way from the start:
    // for x 10, 13 and 18 the steps are 3 and 5 and the total is 8.
    const CKPoint delta{world.x - m_ptCurrent.x, world.y - m_ptCurrent.y};
    if (bCollect) {
      // One axis is enough to take a point. If the step were 4, a move by (3, 3) would be passed
      // over and (4, 0) taken.
      if (std::abs(cur.x - lastStroke.x) >= m_nFreehandStep || std::abs(cur.y - lastStroke.y) >= m_nFreehandStep) {
        dc.MoveTo(lastStroke.x, lastStroke.y);
        dc.LineTo(cur.x, cur.y);
        dc.Flush();
        stroke.push_back(CKPoint{static_cast<double>(cur.x), static_cast<double>(cur.y)});
        lastStroke = cur;
      }
    } else if (delta.x != 0 || delta.y != 0) {
      edit->TrackNodes(&dc, m_ptStart, delta, world, m_nHitCode, m_bShift, m_bCtrl, &m_view, scratch.Get(), false,
                       nullptr, nullptr);
      dc.Flush();
    }
    m_ptCurrent = world;
  }
  CSorvaleDoc* pDoc = KActiveToolDocument();
  const CKPoint total{m_ptCurrent.x - m_ptStart.x, m_ptCurrent.y - m_ptStart.y};
  auto prepare = [&](CCmdVectorNodeEdit* pCommand) {
    pCommand->m_ptC = m_ptCurrent;
    pCommand->m_ptB = m_ptStart;
    pCommand->m_delta = total;
    pCommand->m_bCtrl = m_bCtrl;
    pCommand->m_bShift = m_bShift;
    pCommand->m_nHitCode = m_nHitCode;
    pCommand->m_view = m_view;
    // In point-to-point mode the command keeps its own defaults for time and recording.
    if (!m_bPointToPoint) {
      pCommand->m_dAnimationTime = m_pContext->GetCurrentTime(pDoc);
      pCommand->m_bRecording = m_pContext->IsAnimationRunning(pDoc);
    }
  };
  auto run = [&](CCmdVectorNodeEdit* pCommand) {
    // The direct request serves one command and is cleared even when m_bPointToPoint is off and
    // the command takes the usual way.
    const bool bDirect = m_bDirectExecute && m_bPointToPoint;
    m_bDirectExecute = false;
    Run(pCommand, !bDirect);
  };
  if (bCollect) {
    // The press supplies the first point, so a click without enough movement has only one and adds
    // nothing.
    if (stroke.size() >= 2) {
      auto* pNodes = new CVectorNodeCollection;
      CNodeCurveFitter fitter(stroke, pNodes, m_dCurveFitParameter, m_bCurveFit);
      if (path && m_bSegmentOption) path->SetAddBreak(true);
      auto* pCommand = new CCmdVectorNodeEdit(ID_CMD_NODE_EDIT);
      prepare(pCommand);
      pCommand->m_nMode = CCmdVectorNodeEdit::kModeAppend;
      pCommand->m_ptA = m_ptCurrent;
      pCommand->SetAppendedNodes(pNodes);
      run(pCommand);
    }
  } else if (total.x != 0 || total.y != 0 || m_bAnchorRecorded) {
    // A recorded anchor is enough for a command, because a mere click adds a node; moving existing
    // nodes needs a distance other than zero.
    auto* pCommand = new CCmdVectorNodeEdit(ID_CMD_NODE_EDIT);
    prepare(pCommand);
    if (m_bAnchorRecorded) {
      pCommand->m_nMode = CCmdVectorNodeEdit::kModeAdd;
      pCommand->m_ptA = m_recordedAnchor;
      if (m_nDragKind == 0 && m_bNewNodeOnLine && bNewSegment) {
        // A drag from a new subpath's start draws its first segment: the press, then the release.
        if (bMoved) {
          // Pressing at (10, 10) and releasing at (40, 10) gives D = (10, 10) and A = (40, 10).
          // The two points already hold the whole movement, so the offset is set to zero below.
          // Without movement, A stays the press point and D is not used.
          pCommand->m_ptD = m_recordedAnchor;
          pCommand->m_bDValid = true;
          pCommand->m_ptA = m_ptCurrent;
        }
        pCommand->m_delta = CKPoint{0, 0};
      }
      if (path && m_bSegmentOption) path->SetAddBreak(true);
    } else {
      pCommand->m_nMode = CCmdVectorNodeEdit::kModeMove;
    }
    run(pCommand);
  } else if (!bDrawing && (m_nHitCode == -1 || m_nHitCode == kHitNothing)) {
    SelectObjectAt(m_pressClient.x, m_pressClient.y);
  }
  // The option applies to one tracked drag and must be set again for the next.
  m_bSegmentOption = false;
  ReleaseCapture();
  KRefreshActiveDocument();
}

// The drag loop consumes the release that ends it; this clears the same state for a release that
// arrives as an ordinary message.
void CToolNodeEdit::OnLButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) {
  if (GetCapture()) ReleaseCapture();
  m_nHitCode = -1;
  m_bAnchorRecorded = false;
  m_bClickHandled = false;
}

void CToolNodeEdit::ExecuteNodeOperation(VIVectorNodeEdit* pEdit, int nOperation, const CKPoint* pPoint) {
  // An operation must pass two tests, the element's support for it and its present state;
  // otherwise the call does nothing.
  if (!pEdit || !pEdit->CanEditNodes(nOperation)) return;
  bool bEnabled = false, bChecked = false;
  pEdit->GetOperationState(nOperation, false, &bEnabled, &bChecked, pPoint);
  if (!bEnabled) return;
  CSorvaleDoc* pDoc = KActiveToolDocument();
  auto* pCommand = new CCmdVectorNodeEditOperation(ID_CMD_NODE_OPERATION);
  pCommand->m_nOperation = nOperation;
  if (pPoint) {
    // The meaning of the point depends on the operation: for an arrow key move it is the offset,
    // not a position.
    pCommand->SetPoint(pPoint->x, pPoint->y);
    CKMatrix3x3 m;
    if (GetViewMatrix(m)) {
      pCommand->m_view = m;
      pCommand->m_bHasView = nOperation == kNodeEditSelectSubpath;
    }
  }
  if (!m_bPointToPoint) {
    pCommand->m_dAnimationTime = m_pContext->GetCurrentTime(pDoc);
    pCommand->m_bRecording = m_pContext->IsAnimationRunning(pDoc);
  }
  Run(pCommand, true);
}

void CToolNodeEdit::CloseSelectedSubpaths() {
  TComPtr<VIVectorNodeEdit> edit;
  if (EditedElement(&edit) && edit->GetSelectedNodeCount(nullptr, nullptr) > 0)
    ExecuteNodeOperation(edit.Get(), kNodeEditClose, nullptr);
}

// Depends on the press before it, which left m_bHitFound and m_ptDblClick behind; the coordinates
// of the double click itself are not used.
void CToolNodeEdit::OnLButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) {
  if (!m_bHitFound) {
    m_bDblClickUnhandled = true;
    return;
  }
  TComPtr<VIVectorNodeEdit> edit;
  VIVectorObject* pElement = EditedElement(&edit);
  if (!pElement) return;
  if (!edit->CanEditNodes(kNodeEditSelectSubpath) || pElement->GetTypeId() == kTypePolygon ||
      pElement->GetTypeId() == kTypePolyline || pElement->GetTypeId() == kTypeLine) {
    // Elements without the double-click operation let a drawing tool end its shape.
    m_bDblClickUnhandled = true;
    return;
  }
  bool bEnabled = false, bChecked = false;
  CKMatrix3x3 m;
  GetViewMatrix(m);
  edit->GetOperationState(kNodeEditSelectSubpath, IsGeometryAnimated(), &bEnabled, &bChecked, &m_ptDblClick);
  if (!bEnabled) {
    m_bDblClickUnhandled = true;
    return;
  }
  auto* pCommand = new CCmdVectorNodeEditOperation(ID_CMD_NODE_OPERATION);
  pCommand->m_nOperation = kNodeEditSelectSubpath;
  pCommand->SetPoint(m_ptDblClick.x, m_ptDblClick.y);
  pCommand->m_view = m;
  pCommand->m_bHasView = true;
  Run(pCommand, true);
  m_bDblClickUnhandled = false;
}

void CToolNodeEdit::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  // These keys change what a press would do, so the cursor must follow them even while the mouse
  // rests.
  if (nChar == VK_CONTROL || nChar == VK_SHIFT) {
    UpdateCursor();
    return;
  }
  CKPoint offset;
  const int nOperation = ArrowOperation(nChar, KeyIsDown(VK_SHIFT), KeyIsDown(VK_CONTROL), offset);
  if (nOperation == 0) return;
  TComPtr<VIVectorNodeEdit> edit;
  if (!EditedElement(&edit) || edit->GetSelectedNodeCount(nullptr, nullptr) == 0) return;
  ExecuteNodeOperation(edit.Get(), nOperation, nOperation == kNodeEditMoveSelection ? &offset : nullptr);
}

void CToolNodeEdit::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (nChar == VK_CONTROL || nChar == VK_SHIFT) UpdateCursor();
}

void CToolNodeEdit::OnRButtonDown(UINT /*nFlags*/, int x, int y) {
  CToolView2* pView = GetHoverView() ? GetHoverView() : GetActiveView();
  // The drag loop passes right presses on, and m_bClickHandled keeps them from opening a menu
  // during a drag.
  if (m_bClickHandled || !pView) return;
  const CMenu* pMenu = KFindResourceMenu(kMenuNodeEdit);
  const CMenu* pSource = pMenu ? pMenu->GetSubMenu(0) : nullptr;
  if (!pSource) return;
  // Items are removed from this copy, which is fitted to the selected element anew at each press.
  CMenu popup = *pSource;
  TComPtr<VIVectorNodeEdit> edit;
  VIVectorObject* pElement = EditedElement(&edit);
  const int nType = pElement ? pElement->GetTypeId() : 0;
  // Anything but a path or a symmetric shape keeps only the first item. Position 1 is removed
  // repeatedly because the items behind it move up.
  if (!pElement || (nType != kTypePath && nType != kTypeSymmetricShape)) {
    while (popup.GetMenuItemCount() > 1) popup.RemoveMenu(1, MF_BYPOSITION);
  } else {
    // Item 11029 needs both operations, the same pair that RefreshDrawingModeAvailable asks for.
    if (!edit->CanEditNodes(kNodeEditReserved36) || !edit->CanEditNodes(kNodeEditReserved37))
      popup.RemoveMenu(11029, MF_BYCOMMAND);
  }
  popup.RemoveMenu(11064, MF_BYCOMMAND);
  POINT pt{x, y};
  pView->ClientToScreen(&pt);
  // The menu sends its commands to its owner, so the outermost window is looked up for that role.
  CWnd* pOwner = pView;
  while (pOwner->GetParent()) pOwner = pOwner->GetParent();
  popup.TrackPopupMenu(TPM_LEFTALIGN, pt.x, pt.y, pOwner);
}
