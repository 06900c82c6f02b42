#pragma once
// Help > About > System Information: the program's build, the machine, memory, display and
// system in a list, and Copy, which puts every line (the empty ones too) on the clipboard, each
// ended by CR LF.

#include "platform/ui/core/CDialog.h"

enum : UINT { IDD_SYSTEM_INFO = 297, IDC_SYSINFO_LIST = 1090, IDC_SYSINFO_COPY = 1550 };

class CSysInfo : public CDialog {
 public:
  explicit CSysInfo(CWnd* pParent = nullptr) : CDialog(IDD_SYSTEM_INFO, pParent) {}

  BOOL OnInitDialog() override;

 protected:
  void OnCopy();

  DECLARE_MESSAGE_MAP()
};
