#pragma once
// The batch test run's progress: the current step, a log, Abort. It opens with the prepared
// run's error texts in the log, then tests the files one at a time (each step posted, so that
// the window draws and Abort is heard between files), logging each file's result; the step line
// ends with how many files were tested and how many failed.

#include <functional>

#include "platform/ui/core/CDialog.h"

class CListBox;
class CSVGTestRun;

enum : UINT { IDD_TEST_PROGRESS = 186, IDC_TEST_STEP = 1056, IDC_TEST_LOG = 1057, IDC_TEST_ABORT = 1058 };
enum : UINT { ID_BATCH_TEST_RUN = 1483, ID_BATCH_TEST_START = 1484 };

class CSVGTestingProgressDlg : public CDialog {
 public:
  explicit CSVGTestingProgressDlg(CWnd* pParent = nullptr) : CDialog(IDD_TEST_PROGRESS, pParent) {}

  CSVGTestRun* m_pTestRun = nullptr;  // not owned; without one the dialog ends as cancelled
  // Called once, from the run's first step, when the window shows and its modal run goes on:
  // what opens then (the tip of the day) opens over it.
  std::function<void()> m_fnShown;
  bool m_bAbort = false;
  bool m_bRunning = false;

  BOOL OnInitDialog() override;
  // Ends the dialog unless the run is running.
  void OnCancel() override;

 protected:
  void OnAbort() { m_bAbort = true; }
  // Tests the next file and posts the next step, or ends the run.
  void OnTestStep();
  DECLARE_MESSAGE_MAP()

 private:
  void Log(const std::string& strLine);
  CListBox* GetLog();
};
