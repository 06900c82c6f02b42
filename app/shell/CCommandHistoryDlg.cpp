/*
 * Shows a drawing's command history as a list, newest first, and turns the picked row back into a
 * history index. KChooseFromHistory runs the dialog; OnInitDialog fills the list and picks the
 * starting row, and OnSelChange stretches the marking from the current command to the row with the
 * caret. CurrentRow is the dividing line all of them share: rows above it are undone commands, the
 * rest are still done. m_nChosen holds a row while the dialog runs and an index once OnOK has
 * converted it.
 */
#include "app/shell/CCommandHistoryDlg.h"

#include <cstdio>

#include "app/doc/CHistory.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/DialogControls.h"

BEGIN_MESSAGE_MAP(CCommandHistoryDlg, CDialog)
  ON_LBN_SELCHANGE(IDC_HISTORY_LIST, OnSelChange)
END_MESSAGE_MAP()

CCommandHistoryDlg::CCommandHistoryDlg(CHistory* pHistory, CWnd* pParent)
    : CDialog(IDD_COMMAND_HISTORY, pParent), m_pHistory(pHistory) {}

// Takes both times as arguments, so that every row of one filling is measured against the same
// moment.
std::string CCommandHistoryDlg::RowText(int nIndex, std::time_t stamp, std::time_t now, bool bUndone,
                                        const std::string& strName) {
  // Minutes within the hour and seconds: whole hours are not shown.
  const long long nSpan = now > stamp ? static_cast<long long>(now - stamp) : 0;
  char szSpan[16];
  // A span of 3725 seconds is 62 minutes and 5 seconds and shows as "02:05"; a stamp later than
  // now shows as "00:00".
  std::snprintf(szSpan, sizeof szSpan, "%02lld:%02lld", (nSpan / 60) % 60, nSpan % 60);
  return "\t" + std::to_string(nIndex + 1) + "\t" + szSpan + "\t" +
         KLoadString(bUndone ? IDS_HISTORY_REDO : IDS_HISTORY_UNDO) + "\t" + strName;
}

int CCommandHistoryDlg::CurrentRow() const {
  const int nCount = m_pHistory ? m_pHistory->GetCount() : 0;
  const int nCurrent = m_pHistory ? m_pHistory->GetCurrentIndex() : -1;
  // Indexes run oldest to newest and rows the other way. With 5 commands and index 2 current the
  // row is 5 - 1 - 2 = 2, so rows 0 and 1 are the undone ones.
  return nCurrent < 0 ? nCount : nCount - 1 - nCurrent;
}

BOOL CCommandHistoryDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_HISTORY_LIST));
  if (!pList || !m_pHistory) return TRUE;
  static const int kStops[] = {20, 47, 90, 115};
  pList->SetTabStops(4, kStops);
  const int nCount = m_pHistory->GetCount();
  const int nCurrent = m_pHistory->GetCurrentIndex();
  const std::time_t now = std::time(nullptr);
  for (int nIndex = nCount - 1; nIndex >= 0; --nIndex) {
    const CCommand* pCommand = m_pHistory->GetCommand(nIndex);
    if (!pCommand) continue;
    pList->AddString(RowText(nIndex, pCommand->GetTimeStamp(), now, nIndex > nCurrent, pCommand->GetName()).c_str());
  }
  const int nRow = CurrentRow();
  // With every command undone CurrentRow is one past the last row, so the oldest command, the next
  // to redo, is picked instead. An empty history gives -1 and nothing is selected.
  m_nChosen = nRow >= nCount ? nCount - 1 : nRow;
  if (m_nChosen >= 0) {
    pList->SetSel(m_nChosen, TRUE);
    pList->SetCaretIndex(m_nChosen);
  }
  UpdateButton();
  return TRUE;
}

void CCommandHistoryDlg::UpdateButton() {
  CWnd* pButton = GetDlgItem(IDOK);
  if (!pButton) return;
  const std::string strText = KLoadString(m_nChosen < CurrentRow() ? IDS_HISTORY_REDO_BUTTON : IDS_HISTORY_UNDO_BUTTON);
  if (pButton->GetWindowText() != strText) pButton->SetWindowText(strText.c_str());
}

void CCommandHistoryDlg::OnSelChange() {
  auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_HISTORY_LIST));
  if (!pList) return;
  m_nChosen = pList->GetCaretIndex();
  UpdateButton();
  const int nRow = CurrentRow();
  for (int i = 0; i < pList->GetCount(); ++i) {
    // An undo run includes the current row and a redo run stops short of it, as that command is
    // already done. With 5 commands and row 2 current, picking row 4 marks rows 2 to 4, and
    // picking row 0 marks rows 0 and 1.
    const bool bUndo = m_nChosen >= nRow && i >= nRow && i <= m_nChosen;
    const bool bRedo = m_nChosen < nRow && i >= m_nChosen && i < nRow;
    const bool bSelect = bUndo || bRedo;
    if ((pList->GetSel(i) > 0) != bSelect) pList->SetSel(i, bSelect ? TRUE : FALSE);
  }
}

void CCommandHistoryDlg::OnOK() {
  const int nCount = m_pHistory ? m_pHistory->GetCount() : 0;
  // Row to index, the reverse of CurrentRow: of 5 commands row 4 becomes index 0. From here on
  // m_nChosen must not be compared with rows.
  m_nChosen = nCount - m_nChosen - 1;
  CDialog::OnOK();
}

int KChooseFromHistory(CHistory& history) {
  if (history.GetCount() == 0) return -1;
  CCommandHistoryDlg dialog(&history);
  // After Cancel m_nChosen is still a row, so it is not handed out.
  return dialog.DoModal() == IDOK ? dialog.m_nChosen : -1;
}
