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

bool Overlaps(long long x, long long y, long long cx, long long cy, const RECT& display) {
  return x < display.right && x + cx > display.left && y < display.bottom && y + cy > display.top;
}

}  // namespace

std::optional<RECT> KPlaceOnDisplays(const RECT& rc, const std::vector<RECT>& displays) {
  if (displays.empty()) return rc;
  // A stored placement may hold any numbers: its size is worked out in 64 bits. One that is
  // empty, smaller than a usable frame or on no display is no placement the user made.
  const long long cx = static_cast<long long>(rc.right) - rc.left, cy = static_cast<long long>(rc.bottom) - rc.top;
  long long nLeft = displays.front().left, nTop = displays.front().top;
  long long nRight = displays.front().right, nBottom = displays.front().bottom;
  for (const RECT& display : displays) {
    nLeft = std::min<long long>(nLeft, display.left);
    nTop = std::min<long long>(nTop, display.top);
    nRight = std::max<long long>(nRight, display.right);
    nBottom = std::max<long long>(nBottom, display.bottom);
  }
  const long long cxAll = std::max(nRight - nLeft, 1LL), cyAll = std::max(nBottom - nTop, 1LL);
  if (cx < std::min(kMinFrameWidth, cxAll) || cy < std::min(kMinFrameHeight, cyAll)) return std::nullopt;
  // No larger than all the displays together; kept where it stands when it is then on one.
  const long long cxShown = std::min(cx, cxAll), cyShown = std::min(cy, cyAll);
  for (const RECT& display : displays)
    if (Overlaps(rc.left, rc.top, cxShown, cyShown, display))
      return RECT{rc.left, rc.top, static_cast<int>(rc.left + cxShown), static_cast<int>(rc.top + cyShown)};
  return std::nullopt;
}

BOOL SetWindowPlacement(CWnd* pWnd, const WINDOWPLACEMENT* pPlacement) {
  if (!pWnd || !pPlacement || !pWnd->m_hWnd) return FALSE;
  VUiHost* pHost = KGetUiHost();
  const std::optional<RECT> rc =
      pHost ? KPlaceOnDisplays(pPlacement->rcNormalPosition, pHost->GetDisplayRects()) : pPlacement->rcNormalPosition;
  if (!rc) return FALSE;
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd)) pFrame->m_rcNormalPosition = *rc;
  if (VWndPeer* pPeer = pWnd->GetPeer()) pPeer->SetPlacement(*rc);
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
