// CWnd - Scroll bars, input handlers and timers

#include <algorithm>

#include "platform/ui/core/CWnd.h"

namespace {

// Splits input messages into typed handler calls and keeps the state of the two scroll bars.
// DispatchInput unpacks wParam and lParam for the matching handler; most handlers here just pass
// on to Default. A bar's numbers live in m_scroll and its presence in the style bits, and
// ApplyScrollBar hands both to the peer. Showing or hiding a bar changes the client area, so
// ShowScrollBar ends in ModifyStyle, which resizes the backing bitmap and sends WM_SIZE.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Anything but SB_VERT maps to the horizontal entry, so SetScrollInfo and GetScrollInfo check nBar
// before they come here.
int BarIndex(int nBar) { return nBar == SB_VERT ? 1 : 0; }

DWORD StyleOf(int nBar) { return nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd) {
  const DWORD dwOld = m_dwStyle;
  // Removal comes first, so a bit named in both arguments ends up set.
  m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
  // The XOR leaves just the bits that changed; only a bar that came or went alters the client
  // area.
  if (((dwOld ^ m_dwStyle) & (WS_HSCROLL | WS_VSCROLL)) && m_hWnd) {
    ResizeBackingDib();
    RECT rc;
    GetClientRect(&rc);
    // Pending repaint is cut to the new client area before WM_SIZE goes out.
    IntersectRect(&m_rcInvalid, &m_rcInvalid, &rc);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(rc.right), static_cast<WORD>(rc.bottom)));
  }
  return dwOld != m_dwStyle;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
  DWORD dwBars = 0;
  if (nBar == SB_HORZ || nBar == SB_BOTH) dwBars |= WS_HSCROLL;
  if (nBar == SB_VERT || nBar == SB_BOTH) dwBars |= WS_VSCROLL;
  const DWORD dwWanted = bShow ? dwBars : 0;
  if ((m_dwStyle & dwBars) == dwWanted) return;
  // The peer learns first, so that the toolkit's layout matches the WM_SIZE the view gets.
  const DWORD dwOld = m_dwStyle;
  m_dwStyle = (m_dwStyle & ~dwBars) | dwWanted;
  if (dwBars & WS_HSCROLL) ApplyScrollBar(SB_HORZ);
  if (dwBars & WS_VSCROLL) ApplyScrollBar(SB_VERT);
  // The old style is put back so that ModifyStyle sees a difference; otherwise it would skip the
  // resize and the WM_SIZE.
  m_dwStyle = dwOld;
  ModifyStyle(dwBars, dwWanted);
}

// A disabled bar is hidden, not greyed.
void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) { ShowScrollBar(static_cast<UINT>(nBar), bEnable); }

void CWnd::ApplyScrollBar(int nBar) {
  if (!m_pPeer) return;
  const SCROLLINFO& si = m_scroll[BarIndex(nBar)];
  m_pPeer->SetScrollBar(nBar, (m_dwStyle & StyleOf(nBar)) != 0, si.nMin, si.nMax, static_cast<int>(si.nPage), si.nPos);
}

BOOL CWnd::SetScrollInfo(int nBar, const SCROLLINFO* pInfo, BOOL /*bRedraw*/) {
  if (!pInfo || (nBar != SB_HORZ && nBar != SB_VERT)) return FALSE;
  SCROLLINFO& si = m_scroll[BarIndex(nBar)];
  if (pInfo->fMask & SIF_RANGE) {
    si.nMin = pInfo->nMin;
    si.nMax = std::max(pInfo->nMin, pInfo->nMax);
  }
  // The page is at most the number of positions, 100 for a range of 0 to 99, so the range has to
  // be stored first.
  if (pInfo->fMask & SIF_PAGE) si.nPage = std::min<UINT>(pInfo->nPage, static_cast<UINT>(si.nMax - si.nMin + 1));
  if (pInfo->fMask & SIF_POS) si.nPos = pInfo->nPos;
  // Clamped on each call, since a new range or page can strand the old position: with 0 to 50 and
  // a page of 11, position 90 becomes 40.
  si.nPos = std::clamp(si.nPos, si.nMin, GetScrollLimit(nBar));
  ApplyScrollBar(nBar);
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, SCROLLINFO* pInfo, UINT nMask) const {
  if (!pInfo || (nBar != SB_HORZ && nBar != SB_VERT)) return FALSE;
  *pInfo = m_scroll[BarIndex(nBar)];
  // The whole stored record is copied whatever nMask asks for; the mask is only written back.
  pInfo->cbSize = sizeof(SCROLLINFO);
  pInfo->fMask = nMask;
  return TRUE;
}

// Answers the position before the move. For a bar other than SB_HORZ or SB_VERT that is 0 and
// nothing changes.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  const int nOld = GetScrollPos(nBar);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(nBar, &si, bRedraw);
  return nOld;
}

int CWnd::GetScrollPos(int nBar) const { return nBar == SB_VERT || nBar == SB_HORZ ? m_scroll[BarIndex(nBar)].nPos : 0; }

void CWnd::GetScrollRange(int nBar, int* pMin, int* pMax) const {
  const SCROLLINFO& si = m_scroll[BarIndex(nBar)];
  if (pMin) *pMin = si.nMin;
  if (pMax) *pMax = si.nMax;
}

// The last position that still shows a full page: 0 to 99 with a page of 10 gives 99 - 9 = 90. A
// page of 0 gives nMax, and the result is not below nMin.
int CWnd::GetScrollLimit(int nBar) const {
  const SCROLLINFO& si = m_scroll[BarIndex(nBar)];
  return std::max(si.nMin, si.nMax - static_cast<int>(si.nPage == 0 ? 0 : si.nPage - 1));
}

// True means a handler was called and *pResult holds the answer, which stays 0 for handlers that
// return nothing.
bool CWnd::DispatchInput(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  *pResult = 0;
  const UINT nFlags = static_cast<UINT>(wParam);
  switch (nMsg) {
    // Window arguments travel in the message as CWnd pointers, not as handles.
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CWnd*>(lParam)); return true;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CWnd*>(lParam)); return true;
    case WM_LBUTTONDOWN: OnLButtonDown(nFlags, PointOf(lParam)); return true;
    case WM_LBUTTONUP: OnLButtonUp(nFlags, PointOf(lParam)); return true;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(nFlags, PointOf(lParam)); return true;
    case WM_RBUTTONDOWN: OnRButtonDown(nFlags, PointOf(lParam)); return true;
    case WM_RBUTTONUP: OnRButtonUp(nFlags, PointOf(lParam)); return true;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(nFlags, PointOf(lParam)); return true;
    case WM_MOUSEWHEEL:
      *pResult = OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
      return true;
    // The low word of lParam is the repeat count, the high word the key flags.
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam))); return true;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam))); return true;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam))); return true;
    case WM_SETFOCUS: OnSetFocus(reinterpret_cast<CWnd*>(wParam)); return true;
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<CWnd*>(wParam)); return true;
    case WM_TIMER: OnTimer(wParam); return true;
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<CWnd*>(lParam)); return true;
    case WM_SETCURSOR:
      *pResult = OnSetCursor(reinterpret_cast<CWnd*>(wParam), LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
      return true;
    case WM_ERASEBKGND: *pResult = OnEraseBkgnd(nullptr); return true;
    default: return false;
  }
}

void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnRButtonUp(UINT, POINT) { Default(); }
void CWnd::OnRButtonDblClk(UINT, POINT) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, POINT) { return Default() ? TRUE : FALSE; }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }

// Outside the client area FALSE leaves the cursor to others; inside, the arrow is set.
BOOL CWnd::OnSetCursor(CWnd* /*pWnd*/, UINT nHitTest, UINT /*message*/) {
  if (nHitTest != HTCLIENT) return FALSE;
  ::SetCursor(LoadCursor(IDC_ARROW));
  return TRUE;
}

// Reports the background as done without drawing; DispatchInput passes a null CDC.
BOOL CWnd::OnEraseBkgnd(CDC*) { return TRUE; }
