#pragma once
// A button's model: push buttons, check boxes (two or three states), radio buttons and group
// boxes are native; an owner-drawn button (BS_OWNERDRAW) paints its backing bitmap through
// WM_DRAWITEM to its parent, or its own DrawItem when the parent does not draw, and takes the
// mouse itself. A click tells the parent BN_CLICKED after the automatic kinds update their
// check: an auto check box toggles, an auto three-state box cycles unchecked, checked,
// indeterminate, and an auto radio button checks itself and unchecks the auto radio buttons of
// its group (the siblings from the last WS_GROUP before it to the next one).

#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/DialogControls.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  BOOL Create(const char* pszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  EPeerKind GetControlPeerKind() const override;

  UINT GetButtonStyle() const { return m_dwStyle & 0xFFFF; }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  int GetCheck() const { return m_nCheck; }
  void SetCheck(int nCheck);
  // The check state with BST_PUSHED while pressed and BST_FOCUS while focused.
  UINT GetState() const;
  void SetState(BOOL bHighlight);

  // The user clicked it (the peer calls this, or the mouse of an owner-drawn button).
  void OnUserClick();
  // Draws an owner-drawn button when its parent did not; the base draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT /*pDrawItem*/) {}

 protected:
  // A click is about to be told to the parent (the automatic kinds have updated their check):
  // the button's own say first, as a reflected BN_CLICKED.
  virtual void OnClickedReflect() {}

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnLButtonDblClk(UINT nFlags, POINT pt) override;
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  // A self-drawn button with the keyboard: Space presses it while held and clicks it as it
  // comes up; Return clicks a push button (the dialog leaves Return to a focused push button).
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // WM_GETDLGCODE: a push button (the default one or not), another button.
  LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnEnable(BOOL bEnable) override;

  int m_nCheck = BST_UNCHECKED;
  bool m_bPushed = false;    // highlighted (pressed and the pointer over it)
  bool m_bTracking = false;  // the left button went down on it and is still held
  bool m_bFocused = false;
  bool m_bSpaceDown = false;  // Space went down on it and is still held

 private:
  bool IsPushKind() const;
};
