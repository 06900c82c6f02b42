#pragma once
// The problems found while a file was read: the warning icon, a message, the file's name, and
// the details (one line per problem) that a button folds away and shows again. Whether the
// details were folded is remembered ("General"/"OpenErrorDlgExpanded" holds 1 when they were
// hidden); a fresh profile shows them.

#include "platform/CString.h"
#include "platform/ui/core/CDialog.h"

enum : UINT {
  IDD_OPEN_FILE_ERROR = 192,
  IDC_ERROR_MESSAGE = 1056,
  IDC_ERROR_FILE = 1067,
  IDC_ERROR_DETAILS = 1063,
  IDC_ERROR_TOGGLE = 1062,
  IDC_ERROR_FOLDED_END = 1064,
  IDC_ERROR_UNFOLDED_END = 1065,
  IDC_ERROR_ICON = 1066,
};

class COpenFileErrorDlg : public CDialog {
 public:
  explicit COpenFileErrorDlg(CWnd* pParent = nullptr);

  CString m_strMessage;
  CString m_strFileName;
  CString m_strDetails;

  bool IsCollapsed() const { return m_bCollapsed; }
  // "&Details >><< No &Details": the caption while folded is the part before "<<", the one
  // while open the part after ">>".
  static void SplitToggleCaption(const CString& strText, CString& strCollapsed, CString& strExpanded);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDestroy() override;
  void OnToggle();

 private:
  // Cuts the dialog at the end of the details (open) or above them (folded).
  void ApplyCollapsed(bool bCollapsed);

  bool m_bCollapsed = false;
  CString m_strCollapsedCaption;
  CString m_strExpandedCaption;

  DECLARE_MESSAGE_MAP()
};
