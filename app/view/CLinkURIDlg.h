#pragma once
// The target of a new link: what it links to and the frame it opens in, both free text.

#include "platform/CString.h"
#include "platform/ui/core/CDialog.h"

enum : UINT { IDD_ADD_LINK = 27060, IDC_LINK_TO = 3324, IDC_LINK_TARGET = 1849 };

class CLinkURIDlg : public CDialog {
 public:
  explicit CLinkURIDlg(CWnd* pParent = nullptr) : CDialog(IDD_ADD_LINK, pParent) {}

  CString m_strLink;
  CString m_strTarget;

  // Fills the edits and leaves the focus where it is (FALSE).
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
