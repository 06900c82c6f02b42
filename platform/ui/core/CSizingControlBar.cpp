#include "platform/ui/core/CSizingControlBar.h"

#include <algorithm>

#include "platform/ui/core/CDialog.h"

IMPLEMENT_DYNAMIC(CSizingControlBar, CControlBar)
IMPLEMENT_DYNAMIC(CSizingControlBarCF, CSizingControlBar)
IMPLEMENT_DYNAMIC(CSizingControlBarCFG, CSizingControlBarCF)
IMPLEMENT_DYNAMIC(cdxCDynamicBar, CSizingControlBarCFG)

namespace {

constexpr DWORD kVisibleStyle = 0x10000000;
// A bar without a dialog of its own size starts small: a narrow column or a low row.
constexpr RECT kFirstBarRect{0, 0, 160, 60};

}  // namespace

BOOL CSizingControlBar::Create(const char* pszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
  if (!pParentWnd || !CWnd::Create(pParentWnd, kFirstBarRect, nID, pszTitle ? pszTitle : "", EPeerKind::kDockingBar))
    return FALSE;
  // A host that shows windows but refused the bar's pane: the bar is not made.
  if (KGetUiHost() && !GetPeer()) {
    DestroyWindow();
    return FALSE;
  }
  m_dwStyle = dwStyle;
  if (dwStyle & kVisibleStyle) ShowWindow(SW_SHOW);
  return TRUE;
}

void CSizingControlBar::OnSize(UINT /*nType*/, int cx, int cy) {
  if (!GetChildren().empty()) GetChildren().front()->MoveWindow(RECT{0, 0, std::max(cx, 0), std::max(cy, 0)});
}

BOOL cdxCDynamicBar::Create(const char* pszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
  if (!CSizingControlBar::Create(pszTitle, pParentWnd, nID, dwStyle)) return FALSE;
  if (!m_pDialog) return TRUE;
  if (!m_pDialog->Create(m_nIDTemplate, this)) {
    DestroyWindow();
    return FALSE;
  }
  m_pDialog->ShowWindow(SW_SHOW);
  // The bar starts at the size the dialog chose for itself.
  RECT rcDialog, rcBar;
  m_pDialog->GetWindowRect(&rcDialog);
  GetWindowRect(&rcBar);
  MoveWindow(RECT{rcBar.left, rcBar.top, rcBar.left + rcDialog.right - rcDialog.left, rcBar.top + rcDialog.bottom - rcDialog.top});
  return TRUE;
}

void cdxCDynamicBar::OnDestroy() {
  // The dialog is a member of the bar's owner: it goes with the bar's window, not later.
  if (m_pDialog && m_pDialog->m_hWnd) m_pDialog->DestroyWindow();
  CSizingControlBarCFG::OnDestroy();
}
