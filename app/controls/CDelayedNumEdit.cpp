#include "app/controls/CDelayedNumEdit.h"

#include "platform/ui/core/DialogControls.h"

IMPLEMENT_DYNAMIC(CDelayedNumEdit, CKNumEdit)

BOOL CDelayedNumEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != kFieldID) return CKNumEdit::OnCommand(wParam, lParam);
  switch (HIWORD(wParam)) {
    case EN_CHANGE:
      // The value shown is committed; typing waits for its commit, the parent not told.
      if (IsShowingText()) m_state.ShowCommitted(GetEditText());
      else m_state.OnChange();
      return TRUE;
    case EN_SETFOCUS: m_state.OnSetFocus(); return TRUE;
    case EN_KILLFOCUS:
      m_state.OnKillFocus();
      // The field shows the value, whatever was typed.
      return CKNumEdit::OnCommand(wParam, lParam);
    default: return CKNumEdit::OnCommand(wParam, lParam);
  }
}

void CDelayedNumEdit::CommitTyping() {
  m_state.OnKillFocus();
  m_state.OnSetFocus();
}

void CDelayedNumEdit::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kDelayedCommitTimerId) m_state.OnTimer();
  else CKNumEdit::OnTimer(nIDEvent);
}

void CDelayedNumEdit::OnDestroy() {
  m_state.OnDestroy();
  CKNumEdit::OnDestroy();
}

LRESULT CDelayedNumEdit::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (LRESULT lResult = 0; m_state.OnUndoMessage(nMsg, &lResult)) return lResult;
  return CKNumEdit::DefWindowProc(nMsg, wParam, lParam);
}

void CDelayedNumEdit::SendCommit() {
  // Typed text is a value given even when it is the one shown; the text put back after an
  // invalid one is not.
  const bool bTyped = m_state.IsPending();
  if (Commit() || !bTyped) return;
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_CHANGE), reinterpret_cast<LPARAM>(this));
}

CString CDelayedNumEdit::GetEditText() { return GetField()->m_hWnd ? CString(GetField()->GetWindowText()) : CString(); }

void CDelayedNumEdit::SetEditText(const CString& strText) {
  if (GetField()->m_hWnd) GetField()->SetWindowText(strText.c_str());
}

bool CDelayedNumEdit::IsValidText(const CString& strText) {
  double dValue = 0;
  return CKNumEditModel::ParseText(strText.c_str(), &dValue);
}
