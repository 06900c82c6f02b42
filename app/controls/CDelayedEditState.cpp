/*
 * Decides when the text of a field is accepted and when its owner hears of it. OnChange stores a
 * valid text and starts the timer, and OnTimer or OnKillFocus then sends the commit. Writing the
 * field makes OnChange run again inside SetEditText, so the committed text has to be stored before
 * the field is written: OnChange then finds the two equal and starts no commit.
 */
#include "app/controls/CDelayedEditState.h"

#include "platform/ui/core/CEdit.h"
#include "svgdecode/base/ValueParse.h"

CDelayedEditState::ECharAction CDelayedEditState::OnChar(UINT nChar, bool bCtrlDown) {
  // Held Ctrl, not "pressed since the last look": a second Ctrl+V with Ctrl still down pastes too.
  if (bCtrlDown && nChar < 32) return ECharAction::kDefault;
  if (nChar == '.' || nChar == 8 || nChar == 27 || nChar == 13) return ECharAction::kDefault;
  return m_site.IsValidChar(nChar) ? ECharAction::kDefault : ECharAction::kBeep;
}

void CDelayedEditState::StopTimer() {
  if (!m_bTimer) return;
  m_site.StopCommitTimer();
  m_bTimer = false;
}

void CDelayedEditState::Validate() {
  const CString strText = m_site.GetEditText();
  m_bValid = m_site.IsValidText(strText);
  // An invalid text leaves the last valid one in place, ready for OnKillFocus to put back.
  if (m_bValid) m_strCommitted = strText;
}

void CDelayedEditState::OnChange() {
  // Exact comparison: ids and SVG values are case-sensitive, so Abc -> abc is a change to commit.
  if (m_site.GetEditText() == m_strCommitted) {
    m_bValid = true;
    return;
  }
  if (m_bSuppressed) return;
  StopTimer();
  m_bPending = false;
  Validate();
  if (!m_bValid) return;
  if (m_nDelay == 0) {
    m_site.SendCommit();
    return;
  }
  m_bPending = true;
  m_site.StartCommitTimer(m_nDelay);
  m_bTimer = true;
}

void CDelayedEditState::OnTimer() {
  StopTimer();
  m_strReported = m_strCommitted;
  // m_bPending stays set during this call because CDelayedNumEdit::SendCommit reads it to tell
  // typed text from text put back.
  m_site.SendCommit();
  m_bPending = false;
}

void CDelayedEditState::OnKillFocus() {
  StopTimer();
  if (m_bPending) {
    m_strReported = m_strCommitted;
    m_site.SendCommit();
    m_bPending = false;
    return;
  }
  m_bSuppressed = true;
  Validate();
  if (m_bValid) return;
  // The OnChange raised here returns at its comparison, before Validate, so the refused text that
  // CXMLIDEdit keeps is still there when the commit is sent.
  m_site.SetEditText(m_strCommitted);
  m_bSuppressed = false;
  m_strReported = m_strCommitted;
  m_site.SendCommit();
}

void CDelayedEditState::OnDestroy() {
  StopTimer();
  m_bPending = false;
}

void CDelayedEditState::UndoTyping() {
  StopTimer();
  m_bPending = false;
  m_bValid = true;
  m_strCommitted = m_strReported;
  m_site.SetEditText(m_strReported);
}

bool CDelayedEditState::OnUndoMessage(UINT nMsg, LRESULT* pResult) {
  if (nMsg == EM_CANUNDO) {
    *pResult = m_bPending ? TRUE : FALSE;
    return true;
  }
  if (nMsg != EM_UNDO) return false;
  UndoTyping();
  *pResult = TRUE;
  return true;
}

void CDelayedEditState::SetText(const CString& strText, bool bUpdateWindow) {
  m_strReported = strText;
  m_strCommitted = strText;
  if (bUpdateWindow) m_site.SetEditText(strText);
}

void CDelayedEditState::ShowCommitted(const CString& strText) {
  StopTimer();
  m_bPending = false;
  m_bValid = true;
  SetText(strText, false);
}

bool IsValidXmlIdText(const CString& strText) {
  if (strText.IsEmpty()) return false;
  // The parser reads fragments, so abc is tested as #abc. Only its result code matters; the parsed
  // id is dropped.
  CString strFragment = CString("#") + strText;
  CString strId;
  return KParseFragmentId(strFragment, strId) == 0;
}
