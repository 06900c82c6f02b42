/*
 * Shows the problems of a file in a dialog that folds by changing its own height. Two marker
 * controls in the template say where the bottom edge goes when folded and when open, and one
 * template caption supplies both texts of the toggle button. Opening splits that caption first,
 * then applies the remembered state; each click applies the opposite one, and destroying the
 * window saves it.
 */
#include "app/shell/COpenFileErrorDlg.h"

#include "platform/ErrorMessage.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CStatic.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"

BEGIN_MESSAGE_MAP(COpenFileErrorDlg, CDialog)
  ON_BN_CLICKED(IDC_ERROR_TOGGLE, OnToggle)
END_MESSAGE_MAP()

COpenFileErrorDlg::COpenFileErrorDlg(CWnd* pParent) : CDialog(IDD_OPEN_FILE_ERROR, pParent) {}

void COpenFileErrorDlg::SplitToggleCaption(const CString& strText, CString& strCollapsed, CString& strExpanded) {
  const int nOpen = strText.Find("<<");
  // For "&Details >><< No &Details", "<<" is at 11 and ">>" at 9, so the folded caption is
  // "&Details >>" and the open one "<< No &Details". A missing marker gives the whole text for
  // that state.
  strCollapsed = nOpen < 0 ? strText : strText.Left(nOpen);
  const int nClose = strText.Find(">>");
  strExpanded = nClose < 0 ? strText : strText.Mid(nClose + 2);
}

void COpenFileErrorDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_ERROR_MESSAGE, m_strMessage);
  DDX_Text(pDX, IDC_ERROR_FILE, m_strFileName);
  DDX_Text(pDX, IDC_ERROR_DETAILS, m_strDetails);
}

BOOL COpenFileErrorDlg::OnInitDialog() {
  const BOOL bFocus = CDialog::OnInitDialog();
  SetWindowText(KGetApplicationName().c_str());
  CString strToggle;
  GetDlgItemText(IDC_ERROR_TOGGLE, strToggle);
  SplitToggleCaption(strToggle, m_strCollapsedCaption, m_strExpandedCaption);
  if (auto* pIcon = dynamic_cast<CStatic*>(GetDlgItem(IDC_ERROR_ICON))) pIcon->SetIcon(LoadIcon(IDI_WARNING));
  CWinApp* pApp = AfxGetApp();
  ApplyCollapsed(pApp && pApp->GetProfileInt("General", "OpenErrorDlgExpanded", 0) != 0);
  return bFocus;
}

void COpenFileErrorDlg::ApplyCollapsed(bool bCollapsed) {
  m_bCollapsed = bCollapsed;
  if (CWnd* pEnd = GetDlgItem(bCollapsed ? IDC_ERROR_FOLDED_END : IDC_ERROR_UNFOLDED_END)) {
    RECT rcEnd;
    pEnd->GetWindowRect(&rcEnd);  // in the dialog's client pixels
    RECT rc;
    GetWindowRect(&rc);
    // Only the bottom edge moves: with the top at 100 and the marker's bottom at 250, the dialog
    // ends at 350. The details control is not hidden, just left outside.
    rc.bottom = rc.top + rcEnd.bottom;
    MoveWindow(rc);
  }
  SetDlgItemText(IDC_ERROR_TOGGLE, bCollapsed ? m_strCollapsedCaption.c_str() : m_strExpandedCaption.c_str());
}

void COpenFileErrorDlg::OnToggle() { ApplyCollapsed(!m_bCollapsed); }

void COpenFileErrorDlg::OnDestroy() {
  // Saved as the window goes away, not on a button, so the state is kept however the dialog is
  // closed.
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt("General", "OpenErrorDlgExpanded", m_bCollapsed ? 1 : 0);
  CDialog::OnDestroy();
}
