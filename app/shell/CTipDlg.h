#pragma once
// The tip of the day: a modeless dialog that shows one tip of data/tips.txt at a time (Next Tip
// moves on, wrapping at the end) and asks whether tips show at start-up. It is made on first
// use, hidden, and lives until shutdown, when the place of the next tip is remembered.

#include "app/shell/CTipReader.h"
#include "platform/CString.h"
#include "platform/ui/core/CDialog.h"

#include <memory>

class CSettingsStore;

enum : UINT {
  IDD_TIP = 163,
  IDC_TIP_STARTUP = 1001,
  IDC_TIP_NEXT = 1002,
  IDC_TIP_TEXT = 1004,
};

class CTipDlg : public CDialog {
 public:
  // Reads the first tip from the tips file (a message when it cannot be positioned).
  CTipDlg(const std::string& strTipsPath, CSettingsStore& profile);
  ~CTipDlg() override;

  // Shows the dialog and puts the focus on the check box.
  void ShowTip();
  // The window exists, was shown and has not been closed since.
  bool IsShowing() const;
  bool GetShowAtStartup() const { return m_nStartup != 0; }
  const CString& GetTipText() const { return m_strTip; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnNextTip();

 private:
  std::unique_ptr<CTipReader> m_pReader;
  int m_nStartup = 1;
  CString m_strTip;
  bool m_bShown = false;

  DECLARE_MESSAGE_MAP()
};
