#include "platform/ui/core/CDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/CStatic.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// A control the template made: nobody else holds it, so it deletes itself once destroyed.
template <class TControl>
class TTemplateControl : public TControl {
 protected:
  void PostNcDestroy() override { delete this; }
};

CWnd* NewControl(EDialogControl kind) {
  switch (kind) {
    case EDialogControl::kStatic: return new TTemplateControl<CStatic>;
    case EDialogControl::kEdit: return new TTemplateControl<CEdit>;
    case EDialogControl::kButton: return new TTemplateControl<CButton>;
    case EDialogControl::kComboBox: return new TTemplateControl<CComboBox>;
    case EDialogControl::kListBox: return new TTemplateControl<CListBox>;
  }
  return nullptr;
}

BOOL CreateItem(CWnd* pControl, const SDialogItem& item, const RECT& rc, CWnd* pParent) {
  const char* pszText = item.strText.c_str();
  if (auto* p = dynamic_cast<CStatic*>(pControl)) return p->Create(pszText, item.dwStyle, rc, pParent, item.nID);
  if (auto* p = dynamic_cast<CButton*>(pControl)) return p->Create(pszText, item.dwStyle, rc, pParent, item.nID);
  BOOL bCreated = FALSE;
  if (auto* p = dynamic_cast<CEdit*>(pControl)) bCreated = p->Create(item.dwStyle, rc, pParent, item.nID);
  if (auto* p = dynamic_cast<CComboBox*>(pControl)) bCreated = p->Create(item.dwStyle, rc, pParent, item.nID);
  if (auto* p = dynamic_cast<CListBox*>(pControl)) bCreated = p->Create(item.dwStyle, rc, pParent, item.nID);
  return bCreated;
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParent) : m_nIDTemplate(nIDTemplate), m_pOwner(pParent) {}

CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParent) { return CreateFromTemplate(nIDTemplate, pParent, false); }

BOOL CDialog::CreateFromTemplate(UINT nIDTemplate, CWnd* pParent, bool bModal) {
  const SDialogTemplate* pTemplate = KFindResourceDialog(nIDTemplate);
  if (!pTemplate || m_hWnd) return FALSE;
  m_nIDTemplate = nIDTemplate;
  RECT rcSize{0, 0, pTemplate->sizeUnits.cx, pTemplate->sizeUnits.cy};
  KMapDialogRect(&rcSize);
  CREATESTRUCT cs;
  cs.style = pTemplate->dwStyle | WS_VISIBLE;
  cs.cx = rcSize.right;
  cs.cy = rcSize.bottom;
  if (!PreCreateWindow(cs)) return FALSE;
  const bool bChild = (cs.style & WS_CHILD) != 0 && !bModal;
  if (!bChild) {
    // A popup opens in the middle of the screen.
    VUiHost* pHost = KGetUiHost();
    const int cxScreen = pHost ? pHost->GetSystemMetrics(SM_CXSCREEN) : 0;
    const int cyScreen = pHost ? pHost->GetSystemMetrics(SM_CYSCREEN) : 0;
    cs.x = std::max(0, (cxScreen - cs.cx) / 2);
    cs.y = std::max(0, (cyScreen - cs.cy) / 2);
  }
  m_pOwner = bChild ? nullptr : pParent;
  m_dwStyle = bChild ? cs.style : (cs.style & ~WS_CHILD) | WS_POPUP;
  m_bModal = bModal;
  m_bEnded = false;
  m_nResult = -1;
  const RECT rc{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  if (!CWnd::Create(bChild ? pParent : nullptr, rc, nIDTemplate, pTemplate->strCaption.c_str(), EPeerKind::kTopLevel)) return FALSE;
  KCreateDialogControls(this, *pTemplate);
  if (SendMessage(WM_INITDIALOG) && (bModal || m_bFocusOnCreate)) GotoDlgCtrl(GetNextDlgTabItem(nullptr));
  if (!m_hWnd) return FALSE;
  if (!bModal && !m_bEnded) ShowWindow((cs.style & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void KCreateDialogControls(CWnd* pParent, const SDialogTemplate& dialog) {
  for (const SDialogItem& item : dialog.items) {
    RECT rc = item.rcUnits;
    KMapDialogRect(&rc);
    // A control that fails to be created has deleted itself.
    if (CWnd* pControl = NewControl(item.kind)) CreateItem(pControl, item, rc, pParent);
  }
}

namespace {
int s_nRunningModalLoops = 0;
}  // namespace

int CDialog::GetRunningModalLoops() { return s_nRunningModalLoops; }

INT_PTR CDialog::DoModal() {
  m_modalEnd = EModalEnd::kNotShown;
  if (!CreateFromTemplate(m_nIDTemplate, m_pOwner, true)) return -1;
  if (!m_bEnded) {
    // A dialog opened from a press takes input at once: the capture that the press's window
    // holds (a drag, a button held down) ends first, and that window hears of it.
    if (::GetCapture()) ::ReleaseCapture();
    VUiHost* pHost = KGetUiHost();
    if (!pHost || !pHost->BeginModalDialog(this)) {
      DestroyWindow();
      return -1;
    }
    // The dialog's own loop: keys reach the dialog's windows' PreTranslateMessage first.
    struct SRunning {
      SRunning() { ++s_nRunningModalLoops; }
      ~SRunning() { --s_nRunningModalLoops; }
    } running;
    while (!m_bEnded) {
      MSG msg;
      const BOOL bGot = GetMessage(&msg);
      if (bGot == -1) break;
      if (bGot == FALSE) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      bool bInside = false;
      for (CWnd* p = msg.hwnd; p && !bInside; p = p->GetParent()) bInside = p == this;
      bool bHandled = false;
      for (CWnd* p = msg.hwnd; bInside && p && !bHandled; p = p == this ? nullptr : p->GetParent())
        bHandled = p->PreTranslateMessage(&msg) != FALSE;
      if (!bHandled) DispatchMessage(&msg);
    }
    pHost->EndModalDialog(this);
  }
  m_modalEnd = m_bEnded ? EModalEnd::kEnded : EModalEnd::kQuit;
  if (m_hWnd) DestroyWindow();
  return m_nResult;
}

void CDialog::EndDialog(int nResult) {
  m_nResult = nResult;
  m_bEnded = true;
  if (!m_bModal && m_hWnd) ShowWindow(SW_HIDE);
  // The modal loop looks at the end only when it gets a message, and a toolkit that delivers a
  // native button's click while the loop waits posts none: wake it.
  if (m_bModal && m_hWnd) ::PostMessage(this, WM_NULL);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  return KUpdateData(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CDialog::MapDialogRect(RECT* pRect) const { KMapDialogRect(pRect); }

// An edit reached this way shows all its text selected.
void CDialog::GotoDlgCtrl(CWnd* pCtl) {
  if (!pCtl) return;
  pCtl->SetFocus();
  if (auto* pEdit = dynamic_cast<CEdit*>(pCtl)) pEdit->SetSel(0, -1);
}

void CDialog::NextDlgCtrl() { GotoDlgCtrl(GetNextDlgTabItem(GetFocus())); }

void CDialog::PrevDlgCtrl() { GotoDlgCtrl(GetNextDlgTabItem(GetFocus(), TRUE)); }

UINT CDialog::GetDefID() const {
  for (CWnd* pChild : GetChildren())
    if (dynamic_cast<CButton*>(pChild) && (pChild->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return pChild->GetDlgCtrlID();
  return IDOK;
}

// WM_NEXTDLGCTL: lParam TRUE focuses the control in wParam; else wParam 0 the next tab stop,
// another value the previous one.
LRESULT CDialog::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_INITDIALOG && !FindMessageEntry(nMsg, 0, 0)) return OnInitDialog();
  if (nMsg == WM_NEXTDLGCTL && !FindMessageEntry(nMsg, 0, 0)) {
    if (LOWORD(static_cast<WPARAM>(lParam))) GotoDlgCtrl(reinterpret_cast<CWnd*>(wParam));
    else if (wParam) PrevDlgCtrl();
    else NextDlgCtrl();
    return 0;
  }
  return CWnd::WindowProc(nMsg, wParam, lParam);
}

// OK and Cancel (a click, Enter, Escape) reach OnOK and OnCancel when no table entry took them.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
  }
}

void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)); }

void CDialog::PostNcDestroy() {}

void EnableDialogChildren(CWnd* pDialog, bool bEnable) {
  if (!pDialog) return;
  for (CWnd* pChild : std::vector<CWnd*>(pDialog->GetChildren()))
    if ((pChild->IsWindowEnabled() != FALSE) != bEnable) pChild->EnableWindow(bEnable ? TRUE : FALSE);
}

namespace {

bool IsTabStop(const CWnd* pWnd) {
  return (pWnd->GetStyle() & WS_TABSTOP) && pWnd->IsWindowVisible() && pWnd->IsWindowEnabled();
}

// The windows inside pParent in tab order, each with whether it is a tab stop: a child, then
// the windows inside it when it is shown and enabled and no tab stop itself (a sheet's page, a
// numeric edit made of a field and a spin).
void AppendTabOrder(const CWnd* pParent, std::vector<std::pair<CWnd*, bool>>& order) {
  for (CWnd* pChild : pParent->GetChildren()) {
    const bool bStop = IsTabStop(pChild);
    order.emplace_back(pChild, bStop);
    if (!bStop && pChild->IsWindowVisible() && pChild->IsWindowEnabled()) AppendTabOrder(pChild, order);
  }
}

}  // namespace

CDialog* KTabRootDialog(CWnd* pWnd) {
  CDialog* pDialog = nullptr;
  for (CWnd* p = pWnd ? pWnd->GetParent() : nullptr; p && !pDialog; p = p->GetParent()) pDialog = dynamic_cast<CDialog*>(p);
  // A child dialog inside another dialog (a sheet's page, a palette's page) shares the outer
  // dialog's order, so that Tab goes on past the page's last control.
  while (pDialog && (pDialog->GetStyle() & WS_CHILD)) {
    auto* pOuter = dynamic_cast<CDialog*>(pDialog->GetParent());
    if (!pOuter) break;
    pDialog = pOuter;
  }
  return pDialog;
}

CWnd* KNextDialogTabStop(const CWnd* pDialog, const CWnd* pFrom, bool bBack) {
  if (!pDialog) return nullptr;
  std::vector<std::pair<CWnd*, bool>> order;
  AppendTabOrder(pDialog, order);
  const size_t nCount = order.size();
  if (nCount == 0) return nullptr;
  // Where pFrom, or the nearest window holding it, stands.
  size_t nStart = bBack ? 0 : nCount - 1;
  for (const CWnd* p = pFrom; p && p != pDialog; p = p->GetParent()) {
    const auto it = std::find_if(order.begin(), order.end(), [p](const auto& entry) { return entry.first == p; });
    if (it == order.end()) continue;
    nStart = static_cast<size_t>(it - order.begin());
    break;
  }
  for (size_t n = 1; n <= nCount; ++n) {
    const size_t i = bBack ? (nStart + nCount - n) % nCount : (nStart + n) % nCount;
    if (order[i].second) return order[i].first;
  }
  return nullptr;
}

bool KMoveFocusInDialog(bool bBack) {
  CWnd* pFocus = GetFocus();
  CDialog* pDialog = KTabRootDialog(pFocus);
  CWnd* pNext = KNextDialogTabStop(pDialog, pFocus, bBack);
  if (!pNext || pNext == pFocus) return false;
  // The control goes to the dialog that holds it (an edit shows its text selected).
  for (CWnd* p = pNext->GetParent(); p; p = p->GetParent())
    if (auto* pHolder = dynamic_cast<CDialog*>(p)) {
      pHolder->GotoDlgCtrl(pNext);
      break;
    }
  return true;
}

bool KFocusTakesReturn() {
  CWnd* pFocus = GetFocus();
  const LRESULT nCode = pFocus ? pFocus->SendMessage(WM_GETDLGCODE) : 0;
  return (nCode & (DLGC_WANTALLKEYS | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}
