/*
 * Hands the messages of a drawing view to the shared current tool and then to the ruler view base
 * class, which sees mouse and key messages whether or not the tool acted on them. The cursor is
 * the exception: a tool that sets it ends the handling. Activation publishes this view's handle in
 * CTool2, pointer and key messages keep the hover view up to date, and destruction takes both
 * back.
 */
#include "app/view/CToolView2.h"

#include "app/doc/CSorvaleDoc.h"

IMPLEMENT_DYNAMIC(CToolView2, CKelmRulerView2)

CToolView2::CToolView2() { m_handle.pView = this; }

// The handle is a member of the view, so shared pointers to it must not outlive the view. Running
// this again after OnDestroy changes nothing, because each pointer is compared first.
CToolView2::~CToolView2() { ForgetSharedPointers(); }

void CToolView2::ForgetSharedPointers() {
  if (CTool2::GetActiveViewHandle() == &m_handle) {
    CTool2::SetActiveView(nullptr, nullptr);
    CTool2::SetDrawingViewActive(false);
  }
  if (CTool2::GetHoverViewHandle() == &m_handle) CTool2::SetHoverView(nullptr, nullptr);
}

VIVectorObject* CToolView2::GetDrawingRoot() const {
  // A null document or one of another type fails the cast and gives a null root.
  const auto* pDoc = dynamic_cast<const CSorvaleDoc*>(GetDocument());
  return pDoc ? pDoc->GetRoot() : nullptr;
}

POINT CToolView2::ClientToWorldPoint(int x, int y) const {
  return POINT{KClampRound(m_viewPort.ScreenToWorldX(x)), KClampRound(m_viewPort.ScreenToWorldY(y))};
}

POINT CToolView2::WorldToClientPoint(int x, int y) const { return m_viewPort.WorldToScreen(x, y); }

RECT CToolView2::ClientToWorldRect(const RECT& rc) const {
  const POINT a = ClientToWorldPoint(rc.left, rc.top), b = ClientToWorldPoint(rc.right, rc.bottom);
  return RECT{a.x, a.y, b.x, b.y};
}

RECT CToolView2::WorldToClientRect(const RECT& rc) const {
  const POINT a = WorldToClientPoint(rc.left, rc.top), b = WorldToClientPoint(rc.right, rc.bottom);
  return RECT{a.x, a.y, b.x, b.y};
}

void CToolView2::SetZoom(double dZoom) {
  RECT rc;
  GetClientRect(&rc);
  // SetZoomAt clamps the zoom, so a value out of range needs no check here.
  SetZoomAt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, dZoom, true);
}

void CToolView2::ScrollByPixels(int dx, int dy) {
  double ux, uy;
  // Pixels become world units at the present scale: at 0.5 units per pixel, 10 pixels scroll 5
  // units.
  m_viewPort.GetWorldUnitsPerPixel(ux, uy);
  ScrollWorldBy(dx * ux, dy * uy, true);
}

void CToolView2::OnInitialUpdate() {
  CKelmRulerView2::OnInitialUpdate();
  RecordManagedTool();
}

void CToolView2::RecordManagedTool() {
  // A tool already chosen is kept, so opening another view does not replace it.
  if (!CTool2::GetCurrentTool()) CTool2::SetCurrentTool(CTool2::GetManagedTool());
}

void CToolView2::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CKelmRulerView2::OnActivateView(bActivate, pActivateView, pDeactiveView);
  CTool2* pTool = CTool2::GetCurrentTool();
  // A deactivation in which either view is null changes nothing here, so the handle stays
  // published.
  if (bActivate && pActivateView) {
    // Published before the tool is told, so the tool can already read this view from CTool2.
    CTool2::SetActiveView(&m_handle, GetDocument());
    if (pTool) pTool->OnActivateView(true);
    CTool2::SetDrawingViewActive(true);
  } else if (!bActivate && pActivateView && pDeactiveView) {
    CTool2::SetActiveView(nullptr, nullptr);
    if (pTool) pTool->OnActivateView(false);
    CTool2::SetDrawingViewActive(false);
    if (CTool2::GetHoverViewHandle() == &m_handle) CTool2::SetHoverView(nullptr, nullptr);
  }
}

BOOL CToolView2::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CTool2::SetHoverView(&m_handle, GetDocument());
  POINT pt;
  // The message carries no position, and IsFreeCanvasPoint needs client coordinates, so the
  // pointer's screen position is read and converted.
  GetCursorPos(&pt);
  ::ScreenToClient(pWnd ? pWnd : this, &pt);
  CTool2* pTool = CTool2::GetCurrentTool();
  if (pTool && IsFreeCanvasPoint(pt) && pTool->OnSetCursor(pWnd, nHitTest, message)) return TRUE;
  return CKelmRulerView2::OnSetCursor(pWnd, nHitTest, message);
}

void CToolView2::OnViewMouseMove(UINT nFlags, POINT pt) {
  CTool2::SetHoverView(&m_handle, GetDocument());
  // Moves reach the tool without the free canvas test, even while a guide is dragged.
  if (CTool2* pTool = CTool2::GetCurrentTool()) pTool->OnMouseMove(nFlags, pt.x, pt.y);
  CKelmRulerView2::OnViewMouseMove(nFlags, pt);
}

BOOL CToolView2::OnMouseWheel(UINT nFlags, short zDelta, POINT pt) {
  // The tool's result is not used, and the base class handles the wheel as well. The point is in
  // screen coordinates here, unlike in the button handlers.
  if (CTool2* pTool = CTool2::GetCurrentTool()) pTool->OnMouseWheel(nFlags, zDelta, pt.x, pt.y);
  return CKelmRulerView2::OnMouseWheel(nFlags, zDelta, pt);
}

void CToolView2::OnLButtonDown(UINT nFlags, POINT pt) {
  CTool2* pTool = CTool2::GetCurrentTool();
  if (pTool && IsFreeCanvasPoint(pt)) pTool->OnLButtonDown(nFlags, pt.x, pt.y);
  CKelmRulerView2::OnLButtonDown(nFlags, pt);
}

void CToolView2::OnLButtonDblClk(UINT nFlags, POINT pt) {
  CTool2* pTool = CTool2::GetCurrentTool();
  if (pTool && IsFreeCanvasPoint(pt)) pTool->OnLButtonDblClk(nFlags, pt.x, pt.y);
  CKelmRulerView2::OnLButtonDblClk(nFlags, pt);
}

void CToolView2::OnLButtonUp(UINT nFlags, POINT pt) {
  CTool2* pTool = CTool2::GetCurrentTool();
  // Tested before the base class passes the release to the widgets, so the release that ends a
  // ruler drag is still kept from the tool. The client area is not checked, so an operation begun
  // on the canvas can end outside it.
  if (pTool && !m_widgets.IsAnyWidgetDragging()) pTool->OnLButtonUp(nFlags, pt.x, pt.y);
  CKelmRulerView2::OnLButtonUp(nFlags, pt);
}

void CToolView2::OnRButtonDown(UINT nFlags, POINT pt) {
  CTool2* pTool = CTool2::GetCurrentTool();
  if (pTool && IsFreeCanvasPoint(pt)) pTool->OnRButtonDown(nFlags, pt.x, pt.y);
  CKelmRulerView2::OnRButtonDown(nFlags, pt);
}

void CToolView2::OnRButtonDblClk(UINT nFlags, POINT pt) {
  CTool2* pTool = CTool2::GetCurrentTool();
  if (pTool && IsFreeCanvasPoint(pt)) pTool->OnRButtonDblClk(nFlags, pt.x, pt.y);
  CKelmRulerView2::OnRButtonDblClk(nFlags, pt);
}

void CToolView2::OnRButtonUp(UINT nFlags, POINT pt) {
  CTool2* pTool = CTool2::GetCurrentTool();
  if (pTool && !m_widgets.IsAnyWidgetDragging()) pTool->OnRButtonUp(nFlags, pt.x, pt.y);
  CKelmRulerView2::OnRButtonUp(nFlags, pt);
}

// Keys go to the window with the focus, which need not be the one under the pointer, so the hover
// view is looked up anew for each key message.
void CToolView2::SetHoverFromPointer() {
  POINT pt;
  GetCursorPos(&pt);
  auto* pView = dynamic_cast<CToolView2*>(WindowFromPoint(pt));
  if (pView) CTool2::SetHoverView(pView->GetHandle(), pView->GetDocument());
  else CTool2::SetHoverView(nullptr, nullptr);
}

void CToolView2::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SetHoverFromPointer();
  if (CTool2* pTool = CTool2::GetCurrentTool()) pTool->OnKeyDown(nChar, nRepCnt, nFlags);
  CKelmRulerView2::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CToolView2::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SetHoverFromPointer();
  if (CTool2* pTool = CTool2::GetCurrentTool()) pTool->OnChar(nChar, nRepCnt, nFlags);
  CKelmRulerView2::OnChar(nChar, nRepCnt, nFlags);
}

void CToolView2::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SetHoverFromPointer();
  if (CTool2* pTool = CTool2::GetCurrentTool()) pTool->OnKeyUp(nChar, nRepCnt, nFlags);
  CKelmRulerView2::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CToolView2::OnPaint() {
  if (CTool2* pTool = CTool2::GetCurrentTool()) pTool->OnBeforePaint(&m_handle);
  CKelmRulerView2::OnPaint();
  // Fetched again, so a tool replaced or destroyed during the paint is not called through an old
  // pointer.
  if (CTool2* pTool = CTool2::GetCurrentTool()) pTool->OnAfterPaint(&m_handle);
}

void CToolView2::OnDestroy() {
  // The view stops being shared as soon as its window goes, even if the object itself lives on.
  ForgetSharedPointers();
  CKelmRulerView2::OnDestroy();
}
