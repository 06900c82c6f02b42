/*
 * Carries text, selection and keys between program code, the native field and the parent. Changes
 * made by the program end in ChangedModel, which tells the peer, while OnUserText and
 * OnUserSelection take over what the field already holds and do not call it back. A key goes from
 * OnUserKey through SendMessage to DefWindowProc, whose flag becomes OnUserKey's answer.
 */
#include "platform/ui/core/CEdit.h"

#include <algorithm>

#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/DialogControls.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  return CreateControl(dwStyle, rect, pParent, nID, "");
}

void CEdit::ChangedModel() {
  if (m_pPeer) m_pPeer->ModelChanged();
}

void CEdit::SetSel(int nStart, int nEnd, BOOL /*bNoScroll*/) {
  const int nLength = static_cast<int>(m_strText.size());
  // The caret stays at the old selection's end: 2 to 5 becomes a caret at 5.
  if (nStart < 0) {
    m_nSelStart = m_nSelEnd = std::clamp(m_nSelEnd, 0, nLength);
  } else {
    if (nEnd < 0 || nEnd > nLength) nEnd = nLength;
    nStart = std::min(nStart, nLength);
    // The ends may come in either order: 7 and 3 are stored as 3 and 7, so the start never lies
    // past the end.
    m_nSelStart = std::min(nStart, nEnd);
    m_nSelEnd = std::max(nStart, nEnd);
  }
  ChangedModel();
}

void CEdit::GetSel(int& nStart, int& nEnd) const {
  nStart = m_nSelStart;
  nEnd = m_nSelEnd;
}

void CEdit::ReplaceSel(const char* pszText, BOOL /*bCanUndo*/) {
  const std::string strNew = pszText ? pszText : "";
  const size_t nLength = m_strText.size();
  const size_t nStart = std::min<size_t>(static_cast<size_t>(std::max(0, m_nSelStart)), nLength);
  // The end is held at or after the start, because the unsigned difference used as the length
  // below would otherwise wrap round.
  const size_t nEnd = std::clamp<size_t>(static_cast<size_t>(std::max(0, m_nSelEnd)), nStart, nLength);
  std::string strText = m_strText;
  strText.replace(nStart, nEnd - nStart, strNew);
  m_bModified = true;
  SetWindowText(strText.c_str());
  // Set after the text, since the WM_SETTEXT handling only caps the old selection. Replacing 1 to
  // 3 of "abcdef" with "X" gives "aXdef" and a caret at 1 + 1 = 2.
  m_nSelStart = m_nSelEnd = static_cast<int>(nStart + strNew.size());
  ChangedModel();
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  if (bReadOnly) m_dwStyle |= ES_READONLY;
  else m_dwStyle &= ~static_cast<DWORD>(ES_READONLY);
  ChangedModel();
  return TRUE;
}

void CEdit::OnUserText(const std::string& strText, int nSelStart, int nSelEnd) {
  // Unchanged text sends no notifications and leaves the modified flag and the selection alone.
  if (strText == m_strText) return;
  // Text, flag and selection are all stored before the parent is told, so its handlers read the
  // new state.
  m_strText = strText;
  m_bModified = true;
  m_nSelStart = nSelStart;
  m_nSelEnd = nSelEnd;
  KNotifyParent(this, EN_UPDATE);
  KNotifyParent(this, EN_CHANGE);
}

void CEdit::OnUserSelection(int nSelStart, int nSelEnd) {
  m_nSelStart = nSelStart;
  m_nSelEnd = nSelEnd;
}

bool CEdit::TakeKeyDefault() {
  const bool b = m_bKeyDefault;
  // Reading clears the flag, so one key's answer is not taken for the next one's.
  m_bKeyDefault = false;
  return b;
}

bool CEdit::OnUserKey(UINT nMsg, UINT nCode) {
  // Kept on the stack because a handler may cause another key to be delivered before this one is
  // finished; the outer key is put back afterwards.
  const UINT nOuterMsg = m_nUserMsg, nOuterCode = m_nUserCode;
  m_nUserMsg = nMsg;
  m_nUserCode = nCode;
  m_bKeyDefault = false;
  SendMessage(nMsg, nCode, 1);
  m_nUserMsg = nOuterMsg;
  m_nUserCode = nOuterCode;
  return TakeKeyDefault();
}

// A set text shows at once and tells the parent; keys and focus changes that reach the default
// are the native field's to act on.
LRESULT CEdit::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  switch (nMsg) {
    case WM_SETTEXT: {
      const LRESULT lResult = CWnd::DefWindowProc(nMsg, wParam, lParam);
      // Measured after the base handling, so a selection of 6 to 8 shrinks to a caret at 4 when
      // the new text has 4 bytes.
      const int nLength = static_cast<int>(m_strText.size());
      m_nSelStart = std::min(m_nSelStart, nLength);
      m_nSelEnd = std::min(m_nSelEnd, nLength);
      KNotifyParent(this, EN_UPDATE);
      KNotifyParent(this, EN_CHANGE);
      return lResult;
    }
    case WM_CHAR:
      // A number field takes digits and control characters only.
      if ((m_dwStyle & ES_NUMBER) && wParam >= 0x20 && (wParam < '0' || wParam > '9')) return 0;
      if (m_nUserMsg == WM_CHAR && wParam != m_nUserCode) {
        // Sent while the user's character is handled: the field never sees this one.
        if (wParam >= 0x20 && wParam < 0x80 && !(m_dwStyle & ES_READONLY)) {
          // One byte is a whole character here, as the test above admits only codes below 0x80.
          const char szChar[2] = {static_cast<char>(wParam), 0};
          ReplaceSel(szChar);
        }
        // The flag stays unset, so the substitute does not make the field type the original
        // character as well.
        return 0;
      }
      m_bKeyDefault = true;
      return 0;
    case WM_KEYDOWN:
      m_bKeyDefault = true;
      return 0;
    case WM_SETFOCUS: KNotifyParent(this, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: KNotifyParent(this, EN_KILLFOCUS); return 0;
    default: return CWnd::DefWindowProc(nMsg, wParam, lParam);
  }
}
