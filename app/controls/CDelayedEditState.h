#pragma once
// The behaviour of a delayed-commit edit field, without a window: which typed characters reach
// the field, when a change is valid, and when the parent hears of it. A valid text becomes the
// committed text at once; the parent is told one second after the last valid change (timer 2),
// or at once when the field loses the focus. An invalid text is never reported: leaving the
// field with one puts the last valid text back and reports that. The window that owns the state
// (CDelayedEdit) is its site: it reads and writes the field's text, runs the timer and sends the
// commit notification.

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "platform/ui/core/UiTypes.h"

// The notification code of a commit (WM_COMMAND, high word of wParam).
enum : UINT { EN_DELAYED_COMMIT = 0x53B };
// The id of the commit timer.
enum : UINT { kDelayedCommitTimerId = 2 };

class VDelayedEditSite {
 public:
  virtual CString GetEditText() = 0;
  // Sets the field's text; the field reports the change (OnChange) as the window would.
  virtual void SetEditText(const CString& strText) = 0;
  virtual void StartCommitTimer(UINT nDelay) = 0;
  virtual void StopCommitTimer() = 0;
  // Tells the parent that a value was committed.
  virtual void SendCommit() = 0;
  // Whether a typed character may enter the field.
  virtual bool IsValidChar(UINT nChar) = 0;
  // Whether a whole text is a valid value.
  virtual bool IsValidText(const CString& strText) = 0;

 protected:
  ~VDelayedEditSite() = default;
};

class CDelayedEditState {
 public:
  explicit CDelayedEditState(VDelayedEditSite& site) : m_site(site) {}

  // What a typed character does: go on to the field, or be dropped with a beep.
  enum class ECharAction { kDefault, kBeep };
  // bCtrlDown: the Ctrl key is held. Control characters typed with Ctrl (Ctrl+V, Ctrl+C, ...)
  // always reach the field, as do the full stop, backspace, escape and return.
  ECharAction OnChar(UINT nChar, bool bCtrlDown);

  // The field's text changed (EN_CHANGE).
  void OnChange();
  // The commit timer fired.
  void OnTimer();
  void OnSetFocus() { m_bSuppressed = false; }
  void OnKillFocus();
  // The window goes away: no commit can happen any more.
  void OnDestroy();

  // Takes back the typing the parent has not heard of: the field shows the text last reported
  // (or set) again, and no commit follows.
  void UndoTyping();
  // The field's answer to EM_CANUNDO (whether typing waits for its commit) and to EM_UNDO (takes
  // it back) in *pResult; false for any other message.
  bool OnUndoMessage(UINT nMsg, LRESULT* pResult);

  // Makes strText the committed text; with bUpdateWindow it also goes into the field, which
  // starts no commit.
  void SetText(const CString& strText, bool bUpdateWindow);
  // The field shows strText, a value its owner took or set by itself (a spin step, Enter, a
  // value loaded): typing that waited for its commit is dropped, and the text is the committed
  // and reported one.
  void ShowCommitted(const CString& strText);
  const CString& GetText() const { return m_strCommitted; }
  bool IsTextValid() const { return m_bValid; }
  bool IsPending() const { return m_bPending; }
  bool IsTimerRunning() const { return m_bTimer; }
  // A delay of 0 tells the parent of every valid change at once.
  void SetCommitDelay(UINT nDelay) { m_nDelay = nDelay; }

 private:
  void StopTimer();
  void Validate();

  VDelayedEditSite& m_site;
  bool m_bTimer = false;
  UINT m_nDelay = 1000;
  bool m_bPending = false;
  bool m_bSuppressed = false;
  bool m_bValid = false;
  CString m_strCommitted;
  CString m_strReported;  // the text the parent last heard of, or that was set
};

// An XML id as an id field accepts it: an XML name, or xpointer(id(name)).
bool IsValidXmlIdText(const CString& strText);
