/*
 * Shows a popup text when the pointer rests on a registered tool. Messages come in through
 * RelayEvent, which works out the tool under the pointer, remembers it in m_nCurrent and starts
 * the show timer when that tool changes. OnTimer then calls Show, which fetches the text, places
 * the popup and starts the timer that ends it. Pop undoes Show and must run while m_nCurrent still
 * names the old tool, because it tells that tool's window. Create has to come first, since
 * RelayEvent ignores messages until the popup window exists.
 */
#include "platform/ui/controls/CToolTipCtrl.h"

#include <algorithm>
#include <cstring>

#include "platform/SysColors.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/PopupAnchor.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
enum : UINT_PTR { kShowTimer = 1, kPopTimer = 2 };
constexpr int kPadding = 3;
constexpr int kBelowPointer = 20;

// The text's lines, split at "\n".
std::vector<std::string> LinesOf(const std::string& strText) {
  std::vector<std::string> lines;
  // The test is <= so that a text ending in "\n" yields a last empty line: "a\n" gives "a" and "".
  // An empty text gives one empty line.
  for (size_t nStart = 0; nStart <= strText.size();) {
    size_t nEnd = strText.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = strText.size();
    lines.push_back(strText.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  return lines;
}

DWORD Now() {
  VUiHost* pHost = KGetUiHost();
  return pHost ? pHost->GetTickCount() : 0;
}
}  // namespace

BOOL CToolTipCtrl::Create(CWnd* pOwner) {
  m_pOwner = pOwner;
  return CWnd::Create(nullptr, RECT{0, 0, 1, 1}, 0, "", EPeerKind::kPopup);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, const char* pszText, const RECT* pRect, UINT_PTR nIDTool) {
  // LPSTR_TEXTCALLBACK is a marker, not a string, so it sets bCallback and is never copied as
  // text. A tool without a rectangle takes its window's pointer as its id, and nIDTool is ignored.
  if (!pWnd) return FALSE;
  STool tool{pWnd, pRect ? nIDTool : reinterpret_cast<UINT_PTR>(pWnd), pRect ? *pRect : RECT{0, 0, 0, 0}, pRect == nullptr,
             pszText == LPSTR_TEXTCALLBACK, pszText && pszText != LPSTR_TEXTCALLBACK ? pszText : ""};
  const int nIndex = IndexOf(pWnd, tool.nId);
  // Replacing in place keeps the other indexes, and so m_nCurrent, valid.
  if (nIndex >= 0) m_tools[nIndex] = tool;
  else m_tools.push_back(tool);
  return TRUE;
}

int CToolTipCtrl::IndexOf(CWnd* pWnd, UINT_PTR nIDTool) const {
  for (size_t i = 0; i < m_tools.size(); ++i) {
    const STool& tool = m_tools[i];
    // A whole-window tool matches whatever id is asked for; one with a rectangle must match by id
    // too.
    if (tool.pWnd == pWnd && (tool.bWhole || tool.nId == nIDTool)) return static_cast<int>(i);
  }
  return -1;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  const int nIndex = IndexOf(pWnd, nIDTool);
  if (nIndex < 0) return;
  // m_nCurrent is an index, so it must follow the erase. Pop runs before the tool is gone because
  // it still reads it. With the current tool at 3, deleting tool 1 moves it to 2.
  if (nIndex == m_nCurrent) {
    Pop();
    m_nCurrent = -1;
  } else if (nIndex < m_nCurrent) {
    --m_nCurrent;
  }
  m_tools.erase(m_tools.begin() + nIndex);
}

void CToolTipCtrl::UpdateTipText(const char* pszText, CWnd* pWnd, UINT_PTR nIDTool) {
  const int nIndex = IndexOf(pWnd, nIDTool);
  if (nIndex < 0) return;
  m_tools[nIndex].bCallback = pszText == LPSTR_TEXTCALLBACK;
  m_tools[nIndex].strText = pszText && pszText != LPSTR_TEXTCALLBACK ? pszText : "";
}

void CToolTipCtrl::Activate(BOOL bActivate) {
  m_bActive = bActivate != FALSE;
  if (!m_bActive) {
    Pop();
    if (m_hWnd) KillTimer(kShowTimer);
  }
}

void CToolTipCtrl::SetDelayTime(UINT nDelay, int nMilliseconds) {
  // Negative delays count as zero. For TTDT_AUTOMATIC, 500 gives a reshow of 100 and an auto-pop
  // of 5000.
  nMilliseconds = std::max(0, nMilliseconds);
  switch (nDelay) {
    case TTDT_AUTOMATIC:
      m_nInitial = nMilliseconds;
      m_nReshow = nMilliseconds / 5;
      m_nAutoPop = nMilliseconds * 10;
      break;
    case TTDT_RESHOW: m_nReshow = nMilliseconds; break;
    case TTDT_AUTOPOP: m_nAutoPop = nMilliseconds; break;
    case TTDT_INITIAL: m_nInitial = nMilliseconds; break;
    default: break;
  }
}

int CToolTipCtrl::GetDelayTime(UINT nDelay) const {
  switch (nDelay) {
    case TTDT_RESHOW: return m_nReshow;
    case TTDT_AUTOPOP: return m_nAutoPop;
    default: return m_nInitial;
  }
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, const RECT& rect) {
  const int nIndex = IndexOf(pWnd, nIDTool);
  if (nIndex >= 0 && !m_tools[static_cast<size_t>(nIndex)].bWhole) m_tools[static_cast<size_t>(nIndex)].rc = rect;
}

int CToolTipCtrl::FindTool(const MSG* pMsg) const {
  const POINT pt{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
  // Tools are tried in the order they were added, so where rectangles overlap the earlier one
  // wins.
  for (size_t i = 0; i < m_tools.size(); ++i) {
    const STool& tool = m_tools[i];
    if (tool.pWnd != pMsg->hwnd) continue;
    RECT rc = tool.rc;
    if (tool.bWhole) tool.pWnd->GetClientRect(&rc);
    if (PtInRect(&rc, pt)) return static_cast<int>(i);
  }
  return -1;
}

void CToolTipCtrl::RelayEvent(const MSG* pMsg) {
  if (!pMsg || !m_hWnd) return;
  switch (pMsg->message) {
    case WM_MOUSEMOVE: {
      const int nTool = FindTool(pMsg);
      m_ptLast = POINT{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
      // Moves within one tool stop here, so they neither restart the wait nor bring back a tip
      // that was popped.
      if (nTool == m_nCurrent) return;
      // Read before Pop, which clears m_bShown.
      const bool bWasShown = m_bShown;
      Pop();
      m_nCurrent = nTool;
      m_bSuppressed = false;
      // The short delay applies if a tip was up until this move, or popped less than the initial
      // delay ago. With 500 and 100, reaching a new tool 300 ms after a pop waits 100 ms, and
      // after 600 ms it waits 500. The unsigned subtraction stays right when the tick count wraps.
      if (nTool >= 0 && m_bActive) StartWaiting(bWasShown || (m_bPoppedRecently && Now() - m_dwLastPop < static_cast<DWORD>(m_nInitial)) ? m_nReshow : m_nInitial);
      else KillTimer(kShowTimer);
      return;
    }
    case WM_MOUSELEAVE:
      Pop();
      KillTimer(kShowTimer);
      // With no current tool, coming back to the same one counts as a change and starts a new
      // wait.
      m_nCurrent = -1;
      return;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_KEYDOWN: case WM_MOUSEWHEEL:
      Pop();
      KillTimer(kShowTimer);
      m_bSuppressed = true;
      return;
    default: return;
  }
}

// A zero delay still goes through the timer, as 1 ms.
void CToolTipCtrl::StartWaiting(UINT nDelay) { SetTimer(kShowTimer, std::max(1u, nDelay)); }

void CToolTipCtrl::OnTimer(UINT_PTR nIDEvent) {
  // Both timers are used as single shots, so the one that fired is stopped first.
  KillTimer(nIDEvent);
  if (nIDEvent == kShowTimer) {
    if (m_nCurrent >= 0 && m_bActive && !m_bSuppressed && !m_bShown) Show();
  } else if (nIDEvent == kPopTimer) {
    Pop();
    m_bSuppressed = true;
  }
}

std::string CToolTipCtrl::TextOf(STool& tool) {
  if (!tool.bCallback) return tool.strText;
  // A whole-window tool is answered for by its parent, a rectangle tool by the window that holds
  // it.
  CWnd* pTarget = tool.bWhole ? tool.pWnd->GetParent() : tool.pWnd;
  if (!pTarget) return {};
  NMTTDISPINFO info;
  info.hdr.hwndFrom = this;
  info.hdr.idFrom = tool.nId;
  info.hdr.code = TTN_NEEDTEXT;
  info.uFlags = tool.bWhole ? static_cast<UINT>(TTF_IDISHWND) : 0u;
  pTarget->SendMessage(WM_NOTIFY, tool.nId, reinterpret_cast<LPARAM>(&info));
  if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK) return info.lpszText;
  // The handler may fill the array without a terminator, so the length is bounded by its size.
  return std::string(info.szText, strnlen(info.szText, sizeof info.szText));
}

void CToolTipCtrl::Show() {
  STool& tool = m_tools[m_nCurrent];
  m_strShown = TextOf(tool);
  if (m_strShown.empty()) return;
  // One line per "\n"; the popup fits the widest.
  int cx = 0, cy = 0;
  for (const std::string& strLine : LinesOf(m_strShown)) {
    // The added space gives an empty line a height of its own.
    const SIZE size = KMeasureControlText(strLine + " ");
    cx = std::max(cx, static_cast<int>(size.cx));
    cy += size.cy;
  }
  // Below the pointer as the tool's window last saw it, measured through that window.
  POINT pt = m_ptLast;
  tool.pWnd->ClientToScreen(&pt);
  KSetPopupAnchor(this, tool.pWnd);
  // For a text of 80 by 14 pixels and the pointer at screen point (100, 50), the popup spans (100,
  // 70) to (186, 90).
  MoveWindow(RECT{pt.x, pt.y + kBelowPointer, pt.x + cx + 2 * kPadding, pt.y + kBelowPointer + cy + 2 * kPadding});
  ShowWindow(SW_SHOW);
  Invalidate();
  m_bShown = true;
  NMHDR header{this, tool.nId, TTN_SHOW};
  if (CWnd* pTarget = tool.bWhole ? tool.pWnd->GetParent() : tool.pWnd) pTarget->SendMessage(WM_NOTIFY, tool.nId, reinterpret_cast<LPARAM>(&header));
  // An auto-pop delay of zero leaves the tip up until an event pops it.
  if (m_nAutoPop > 0) SetTimer(kPopTimer, static_cast<UINT>(m_nAutoPop));
}

void CToolTipCtrl::Pop() {
  // Callers need not check first: with no tip up nothing happens, and TTN_POP is sent once per
  // shown tip.
  if (!m_bShown) return;
  // Cleared before the notification, so a Pop made from its handler returns at the test above.
  m_bShown = false;
  m_bPoppedRecently = true;
  m_dwLastPop = Now();
  ShowWindow(SW_HIDE);
  KillTimer(kPopTimer);
  if (m_nCurrent >= 0 && m_nCurrent < GetToolCount()) {
    STool& tool = m_tools[m_nCurrent];
    NMHDR header{this, tool.nId, TTN_POP};
    if (CWnd* pTarget = tool.bWhole ? tool.pWnd->GetParent() : tool.pWnd) pTarget->SendMessage(WM_NOTIFY, tool.nId, reinterpret_cast<LPARAM>(&header));
  }
}

void CToolTipCtrl::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_INFOBK));
  dc.Draw3dRect(&rc, GetSysColor(COLOR_INFOTEXT), GetSysColor(COLOR_INFOTEXT));
  const int nLine = KMeasureControlText("Ag").cy;
  int y = kPadding;
  for (const std::string& strLine : LinesOf(m_strShown)) {
    const RECT rcLine{kPadding, y, rc.right - kPadding, y + nLine};
    KDrawTextCentred(&dc, strLine, rcLine, GetSysColor(COLOR_INFOTEXT));
    y += nLine;
  }
}
