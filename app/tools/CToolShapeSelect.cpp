/*
 * Turns mouse presses on the drawing into selection changes and handle drags. A press is tested
 * against the current selection's handles, then where needed against the drawing's elements, and
 * ends either in a selection command built by SelectAt or in the selection's own tracking loop,
 * whose result becomes one deform command. The element found at the press is kept in the
 * m_clickHit fields for that gesture alone, so that SelectAt can pass it on without a second hit
 * test. Mouse points arrive in client pixels; elements are hit-tested in whole world units, which
 * ClientToWorld produces.
 */
#include "app/tools/CToolShapeSelect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "app/doc/CSorvaleDoc.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "app/view/ViewPortUserSpace.h"
#include "app/view/ViewSettings.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"
#include "app/commands/CCmdVectorDeform.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/tools/CVectorDeformControlSorvale.h"
#include "platform/KeyState.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorRender.h"

namespace {

constexpr UINT kMenuSelection = 175;

// Empty when the object is not a shape selection, so callers test the result before using it.
TComPtr<VIVectorShapeSelect> SelectionOf(VIVectorObject* pSelection) {
  TComPtr<VIVectorShapeSelect> select;
  select.QueryFrom(pSelection);
  return select;
}

}  // namespace

CToolShapeSelect::CToolShapeSelect(VToolContext* pContext) : CTool2(0), m_pContext(pContext) {
  m_nToolId = 3002;
  if (CSorvaleDoc* pDoc = KActiveToolDocument()) {
    pDoc->RefreshViews();
    if (TComPtr<VIVectorShapeSelect> select = SelectionOf(m_pContext->GetSelection(pDoc))) {
      select->SetHandleMode(1);
      select->ClearReferencePoint();
    }
  }
  // The cast can give null; TrackMarquee then tracks without showing coordinates.
  m_pPositionPane = dynamic_cast<CPositionPane*>(KAcquireStatusPane(kPanePosition, 0));
}

CToolShapeSelect::~CToolShapeSelect() {
  // The context is gone before the refresh, so nothing that the refresh reaches may use m_pContext
  // any more.
  m_pContext.reset();
  KRefreshActiveDocument();
  KReleaseStatusPane(m_pPositionPane);
}

bool CToolShapeSelect::Activate() {
  // The context holds the annotation as a plain pointer. Deactivate takes it back and deletes it,
  // so the two calls have to be paired.
  m_pContext->SetSelectionAnnotation(new CSelectionAnnotation(true));
  return true;
}

bool CToolShapeSelect::Deactivate() {
  delete m_pContext->TakeSelectionAnnotation();
  // False while an operation is still set as busy; the annotation has been deleted by then in
  // either case.
  return m_pBusyOperation == nullptr;
}

bool CToolShapeSelect::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return CTool2::OnSetCursor(pWnd, nHitTest, message);
  UpdateCursor();
  return true;
}

void CToolShapeSelect::UpdateCursor() {
  CToolView2* pView = GetHoverView();
  auto* pDoc = dynamic_cast<CSorvaleDoc*>(GetHoverDocument());
  // While the view holds the mouse capture a drag is under way, and its cursor is left alone.
  if (!pView || !pDoc || GetCapture() == pView) return;
  POINT pt{0, 0};
  GetCursorPos(&pt);
  pView->ScreenToClient(&pt);
  TComPtr<VIVectorShapeSelect> select = SelectionOf(m_pContext->GetSelection(pDoc));
  // A handle under the mouse sets its own cursor; the tool's cursor is the fallback when there is
  // no selection or no handle there.
  if (!select || !select->SetHandleCursor(pView, pt)) SetCursor(m_hCursor);
}

// Runs the point through the inverse of the world-to-screen matrix and rounds to the nearest unit,
// halves away from zero. At a pure zoom of 2, client x 101 gives 50.5 and so 51, and -101 gives
// -51.
POINT CToolShapeSelect::ClientToWorld(int x, int y) {
  CKMatrix3x3 toScreen, toWorld;
  m_pContext->GetWorldToScreenMatrix(dynamic_cast<CSorvaleView*>(GetActiveView()), toScreen);
  toScreen.GetInverse(toWorld);
  CKPoint p{static_cast<double>(x), static_cast<double>(y)};
  toWorld.TransformPoint(p);
  return POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
}

// The returned pointer is kept alive by m_clickHit alone, so it is good until the next HitElement
// or ForgetClickHit. A miss is recorded too: m_bClickHit true with a null m_clickHit means that
// the point was tested and nothing was there.
VIVectorObject* CToolShapeSelect::HitElement(POINT world, bool bInside) {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  TComPtr<VIVectorObject> hit;
  bool bKnown = false;
  if (TComPtr<VIVectorShapeSelect> select = SelectionOf(m_pContext->GetSelection(pDoc)))
    if (auto* pControl = dynamic_cast<CVectorDeformControlSorvale*>(select->GetDeformControl()))
      bKnown = pControl->TakeElementHit(CKPoint{static_cast<double>(world.x), static_cast<double>(world.y)}, hit) && !bInside;
  // The control's answer counts only for a search that stays outside groups; with bInside the
  // drawing is tested afresh and the taken hit is overwritten.
  if (!bKnown) {
    if (!pDoc) return nullptr;
    hit = KHold(pDoc->HitTest(CKPoint{static_cast<double>(world.x), static_cast<double>(world.y)}, !bInside));
  }
  m_clickHit = hit;
  m_clickHitPoint = world;
  m_bClickHitInside = bInside;
  m_bClickHit = true;
  return hit.Get();
}

void CToolShapeSelect::ForgetClickHit() {
  m_bClickHit = false;
  m_clickHit = nullptr;
}

// The callback turns the band into world units and then into the drawing root's user units for the
// status pane only. The rectangle returned stays in client pixels, and SelectAt converts it.
RECT CToolShapeSelect::TrackMarquee(POINT start) {
  CToolView2* pView = GetActiveView();
  return KTrackInvertedBand(pView, start, [this, pView](const RECT& rc) {
    if (!m_pPositionPane) return;
    const RECT world = pView->ClientToWorldRect(rc);
    const RECT user = KRoundRect(KWorldRectToUser(pView->GetDrawingRoot(), KMakeRect(world.left, world.top, world.right, world.bottom)));
    m_pPositionPane->SetDragRect(user.left, user.top, user.right, user.bottom);
  });
}

void CToolShapeSelect::SelectAt(POINT pt, bool bShift, bool bCtrl, bool bPointOnly) {
  CSorvaleDoc* pDoc = KActiveToolDocument();
  if (!pDoc) return;
  // Noted before the marquee runs, to tell afterwards whether the history moved while its loop
  // dispatched messages.
  const int nStep = pDoc->GetHistory().GetCurrentIndex();
  SetRectEmpty(&m_selectionRect);
  const POINT w = ClientToWorld(pt.x, pt.y);
  RECT client{0, 0, 0, 0};
  if (!bPointOnly) client = TrackMarquee(pt);
  // A band without width or height counts as empty, so a purely horizontal drag selects at the
  // press point like a click.
  if (!bPointOnly && !IsRectEmpty(&client)) {
    // All four corners are converted because a turned view does not map the band to an upright
    // rectangle. If the conversion turns by 45 degrees at scale 1, the band (0,0)-(10,10) has
    // corners at (0,0), (7,7), (-7,7) and (0,14), giving the bounds (-7,0)-(7,14); the first and
    // last corner alone would give no width at all.
    const POINT corners[4] = {{client.left, client.top}, {client.right, client.top}, {client.left, client.bottom}, {client.right, client.bottom}};
    // Starts inside out, so the first corner replaces all four sides.
    m_selectionRect = RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const POINT& c : corners) {
      const POINT p = ClientToWorld(c.x, c.y);
      m_selectionRect.left = std::min(m_selectionRect.left, p.x);
      m_selectionRect.top = std::min(m_selectionRect.top, p.y);
      m_selectionRect.right = std::max(m_selectionRect.right, p.x);
      m_selectionRect.bottom = std::max(m_selectionRect.bottom, p.y);
    }
  } else {
    // A rectangle of no size at the press point. OnLButtonDown later tells a click from a marquee
    // by this emptiness.
    m_selectionRect = RECT{w.x, w.y, w.x, w.y};
  }
  auto* pCommand = new CCmdVectorShapeSelect(ID_CMD_SELECT);
  pCommand->SetRect(KMakeRect(m_selectionRect.left, m_selectionRect.top, m_selectionRect.right, m_selectionRect.bottom));
  pCommand->m_bAdd = bShift;
  pCommand->m_bRemove = bCtrl;
  // The press point's element, known already when nothing can have changed since: the marquee's
  // loop dispatches messages, so after it only an unchanged history without animation will do.
  const bool bSamePoint = m_bClickHit && m_selectionRect.left == m_clickHitPoint.x && m_selectionRect.right == m_clickHitPoint.x &&
                          m_selectionRect.top == m_clickHitPoint.y && m_selectionRect.bottom == m_clickHitPoint.y;
  // The kept hit must also answer the same question about groups: HitElement was asked with both
  // keys down or not, and the command's flags come from the same keys.
  if (bSamePoint && m_bClickHitInside == (bShift && bCtrl) && (bPointOnly || (nStep == pDoc->GetHistory().GetCurrentIndex() && !m_pContext->IsAnimationRunning(pDoc))))
    pCommand->SetPointHit(m_clickHit.Get());
  m_pContext->DoAction(pDoc, pCommand, false);
}

void CToolShapeSelect::ToggleHandles() {
  CToolView2* pView = GetActiveView();
  TComPtr<VIVectorShapeSelect> select = SelectionOf(m_pContext->GetSelection(KActiveToolDocument()));
  if (!pView || !select) return;
  CClientDC dc(pView);
  auto* pSvgView = dynamic_cast<CSorvaleView*>(pView);
  CVectorKGDIRenderEngine* pEngine = m_pContext->GetRenderEngine(pSvgView);
  // This first draw erases, and it only meets the pixels on screen while the old mode is still
  // set. Switching the mode before it would leave the old handles standing.
  select->DrawSelectionHandles(pView, &dc, pEngine);
  select->ToggleHandleMode();
  select->DrawSelectionHandles(pView, &dc, pEngine);
}

namespace {

// Limits the view's updates to the selection's overlay while it lives.
struct SOverlayUpdates {
  CSorvaleView* pView;
  explicit SOverlayUpdates(CSorvaleView* p) : pView(p) {
    if (pView) pView->LimitUpdatesToOverlay(true);
  }
  ~SOverlayUpdates() {
    if (pView) pView->LimitUpdatesToOverlay(false);
  }
  // Not copyable, since the destructor of a copy would lift the limit while the original still
  // needs it.
  SOverlayUpdates(const SOverlayUpdates&) = delete;
  SOverlayUpdates& operator=(const SOverlayUpdates&) = delete;
};

// Forgets the gesture's element on every way out.
struct SForgetClickHit {
  std::function<void()> forget;
  ~SForgetClickHit() { forget(); }
};

}  // namespace

// A press on an element already selected goes straight to tracking, Ctrl alone aside. A press on
// another element selects it first and, if no marquee was pulled, goes on into tracking, so that
// selecting and dragging are one gesture. With neither handle nor element under the mouse,
// SelectAt runs and the gesture ends. A side or top edge switches the handle mode, and the other
// handles are tracked.
void CToolShapeSelect::OnLButtonDown(UINT /*nFlags*/, int x, int y) {
  ForgetClickHit();
  const SForgetClickHit guard{[this] { ForgetClickHit(); }};
  const POINT pt{x, y};
  const POINT w = ClientToWorld(x, y);
  // Read once, so the selection command gets the keys as they were at the press even if they are
  // released during the marquee.
  const bool bShift = GetKeyState(VK_SHIFT) < 0, bCtrl = GetKeyState(VK_CONTROL) < 0;
  const bool bBoth = bShift && bCtrl, bCtrlOnly = bCtrl && !bShift;
  CSorvaleDoc* pDoc = KActiveToolDocument();
  CToolView2* pView = GetActiveView();
  VIVectorObject* pSelection = m_pContext->GetSelection(pDoc);
  TComPtr<VIVectorShapeSelect> select = SelectionOf(pSelection);
  if (!select || !pView) return;
  int c = select->HitTestHandle(pView, pt);
  // Stays true while the views may still need a refresh when tracking ends without a move.
  bool bRefreshIdle = true;
  bool bDrag = false;
  if (c == -1 || c == CVectorDeformControlSorvale::kHitElement) {
    VIVectorObject* pHit = HitElement(w, bBoth);
    if (pHit && pSelection->IndexOfChild(pHit) >= 0) {
      if (bCtrlOnly) {
        SelectAt(pt, bShift, bCtrl, c == CVectorDeformControlSorvale::kHitElement);
        select->ClearReferencePoint();
      } else {
        bDrag = true;
        bRefreshIdle = false;
      }
    } else if (pHit) {
      // The selection alone changes: the view paints where its overlay was and is.
      auto* pSvgView = dynamic_cast<CSorvaleView*>(pView);
      const SOverlayUpdates overlay{pSvgView};
      SelectAt(pt, bShift, bCtrl, c == CVectorDeformControlSorvale::kHitElement);
      // Ctrl may have taken out the last element, which leaves nothing to drag.
      if (pSelection->GetChildCount() == 0) return;
      select->ClearReferencePoint();
      // Keeps the gesture out of the c == -1 branch below, which would run the selection command a
      // second time.
      if (c == -1) c = CVectorDeformControlSorvale::kHitCentre;
      if (!IsRectEmpty(&m_selectionRect)) return;
      // The new selection shows at the press, ahead of the other windows' repaints and the
      // release; a release without a move then has nothing more to show.
      KRefreshActiveDocument();
      pView->UpdateWindow();
      bRefreshIdle = false;
    }
  }
  if (!bDrag) {
    if (c == -1) {
      SelectAt(pt, bShift, bCtrl, false);
      select->ClearReferencePoint();
      KRefreshActiveDocument();
      return;
    }
    if (c == CVectorDeformControlSorvale::kHitSideEdge || c == CVectorDeformControlSorvale::kHitTopEdge) {
      ToggleHandles();
      return;
    }
  }
  auto* pSvgView = dynamic_cast<CSorvaleView*>(pView);
  CVectorKGDIRenderEngine* pEngine = m_pContext->GetRenderEngine(pSvgView);
  if (!pEngine) return;
  CKMatrix3x3 toScreen;
  m_pContext->GetWorldToScreenMatrix(pSvgView, toScreen);
  CVectorMatrixStack* pStack = pEngine->GetWorld() ? &pEngine->GetWorld()->GetMatrixStack() : nullptr;
  // The matrix has to be popped after tracking, so no return may come between the two calls.
  if (pStack) pStack->Push(toScreen);
  // OnRButtonDown does nothing while this is set, so a right press that arrives during tracking
  // opens no menu.
  m_bDragging = true;
  CKMatrix3x3 identity;
  CKPoint release;
  int nResult = 0;
  const int r = select->TrackHandles(pView, pEngine, pt, c, &identity, &release, &nResult);
  m_bDragging = false;
  if (pStack) pStack->Pop();
  // Relies on the moved to skewed results being consecutive values; a new kind of change must be
  // numbered between them to produce a command.
  if (r == 0 && nResult >= CVectorDeformControlSorvale::kTrackMoved && nResult <= CVectorDeformControlSorvale::kTrackSkewed) {
    auto* pCommand = new CCmdVectorDeform(ID_CMD_DEFORM);
    pCommand->AddSelection(pSelection);
    select->GetTrackState(pCommand->m_op);
    pCommand->m_dAnimationTime = m_pContext->GetCurrentTime(pDoc);
    pCommand->m_bRecording = m_pContext->IsAnimationRunning(pDoc);
    m_pContext->DoCommand(pDoc, pCommand, true);
  } else if (r == 0 && nResult == CVectorDeformControlSorvale::kTrackNone && !bRefreshIdle) {
    // No move was made and the screen already shows the selection, so the closing refresh is left
    // out.
    return;
  }
  KRefreshActiveDocument();
}

void CToolShapeSelect::OnLButtonDblClk(UINT /*nFlags*/, int x, int y) {
  ForgetClickHit();
  const SForgetClickHit guard{[this] { ForgetClickHit(); }};
  const bool bBoth = GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0;
  VIVectorObject* pSelection = m_pContext->GetSelection(KActiveToolDocument());
  TComPtr<VIVectorShapeSelect> select = SelectionOf(pSelection);
  CToolView2* pView = GetActiveView();
  // This test has to come before HitElement, which takes over the element that the handle control
  // has just found.
  if (!select || !pView || select->HitTestHandle(pView, POINT{x, y}) != CVectorDeformControlSorvale::kHitElement) return;
  VIVectorObject* pHit = HitElement(ClientToWorld(x, y), bBoth);
  if (pHit && pSelection->IndexOfChild(pHit) >= 0) ToggleHandles();
}

void CToolShapeSelect::OnRButtonDown(UINT /*nFlags*/, int x, int y) {
  CToolView2* pView = GetHoverView();
  if (m_bDragging || !pView) return;
  POINT pt{x, y};
  // The popup menu is placed in screen coordinates, while the press came in client pixels.
  pView->ClientToScreen(&pt);
  const CMenu* pMenu = KFindResourceMenu(kMenuSelection);
  const CMenu* pPopup = pMenu ? pMenu->GetSubMenu(0) : nullptr;
  CWnd* pOwner = pView;
  while (pOwner->GetParent()) pOwner = pOwner->GetParent();
  // Tracked with the left button (no TPM_RIGHTBUTTON); the choice goes to the top window.
  if (pPopup) pPopup->TrackPopupMenu(TPM_LEFTALIGN, pt.x, pt.y, pOwner);
}
