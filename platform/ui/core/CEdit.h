#pragma once
// An edit control's model: its text is the window text; the selection, the length limit, the
// read-only state and the modified flag are kept here and shown by the peer. Setting the text
// tells the parent EN_CHANGE, as typing does. Typed keys reach the model first (WM_KEYDOWN,
// WM_CHAR): the peer lets the native field act on a key only when the model's handlers passed
// it on to the default (Default() or the base class's handler); with ES_NUMBER the default
// refuses printable characters other than digits.

#include "platform/ui/core/CWnd.h"

// Whether the edit can take back the user's own typing (non-zero: it can), and taking it back.
// The base edit keeps no typing to take back and answers 0.
enum : UINT { EM_CANUNDO = 0x00C6, EM_UNDO = 0x00C7 };

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kNativeControl; }

  // Character positions (bytes of the UTF-8 text); nStart -1 removes the selection, nEnd -1
  // is the end of the text.
  void SetSel(int nStart, int nEnd, BOOL bNoScroll = FALSE);
  void GetSel(int& nStart, int& nEnd) const;
  // Replaces the selection (the caret's place when there is none) and puts the caret after it.
  void ReplaceSel(const char* pszText, BOOL bCanUndo = FALSE);
  // The most the user may type; 0 is the default, no limit.
  void SetLimitText(UINT nMax) { m_nLimit = nMax; ChangedModel(); }
  void LimitText(int nMax = 0) { SetLimitText(static_cast<UINT>(nMax)); }
  UINT GetLimitText() const { return m_nLimit; }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  BOOL GetModify() const { return m_bModified ? TRUE : FALSE; }
  void SetModify(BOOL bModified = TRUE) { m_bModified = bModified != FALSE; }

  // The user changed the text (the peer calls this): the model takes it, then tells the
  // parent EN_UPDATE and EN_CHANGE.
  void OnUserText(const std::string& strText, int nSelStart, int nSelEnd);
  // The user moved the selection.
  void OnUserSelection(int nSelStart, int nSelEnd);
  // TRUE when the last key the peer sent reached the default handling (the field acts on it).
  bool TakeKeyDefault();
  // The user pressed a key (WM_KEYDOWN, a virtual key) or typed a character (WM_CHAR) in the
  // native field (the peer calls this): the model's handlers hear it first; true when it reached
  // the default handling, so the field acts on it. A different character that a handler sends
  // meanwhile (a blank typed as "_") is typed into the model itself.
  bool OnUserKey(UINT nMsg, UINT nCode);

 protected:
  LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void ChangedModel();

  int m_nSelStart = 0;
  int m_nSelEnd = 0;
  UINT m_nLimit = 0;
  bool m_bModified = false;
  bool m_bKeyDefault = false;
  UINT m_nUserMsg = 0;  // the user's key being delivered (OnUserKey), 0 when none
  UINT m_nUserCode = 0;
};
