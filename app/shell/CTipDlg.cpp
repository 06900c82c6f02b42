/*
 * Shows the tips of a CTipReader that the dialog owns: the constructor takes the first tip and the
 * start-up choice from it, DoDataExchange carries both to and from the controls, and Next Tip
 * fetches another. Only OK writes the start-up choice to the profile; Cancel leaves the stored one
 * alone.
 */
#include "app/shell/CTipDlg.h"

#include "platform/StringTable.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"

namespace {

enum : UINT { kIdsTipsReadError = 171 };

// A tip keeps its line end in the file; the dialog shows the text alone.
CString WithoutLineEnd(CString strTip) {
  while (!strTip.IsEmpty() && (strTip.back() == '\n' || strTip.back() == '\r')) strTip.pop_back();
  return strTip;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTipDlg, CDialog)
  ON_BN_CLICKED(IDC_TIP_NEXT, OnNextTip)
END_MESSAGE_MAP()

CTipDlg::CTipDlg(const std::string& strTipsPath, CSettingsStore& profile)
    : CDialog(IDD_TIP, nullptr), m_pReader(std::make_unique<CTipReader>(strTipsPath, profile)) {
  m_nStartup = m_pReader->GetShowAtStartup() ? 1 : 0;
  m_strTip = WithoutLineEnd(m_pReader->GetTip());
  if (m_pReader->HadReadError()) AfxMessageBox(kIdsTipsReadError);
}

CTipDlg::~CTipDlg() {
  // Done here, while the object is still a CTipDlg and m_pReader exists; in the base destructor
  // neither would hold.
  if (m_hWnd) DestroyWindow();
}

BOOL CTipDlg::PreCreateWindow(CREATESTRUCT& cs) {
  // Made hidden; ShowTip shows it.
  cs.style &= ~WS_VISIBLE;
  return TRUE;
}

void CTipDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_TIP_STARTUP, m_nStartup);
  DDX_Text(pDX, IDC_TIP_TEXT, m_strTip);
}

BOOL CTipDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* pNext = GetDlgItem(IDC_TIP_NEXT)) pNext->EnableWindow(m_pReader->CanShowNext() ? TRUE : FALSE);
  if (CWnd* pCheck = GetDlgItem(IDC_TIP_STARTUP)) GotoDlgCtrl(pCheck);
  // FALSE tells the dialog code that the focus is already set, so it stays on the check box.
  return FALSE;
}

void CTipDlg::ShowTip() {
  ShowWindow(SW_SHOWNORMAL);
  m_bShown = true;
  if (CWnd* pCheck = GetDlgItem(IDC_TIP_STARTUP)) GotoDlgCtrl(pCheck);
}

bool CTipDlg::IsShowing() const { return m_hWnd && m_bShown && IsWindowVisible(); }

void CTipDlg::OnNextTip() {
  // Fetches the check box's state first; otherwise the UpdateData(FALSE) below would put the old
  // m_nStartup back over the user's click.
  UpdateData(TRUE);
  m_pReader->ShowNextTip();
  if (m_pReader->HadReadError()) AfxMessageBox(kIdsTipsReadError);
  m_strTip = WithoutLineEnd(m_pReader->GetTip());
  UpdateData(FALSE);
}

void CTipDlg::OnOK() {
  CDialog::OnOK();
  m_pReader->WriteShowAtStartup(m_nStartup != 0);
  m_bShown = false;
}

void CTipDlg::OnCancel() {
  CDialog::OnCancel();
  m_bShown = false;
}
