#pragma once
// Buttons of our own over the dialog framework's CButton: bitmap buttons, the bitmap push
// button with a check state, the flat hover button and the check box whose third state only
// the program sets. Pictures come from the control bitmaps (KSetControlBitmap).

#include <memory>

#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CButton.h"
#include "platform/ui/core/UiInput.h"

class CToolTipCtrl;

// An owner-drawn button showing one of four pictures: up, down (pressed), focused, disabled
// (a missing one falls back to up; a missing disabled one shows up engraved).
class CBitmapButton : public CButton {
  DECLARE_DYNAMIC(CBitmapButton)
 public:
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kSelfPainted; }
  // FALSE when the up picture is not registered.
  BOOL LoadBitmaps(UINT nIDUp, UINT nIDDown = 0, UINT nIDFocus = 0, UINT nIDDisabled = 0);
  // Takes the place of the dialog item as an owner-drawn button.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // The window becomes the up picture's size.
  void SizeToContent();
  void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;

 protected:
  const SCtlPicture* m_pictures[4] = {nullptr, nullptr, nullptr, nullptr};
};

// A bitmap push button with a check state: checked or pressed, it is drawn sunken. With
// BS_PUSHLIKE a click toggles the check before the parent hears it.
class CKelmBitmapButton : public CButton {
  DECLARE_DYNAMIC(CKelmBitmapButton)
 public:
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kSelfPainted; }
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // FALSE when no such picture is registered.
  BOOL LoadBitmap(UINT nIDBitmap);
  void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;

 protected:
  void OnClickedReflect() override;
  const SCtlPicture* m_pPicture = nullptr;
};

// A flat icon button that lights up under the mouse: while the pointer is over it the button
// holds the capture and shows a thin raised edge (hover mode); leaving releases the capture
// unless the left button is held.
class CHoverButton : public CButton {
  DECLARE_DYNAMIC(CHoverButton)
 public:
  CHoverButton();
  ~CHoverButton() override;
  EPeerKind GetControlPeerKind() const override { return EPeerKind::kSelfPainted; }
  // A DEFPUSHBUTTON becomes the default button; the style becomes owner-drawn.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // The icon under the mouse or pressed, and otherwise (0: the same).
  void SetIcons(UINT nIDIn, UINT nIDOut = 0);
  void EnableHover(BOOL bHover);
  // Nothing for a null text; the tip is made on first use.
  void SetTooltipText(const char* pszText, BOOL bActivate = TRUE);
  void SetButtonCursor(HCURSOR hCursor) { m_hCursor = hCursor; }
  bool IsMouseOver() const { return m_bMouseOver; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }

  int m_nAlign = 0;          // 0 icon left of the text, 1 above it
  bool m_bShowText = true;
  bool m_bDrawBorder = true;
  bool m_bFocusRectInHover = false;
  COLORREF m_crBkOut, m_crTextOut, m_crBkIn, m_crTextIn;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;

 protected:
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

 private:
  bool m_bHover = true;
  bool m_bMouseOver = false;
  bool m_bDefault = false;
  HCURSOR m_hCursor = nullptr;
  const SCtlPicture* m_pIconIn = nullptr;
  const SCtlPicture* m_pIconOut = nullptr;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
};

// A check box whose indeterminate state only the program sets: a click on an indeterminate box
// (or one that the click made indeterminate) leaves it unchecked.
class CTriStateCheck : public CButton {
  DECLARE_DYNAMIC(CTriStateCheck)
 public:
  // Takes the place of the dialog item with the style BS_AUTO3STATE.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

 protected:
  void OnClickedReflect() override;
};
