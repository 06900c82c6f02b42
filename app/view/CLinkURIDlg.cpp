/*
 * Moves the link and its target frame between the dialog's edits and its strings.
 */
#include "app/view/CLinkURIDlg.h"

#include "platform/ui/core/CDataExchange.h"

void CLinkURIDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_LINK_TO, m_strLink);
  DDX_Text(pDX, IDC_LINK_TARGET, m_strTarget);
}

BOOL CLinkURIDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return FALSE;
}
