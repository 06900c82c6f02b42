/*
 * Edits one ruler guide's colour, position and delete choice in a modal dialog.
 * KRunGuidePreferences puts the caller's values into the dialog's fields before it runs,
 * OnInitDialog shows them in the controls, and OnOK reads the controls back before the window
 * closes. The caller's variables change only after OK.
 */
#include "app/shell/CGuidePreferences.h"

#include "app/shell/PreferenceValues.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"

#include <string>

BEGIN_MESSAGE_MAP(CGuidePreferences, CDialog)
  ON_BN_CLICKED(IDC_GUIDE_DELETE, OnDelete)
  ON_EN_KILLFOCUS(IDC_GUIDE_POSITION, OnPositionDone)
END_MESSAGE_MAP()

COLORREF CGuidePreferences::GetColor() {
  // Reading also stores the colour in m_crColor, which is what answers once the well's window is
  // gone.
  if (m_well.m_hWnd) m_crColor = m_well.GetData();
  return m_crColor;
}

void CGuidePreferences::DoDataExchange(CDataExchange* pDX) { DDX_Check(pDX, IDC_GUIDE_DELETE, m_nDelete); }

BOOL CGuidePreferences::OnInitDialog() {
  const BOOL bFocus = CDialog::OnInitDialog();
  if (m_well.SubclassDlgItem(IDC_GUIDE_WELL, this)) {
    m_well.Register(0, &m_style, 0);
    m_well.LoadSettings("GuidePreferenceSettings", -1);
    m_well.SetData(m_crColor);
    m_well.EnableToolTips(TRUE);
  }
  SetDlgItemText(IDC_GUIDE_POSITION, std::to_string(m_nPosition).c_str());
  return bFocus;
}

void CGuidePreferences::OnDelete() {
  // The colour and position can be edited only while the guide is to be kept; clearing the check
  // box enables them again.
  const BOOL bKeep = IsDlgButtonChecked(IDC_GUIDE_DELETE) == BST_UNCHECKED;
  if (m_well.m_hWnd) m_well.EnableWindow(bKeep);
  if (CWnd* pEdit = GetDlgItem(IDC_GUIDE_POSITION)) pEdit->EnableWindow(bKeep);
}

void CGuidePreferences::OnPositionDone() {
  auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(IDC_GUIDE_POSITION));
  if (!pEdit) return;
  // The text stays as typed, its selection too.
  int nStart = 0, nEnd = 0;
  pEdit->GetSel(nStart, nEnd);
  m_nPosition = ReadGuidePosition(pEdit->GetWindowText());
  pEdit->SetSel(nStart, nEnd);
}

void CGuidePreferences::OnOK() {
  // Pressing Enter can close the dialog with the caret still in the position box, before any loss
  // of focus has stored the text. Both reads need the controls, so they come before the base class
  // closes the dialog.
  OnPositionDone();
  GetColor();
  CDialog::OnOK();
}

bool KRunGuidePreferences(COLORREF& cr, int& nPosition, bool& bDelete) {
  CWinApp* pApp = AfxGetApp();
  CGuidePreferences dialog(pApp ? pApp->m_pMainWnd : nullptr);
  dialog.SetColor(cr);
  dialog.SetPosition(nPosition);
  if (dialog.DoModal() != IDOK) return false;
  bDelete = dialog.GetDelete() != 0;
  cr = dialog.GetColor();
  nPosition = dialog.GetPosition();
  return true;
}
