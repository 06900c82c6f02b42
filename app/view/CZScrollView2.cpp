/*
 * Turns wheel, scroll bar and size messages into changes of one view port, which holds the client
 * pixels, the visible world rectangle and the scroll range. Zoom requests end in RecalcLayout,
 * which fits the extents to the window and chooses and sets the bars. Scroll requests end in
 * ScrollWorldBy, which moves the world rectangle and reports through OnViewChanged. Bar positions
 * run from 0 to 10000 over the scroll range, whatever the world units are. The widgets get their
 * layout, zoom and mouse input from here.
 */
#include "app/view/CZScrollView2.h"

#include <algorithm>
#include <cmath>

#include "platform/Display.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/VUiHost.h"

IMPLEMENT_DYNAMIC(CZScrollView2, CView)

namespace {

// The factor 0.0001 in ScrollTarget and OnScroll is the inverse of this value; they must change
// together.
constexpr int kScrollMax = 10000;

double Width(const CKRect& r) { return r.right - r.left; }
double Height(const CKRect& r) { return r.bottom - r.top; }

int Metric(int nIndex) {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetSystemMetrics(nIndex) : 17;
}

// A bar value truncated toward zero and kept inside the bar's range.
int BarValue(double v) {
  // Written as a negation so that NaN also gives 0 instead of reaching the cast to int.
  if (!(v > 0)) return 0;
  return v >= kScrollMax ? kScrollMax : static_cast<int>(v);
}

// The new position along one axis for a scroll request.
double ScrollTarget(UINT nCode, UINT nPos, double x, double rangeLo, double rangeExtent, double worldExtent) {
  // With a range of 0 to 1000 and 200 units visible the last position is 800; with 1500 visible it
  // would be negative, so the start of the range is used.
  const double maxX = std::max(rangeLo + rangeExtent - worldExtent, rangeLo);
  // The horizontal codes have the same values as the vertical ones (SB_LINELEFT equals SB_LINEUP),
  // so one switch serves both axes.
  switch (nCode) {
    case SB_LINELEFT: return x - worldExtent * 0.1;
    case SB_LINERIGHT: return x + worldExtent * 0.1;
    case SB_PAGELEFT: return x - worldExtent;
    case SB_PAGERIGHT: return x + worldExtent;
    // The position is in bar units: 2500 in a range from 0 to 4000 gives 1000.
    case SB_THUMBTRACK: return rangeLo + rangeExtent * nPos * 0.0001;
    case SB_LEFT: return rangeLo;
    case SB_RIGHT: return maxX;
    // Codes not listed, such as SB_ENDSCROLL or the 0xFF that marks an unused axis, leave the
    // position alone.
    default: return x;
  }
}

}  // namespace

POINT* CZScrollView2::WorldToScreen(POINT* pOut, const double world[2]) const {
  *pOut = m_viewPort.WorldToScreen(world[0], world[1]);
  return pOut;
}

// The caller supplies room for two doubles, x first.
double* CZScrollView2::ScreenToWorld(double* pOut, int x, int y) const {
  pOut[0] = m_viewPort.ScreenToWorldX(x);
  pOut[1] = m_viewPort.ScreenToWorldY(y);
  return pOut;
}

void CZScrollView2::SetDocumentSize(double dWidth, double dHeight, const CKRect* pWorld) {
  m_viewPort.Reset(dWidth, dHeight, KGetScreenDpi(), pWorld);
}

// Restores scale and position from an earlier copy but leaves documentRect alone, so a newly set
// document size stays in force. The copied values must be in place before CentreDocument works on
// them.
void CZScrollView2::KeepZoomAndScroll(const ViewPort& previous) {
  m_viewPort.unitsPerPixelX = previous.unitsPerPixelX;
  m_viewPort.unitsPerPixelY = previous.unitsPerPixelY;
  m_viewPort.client = previous.client;
  m_viewPort.canvas = previous.canvas;
  m_viewPort.world = previous.world;
  // The scroll range takes in the new document (a document smaller than the view is centred).
  m_viewPort.CentreDocument();
  RecalcLayout(nullptr);
}

double CZScrollView2::GetZoom() const {
  double x, y;
  m_viewPort.GetPixelsPerWorldUnit(x, y);
  // The horizontal factor stands for the zoom of both axes.
  return x;
}

bool CZScrollView2::ZoomToRect(double left, double top, double right, double bottom) {
  if (!m_viewPort.ZoomToRect(left, top, right, bottom, kMaxZoom)) return false;
  RecalcLayout(nullptr);
  return true;
}

BOOL CZScrollView2::SetZoomAt(int x, int y, double dZoom, bool bCentre) {
  m_viewPort.ZoomAt(x, y, std::clamp(dZoom, kMinZoom, kMaxZoom), bCentre);
  RecalcLayout(nullptr);
  return TRUE;
}

BOOL CZScrollView2::StepZoomAt(int x, int y, int nSteps, bool bCentre) {
  if (nSteps == 0) return TRUE;
  const double dNext = NextZoomPreset(GetZoom(), nSteps);
  // A next preset equal to the present zoom within 1e-6 causes no new layout.
  if (std::fabs(dNext - GetZoom()) >= 1e-6) SetZoomAt(x, y, dNext, bCentre);
  return TRUE;
}

void CZScrollView2::ZoomIn() {
  const RECT& c = m_viewPort.client;
  StepZoomAt((c.left + c.right) / 2, (c.top + c.bottom) / 2, 1, true);
}

void CZScrollView2::ZoomOut() {
  const RECT& c = m_viewPort.client;
  StepZoomAt((c.left + c.right) / 2, (c.top + c.bottom) / 2, -1, true);
}

BOOL CZScrollView2::ScrollWorldBy(double dx, double dy, bool bUpdateBars) {
  // Kept to find out whether ScrollBy moved anything, and handed to OnViewChanged afterwards.
  const ViewPort previous = m_viewPort;
  m_viewPort.ScrollBy(dx, dy);
  // Already at the end of the range: nothing moved, nothing to render again.
  if (m_viewPort.world.left == previous.world.left && m_viewPort.world.top == previous.world.top) return TRUE;
  if (bUpdateBars) {
    const CKRect& sr = m_viewPort.scrollRange;
    const CKRect& w = m_viewPort.world;
    // An empty range would mean a division by zero.
    if (Width(sr) > 0) {
      // With a range from 0 to 4000 and the world's left edge at 1000, the bar stands at 2500.
      const int nPos = BarValue((w.left - sr.left) * kScrollMax / Width(sr));
      if (GetScrollPos(SB_HORZ) != nPos) SetScrollPos(SB_HORZ, nPos, TRUE);
    }
    if (Height(sr) > 0) {
      const int nPos = BarValue((w.top - sr.top) * kScrollMax / Height(sr));
      if (GetScrollPos(SB_VERT) != nPos) SetScrollPos(SB_VERT, nPos, TRUE);
    }
  }
  OnViewChanged(previous);
  return TRUE;
}

BOOL CZScrollView2::FitImageToWindow() {
  const bool bSaved = m_bLayoutEnabled;
  // Hiding the bars can change the client size; with layout off, a size message sent meanwhile
  // does not run RecalcLayout halfway through.
  m_bLayoutEnabled = false;
  EnableScrollBarCtrl(SB_VERT, FALSE);
  EnableScrollBarCtrl(SB_HORZ, FALSE);
  RECT rc;
  // Read after the bars are switched off, so that the area they took is included.
  GetClientRect(&rc);
  m_widgets.Layout(rc);
  const ViewPort previous = m_viewPort;
  m_viewPort.client = m_viewPort.canvas = rc;
  CKRect range = m_viewPort.documentRect;
  const double cw = rc.right - rc.left, ch = rc.bottom - rc.top;
  if (cw > 0 && ch > 0 && Width(range) > 0 && Height(range) > 0) {
    // Enlarged about its centre to the client's aspect ratio.
    if (Width(range) / Height(range) < cw / ch) {
      // A document of 100 by 100 in a client of 800 by 400 gets a width of 200, so 0 to 100
      // becomes -50 to 150.
      const double w = Height(range) * cw / ch, cx = (range.left + range.right) / 2;
      range.left = cx - w / 2;
      range.right = cx + w / 2;
    } else {
      const double h = Width(range) * ch / cw, cy = (range.top + range.bottom) / 2;
      range.top = cy - h / 2;
      range.bottom = cy + h / 2;
    }
  }
  // With the world equal to the scroll range there is nothing to scroll, and a later layout finds
  // no need for bars in these extents.
  m_viewPort.scrollRange = m_viewPort.world = range;
  m_viewPort.UpdateScale();
  // The saved value goes back rather than true, so a caller that had layout off keeps it off.
  m_bLayoutEnabled = bSaved;
  m_widgets.SetZoom(GetZoom());
  OnViewChanged(previous);
  return TRUE;
}

bool CZScrollView2::FitWindowToImage(const CKRect& /*documentRect*/) {
  // Child frames are tabs and always maximised: the frame keeps its size.
  return false;
}

// Takes client pixels. PtInRect leaves out the right and bottom edges, so in a client from 0 to
// 800, 799 is inside and 800 is not.
bool CZScrollView2::IsFreeCanvasPoint(POINT pt) const {
  return PtInRect(&m_viewPort.client, pt) && !m_widgets.IsAnyWidgetDragging();
}

void CZScrollView2::RecalcLayout(const RECT* pClientRect) {
  if (!m_bLayoutEnabled) return;
  RECT rc;
  if (pClientRect) {
    if (pClientRect->right - pClientRect->left <= 0 || pClientRect->bottom - pClientRect->top <= 0) return;
    rc = *pClientRect;
  } else {
    GetClientRect(&rc);
  }
  // Switching a bar further down can send a size message that leads back here; the nested call is
  // dropped.
  if (m_bLayoutInProgress) return;
  m_bLayoutInProgress = true;
  // The layout works on the area the view would have without its bars.
  if (GetStyle() & WS_VSCROLL) rc.right += Metric(SM_CXVSCROLL);
  // A client 583 pixels high above a 17 pixel bar counts as 600 high again.
  if (GetStyle() & WS_HSCROLL) rc.bottom += Metric(SM_CYHSCROLL);
  m_widgets.Layout(rc);
  // The bars follow the extents as they stood before this layout.
  const bool bVert = Height(m_viewPort.world) * 1.00000001 < Height(m_viewPort.scrollRange);
  // The factor absorbs rounding, so a world that matches the range does not bring up a bar.
  const bool bHorz = Width(m_viewPort.world) * 1.00000001 < Width(m_viewPort.scrollRange);
  // Both flags must be read before the new client and scale are applied, since they describe the
  // old extents.
  const bool bWasCentredX = Width(m_viewPort.documentRect) < Width(m_viewPort.world);
  const bool bWasCentredY = Height(m_viewPort.documentRect) < Height(m_viewPort.world);
  m_viewPort.client = m_viewPort.canvas = rc;
  m_viewPort.ApplyScale();
  m_viewPort.CentreDocument(bWasCentredX, bWasCentredY);
  EnableScrollBarCtrl(SB_VERT, bVert ? TRUE : FALSE);
  EnableScrollBarCtrl(SB_HORZ, bHorz ? TRUE : FALSE);
  // Comes after the bars are switched, because it tests the window style to see which bars exist.
  UpdateScrollBars();
  m_widgets.SetZoom(GetZoom());
  // Must be cleared before the second pass below, which would otherwise return at the guard.
  m_bLayoutInProgress = false;
  // When the extents this layout made call for other bars, one more pass shows them now rather
  // than at the next size change (the first layout of a view smaller than its page, for one).
  const bool bVertNow = Height(m_viewPort.world) * 1.00000001 < Height(m_viewPort.scrollRange);
  const bool bHorzNow = Width(m_viewPort.world) * 1.00000001 < Width(m_viewPort.scrollRange);
  // The flag allows a single extra pass, so bars that keep changing each other's need cannot
  // recurse without end.
  if ((bVertNow != bVert || bHorzNow != bHorz) && !m_bBarsPass) {
    m_bBarsPass = true;
    RecalcLayout(pClientRect);
    m_bBarsPass = false;
  }
}

void CZScrollView2::UpdateScrollBars() {
  const CKRect& sr = m_viewPort.scrollRange;
  const CKRect& w = m_viewPort.world;
  if ((GetStyle() & WS_HSCROLL) && Width(sr) > 0) {
    // The page size is the visible share of the range: 1000 of 4000 units gives a page of 2500.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, kScrollMax, static_cast<UINT>(BarValue(Width(w) * kScrollMax / Width(sr))),
                  BarValue((w.left - sr.left) * kScrollMax / Width(sr)), 0};
    SetScrollInfo(SB_HORZ, &si, TRUE);
  }
  if ((GetStyle() & WS_VSCROLL) && Height(sr) > 0) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, kScrollMax, static_cast<UINT>(BarValue(Height(w) * kScrollMax / Height(sr))),
                  BarValue((w.top - sr.top) * kScrollMax / Height(sr)), 0};
    SetScrollInfo(SB_VERT, &si, TRUE);
  }
}

// Asked between the children of a render: the peeks never wait, so a render that asks often is
// not slowed by the host's brief wait for input.
bool CZScrollView2::ShouldInterruptDrawing() {
  // One poll lets the host put the input it holds into the queue (it reads the display); the
  // queue is then only looked at. A timer is no input.
  if (VUiHost* pHost = KGetUiHost()) pHost->PollInput(false);
  if (KHasPostedMessage(WM_ENTERMENULOOP, WM_EXITMENULOOP)) return true;
  if (KHasPostedMessage(WM_INITDIALOG, WM_TIMER - 1) || KHasPostedMessage(WM_TIMER + 1, WM_ENTERIDLE)) return true;
  // The range starts just after WM_MOUSEMOVE, so plain movement interrupts a render only when one
  // of the flags below asks for it.
  if (KHasPostedMessage(WM_LBUTTONDOWN, WM_MBUTTONDBLCLK)) return true;
  if (m_bInterruptOnMouseMove && KHasPostedMessage(WM_MOUSEMOVE, WM_MBUTTONDBLCLK)) return true;
  if (m_bInterruptOnCursorMove) {
    POINT pt;
    GetCursorPos(&pt);
    if (pt.x != m_lastCursorPos.x || pt.y != m_lastCursorPos.y) {
      // Storing the new place makes one movement interrupt once; with the pointer at rest, the
      // next render can finish.
      m_lastCursorPos = pt;
      return true;
    }
  }
  return false;
}

void CZScrollView2::BeginInterruptOnCursorMove() {
  m_bInterruptOnCursorMove = true;
  // Only movement after this call counts, measured from here.
  GetCursorPos(&m_lastCursorPos);
}

void CZScrollView2::OnViewChanged(const ViewPort& /*previous*/) { Invalidate(); }

// The scroll code holds two requests: the low byte for the horizontal axis and the next byte for
// the vertical one, with 0xFF for an axis that stays put.
BOOL CZScrollView2::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
  const CKRect& sr = m_viewPort.scrollRange;
  const CKRect& w = m_viewPort.world;
  // The start is rebuilt from the bar position, not taken from the world rectangle. An axis
  // without a request gets the same value back, so its difference is 0.
  const double x = sr.left + GetScrollPos(SB_HORZ) * Width(sr) * 0.0001;
  const double newX = ScrollTarget(nScrollCode & 0xFF, nPos, x, sr.left, Width(sr), Width(w));
  double y = 0, newY = 0;
  // A vertical byte of 8 (SB_ENDSCROLL) or more, 0xFF included, skips this axis. SB_PAGEDOWN is 3
  // and arrives as 0x3FF, which passes.
  if (nScrollCode < 0x800) {
    y = sr.top + GetScrollPos(SB_VERT) * Height(sr) * 0.0001;
    newY = ScrollTarget((nScrollCode >> 8) & 0xFF, nPos, y, sr.top, Height(sr), Height(w));
  }
  return ScrollWorldBy(newX - x, newY - y, bDoScroll != FALSE);
}

void CZScrollView2::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  if (pScrollBar) return;  // a scroll bar control's own message
  // While a bar is in use, a waiting mouse move may break off a render so that drawing can follow
  // the thumb. The first message turns this on and SB_ENDSCROLL turns it off.
  if (!m_bInterruptOnMouseMove) BeginInterruptOnMouseMove();
  OnScroll(0xFF00 | (nSBCode & 0xFF), nPos);
  if (nSBCode == SB_ENDSCROLL) EndInterruptOnMouseMove();
}

void CZScrollView2::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  if (pScrollBar) return;
  if (!m_bInterruptOnMouseMove) BeginInterruptOnMouseMove();
  // SB_LINEDOWN is 1 and becomes 0x1FF; its low byte 0xFF falls to the default case of
  // ScrollTarget, so x stays.
  OnScroll(((nSBCode & 0xFF) << 8) | 0xFF, nPos);
  if (nSBCode == SB_ENDSCROLL) EndInterruptOnMouseMove();
}

BOOL CZScrollView2::OnMouseWheel(UINT nFlags, short zDelta, POINT pt) {
  const BOOL bResult = CView::OnMouseWheel(nFlags, zDelta, pt);
  POINT ptClient = pt;
  ScreenToClient(&ptClient);
  const double wx = m_viewPort.ScreenToWorldX(ptClient.x), wy = m_viewPort.ScreenToWorldY(ptClient.y);
  // Finer wheels send less than a full notch of 120, so the parts are added up: three messages of
  // 40 make one zoom step.
  m_nWheelDelta += zDelta;
  const CKRect& sr = m_viewPort.scrollRange;
  // Decided once for the whole message. Over the scroll range the zoom works about the pointer,
  // outside it about the client centre.
  const bool bInside = wx >= sr.left && wx <= sr.right && wy >= sr.top && wy <= sr.bottom;
  while (m_nWheelDelta >= WHEEL_DELTA) {
    if (bInside) StepZoomAt(ptClient.x, ptClient.y, 1, false);
    else ZoomIn();
    m_nWheelDelta -= WHEEL_DELTA;
  }
  // Turning back first uses up a positive remainder: after 40, a delta of -120 leaves -80 and no
  // step is taken.
  while (m_nWheelDelta <= -WHEEL_DELTA) {
    if (bInside) StepZoomAt(ptClient.x, ptClient.y, -1, false);
    else ZoomOut();
    m_nWheelDelta += WHEEL_DELTA;
  }
  return bResult;
}

BOOL CZScrollView2::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The widgets choose first; the base class sets a cursor only when they decline.
  if (m_widgets.OnSetCursor(pWnd, nHitTest, message)) return TRUE;
  return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CZScrollView2::OnLButtonDown(UINT nFlags, POINT pt) {
  m_widgets.OnLButtonDown(nFlags, pt.x, pt.y);
  CView::OnLButtonDown(nFlags, pt);
}

void CZScrollView2::OnLButtonUp(UINT nFlags, POINT pt) {
  m_widgets.OnLButtonUp(nFlags, pt.x, pt.y);
  CView::OnLButtonUp(nFlags, pt);
}

void CZScrollView2::OnLButtonDblClk(UINT nFlags, POINT pt) {
  m_widgets.OnLButtonDblClk(nFlags, pt.x, pt.y);
  CView::OnLButtonDblClk(nFlags, pt);
}

void CZScrollView2::OnRButtonDown(UINT nFlags, POINT pt) {
  m_widgets.OnRButtonDown(nFlags, pt.x, pt.y);
  CView::OnRButtonDown(nFlags, pt);
}

void CZScrollView2::OnRButtonUp(UINT nFlags, POINT pt) {
  m_widgets.OnRButtonUp(nFlags, pt.x, pt.y);
  CView::OnRButtonUp(nFlags, pt);
}

// No base class call is needed here, since WindowProc passes the message on to CView afterwards.
void CZScrollView2::OnViewMouseMove(UINT nFlags, POINT pt) { m_widgets.OnMouseMove(nFlags, pt.x, pt.y); }

void CZScrollView2::OnViewNcMouseMove(UINT nFlags, POINT pt) { m_widgets.OnNcMouseMove(nFlags, pt.x, pt.y); }

LRESULT CZScrollView2::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  switch (nMsg) {
    // The macros keep the sign, which matters because a captured mouse can report negative
    // coordinates.
    case WM_MOUSEMOVE: OnViewMouseMove(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
    // For this message Windows sends a hit-test code in wParam and screen coordinates in lParam,
    // not key flags and client pixels.
    case WM_NCMOUSEMOVE: OnViewNcMouseMove(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
    case WM_SYSCOLORCHANGE: {
      // The base class goes first and its result is kept, so the widgets and the repaint follow
      // its own handling.
      const LRESULT lResult = CView::WindowProc(nMsg, wParam, lParam);
      m_widgets.OnSysColorChange();
      Invalidate(TRUE);
      return lResult;
    }
    default: break;
  }
  return CView::WindowProc(nMsg, wParam, lParam);
}

void CZScrollView2::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // A minimised window reports a size of 0 by 0; skipping it keeps the last real layout.
  if (cx > 0 && cy > 0) {
    const RECT rc{0, 0, cx, cy};
    RecalcLayout(&rc);
  }
}
