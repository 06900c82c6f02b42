/*
 * Carries text and lengths between dialog members and their controls. The text dialog fills its
 * edit on opening and reads it back in OnOK, so any other way of closing keeps the earlier string.
 * The subregion dialog uses DoDataExchange in both directions.
 */
#include "app/palettes/CTextAreaDlg.h"

#include "platform/StringTable.h"
#include "platform/ui/core/CDataExchange.h"

CTextAreaDlg::CTextAreaDlg(UINT nTitleId, CWnd* pParent) : CDynamicDialog(359, pParent) {
  if (nTitleId) m_strTitle = KLoadString(nTitleId);
}

BOOL CTextAreaDlg::OnInitDialog() {
  CDynamicDialog::OnInitDialog();
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle.c_str());
  m_editor.SubclassDlgItem(3318, this);
  m_editor.SetWindowText(m_strText.c_str());
  // The editor grows both ways; the buttons keep to the horizontal centre and the bottom.
  AddSzControl(3318, 0, 0, 100, 100);
  // Equal left and right percentages move a button without stretching it: a window 40 pixels wider
  // shifts it by 20.
  AddSzControl(IDOK, 50, 100, 50, 100);
  AddSzControl(IDCANCEL, 50, 100, 50, 100);
  return TRUE;
}

void CTextAreaDlg::OnOK() {
  m_strText = m_editor.GetWindowText();
  EndDialog(IDOK);
}

BOOL CSubregionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_xEdit.m_defaultLength = m_yEdit.m_defaultLength = CKLength(-10, kUnitPercent);
  m_widthEdit.m_defaultLength = m_heightEdit.m_defaultLength = CKLength(120, kUnitPercent);
  m_widthEdit.SetRange(0, true);
  m_heightEdit.SetRange(0, true);
  UpdateData(FALSE);
  return TRUE;
}

void CSubregionDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, 1724, m_xEdit);
  DDX_Control(pDX, 1726, m_yEdit);
  DDX_Control(pDX, 1811, m_widthEdit);
  DDX_Control(pDX, 1813, m_heightEdit);
  struct SPair {
    CSVGLengthEdit& edit;
    CKLength& member;
  } pairs[] = {{m_xEdit, m_x}, {m_yEdit, m_y}, {m_widthEdit, m_width}, {m_heightEdit, m_height}};
  for (SPair& pair : pairs) {
    // Invalid text leaves its member's earlier value in place; the other fields are still stored.
    if (!pDX->m_bSaveAndValidate)
      pair.edit.SetLength(pair.member);
    else if (pair.edit.IsTextValid())
      pair.member = pair.edit.m_length;
  }
}
