/*
 * Builds a control bar from a dialog template and passes on to the owner frame what its controls
 * report. Create sizes the window, makes the controls and only then sends WM_INITDIALOG, which
 * comes back through WindowProc to OnInitDialog and the first data exchange. The pixel size it
 * stores on the way is what CalcFixedLayout later works from.
 */
#include "platform/ui/core/CDialogBar.h"

#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/Resources.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

// The notification message of controls (the controls' own header names it too).
constexpr UINT kNotifyMessage = 0x004E;
constexpr int kBorderPixels = 1;

}  // namespace

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, DWORD dwBarStyle, UINT nID) {
  const SDialogTemplate* pTemplate = KFindResourceDialog(nIDTemplate);
  if (!pTemplate || m_hWnd) return FALSE;
  RECT rc{0, 0, pTemplate->sizeUnits.cx, pTemplate->sizeUnits.cy};
  KMapDialogRect(&rc);
  // The rectangle starts at 0, 0, so its mapped right and bottom are the width and height.
  m_sizeDefault = SIZE{rc.right, rc.bottom};
  m_dwBarStyle = dwBarStyle;
  m_dwStyle = WS_CHILD;
  if (!CWnd::Create(pParentWnd, rc, nID, "", EPeerKind::kTopLevel)) return FALSE;
  KCreateDialogControls(this, *pTemplate);
  SendMessage(WM_INITDIALOG);
  // Handlers of WM_INITDIALOG may destroy the window, so the handle is tested again before showing
  // it.
  if (!m_hWnd) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CDialogBar::UpdateData(BOOL bSaveAndValidate) {
  return KUpdateData(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

BOOL CDialogBar::OnInitDialog() { return UpdateData(FALSE); }

SIZE CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL /*bHorz*/) {
  int cy = m_sizeDefault.cy;
  // Each border flag counts on its own: a 40 pixel template with both becomes 42.
  if (m_dwBarStyle & CBRS_BORDER_TOP) cy += kBorderPixels;
  if (m_dwBarStyle & CBRS_BORDER_BOTTOM) cy += kBorderPixels;
  return SIZE{bStretch ? 32767 : m_sizeDefault.cx, cy};
}

LRESULT CDialogBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  switch (nMsg) {
    case WM_INITDIALOG: return OnInitDialog();
    case WM_COMMAND:
      if (OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr)) return 0;
      [[fallthrough]];
    case kNotifyMessage:
      if (CFrameWnd* pFrame = GetOwnerFrame()) return pFrame->SendMessage(nMsg, wParam, lParam);
      return 0;
    default: return CControlBar::WindowProc(nMsg, wParam, lParam);
  }
}
