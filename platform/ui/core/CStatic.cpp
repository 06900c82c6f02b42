#include "platform/ui/core/CStatic.h"

#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/DialogControls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(const char* pszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CreateControl(dwStyle, rect, pParent, nID, pszText);
}

void CStatic::OnUserClick() {
  if (m_dwStyle & SS_NOTIFY) KNotifyParent(this, STN_CLICKED);
}

LRESULT KNotifyParent(CWnd* pControl, WORD nCode) {
  CWnd* pParent = pControl ? pControl->GetParent() : nullptr;
  if (!pParent) return 0;
  return pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(pControl->GetDlgCtrlID()), nCode),
                              reinterpret_cast<LPARAM>(pControl));
}
