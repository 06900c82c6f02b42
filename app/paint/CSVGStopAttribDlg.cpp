/*
 * Edits one gradient stop in a modal dialog. Values go in before DoModal, OnInitDialog copies them
 * to the controls, OnOK copies them back, and the caller's values change only after OK.
 */
#include "app/paint/CSVGStopAttribDlg.h"


bool KRunStopAttribDialog(CWnd* pParent, SStopValues& values) {
  CSVGStopAttribDlg dlg(pParent);
  dlg.SetColor(values.color);
  dlg.SetStopOpacity(values.dOpacity);
  dlg.SetOffset(values.dOffset);
  if (dlg.DoModal() != IDOK) return false;
  values.color = dlg.GetColor();
  values.dOpacity = dlg.GetStopOpacity();
  values.dOffset = dlg.GetOffset();
  return true;
}

CSVGStopAttribDlg::CSVGStopAttribDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Both forms are set together, since the edit is filled from the percentage: 0.5 is shown as 50.
void CSVGStopAttribDlg::SetStopOpacity(double dFraction) {
  m_dOpacity = dFraction;
  m_dOpacityPercent = dFraction * 100.0;
}

// Derived from the percentage, which is the form OnOK updates.
double CSVGStopAttribDlg::GetStopOpacity() {
  m_dOpacity = m_dOpacityPercent * 0.01;
  return m_dOpacity;
}

BOOL CSVGStopAttribDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_opacityEdit.Create(IDC_OPACITY, this, 0, 100, static_cast<int>(m_dOpacityPercent), 3);
  m_offsetEdit.Create(IDC_OFFSET, this, 0, 100, static_cast<int>(m_dOffset), 3);
  if (m_colorControl.SubclassDlgItem(IDC_COLOR, this)) {
    m_colorControl.Register(0, &m_solid, 166);
    m_colorControl.LoadSettings("StopColorPreference", -1);
    m_colorControl.EnableToolTips(TRUE);
    m_colorControl.SetData(m_cr);
  }
  return TRUE;
}

void CSVGStopAttribDlg::OnOK() {
  // Without an attached colour control, the colour set beforehand stays.
  if (m_colorControl.m_hWnd) m_cr = m_colorControl.GetData();
  m_opacityEdit.Commit();
  m_offsetEdit.Commit();
  m_dOpacityPercent = m_opacityEdit.GetValue();
  m_dOffset = m_offsetEdit.GetValue();
  CDialog::OnOK();
}
