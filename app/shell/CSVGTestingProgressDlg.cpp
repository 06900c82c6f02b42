/*
 * Drives a batch test run through a chain of posted commands. OnInitDialog logs the run's earlier
 * errors and posts the first ID_BATCH_TEST_START; each OnTestStep handles one and posts the next
 * until the run is done or aborted. m_bRunning spans that chain: steps are ignored without it, and
 * OnCancel closes the dialog only once it is cleared.
 */
#include "app/shell/CSVGTestingProgressDlg.h"

#include <cstdio>
#include <utility>

#include "app/shell/CSVGTestRun.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/DialogControls.h"

BEGIN_MESSAGE_MAP(CSVGTestingProgressDlg, CDialog)
  ON_BN_CLICKED(IDC_TEST_ABORT, OnAbort)
  ON_COMMAND(ID_BATCH_TEST_START, OnTestStep)
END_MESSAGE_MAP()

BOOL CSVGTestingProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pTestRun) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // What the list could not find fails the run as a file does.
  for (const std::string& strError : m_pTestRun->m_errors) {
    Log(strError);
    std::fprintf(stderr, "sorvale: %s\n", strError.c_str());
  }
  SetDlgItemText(IDC_TEST_STEP, (std::to_string(m_pTestRun->m_files.size()) + " file(s) to test").c_str());
  m_bRunning = true;
  PostMessage(WM_COMMAND, ID_BATCH_TEST_START);
  return TRUE;
}

void CSVGTestingProgressDlg::OnTestStep() {
  if (!m_pTestRun || !m_bRunning) return;
  // The callback is taken out of the member before it is called, so a step that re-enters during
  // the call cannot run it twice.
  if (auto fnShown = std::exchange(m_fnShown, nullptr)) fnShown();
  // Abort only sets a flag, so the step already posted arrives here and falls through to the
  // summary.
  if (!m_bAbort && !m_pTestRun->IsDone()) {
    const size_t nTotal = m_pTestRun->m_files.size();
    for (const std::string& strLine : m_pTestRun->TestNextFile()) Log(strLine);
    SetDlgItemText(IDC_TEST_STEP, ("Tested " + std::to_string(m_pTestRun->GetTestedCount()) + " of " +
                                   std::to_string(nTotal) + " file(s)")
                                      .c_str());
    PostMessage(WM_COMMAND, ID_BATCH_TEST_START);
    return;
  }
  m_bRunning = false;
  // With 5 files and an abort after 2, nLeft is 3.
  const size_t nLeft = m_pTestRun->m_files.size() - m_pTestRun->GetTestedCount();
  if (nLeft > 0) {
    Log("Aborted: " + std::to_string(nLeft) + " file(s) not tested");
    std::fprintf(stderr, "sorvale: the test run was aborted with %zu file(s) not tested\n", nLeft);
  }
  SetDlgItemText(IDC_TEST_STEP, (std::to_string(m_pTestRun->GetTestedCount()) + " file(s) tested, " +
                                 std::to_string(m_pTestRun->GetFailedCount()) + " failed")
                                    .c_str());
}

void CSVGTestingProgressDlg::OnCancel() {
  if (!m_bRunning) CDialog::OnCancel();
}

// Null when the control is missing or is not a list box; Log then drops the line.
CListBox* CSVGTestingProgressDlg::GetLog() { return dynamic_cast<CListBox*>(GetDlgItem(IDC_TEST_LOG)); }

void CSVGTestingProgressDlg::Log(const std::string& strLine) {
  CListBox* pLog = GetLog();
  if (!pLog) return;
  const int nIndex = pLog->AddString(strLine.c_str());
  // The newest line stays in sight.
  if (nIndex >= 0) pLog->SetTopIndex(nIndex);
}
