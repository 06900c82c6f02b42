#include "platform/ui/controls/CtlPopup.h"

#include "platform/ui/core/UiQueue.h"

void KRunPopup(CWnd* pPopup, bool (*pfnDone)(CWnd* pPopup)) {
  pPopup->ShowWindow(SW_SHOW);
  pPopup->Invalidate();
  CWnd* pOldFocus = GetFocus();
  pPopup->SetFocus();
  pPopup->SetCapture();
  while (pPopup->m_hWnd && !pfnDone(pPopup)) {
    MSG msg;
    const BOOL bGot = GetMessage(&msg);
    if (bGot <= 0) {
      if (bGot == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchMessage(&msg);
  }
  if (GetCapture() == pPopup) ReleaseCapture();
  pPopup->DestroyWindow();
  if (pOldFocus && pOldFocus->m_hWnd) SetFocus(pOldFocus);
}
