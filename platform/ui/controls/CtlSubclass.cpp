/*
 * Swaps a dialog's placeholder child for a framework control, and runs a popup in a nested message
 * loop until it is finished.
 */
#include "platform/ui/controls/CtlSubclass.h"

#include "platform/ui/core/UiQueue.h"

BOOL KReplaceDlgItem(CWnd* pNew, UINT nID, CWnd* pParent, EPeerKind kind) {
  if (!pNew || !pParent) return FALSE;
  CWnd* pOld = pParent->GetDlgItem(nID);
  if (!pOld || pOld == pNew) return FALSE;
  // Everything the new control inherits is read before the placeholder is destroyed. The
  // placeholder goes first, so the two never share the id under one parent.
  RECT rc;
  pOld->GetWindowRect(&rc);
  const std::string strTitle = pOld->GetWindowText();
  const bool bVisible = pOld->IsWindowVisible();
  pOld->DestroyWindow();
  if (!pNew->Create(pParent, rc, nID, strTitle.c_str(), kind)) return FALSE;
  if (bVisible) pNew->ShowWindow(SW_SHOW);
  return TRUE;
}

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
  // The handle test skips a window that was destroyed while the popup ran.
  if (pOldFocus && pOldFocus->m_hWnd) SetFocus(pOldFocus);
}
