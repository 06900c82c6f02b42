#pragma once
// A numeric edit (CKNumEdit, a field and a spin) whose typing commits as the delayed-commit
// fields' does (CDelayedEditState): one second after the last change to a text that is a
// number, or at once on Enter or when the field loses the focus; a spin click and the Up and
// Down keys commit at once as the numeric edit's own. The parent hears EN_CHANGE once for each
// typed value committed (even one equal to the value shown, which the document may not hold)
// and for each other commit that changes the value; typing is told as EN_UPDATE alone. Ctrl+Z
// in the field takes back typing not committed yet.

#include "app/controls/CDelayedEditState.h"
#include "platform/ui/controls/CKNumEdit.h"

class CDelayedNumEdit : public CKNumEdit, protected VDelayedEditSite {
  DECLARE_DYNAMIC(CDelayedNumEdit)
 public:
  CDelayedNumEdit() : m_state(*this) {}
  // Enter: the typing waiting for its commit is reported now, once, as leaving the field would
  // report it; its commit timer ends with it, so that no second report follows. The field keeps
  // the focus.
  void CommitTyping() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;
  // EM_CANUNDO answers whether typing waits for its commit; EM_UNDO takes it back.
  LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  CString GetEditText() override;
  void SetEditText(const CString& strText) override;
  void StartCommitTimer(UINT nDelay) override { SetTimer(kDelayedCommitTimerId, nDelay); }
  void StopCommitTimer() override { KillTimer(kDelayedCommitTimerId); }
  // The numeric edit's commit: the value is read, kept within the range and shown.
  void SendCommit() override;
  bool IsValidChar(UINT /*nChar*/) override { return true; }
  // A number, as the numeric edit reads one.
  bool IsValidText(const CString& strText) override;

  CDelayedEditState m_state;
};
