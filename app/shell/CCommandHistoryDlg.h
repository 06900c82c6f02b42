#pragma once
// Edit > Command History: every command of a drawing's history, newest first, with its number,
// the time since it was made, whether it would be undone or redone, and its name. Picking a
// row marks the run of commands between the current one and it; OK answers the picked
// command's history index, which the document then undoes down to or redoes up to.

#include <ctime>
#include <string>

#include "platform/ui/core/CDialog.h"

class CHistory;

enum : UINT {
  IDD_COMMAND_HISTORY = 273,
  IDC_HISTORY_LIST = 1107,
  IDS_HISTORY_UNDO = 23876,
  IDS_HISTORY_REDO = 23877,
  IDS_HISTORY_UNDO_BUTTON = 23878,
  IDS_HISTORY_REDO_BUTTON = 23879,
};

class CCommandHistoryDlg : public CDialog {
 public:
  CCommandHistoryDlg(CHistory* pHistory, CWnd* pParent = nullptr);

  // While the dialog runs the picked row (0 the newest command); after OK the picked
  // command's history index (0 the oldest).
  int m_nChosen = 0;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // A row's text: "\t<number>\t<mm:ss since the stamp>\t<Undo or Redo>\t<name>".
  static std::string RowText(int nIndex, std::time_t stamp, std::time_t now, bool bUndone, const std::string& strName);

 protected:
  void OnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  // The current command's row (the row count when no command is current).
  int CurrentRow() const;
  void UpdateButton();

  CHistory* m_pHistory;
};

// Shows the dialog on the history: the chosen index after OK, -1 after Cancel.
int KChooseFromHistory(CHistory& history);
