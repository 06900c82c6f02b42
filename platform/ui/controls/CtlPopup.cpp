/*
 * Runs a popup in its own nested message loop and works out which grid cell a navigation key leads
 * to. The loop ends by the caller's test, by the popup's destruction or by the end of the queue,
 * and all three ways share the same cleanup.
 */
#include "platform/ui/controls/CtlPopup.h"

#include <algorithm>

#include "platform/KeyState.h"
#include "platform/ui/core/UiQueue.h"

void KRunPopup(CWnd* pPopup, bool (*pfnDone)(CWnd* pPopup)) {
  pPopup->ShowWindow(SW_SHOW);
  pPopup->Invalidate();
  CWnd* pOldFocus = GetFocus();
  pPopup->SetFocus();
  pPopup->SetCapture();
  bool bPassedOn = false;
  // The handle is tested first because the last dispatched message may have destroyed the popup.
  while (pPopup->m_hWnd && !pfnDone(pPopup)) {
    MSG msg;
    const BOOL bGot = GetMessage(&msg);
    if (bGot <= 0) {
      if (bGot == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchMessage(&msg);
    // Only the last message before the loop ends counts.
    bPassedOn = msg.message == WM_CANCELMODE && msg.hwnd == pPopup;
  }
  if (GetCapture() == pPopup) ReleaseCapture();
  pPopup->DestroyWindow();
  if (!bPassedOn && pOldFocus && pOldFocus->m_hWnd) SetFocus(pOldFocus);
}

int KMoveGridCell(int nCell, UINT nKey, int nColumns, int nCount) {
  nColumns = std::max(1, nColumns);
  if (nCount <= 0) return nCell;
  if (nCell < 0 || nCell >= nCount) {
    const bool bArrow = nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN || nKey == VK_HOME || nKey == VK_END;
    return bArrow ? (nKey == VK_END ? nCount - 1 : 0) : nCell;
  }
  switch (nKey) {
    case VK_LEFT: return std::max(0, nCell - 1);
    case VK_RIGHT: return std::min(nCount - 1, nCell + 1);
    case VK_UP: return nCell >= nColumns ? nCell - nColumns : nCell;
    case VK_DOWN:
      if (nCell + nColumns < nCount) return nCell + nColumns;
      // With 10 cells in 4 columns, cell 7 has nothing below it but is not in the last row, so it
      // goes to 9; cell 8 is in the last row and stays.
      return nCell / nColumns < (nCount - 1) / nColumns ? nCount - 1 : nCell;
    case VK_HOME: return 0;
    case VK_END: return nCount - 1;
    default: return nCell;
  }
}
