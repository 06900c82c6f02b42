/*
 * Turns mouse input into scrolling and zooming of the drawing view. Both tools take the capture at
 * the press, remember the last pointer position and scroll by the difference on each move. The
 * magnify tool also keeps a state, set at the press and changed by the first real movement, which
 * decides at the release whether to end a pan, zoom to the framed rectangle or step the zoom.
 */
#include "app/tools/CToolNavigation.h"

#include <utility>

#include "app/notify/AppUIHints.h"
#include "app/view/CToolView2.h"
#include "geometry/KRect.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/KeyState.h"
#include "platform/ui/core/UiInput.h"

namespace {

// Shift is down and Ctrl is not, as the keyboard is now.
bool IsShiftAlone() { return GetAsyncKeyState(VK_SHIFT) < 0 && GetAsyncKeyState(VK_CONTROL) >= 0; }

}  // namespace

// CToolHand
// ==========

CToolHand::CToolHand(VToolContext* pContext) : CTool2(0), m_hHandCursor(LoadCursor(IDC_HAND_TOOL)), m_pContext(pContext) {
  m_nToolId = 3000;
}

bool CToolHand::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT && m_bDragging) {
    SetCursor(m_hHandCursor);
    return true;
  }
  return CTool2::OnSetCursor(pWnd, nHitTest, message);
}

void CToolHand::OnLButtonDown(UINT, int x, int y) {
  CToolView2* pView = GetActiveView();
  if (!pView) return;
  pView->SetCapture();
  pView->BeginInterruptOnMouseMove();
  m_bDragging = true;
  SetCursor(m_hHandCursor);
  pView->UpdateWindow();
  // Each move scrolls only by the step since this point: from x 100 to x 90 the view scrolls by
  // 10, and 90 becomes the new start.
  m_last = POINT{x, y};
}

void CToolHand::OnMouseMove(UINT, int x, int y) {
  if (!m_bDragging) return;
  if (CToolView2* pView = GetHoverView()) pView->ScrollByPixels(m_last.x - x, m_last.y - y);
  m_last = POINT{x, y};
}

void CToolHand::OnLButtonUp(UINT, int, int) {
  ReleaseCapture();
  // Only a drag begun here has an interrupt to end; the capture is given back in either case.
  if (!m_bDragging) return;
  m_bDragging = false;
  if (CToolView2* pView = GetActiveView()) {
    pView->EndInterruptOnMouseMove();
    pView->UpdateWindow();
  }
}

// CToolMagnify
// =============

CToolMagnify::CToolMagnify(VToolContext* pContext) : CTool2(0), m_pContext(pContext) {
  m_nToolId = 3001;
  m_hCursor = LoadCursor(3001);
}

bool CToolMagnify::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return CTool2::OnSetCursor(pWnd, nHitTest, message);
  if (m_nState == kStateZoomRect) SetCursor(LoadCursor(IDC_ARROW));
  else if (IsShiftAlone()) SetCursor(LoadCursor(IDC_HAND_TOOL));
  else return CTool2::OnSetCursor(pWnd, nHitTest, message);
  return true;
}

void CToolMagnify::OnLButtonDown(UINT, int x, int y) {
  CToolView2* pView = GetActiveView();
  if (!pView) return;
  m_press = m_last = POINT{x, y};
  // The choice is made once, at the press, so letting go of Shift later does not end a pan.
  m_nState = IsShiftAlone() ? kStatePanning : kStateClickPending;
  pView->SetCapture();
  if (m_nState == kStatePanning) pView->BeginInterruptOnMouseMove();
}

void CToolMagnify::OnMouseMove(UINT, int x, int y) {
  CToolView2* pView = GetActiveView();
  if (!pView || GetCapture() != pView) return;
  const POINT q{x, y};
  switch (m_nState) {
    case kStateZoomRect:
      // The first call erases the frame drawn for m_last and the second draws the new one, so
      // m_last must stay the point of the frame on the screen.
      DrawZoomRect(m_last);
      DrawZoomRect(q);
      break;
    case kStateClickPending: {
      const int dx = x - m_press.x, dy = y - m_press.y;
      // Compares squared lengths: a move by (3, 2) gives 13 and is still a click, while (4, 0)
      // gives 16 and starts the rectangle. No frame is on the screen yet, so there is none to
      // erase.
      if (dx * dx + dy * dy >= 16) {
        m_nState = kStateZoomRect;
        SetCursor(LoadCursor(IDC_ARROW));
        DrawZoomRect(q);
      }
      break;
    }
    default:
      if (CToolView2* pHover = GetHoverView()) pHover->ScrollByPixels(m_last.x - x, m_last.y - y);
      break;
  }
  m_last = q;
}

void CToolMagnify::OnLButtonUp(UINT, int x, int y) {
  CToolView2* pView = GetActiveView();
  if (pView) {
    if (m_nState == kStatePanning) {
      pView->EndInterruptOnMouseMove();
      pView->UpdateWindow();
    } else if (m_nState == kStateZoomRect) {
      // Uses m_last and not the release point, because the visible frame was drawn for m_last and
      // must be erased with the same corners before the view zooms.
      const RECT rc = ZoomRect(m_last);
      DrawZoomRect(m_last);
      double topLeft[2], bottomRight[2];
      pView->ScreenToWorld(topLeft, rc.left, rc.top);
      // The right and bottom edges lie one pixel outside the frame, hence the -1.
      pView->ScreenToWorld(bottomRight, rc.right - 1, rc.bottom - 1);
      pView->ZoomToWorldRect(topLeft[0], topLeft[1], bottomRight[0], bottomRight[1]);
    } else {
      ZoomStep(x, y, 1);
    }
  }
  m_nState = kStateClickPending;
  ReleaseCapture();
}

void CToolMagnify::OnLButtonDblClk(UINT, int x, int y) { ZoomStep(x, y, 1); }

void CToolMagnify::OnRButtonDblClk(UINT, int x, int y) { ZoomStep(x, y, -1); }

void CToolMagnify::OnRButtonUp(UINT, int x, int y) { ZoomStep(x, y, -1); }

RECT CToolMagnify::ZoomRect(POINT q) const {
  CToolView2* pView = GetActiveView();
  const RECT client = pView ? pView->GetViewPort().client : RECT{0, 0, 0, 0};
  POINT size{0, 0};
  KFitSizeInBox(size, client.right - client.left, client.bottom - client.top, q.x - m_press.x, q.y - m_press.y);
  RECT rc{m_press.x, m_press.y, m_press.x + size.x, m_press.y + size.y};
  // A drag to the left or upwards can give a negative size: a press at x 100 with a width of -40
  // becomes 60 to 100.
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  return rc;
}

void CToolMagnify::DrawZoomRect(POINT q) {
  CToolView2* pView = GetActiveView();
  if (!pView) return;
  const RECT rc = ZoomRect(q);
  CClientDC dc(pView);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* pOldPen = dc.SelectObject(&pen);
  const int nOldRop = dc.SetROP2(R2_XORPEN);
  dc.MoveTo(rc.left, rc.top);
  dc.LineTo(rc.right - 1, rc.top);
  dc.LineTo(rc.right - 1, rc.bottom - 1);
  dc.LineTo(rc.left, rc.bottom - 1);
  dc.LineTo(rc.left, rc.top);
  dc.SetROP2(nOldRop);
  // The pen must be out of the device context before its destructor deletes it.
  dc.SelectObject(pOldPen);
}

void CToolMagnify::ZoomStep(int x, int y, int nSteps) {
  CToolView2* pView = GetActiveView();
  if (!pView) return;
  const bool bCentre = GetAsyncKeyState(VK_SHIFT) < 0 && GetAsyncKeyState(VK_CONTROL) < 0;
  pView->StepZoomAt(x, y, nSteps, bCentre);
  pView->InvalidateRect(nullptr, FALSE);
  BroadcastZoomChange(pView, 0.0);
}
