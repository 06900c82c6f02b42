/*
 * Holds a static control's icon, changed and read through window messages, and sends control
 * notifications to the parent. A click reaches OnUserClick, which passes through KNotifyParent if
 * the style asks for it. KNotifyParent takes any CWnd, so it serves other controls too.
 */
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

HICON CStatic::SetIcon(HICON hIcon) {
  // Sent as a message so that a derived WindowProc sees the change as well.
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

LRESULT CStatic::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == STM_GETICON) return reinterpret_cast<LRESULT>(m_hIcon);
  if (nMsg != STM_SETICON) return CWnd::WindowProc(nMsg, wParam, lParam);
  const HICON hOld = m_hIcon;
  m_hIcon = reinterpret_cast<HICON>(wParam);
  // The peer is told only of a real change; setting the same icon again does not disturb it.
  if (m_pPeer && m_hIcon != hOld) m_pPeer->ModelChanged();
  return reinterpret_cast<LRESULT>(hOld);
}

LRESULT KNotifyParent(CWnd* pControl, WORD nCode) {
  if (!pControl) return 0;
  // The control's own say first: a reflect entry answering TRUE keeps it from the parent.
  const WORD wID = static_cast<WORD>(pControl->GetDlgCtrlID());
  if (const SMsgMapEntry* pEntry = pControl->FindMessageEntry(WM_REFLECT_COMMAND, nCode, wID))
    if (pEntry->pfn(pControl, wID, MAKEWPARAM(wID, nCode), reinterpret_cast<LPARAM>(pControl))) return 0;
  CWnd* pParent = pControl->GetParent();
  if (!pParent) return 0;
  // The parent gets the id in the low word, the code in the high word and the control itself in
  // lParam.
  return pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(pControl->GetDlgCtrlID()), nCode),
                              reinterpret_cast<LPARAM>(pControl));
}
