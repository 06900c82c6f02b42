#include "app/controls/CDelayedEdit.h"

#include "platform/KeyState.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/VUiHost.h"

IMPLEMENT_DYNAMIC(CDelayedEdit, CEdit)
IMPLEMENT_DYNAMIC(CXMLIDEdit, CDelayedEdit)

// Each answers FALSE: the parent hears the notification too.
BEGIN_MESSAGE_MAP(CDelayedEdit, CEdit)
  ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeReflect)
  ON_CONTROL_REFLECT_EX(EN_SETFOCUS, OnSetFocusReflect)
  ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

void CDelayedEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Return applies the typed value at once: what is done next (a save) finds it applied.
  if (nChar == VK_RETURN) {
    CommitNow();
    return;
  }
  const bool bCtrlDown = GetAsyncKeyState(VK_CONTROL) < 0;
  if (m_state.OnChar(nChar, bCtrlDown) == CDelayedEditState::ECharAction::kDefault) {
    CEdit::OnChar(nChar, nRepCnt, nFlags);
  } else if (VUiHost* pHost = KGetUiHost()) {
    pHost->MessageBeep(MB_ICONEXCLAMATION);
  }
}

LRESULT CDelayedEdit::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (LRESULT lResult = 0; m_state.OnUndoMessage(nMsg, &lResult)) return lResult;
  return CEdit::DefWindowProc(nMsg, wParam, lParam);
}

void CDelayedEdit::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kDelayedCommitTimerId)
    m_state.OnTimer();
  else
    CEdit::OnTimer(nIDEvent);
}

void CDelayedEdit::OnDestroy() {
  m_state.OnDestroy();
  CEdit::OnDestroy();
}

BOOL CDelayedEdit::OnChangeReflect() {
  m_state.OnChange();
  return FALSE;
}

BOOL CDelayedEdit::OnSetFocusReflect() {
  m_state.OnSetFocus();
  return FALSE;
}

BOOL CDelayedEdit::OnKillFocusReflect() {
  m_state.OnKillFocus();
  return FALSE;
}

void CDelayedEdit::SendCommit() {
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  if (!pParent || !pParent->m_hWnd) return;
  const WORD wID = static_cast<WORD>(GetDlgCtrlID());
  pParent->SendMessage(WM_COMMAND, MAKEWPARAM(wID, static_cast<WORD>(EN_DELAYED_COMMIT)), reinterpret_cast<LPARAM>(this));
}

void CXMLIDEdit::SetValue(const CString& strId) {
  m_strRefused.clear();
  if (!GetText().IsEmpty() && GetText() == strId) return;
  m_strLastId = strId;
  SetText(strId, true);
}

bool CXMLIDEdit::IsValidText(const CString& strText) {
  // A cleared field is a value too: the owner removes the id. The field reports a text only
  // after it passed this check, or after an invalid one was put back: a refusal still held when
  // the parent hears of a text is what was put back.
  if (!strText.IsEmpty() && !IsValidXmlIdText(strText)) {
    m_strRefused = strText;
    return false;
  }
  m_strRefused.clear();
  m_strLastId = strText;
  return true;
}

CString CXMLIDEdit::TakeRefusedText() {
  CString strRefused;
  strRefused.swap(m_strRefused);
  return strRefused;
}

void CXMLIDEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == ' ') {
    SendMessage(WM_CHAR, '_', static_cast<LPARAM>(MAKEWPARAM(static_cast<WORD>(nRepCnt), static_cast<WORD>(nFlags))));
    return;
  }
  CDelayedEdit::OnChar(nChar, nRepCnt, nFlags);
}
