/*
 * Shows the property pages that fit one filter primitive, applies edits while the sheet is open
 * and lets Cancel take them back. The constructor sets the history and primitive the pages share,
 * notes the history's change count and adds the pages for the element's type; OnInitDialog then
 * fits the frame and window to them. A page reports an edit with PSM_CHANGED, on which a live
 * sheet presses its own Apply button and passes the message to its parent. OnCancel undoes
 * property steps back toward the noted count.
 */
#include "app/filtereditor/CPrimitiveSheet.h"

#include <algorithm>

#include "app/filtereditor/FeCommands.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "svgdecode/base/ElementTypeIds.h"

IMPLEMENT_DYNAMIC(CPrimitiveSheet, CPropertySheet)

CPrimitiveSheet::CPrimitiveSheet(const char* pszCaption, VIVectorObject* pPrimitive, CHistory* pHistory, CWnd* pParent,
                                 UINT nSelectPage)
    : CPropertySheet(pszCaption, pParent, nSelectPage) {
  // A static member, so the pages of all sheets use the history set last.
  CFePropertyPage::s_pHistory = pHistory;
  // This count is the floor for OnCancel, so it must be read before a page can commit anything.
  if (pHistory) m_nOpenChangeCount = pHistory->GetChangeCount();
  AddPrimitivePages(pPrimitive);
}

// The window has to go while this class is still whole: from the base destructor a virtual call
// would no longer reach the DestroyWindow below, and the last commit and the saved position would
// be lost.
CPrimitiveSheet::~CPrimitiveSheet() {
  if (m_hWnd) DestroyWindow();
}

// The pages are members of the sheet, so the pointers are borrowed, and their order is the order
// of the tabs. Both lighting types share the one light source page. An unknown type gives no
// pages.
std::vector<CFePropertyPage*> CPrimitiveSheet::PagesForType(int nElementType) {
  switch (nElementType) {
    case kTypeFeBlend: return {&m_blend};
    case kTypeFeColorMatrix: return {&m_colorMatrix};
    case kTypeFeComponentTransfer: return {&m_funcR, &m_funcG, &m_funcB, &m_funcA};
    case kTypeFeComposite: return {&m_composite};
    case kTypeFeConvolveMatrix: return {&m_convolve, &m_convolve2};
    case kTypeFeDiffuseLighting: return {&m_lightSource, &m_diffuse};
    case kTypeFeDisplacementMap: return {&m_displacement};
    case kTypeFeFlood: return {&m_flood};
    case kTypeFeGaussianBlur: return {&m_blur};
    case kTypeFeImage: return {&m_image};
    case kTypeFeMerge: return {&m_merge};
    case kTypeFeMorphology: return {&m_morphology};
    case kTypeFeOffset: return {&m_offset};
    case kTypeFeSpecularLighting: return {&m_lightSource, &m_specular};
    case kTypeFeTile: return {&m_tile};
    case kTypeFeTurbulence: return {&m_turbulence};
    default: return {};
  }
}

void CPrimitiveSheet::AddPrimitivePages(VIVectorObject* pPrimitive) {
  CFePropertyPage::SetPrimitive(pPrimitive);
  if (!pPrimitive) return;
  // A page whose dialog template is not in the resources is left out.
  for (CFePropertyPage* pPage : PagesForType(pPrimitive->GetTypeId()))
    if (KFindResourceDialog(pPage->GetTemplateID())) AddPage(pPage);
}

void CPrimitiveSheet::RefreshPages() {
  for (int n = GetPageCount() - 1; n >= 0; --n)
    if (auto* pPage = dynamic_cast<CFePropertyPage*>(GetPage(n)); pPage && pPage->m_hWnd) pPage->UpdateFromPrimitive();
}

// Measures the visible controls and mirrors their left and top margins on the far sides, never
// going beyond the template. Controls from 7 to 150 in a page 200 wide need 157.
SIZE CPrimitiveSheet::PageSizeNeeded(UINT nTemplate) {
  const SDialogTemplate* pTemplate = KFindResourceDialog(nTemplate);
  if (!pTemplate) return SIZE{0, 0};
  RECT rcPage{0, 0, pTemplate->sizeUnits.cx, pTemplate->sizeUnits.cy};
  KMapDialogRect(&rcPage);
  // Starts inside out, with left and top at the far corner and right and bottom at 0, so the first
  // visible control sets the edges. A right edge still 0 afterwards means that nothing was
  // visible.
  RECT rcUsed{rcPage.right, rcPage.bottom, 0, 0};
  for (const SDialogItem& item : pTemplate->items) {
    if (!(item.dwStyle & WS_VISIBLE)) continue;
    RECT rc = item.rcUnits;
    KMapDialogRect(&rc);
    // A drop list's template height holds its open list; the page shows its field.
    if (item.kind == EDialogControl::kComboBox) rc.bottom = std::min<LONG>(rc.bottom, rc.top + CFePropertyPage::ComboFieldHeight());
    rcUsed = RECT{std::min(rcUsed.left, rc.left), std::min(rcUsed.top, rc.top), std::max(rcUsed.right, rc.right),
                  std::max(rcUsed.bottom, rc.bottom)};
  }
  if (rcUsed.right == 0) return SIZE{0, 0};
  return SIZE{std::min(rcPage.right, rcUsed.right + rcUsed.left), std::min(rcPage.bottom, rcUsed.bottom + rcUsed.top)};
}

// Resizes the tab frame to the largest page and moves the buttons and the window's far edges by
// the same difference. It needs the tab control and both buttons, so it does nothing before the
// base class has made them.
void CPrimitiveSheet::FitToPages() {
  CTabCtrl* pTab = GetTabControl();
  CWnd* pOk = GetDlgItem(IDOK);
  CWnd* pCancel = GetDlgItem(IDCANCEL);
  if (!pTab || !pOk || !pCancel || GetPageCount() == 0) return;
  RECT rcClient, rcTab, rcOk, rcCancel;
  GetClientRect(&rcClient);
  pTab->GetWindowRect(&rcTab);
  pOk->GetWindowRect(&rcOk);
  pCancel->GetWindowRect(&rcCancel);

  SIZE page{0, 0};
  for (int n = 0; n < GetPageCount(); ++n) {
    const SIZE need = PageSizeNeeded(GetPage(n)->GetTemplateID());
    page = SIZE{std::max(page.cx, need.cx), std::max(page.cy, need.cy)};
  }
  RECT rcFrame{0, 0, page.cx, page.cy};
  // With TRUE the page area is turned into the frame around it, tab row included; the FALSE call
  // further down goes the other way to find where the pages lie.
  pTab->AdjustRect(TRUE, &rcFrame);
  // The frame shows its whole tab row, and the buttons stand under it.
  RECT rcLastTab{};
  pTab->GetItemRect(pTab->GetItemCount() - 1, &rcLastTab);
  const LONG cxButtons = rcCancel.right - rcOk.left;
  const LONG cxFrame = std::max({rcFrame.right - rcFrame.left, rcLastTab.right + 2, cxButtons});
  const LONG cyFrame = rcFrame.bottom - rcFrame.top;
  const RECT rcNewTab{rcTab.left, rcTab.top, rcTab.left + cxFrame, rcTab.top + cyFrame};
  // Signed differences: a frame whose right edge goes from 300 to 260 gives dx -40, and the
  // buttons and the window come in by 40 as well.
  const LONG dx = rcNewTab.right - rcTab.right, dy = rcNewTab.bottom - rcTab.bottom;
  pTab->MoveWindow(rcNewTab);
  pOk->MoveWindow(RECT{rcOk.left + dx, rcOk.top + dy, rcOk.right + dx, rcOk.bottom + dy});
  pCancel->MoveWindow(RECT{rcCancel.left + dx, rcCancel.top + dy, rcCancel.right + dx, rcCancel.bottom + dy});

  RECT rcArea = rcNewTab;
  pTab->AdjustRect(FALSE, &rcArea);
  for (int n = 0; n < GetPageCount(); ++n)
    if (CPropertyPage* pPage = GetPage(n); pPage->m_hWnd) pPage->MoveWindow(rcArea);

  RECT rcWindow;
  GetWindowRect(&rcWindow);
  MoveWindow(RECT{rcWindow.left, rcWindow.top, rcWindow.left + rcClient.right + dx, rcWindow.top + rcClient.bottom + dy});
}

BOOL CPrimitiveSheet::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  FitToPages();
  RECT rc;
  GetWindowRect(&rc);
  if (CWinApp* pApp = AfxGetApp()) {
    // The present position is the default, so without saved values nothing moves. The move keeps
    // the size FitToPages has just set.
    const int nLeft = pApp->GetProfileInt(kFePropertiesSection, "PosLeft", rc.left);
    const int nTop = pApp->GetProfileInt(kFePropertiesSection, "PosTop", rc.top);
    if (nLeft != rc.left || nTop != rc.top)
      MoveWindow(RECT{nLeft, nTop, nLeft + rc.right - rc.left, nTop + rc.bottom - rc.top});
  }
  return bResult;
}

// Everything here needs a live window, so it comes before the base call. The parent walk makes
// sure the focus is inside this sheet, and a busy history is left alone so that no commit lands in
// the middle of its work.
BOOL CPrimitiveSheet::DestroyWindow() {
  if (m_hWnd) {
    // The field with the keyboard loses it as the sheet closes (a click on another node): typing
    // that waits for its commit is committed, not dropped with the window.
    if (!CFePropertyPage::s_pHistory || !CFePropertyPage::s_pHistory->IsBusy())
      for (CWnd* pWnd = GetFocus(); pWnd; pWnd = pWnd->GetParent())
        if (pWnd == this) {
          // SendMessage returns only after the field has handled the message, so its commit is
          // done before the window goes.
          GetFocus()->SendMessage(WM_KILLFOCUS);
          break;
        }
    RECT rc;
    GetWindowRect(&rc);
    if (CWinApp* pApp = AfxGetApp()) {
      pApp->WriteProfileInt(kFePropertiesSection, "PosLeft", rc.left);
      pApp->WriteProfileInt(kFePropertiesSection, "PosTop", rc.top);
    }
  }
  return CPropertySheet::DestroyWindow();
}

void CPrimitiveSheet::OnCancel() {
  // Only the sheet's own commits are undone: any other step stops the walk.
  if (CHistory* pHistory = CFePropertyPage::s_pHistory) {
    // Stops at the count noted on opening, when nothing is left to undo, at a command of another
    // kind, or when an undo fails. The last two keep it from passing over steps the sheet did not
    // make and from looping forever.
    while (pHistory->GetChangeCount() > m_nOpenChangeCount && pHistory->CanUndo()) {
      const auto* pCommand = dynamic_cast<const CFeCommand*>(pHistory->GetCommand(pHistory->GetCurrentIndex()));
      if (!pCommand || pCommand->GetKind() != kFeCmdSetProperty || pHistory->Undo() != 0) break;
    }
    // The pages reload before closing, so that they show the restored values.
    RefreshPages();
  }
  CPropertySheet::OnCancel();
}

LRESULT CPrimitiveSheet::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == PSM_CHANGED) return OnChanged(wParam, lParam);
  return CPropertySheet::WindowProc(nMsg, wParam, lParam);
}

LRESULT CPrimitiveSheet::OnChanged(WPARAM wParam, LPARAM lParam) {
  // Applying can make a page report a change again; the flag ends such a nested call at once
  // instead of letting it recurse. A sheet that is not live also just answers 1.
  if (m_bInChange || !m_bLive) return 1;
  // Remembered because pressing Apply may move the focus, and the user should be able to go on
  // typing in the same field.
  HWND hFocus = ::GetFocus();
  CWnd* pParent = GetParent();
  m_bInChange = 1;
  SendMessage(PSM_PRESSBUTTON, PSBTN_APPLYNOW);
  // Sent after Apply, so the parent hears of the change once the pages have been told to commit
  // it.
  if (pParent) pParent->SendMessage(PSM_CHANGED, wParam, lParam);
  if (hFocus) ::SetFocus(hFocus);
  m_bInChange = 0;
  return 1;
}
