#include "platform/ui/core/CCmdUI.h"

#include "platform/ui/controls/UiClipboard.h"
#include "platform/ui/core/CMenu.h"

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
  m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const char* pszText) {
  if (!m_pMenu || m_nIndex >= m_pMenu->GetItems().size()) return;
  m_pMenu->GetItems()[m_nIndex].strText = pszText ? pszText : "";
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  if (m_nID == 0 || !pTarget) return TRUE;
  m_bEnableChanged = false;
  if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr)) return TRUE;
  if (bDisableIfNoHandler) {
    SHandlerInfo info;
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return FALSE;
}

void CCmdStateProbe::Enable(BOOL bOn) {
  m_bEnabled = bOn != FALSE;
  m_bEnableChanged = true;
}

namespace {

// The items of the menu and of the pop-ups inside it, which open without a notice of their own
// where the toolkit fills them with their parent.
void UpdateItems(CMenu& menu, CCmdTarget* pTarget) {
  CCmdUI state;
  state.m_pMenu = &menu;
  for (int n = 0; n < menu.GetMenuItemCount(); ++n) {
    const UINT nID = menu.GetMenuItemID(n);
    if (nID == static_cast<UINT>(-1)) {
      if (CMenu* pSub = menu.GetSubMenu(n)) UpdateItems(*pSub, pTarget);
      continue;
    }
    if (nID == 0) continue;
    state.m_nID = nID;
    state.m_nIndex = static_cast<UINT>(n);
    state.DoUpdate(pTarget, TRUE);
  }
}

}  // namespace

void KUpdateMenuItems(CMenu& menu, CCmdTarget* pTarget) {
  // Paste's state reads the clipboard afresh once per menu opened, never at every idle.
  KRefreshClipboardState();
  UpdateItems(menu, pTarget);
}
