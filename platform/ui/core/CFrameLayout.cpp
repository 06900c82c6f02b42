// The frame's own layout of the bars it does not leave to the host's docking.
#include <algorithm>

#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CFrameWnd.h"

SIZE CControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  RECT rc;
  GetWindowRect(&rc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, RECT* pRectLeft) {
  RECT rcLeft;
  GetClientRect(&rcLeft);
  // A copy: a bar's WM_SIZE may create or destroy windows.
  for (CWnd* pChild : std::vector<CWnd*>(GetChildren())) {
    auto* pBar = dynamic_cast<CControlBar*>(pChild);
    const UINT nID = pChild->GetDlgCtrlID();
    if (!pBar || nID < nIDFirst || nID > nIDLast || !pBar->IsWindowVisible() || pBar->GetPlace().nSide != 0) continue;
    const DWORD dwAlign = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
    if (dwAlign != CBRS_ALIGN_TOP && dwAlign != CBRS_ALIGN_BOTTOM) continue;
    const int cy = std::clamp(static_cast<int>(pBar->CalcFixedLayout(TRUE, TRUE).cy), 0, std::max(0, static_cast<int>(rcLeft.bottom - rcLeft.top)));
    RECT rcBar = rcLeft;
    if (dwAlign == CBRS_ALIGN_TOP) {
      rcBar.bottom = rcLeft.top + cy;
      rcLeft.top = rcBar.bottom;
    } else {
      rcBar.top = rcLeft.bottom - cy;
      rcLeft.bottom = rcBar.top;
    }
    pBar->MoveWindow(rcBar);
  }
  if (pRectLeft) *pRectLeft = rcLeft;
  if (CWnd* pLeftOver = GetDlgItem(nIDLeftOver)) pLeftOver->MoveWindow(rcLeft);
}
