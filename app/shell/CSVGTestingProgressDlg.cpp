#include "app/shell/CSVGTestingProgressDlg.h"

#include "app/shell/CSVGTestRun.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/DialogControls.h"

BEGIN_MESSAGE_MAP(CSVGTestingProgressDlg, CDialog)
  ON_BN_CLICKED(IDC_TEST_ABORT, OnAbort)
END_MESSAGE_MAP()

BOOL CSVGTestingProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pTestRun) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (auto* pLog = dynamic_cast<CListBox*>(GetDlgItem(IDC_TEST_LOG))) {
    for (const std::string& strError : m_pTestRun->m_errors) pLog->AddString(strError.c_str());
    for (const std::string& strFile : m_pTestRun->m_files) pLog->AddString(strFile.c_str());
  }
  SetDlgItemText(IDC_TEST_STEP, (std::to_string(m_pTestRun->m_files.size()) + " file(s) to test").c_str());
  return TRUE;
}

void CSVGTestingProgressDlg::OnCancel() {
  if (!m_bRunning) CDialog::OnCancel();
}
