#pragma once
// The edit field under typed values: it refuses characters its kind does not take, checks the
// text after every change, and tells its parent of a new value (WM_COMMAND with
// EN_DELAYED_COMMIT) one second after the last valid change, or at once on Enter or when it
// loses the focus; the parent reads the value with GetText. The behaviour is CDelayedEditState's;
// this window hears its own change and focus notifications before its parent does. CXMLIDEdit
// takes XML ids or nothing (so that clearing the field commits), a typed blank becoming "_".

#include "app/controls/CDelayedEditState.h"
#include "platform/ui/core/CEdit.h"

class CDelayedEdit : public CEdit, protected VDelayedEditSite {
  DECLARE_DYNAMIC(CDelayedEdit)
 public:
  CDelayedEdit() : m_state(*this) {}

  bool IsTextValid() const { return m_state.IsTextValid(); }
  // Whether typing waits for its commit.
  bool IsPending() const { return m_state.IsPending(); }
  const CString& GetText() const { return m_state.GetText(); }
  // Makes the text the committed one; with bUpdateWindow it also shows it, which commits nothing.
  void SetText(const CString& strText, bool bUpdateWindow) { m_state.SetText(strText, bUpdateWindow); }
  // Shows the value of another element: typing that waited for its commit is dropped (it was
  // meant for the element shown before), and strText is the committed text.
  void ShowOtherValue(const CString& strText) {
    m_state.ShowCommitted(strText);
    SetEditText(strText);
  }
  void SetCommitDelay(UINT nDelay) { m_state.SetCommitDelay(nDelay); }

 protected:
  // Whether a typed character may enter the field; every one here.
  bool IsValidChar(UINT /*nChar*/) override { return true; }
  // Whether a whole text is a value; every one here.
  bool IsValidText(const CString& /*strText*/) override { return true; }

  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // Reports the text now as leaving the field would (an invalid one is put back first); the
  // field keeps the focus.
  void CommitNow() {
    m_state.OnKillFocus();
    m_state.OnSetFocus();
  }
  void OnTimer(UINT_PTR nIDEvent) override;
  // EM_CANUNDO answers whether typing waits for its commit; EM_UNDO takes it back.
  LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  BOOL OnChangeReflect();
  BOOL OnSetFocusReflect();
  BOOL OnKillFocusReflect();

 private:
  CString GetEditText() override { return GetWindowText(); }
  void SetEditText(const CString& strText) override { SetWindowText(strText.c_str()); }
  void StartCommitTimer(UINT nDelay) override { SetTimer(kDelayedCommitTimerId, nDelay); }
  void StopCommitTimer() override { KillTimer(kDelayedCommitTimerId); }
  void SendCommit() override;

  CDelayedEditState m_state;

  DECLARE_MESSAGE_MAP()
};

class CXMLIDEdit : public CDelayedEdit {
  DECLARE_DYNAMIC(CXMLIDEdit)
 public:
  // Shows the id unless it is the committed text already (letter case counts).
  void SetValue(const CString& strId);
  const CString& GetLastAcceptedId() const { return m_strLastId; }
  // The invalid text the field last put back in place of the text it reports, once: empty
  // after, and when the report is of a text as typed.
  CString TakeRefusedText();

 protected:
  bool IsValidText(const CString& strText) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  CString m_strLastId;
  CString m_strRefused;
};
