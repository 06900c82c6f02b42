/*
 * Edits a private copy of the editor styles. OnInitDialog fills the controls from it; a chosen
 * colour goes into the copy at once, while the font fields are read back only in OnOK. GetStyles
 * therefore shows colour changes even after Cancel, and callers should take it only after OK.
 */
#include "app/shell/CSourceColorsDlg.h"

#include <cstdlib>

#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/VUiHost.h"

BEGIN_MESSAGE_MAP(CSourceColorsDlg, CDialog)
  ON_BN_CLICKED(IDC_SOURCE_FORE, OnFore)
  ON_BN_CLICKED(IDC_SOURCE_BACK, OnBack)
END_MESSAGE_MAP()

CSourceColorsDlg::CSourceColorsDlg(const SEditorStyles& styles, CWnd* pParent)
    : CDialog(IDD_SOURCE_COLORS, pParent), m_styles(styles) {}

BOOL CSourceColorsDlg::OnInitDialog() {
  const BOOL bFocus = CDialog::OnInitDialog();
  SetDlgItemText(IDC_SOURCE_FACE, m_styles.strFace.c_str());
  SetDlgItemInt(IDC_SOURCE_SIZE, static_cast<UINT>(m_styles.nSize), FALSE);
  CheckDlgButton(IDC_SOURCE_BOLD, m_styles.bBold ? 1 : 0);
  CheckDlgButton(IDC_SOURCE_ITALIC, m_styles.bItalic ? 1 : 0);
  if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_SOURCE_GROUPS))) {
    pList->ResetContent();
    m_listed.clear();
    for (size_t i = 0; i < m_styles.groups.size(); ++i) {
      if (!m_styles.groups[i].bConfigurable) continue;
      pList->AddString(m_styles.groups[i].strName.c_str());
      m_listed.push_back(i);
    }
    if (!m_listed.empty()) pList->SetCurSel(0);
  }
  return bFocus;
}

SEditorColorGroup* CSourceColorsDlg::SelectedGroup() {
  auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_SOURCE_GROUPS));
  const int nSel = pList ? pList->GetCurSel() : LB_ERR;
  if (nSel < 0 || static_cast<size_t>(nSel) >= m_listed.size()) return nullptr;
  return &m_styles.groups[m_listed[static_cast<size_t>(nSel)]];
}

// The host's dialog starts from the current colour. Cancelling changes nothing; choosing also ends
// the automatic setting, for the text or the background alone.
void CSourceColorsDlg::ChooseGroupColour(bool bFore) {
  SEditorColorGroup* pGroup = SelectedGroup();
  VUiHost* pHost = KGetUiHost();
  if (!pGroup || !pHost) return;
  COLORREF cr = bFore ? pGroup->crFore : pGroup->crBack;
  if (!pHost->ChooseColor(this, &cr)) return;
  (bFore ? pGroup->crFore : pGroup->crBack) = cr;
  (bFore ? pGroup->bForeAuto : pGroup->bBackAuto) = false;
}

void CSourceColorsDlg::OnOK() {
  CString strFace;
  GetDlgItemText(IDC_SOURCE_FACE, strFace);
  // An emptied face field keeps the old face.
  if (!strFace.empty()) m_styles.strFace = strFace.c_str();
  BOOL bNumber = FALSE;
  const UINT nSize = GetDlgItemInt(IDC_SOURCE_SIZE, &bNumber, FALSE);
  // A size that is no number, or none a font can have, keeps the old one.
  if (bNumber && nSize >= 4 && nSize <= 96) m_styles.nSize = static_cast<int>(nSize);
  m_styles.bBold = IsDlgButtonChecked(IDC_SOURCE_BOLD) != 0;
  m_styles.bItalic = IsDlgButtonChecked(IDC_SOURCE_ITALIC) != 0;
  CDialog::OnOK();
}
