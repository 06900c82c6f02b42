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

RECT KPlaceOnDisplays(const RECT& rc, const std::vector<RECT>& displays) {
  RECT rcOverlap;
  for (const RECT& display : displays)
    if (IntersectRect(&rcOverlap, &rc, &display)) return rc;
  if (displays.empty()) return rc;
  const RECT& primary = displays.front();
  const int cx = std::min(rc.right - rc.left, primary.right - primary.left);
  const int cy = std::min(rc.bottom - rc.top, primary.bottom - primary.top);
  return RECT{primary.left, primary.top, primary.left + std::max(cx, 0), primary.top + std::max(cy, 0)};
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
