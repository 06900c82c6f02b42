#include "platform/ui/controls/CtlSubclass.h"

BOOL KReplaceDlgItem(CWnd* pNew, UINT nID, CWnd* pParent, EPeerKind kind) {
  if (!pNew || !pParent) return FALSE;
  CWnd* pOld = pParent->GetDlgItem(nID);
  if (!pOld || pOld == pNew) return FALSE;
  RECT rc;
  pOld->GetWindowRect(&rc);
  const std::string strTitle = pOld->GetWindowText();
  const bool bVisible = pOld->IsWindowVisible();
  pOld->DestroyWindow();
  if (!pNew->Create(pParent, rc, nID, strTitle.c_str(), kind)) return FALSE;
  if (bVisible) pNew->ShowWindow(SW_SHOW);
  return TRUE;
}
