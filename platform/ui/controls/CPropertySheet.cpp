/*
 * Builds a dialog sheet at run time from the sizes of its pages and switches between child dialogs
 * as tabs are chosen. DoModal and Create first write and register a template, then OnInitDialog
 * attaches the tab strip, fills it and shows the start page. Changes of page end in ShowPage,
 * which makes a page's window on first use and moves m_nActive; asking the old page's OnKillActive
 * is left to the callers. Page and sheet point at each other, so whichever is destroyed first cuts
 * the link. A page without a window was never shown, and the loops for OK, Cancel and Apply skip
 * it.
 */
#include "platform/ui/controls/CPropertySheet.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/Resources.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {
// In dialog units, as MakeTemplate writes them straight into the template text.
constexpr int kMargin = 7, kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4;

// Escapes quotes and backslashes so that a caption cannot end its string early in the template
// text: a"b becomes "a\"b".
std::string Quoted(const std::string& strText) {
  std::string strOut = "\"";
  for (char c : strText) {
    if (c == '"' || c == '\\') strOut += '\\';
    strOut += c;
  }
  return strOut + "\"";
}
}  // namespace

// Pages
// =============================================================================================

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

CPropertyPage::~CPropertyPage() {
  if (m_pSheet) m_pSheet->RemovePage(m_pSheet->GetPageIndex(this));
}

BOOL CPropertyPage::PreCreateWindow(CREATESTRUCT& cs) {
  // A page starts as a hidden child without caption; ShowPage places it first and then makes it
  // visible.
  cs.style = (cs.style & ~(WS_POPUP | WS_CAPTION | WS_VISIBLE)) | WS_CHILD;
  return TRUE;
}

BOOL CPropertyPage::OnApply() {
  OnOK();
  m_bModified = false;
  return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged) {
  m_bModified = bChanged != FALSE;
  // Only setting the flag tells the sheet, and only once the sheet has a window; clearing it is
  // silent.
  if (m_bModified && m_pSheet && m_pSheet->m_hWnd) m_pSheet->SendMessage(PSM_CHANGED, reinterpret_cast<WPARAM>(this));
}

std::string CPropertyPage::GetCaption() const {
  if (m_nIDCaption) return KLoadString(m_nIDCaption);
  const SDialogTemplate* pTemplate = KFindResourceDialog(m_nIDTemplate);
  return pTemplate ? pTemplate->strCaption : std::string();
}

// The sheet
// =============================================================================================

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParent, UINT nSelectPage)
    : CDialog(0, pParent), m_strCaption(pszCaption ? pszCaption : ""), m_nActive(static_cast<int>(nSelectPage)) {}

CPropertySheet::~CPropertySheet() {
  // The window goes while the pages are still linked. Clearing their pointers afterwards keeps a
  // page that outlives the sheet from calling RemovePage on it.
  if (m_hWnd) DestroyWindow();
  for (CPropertyPage* pPage : m_pages) pPage->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  pPage->m_pSheet = this;
  m_pages.push_back(pPage);
  // With the sheet open, only a tab is added here; the page's window waits for ShowPage.
  if (m_tab.m_hWnd) m_tab.InsertItem(m_tab.GetItemCount(), pPage->GetCaption().c_str());
  ShowTabsAsStop();
}

void CPropertySheet::ShowTabsAsStop() {
  if (!m_tab.m_hWnd) return;
  if (GetPageCount() > 1) m_tab.ModifyStyle(0, WS_TABSTOP);
  else m_tab.ModifyStyle(WS_TABSTOP, 0);
}

void CPropertySheet::RemovePage(int nPage) {
  CPropertyPage* pPage = GetPage(nPage);
  // Also covers the -1 that GetPageIndex gives for a page not in the list.
  if (!pPage) return;
  if (pPage->m_hWnd) pPage->DestroyWindow();
  pPage->m_pSheet = nullptr;
  m_pages.erase(m_pages.begin() + nPage);
  if (m_tab.m_hWnd) m_tab.DeleteItem(nPage);
  ShowTabsAsStop();
  // Keeps the index on the same page, or picks a neighbour. With page 2 active, removing page 0
  // gives 1; removing page 2 as the last one also gives 1; removing an active page 0 of three
  // leaves 0, now the next page. ShowPage then brings the tab selection into line, and runs
  // OnSetActive even if the shown page stayed the same.
  if (m_nActive > nPage || m_nActive >= GetPageCount()) m_nActive = std::max(0, m_nActive - 1);
  if (m_hWnd && GetPageCount() > 0) ShowPage(m_nActive);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const {
  const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (!GetPage(nPage)) return FALSE;
  if (!m_hWnd) {
    m_nActive = nPage;
    return TRUE;
  }
  // Choosing the shown page again runs neither OnKillActive nor OnSetActive.
  if (nPage == m_nActive) return TRUE;
  if (CPropertyPage* pOld = GetActivePage(); pOld && pOld->m_hWnd && !pOld->OnKillActive()) return FALSE;
  return ShowPage(nPage);
}

UINT CPropertySheet::MakeTemplate() {
  // One id serves every sheet: a template is only read while its sheet is being created.
  const UINT nID = IDD_PROPSHEET;
  SIZE page{100, 50};
  for (const CPropertyPage* pPage : m_pages) {
    if (const SDialogTemplate* pTemplate = KFindResourceDialog(pPage->GetTemplateID())) {
      page.cx = std::max(page.cx, pTemplate->sizeUnits.cx);
      page.cy = std::max(page.cy, pTemplate->sizeUnits.cy);
    }
  }
  // The tab row and the page frame in dialog units, from the row's pixels.
  const SIZE units = KGetDialogBaseUnits();
  // Pixels times 8 over the base unit's height gives vertical dialog units. A 20 pixel row with a
  // base height of 16 gives 24 * 8 / 16 + 2 = 14. A largest page of 200 by 100 then makes a tab
  // area of 204 by 118 and a sheet of 218 by 153, with Cancel at x 161, OK at x 107 and both at y
  // 132.
  const int nRowUnits = (m_tab.GetRowHeight() + 4) * 8 / std::max(1, static_cast<int>(units.cy)) + 2;
  const int cxTab = page.cx + 4, cyTab = page.cy + 4 + nRowUnits;
  const int cx = cxTab + 2 * kMargin, cy = kMargin + cyTab + kMargin + kButtonHeight + kMargin;
  const int yButtons = kMargin + cyTab + kMargin;
  const int xCancel = cx - kMargin - kButtonWidth, xOk = xCancel - kButtonGap - kButtonWidth;
  const std::string strText = "DIALOG " + std::to_string(nID) + " " + std::to_string(cx) + " " + std::to_string(cy) + " " +
                              Quoted(m_strCaption) + "\n" +
                              "FRAME " + std::to_string(AFX_IDC_TAB_CONTROL) + " \"\" " + std::to_string(kMargin) + " " +
                              std::to_string(kMargin) + " " + std::to_string(cxTab) + " " + std::to_string(cyTab) + "\n" +
                              "DEFPUSHBUTTON 1 \"OK\" " + std::to_string(xOk) + " " + std::to_string(yButtons) + " " +
                              std::to_string(kButtonWidth) + " " + std::to_string(kButtonHeight) + "\n" +
                              "PUSHBUTTON 2 \"Cancel\" " + std::to_string(xCancel) + " " + std::to_string(yButtons) + " " +
                              std::to_string(kButtonWidth) + " " + std::to_string(kButtonHeight) + "\nEND\n";
  return KLoadResourceText(strText) ? nID : 0;
}

INT_PTR CPropertySheet::DoModal() {
  // Made anew at each opening, so pages added or removed since the last one count in the size.
  m_nIDTemplate = MakeTemplate();
  if (!m_nIDTemplate || m_pages.empty()) return -1;
  return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* pParent) {
  const UINT nID = MakeTemplate();
  if (!nID || m_pages.empty()) return FALSE;
  return CDialog::Create(nID, pParent);
}

RECT CPropertySheet::PageRect() const {
  RECT rc;
  m_tab.GetWindowRect(&rc);
  m_tab.AdjustRect(FALSE, &rc);
  return rc;
}

BOOL CPropertySheet::OnInitDialog() {
  CDialog::OnInitDialog();
  // m_tab lasts from one opening of the sheet to the next, while the tabs are inserted from index
  // 0 each time.
  m_tab.DeleteAllItems();
  if (!m_tab.SubclassDlgItem(AFX_IDC_TAB_CONTROL, this)) return TRUE;
  for (int i = 0; i < GetPageCount(); ++i) m_tab.InsertItem(i, m_pages[i]->GetCaption().c_str());
  ShowTabsAsStop();
  // DoModal and Create refuse a sheet without pages, which keeps the upper bound at 0 or more.
  const int nStart = std::clamp(m_nActive, 0, GetPageCount() - 1);
  // With -1 there is no active page, so ShowPage finds no old one to hide.
  m_nActive = -1;
  if (!ShowPage(nStart)) return TRUE;
  GotoDlgCtrl(GetActivePage()->GetNextDlgTabItem(nullptr));
  // FALSE tells the dialog code that the focus has been set here.
  return FALSE;
}

BOOL CPropertySheet::ShowPage(int nPage) {
  CPropertyPage* pPage = GetPage(nPage);
  if (!pPage) return FALSE;
  if (!pPage->m_hWnd) {
    // The sheet gives the keyboard once the page shows: a hidden page's control cannot take it.
    pPage->SetFocusOnCreate(false);
    // Failing here leaves m_nActive and the old page as they were.
    if (!pPage->Create(pPage->GetTemplateID(), this)) return FALSE;
    const RECT rcArea = PageRect();
    RECT rc;
    pPage->GetWindowRect(&rc);
    // Only the position comes from the tab area; the page keeps the size its template gave it.
    pPage->MoveWindow(RECT{rcArea.left, rcArea.top, rcArea.left + rc.right - rc.left, rcArea.top + rc.bottom - rc.top});
    // The page's controls come in the tab order where the page stands: after the tabs, before
    // OK and Cancel.
    pPage->PlaceInTabOrderAfter(&m_tab);
  }
  CPropertyPage* pOld = GetActivePage();
  if (pOld && pOld != pPage && pOld->m_hWnd && m_nActive >= 0) pOld->ShowWindow(SW_HIDE);
  m_nActive = nPage;
  m_tab.SetCurSel(nPage);
  pPage->ShowWindow(SW_SHOW);
  pPage->OnSetActive();
  return TRUE;
}

void CPropertySheet::OnOK() {
  // Only the active page is asked, since a tab change has already asked the page it left. A
  // refusal keeps the sheet open.
  if (CPropertyPage* pActive = GetActivePage(); pActive && pActive->m_hWnd && !pActive->OnKillActive()) return;
  for (CPropertyPage* pPage : m_pages)
    if (pPage->m_hWnd) pPage->OnOK();
  EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
  for (CPropertyPage* pPage : m_pages)
    if (pPage->m_hWnd) pPage->OnCancel();
  EndDialog(IDCANCEL);
}

void CPropertySheet::PressButton(int nButton) {
  switch (nButton) {
    case PSBTN_OK: OnOK(); break;
    case PSBTN_CANCEL: OnCancel(); break;
    case PSBTN_APPLYNOW:
      // Same check as in OnOK, but the sheet stays open afterwards.
      if (CPropertyPage* pActive = GetActivePage(); pActive && pActive->m_hWnd && !pActive->OnKillActive()) return;
      for (CPropertyPage* pPage : m_pages)
        if (pPage->m_hWnd) pPage->OnApply();
      break;
    default: break;
  }
}

LRESULT CPropertySheet::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // The sheet's own handling when the class's tables have no entry for the message.
  if (!FindMessageEntry(nMsg, 0, 0)) {
    switch (nMsg) {
      case PSM_CHANGED: return 0;
      case PSM_PRESSBUTTON: PressButton(static_cast<int>(wParam)); return 0;
      case WM_NOTIFY: {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader->hwndFrom != &m_tab) break;
        if (pHeader->code == TCN_SELCHANGING) {
          CPropertyPage* pActive = GetActivePage();
          // 1 refuses the change, so the strip stays on the page whose OnKillActive failed.
          return pActive && pActive->m_hWnd && !pActive->OnKillActive() ? 1 : 0;
        }
        // A click on a tab gives the keyboard to the page's first control, as the sheet's
        // opening does; a key leaves it on the tabs, where the next key goes on choosing.
        if (pHeader->code == TCN_SELCHANGE && ShowPage(m_tab.GetCurSel()) && m_tab.IsChangeByClick())
          GotoDlgCtrl(GetActivePage()->GetNextDlgTabItem(nullptr));
        return 0;
      }
      default: break;
    }
  }
  return CDialog::WindowProc(nMsg, wParam, lParam);
}
