#include "platform/ui/core/WindowPlacement.h"

#include <algorithm>

#include "platform/ui/core/CFrameWnd.h"

BOOL GetWindowPlacement(CWnd* pWnd, WINDOWPLACEMENT* pPlacement) {
  if (!pWnd || !pPlacement || !pWnd->m_hWnd) return FALSE;
  *pPlacement = WINDOWPLACEMENT{};
  RECT rcNormal;
  pWnd->GetWindowRect(&rcNormal);
  auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd);
  if (pFrame && !IsRectEmpty(&pFrame->m_rcNormalPosition)) rcNormal = pFrame->m_rcNormalPosition;
  int nShowCmd = pWnd->GetShowCmd();
  if (VWndPeer* pPeer = pWnd->GetPeer()) pPeer->GetPlacement(rcNormal, nShowCmd);
  pPlacement->showCmd = static_cast<UINT>(nShowCmd == SW_SHOW ? SW_SHOWNORMAL : nShowCmd);
  pPlacement->rcNormalPosition = rcNormal;
  return TRUE;
}

namespace {

// The smallest frame a stored placement may give (where the displays are as large).
constexpr long long kMinFrameWidth = 200, kMinFrameHeight = 150;

long long Clamp(long long n, long long nLow, long long nHigh) { return n < nLow ? nLow : n > nHigh ? nHigh : n; }

bool Overlaps(long long x, long long y, long long cx, long long cy, const RECT& display) {
  return x < display.right && x + cx > display.left && y < display.bottom && y + cy > display.top;
}

}  // namespace

RECT KPlaceOnDisplays(const RECT& rc, const std::vector<RECT>& displays) {
  if (displays.empty()) return rc;
  // A stored placement may hold any numbers: its size is worked out in 64 bits and kept between
  // a usable minimum and the extent of all the displays together.
  long long nLeft = displays.front().left, nTop = displays.front().top;
  long long nRight = displays.front().right, nBottom = displays.front().bottom;
  for (const RECT& display : displays) {
    nLeft = std::min<long long>(nLeft, display.left);
    nTop = std::min<long long>(nTop, display.top);
    nRight = std::max<long long>(nRight, display.right);
    nBottom = std::max<long long>(nBottom, display.bottom);
  }
  const long long cxAll = std::max(nRight - nLeft, 1LL), cyAll = std::max(nBottom - nTop, 1LL);
  long long cx = Clamp(static_cast<long long>(rc.right) - rc.left, std::min(kMinFrameWidth, cxAll), cxAll);
  long long cy = Clamp(static_cast<long long>(rc.bottom) - rc.top, std::min(kMinFrameHeight, cyAll), cyAll);
  // Where it stands, when that is on a display.
  for (const RECT& display : displays)
    if (Overlaps(rc.left, rc.top, cx, cy, display))
      return RECT{rc.left, rc.top, static_cast<int>(rc.left + cx), static_cast<int>(rc.top + cy)};
  // Else at the first display's top-left corner, shrunk to fit it.
  const RECT& primary = displays.front();
  cx = std::min<long long>(cx, std::max(static_cast<long long>(primary.right) - primary.left, 1LL));
  cy = std::min<long long>(cy, std::max(static_cast<long long>(primary.bottom) - primary.top, 1LL));
  return RECT{primary.left, primary.top, static_cast<int>(primary.left + cx), static_cast<int>(primary.top + cy)};
}

BOOL SetWindowPlacement(CWnd* pWnd, const WINDOWPLACEMENT* pPlacement) {
  if (!pWnd || !pPlacement || !pWnd->m_hWnd) return FALSE;
  VUiHost* pHost = KGetUiHost();
  const RECT rc = pHost ? KPlaceOnDisplays(pPlacement->rcNormalPosition, pHost->GetDisplayRects()) : pPlacement->rcNormalPosition;
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd)) pFrame->m_rcNormalPosition = rc;
  if (VWndPeer* pPeer = pWnd->GetPeer()) pPeer->SetPlacement(rc);
  if (pPlacement->showCmd != SW_HIDE) pWnd->ShowWindow(static_cast<int>(pPlacement->showCmd));
  return TRUE;
}

void DragAcceptFiles(CWnd* pWnd, BOOL bAccept) {
  auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd);
  if (!pFrame) return;
  pFrame->m_bAcceptFiles = bAccept != FALSE;
  if (VWndPeer* pPeer = pWnd->GetPeer()) pPeer->AcceptFiles(bAccept != FALSE);
}

BOOL KAcceptsDroppedFiles(const CWnd* pWnd) {
  const auto* pFrame = dynamic_cast<const CFrameWnd*>(pWnd);
  return pFrame && pFrame->m_bAcceptFiles ? TRUE : FALSE;
}
