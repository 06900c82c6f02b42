#include "app/palettes/CToolOptionsDlg.h"

#include <algorithm>

#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CPropDlg.h"
#include "app/palettes/PaletteHooks.h"
#include "app/tools/CToolManager.h"
#include "app/view/CTool2.h"
#include "platform/StringTable.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/VUiHost.h"

IMPLEMENT_DYNAMIC(CToolOptionsDlg, CDynamicDialog)

namespace {

// The toolkit's tooltip on each control of the dialog whose id has a string: the command or
// value it names, as the toolbars' buttons show theirs.
void ShowControlTips(CWnd* pDlg) {
  for (CWnd* pChild : pDlg->GetChildren()) {
    const std::string strTip = KPropertyToolTipText(pChild->GetDlgCtrlID());
    if (!strTip.empty()) pChild->SetToolTipText(strTip);
  }
}

// The tool palette's tools, in its order: the selector's menu.
constexpr int kMenuTools[] = {3002, 3003, 3006, 3007, 3009, 3005, 2990, 2991, 2992, 2993, 3010, 3011, 2994, 3000, 3001};

// The text after the last newline of the command's string; empty without a newline.
std::string MenuText(UINT nID) {
  const std::string str = KLoadString(nID);
  const size_t n = str.rfind('\n');
  return n == std::string::npos ? std::string() : str.substr(n + 1);
}

}  // namespace

int KRegisterToolOptionIcons(KSvgPictureRenderer pfnRender) {
  const std::string strFolder = KGetDataFolder();
  if (!pfnRender || strFolder.empty()) return 0;
  constexpr COLORREF kMask = RGB(192, 192, 192);
  std::vector<UINT> ids(std::begin(kMenuTools), std::end(kMenuTools));
  for (UINT nId : {3307u, 1747u, 3194u, 3195u, 315u, 316u, 1765u, 1766u, 1767u, 1768u, 1769u, 1770u, 1771u, 1774u, 1775u,
                   1720u, 1721u, 1722u, 1786u, 1787u, 1744u, 1745u, 1788u, 1789u, 1792u, 1793u, 1795u, 1796u})
    ids.push_back(nId);
  int nRegistered = 0;
  for (UINT nId : ids)
    if (KRegisterSvgControlBitmap(pfnRender, strFolder + "icons/" + std::to_string(nId) + ".svg", nId, 16, 15, kMask))
      ++nRegistered;
  return nRegistered;
}

SIZE KLargestToolDialogSize() {
  // A dialog's window takes its template's size, and no tool dialog changes it: the sizes
  // come from the templates, so that start-up makes no dialog but the current tool's.
  SIZE largest{0, 0};
  for (const SToolDialogRow& row : KToolDialogTable()) {
    const SDialogTemplate* pTemplate = KFindResourceDialog(row.nTemplate);
    if (!pTemplate) continue;
    RECT rc{0, 0, pTemplate->sizeUnits.cx, pTemplate->sizeUnits.cy};
    KMapDialogRect(&rc);
    largest.cx = std::max(largest.cx, static_cast<LONG>(rc.right - rc.left));
    largest.cy = std::max(largest.cy, static_cast<LONG>(rc.bottom - rc.top));
  }
  return largest;
}

CToolOptionsDlg::CToolOptionsDlg() : CDynamicDialog(IDD_TOOL_OPTIONS, nullptr) {}

CToolOptionsDlg::~CToolOptionsDlg() { DestroyToolDialog(); }

BOOL CToolOptionsDlg::OnInitDialog() {
  CDynamicDialog::OnInitDialog();
  if (m_lock.SubclassDlgItem(IDC_TOOL_LOCK, this)) {
    CToolDlg2::SetupBitmapButton(m_lock, IDC_TOOL_LOCK, true);
    CWinApp* pApp = AfxGetApp();
    m_lock.SetCheck(pApp && pApp->GetProfileInt(kToolOptionsSection, "LockStyles", 0) ? BST_CHECKED : BST_UNCHECKED);
  }
  m_selector.SubclassDlgItem(IDC_TOOL_SELECTOR, this);
  ShowControlTips(this);
  if (CWnd* pPlaceholder = GetDlgItem(IDC_TOOL_PLACEHOLDER)) {
    // Window rectangles are in the parent's client pixels.
    pPlaceholder->GetWindowRect(&m_rcPlaceholder);
    pPlaceholder->DestroyWindow();
  }
  // The area takes the largest dialog; this dialog grows by what it lacks.
  CTool2::SetConfiguredTool(nullptr);
  const SIZE largest = KLargestToolDialogSize();
  const int cxMax = largest.cx, cyMax = largest.cy;
  const int cxGrow = std::max(0, cxMax - static_cast<int>(m_rcPlaceholder.right - m_rcPlaceholder.left));
  const int cyGrow = std::max(0, cyMax - static_cast<int>(m_rcPlaceholder.bottom - m_rcPlaceholder.top));
  m_rcPlaceholder.right = m_rcPlaceholder.left + std::max(cxMax, static_cast<int>(m_rcPlaceholder.right - m_rcPlaceholder.left));
  m_rcPlaceholder.bottom = m_rcPlaceholder.top + std::max(cyMax, static_cast<int>(m_rcPlaceholder.bottom - m_rcPlaceholder.top));
  if (cxGrow || cyGrow) {
    RECT rc;
    GetWindowRect(&rc);
    MoveWindow(RECT{rc.left, rc.top, rc.right + cxGrow, rc.bottom + cyGrow});
  }
  CMenu& popup = m_menu.AppendPopup("_popup_");
  for (int nId : kMenuTools) {
    const std::string strText = MenuText(static_cast<UINT>(nId));
    if (!strText.empty()) popup.AppendItem(static_cast<UINT>(nId), strText);
  }
  const CToolManager& manager = CToolManager::GetInstance();
  SelectToolDialog(manager.GetCurrentToolId(), manager.GetCurrentTool());
  const SPaletteShellHooks& hooks = KPaletteShellHooks();
  EnableControls(hooks.pfnActiveSvgView && hooks.pfnActiveSvgView());
  return TRUE;
}

void CToolOptionsDlg::OnDestroy() {
  DestroyToolDialog();
  CDynamicDialog::OnDestroy();
}

void CToolOptionsDlg::DestroyToolDialog() {
  if (m_pToolDlg) {
    if (m_pToolDlg->m_hWnd) m_pToolDlg->DestroyWindow();
    m_pToolDlg.reset();
  }
  CTool2::SetConfiguredTool(nullptr);
  m_nShownId = 0;
  m_pShownTool = nullptr;
}

void CToolOptionsDlg::SelectToolDialog(int nToolId, CTool2* pTool) {
  // A tool made where a destroyed one was has the same address: the configured pointer,
  // cleared with the old tool, tells them apart.
  if (m_pToolDlg && m_nShownId == nToolId && m_pShownTool == pTool && CTool2::GetConfiguredTool() == pTool) return;
  DestroyToolDialog();
  const SToolDialogRow* pRow = KFindToolDialogRow(nToolId);
  if (!pRow || !m_hWnd) return;
  CWnd* pFocus = ::GetFocus();
  std::unique_ptr<CToolDlg2> pDlg = pRow->pfnMake();
  CTool2::SetConfiguredTool(pTool);
  if (!pDlg->Create(pRow->nTemplate, this)) {
    CTool2::SetConfiguredTool(nullptr);
    return;
  }
  RECT rc;
  pDlg->GetWindowRect(&rc);
  pDlg->MoveWindow(RECT{m_rcPlaceholder.left, m_rcPlaceholder.top, m_rcPlaceholder.left + (rc.right - rc.left),
                        m_rcPlaceholder.top + (rc.bottom - rc.top)});
  ShowControlTips(pDlg.get());
  pDlg->ShowWindow(SW_SHOW);
  m_pToolDlg = std::move(pDlg);
  m_nShownId = nToolId;
  m_pShownTool = pTool;
  m_selector.LoadBitmap(static_cast<UINT>(nToolId));
  if (!m_bEnabled) EnableDialogChildren(m_pToolDlg.get(), false);
  // The focus stays where it was (the drawing view, typically), also in the host, whose new
  // native controls may have taken it.
  if (pFocus && pFocus->m_hWnd) {
    if (::GetFocus() != pFocus) pFocus->SetFocus();
    else if (VUiHost* pHost = KGetUiHost()) pHost->SetFocus(pFocus);
  }
}

void CToolOptionsDlg::EnableControls(bool bEnable) {
  m_bEnabled = bEnable;
  EnableDialogChildren(this, bEnable);
  if (m_pToolDlg && m_pToolDlg->m_hWnd) {
    EnableDialogChildren(m_pToolDlg.get(), bEnable);
    if (bEnable) m_pToolDlg->RefreshEnabledControls();
  }
}

void CToolOptionsDlg::OnNewTool(const CUIHintNewTool& hint) {
  SelectToolDialog(hint.m_nToolID, static_cast<CTool2*>(hint.m_pTool));
}

void CToolOptionsDlg::OnZoomChange(const CUIHintZoomChange& /*hint*/) {
  if (m_bEnabled && m_pToolDlg && m_pToolDlg->m_hWnd) m_pToolDlg->RefreshZoom();
}

void CToolOptionsDlg::OnDocFocusChange(const CUIHintDocFocusChange& hint) {
  bool bDrawing = false;
  if (hint.m_pDoc && !hint.m_bClosing) {
    const SPaletteShellHooks& hooks = KPaletteShellHooks();
    bool bIsSvg = false;
    bDrawing = hooks.pfnSvgDocumentOf && hooks.pfnSvgDocumentOf(hint.m_pDoc, &bIsSvg) && bIsSvg;
  }
  EnableControls(bDrawing);
  // The view of a drawing being closed is still the active one: the zoom is read only while a
  // drawing stays, else the field would take that view's zoom and be enabled again.
  if (bDrawing && m_pToolDlg && m_pToolDlg->m_hWnd) m_pToolDlg->RefreshZoom();
  // A drawing's tab tells its activation before its view takes the tools (when a filter
  // editor's tab closes): the zoom is read again once that is done.
  if (bDrawing && !m_bZoomRefreshPosted) m_bZoomRefreshPosted = PostMessage(kRefreshZoomMessage) != FALSE;
}

LRESULT CToolOptionsDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == kRefreshZoomMessage) {
    m_bZoomRefreshPosted = false;
    if (m_bEnabled && m_pToolDlg && m_pToolDlg->m_hWnd) m_pToolDlg->RefreshZoom();
    return 0;
  }
  return CDynamicDialog::WindowProc(nMsg, wParam, lParam);
}

void CToolOptionsDlg::OnLock() {
  const bool bLock = m_lock.GetCheck() == BST_CHECKED;
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt(kToolOptionsSection, "LockStyles", bLock ? 1 : 0);
  // The shown dialog keeps its style where it read it, then reads the other section.
  const int nId = m_nShownId;
  CTool2* pTool = CTool2::GetConfiguredTool();  // null once the shown tool was destroyed
  if (!m_pToolDlg) return;
  if (m_pToolDlg->m_hWnd) {
    if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt(kToolOptionsSection, "LockStyles", bLock ? 0 : 1);
    m_pToolDlg->DestroyWindow();
    if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt(kToolOptionsSection, "LockStyles", bLock ? 1 : 0);
  }
  DestroyToolDialog();
  SelectToolDialog(nId, pTool);
}

void CToolOptionsDlg::OnSelector() {
  // Under the button; the choice goes to the main window.
  RECT rc;
  m_selector.GetClientRect(&rc);
  POINT pt{0, rc.bottom};
  m_selector.ClientToScreen(&pt);
  const CMenu* pPopup = m_menu.GetSubMenu(0);
  CWinApp* pApp = AfxGetApp();
  if (!pPopup || !pApp || !pApp->m_pMainWnd) return;
  const auto nCmd = static_cast<UINT>(pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, pt.x, pt.y, &m_selector));
  if (nCmd && pApp->m_pMainWnd) pApp->m_pMainWnd->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nCmd), 0), 0);
}

BOOL CToolOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_TOOL_LOCK) {
      OnLock();
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_TOOL_SELECTOR) {
      OnSelector();
      return TRUE;
    }
  }
  return CDynamicDialog::OnCommand(wParam, lParam);
}
