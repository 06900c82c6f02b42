#pragma once
// The paint picker: a sunken frame holding a swatch of the current paint (the style button)
// and a narrow arrow button that opens a menu of the paint kinds the owner allows. Each kind
// keeps its paint in a style of its own (none, inherit, solid colour, gradient, pattern). The
// picker shows an attribute value, builds a property of its current paint for the owner to
// apply, keeps its styles' settings in the profile, and tells its parent WM_COMMAND with
// PSCN_STYLECHANGED whenever the user changed the paint.

#include <string>

#include "app/paint/PaintStyles.h"
#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CMenu.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorProperty.h"

// Paint kinds: single bits, also the allowed-kinds mask and the kind menu's command ids.
enum : int { kPaintNone = 1, kPaintInherit = 2, kPaintSolid = 4, kPaintGradient = 8, kPaintPattern = 16, kPaintAll = 31 };
// Messages from the buttons to the picker, and the notification code to the parent.
enum : UINT { WM_PSC_ARROWBUTTON = 0x465, WM_PSC_STYLEBUTTON = 0x466 };
enum : WORD { PSCN_STYLECHANGED = 0x4F3 };
// The style button's paint request (wParam of WM_PSC_STYLEBUTTON).
enum : WPARAM { kPscPaintRequest = 15 };
// The pictures of the none and inherit kinds.
enum : UINT { IDB_PAINT_NONE = 972, IDB_PAINT_INHERIT = 973 };

class CPaintStyleControl;

// The arrow at the right: a button-down pushes it, opens the menu and releases it.
class CPSCArrowButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;

 protected:
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnRButtonDown(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnRButtonUp(UINT nFlags, POINT pt) override;
  void OnLButtonDblClk(UINT nFlags, POINT pt) override { OnLButtonDown(nFlags, pt); }
  void OnSetFocus(CWnd* pOldWnd) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Press(UINT nButtonMessage);
};

// The swatch: the picker draws the current style into it.
class CPSCStyleButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;

 protected:
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnRButtonDown(UINT nFlags, POINT pt) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};

class CPaintStyleControl : public CWnd, public CVectorPropertyUtility {
  DECLARE_DYNAMIC(CPaintStyleControl)
 public:
  enum : UINT { kArrowId = 101, kStyleId = 102 };
  CPaintStyleControl();
  ~CPaintStyleControl() override;

  // Takes the place of the parent's placeholder nID with the kinds of the mask, then loads
  // the settings under the name and turns tooltips on. False without the placeholder, when
  // the window cannot be made, or for an empty name (the windows exist then, nothing loaded).
  bool CreateOverDlgItem(UINT nID, const char* pszSettingsName, int nAllowed, CWnd* pParent);
  // The same for a colour: inherit and solid colour only, no settings loaded. bTyped false
  // builds a plain colour value instead of a paint.
  bool CreateColorOverDlgItem(UINT nID, const char* pszSettingsName, bool bTyped, CWnd* pParent);

  // Keeps the low five bits and rebuilds the menu; the current kind is not checked again.
  void SetAllowedStyles(int nMask);
  int GetAllowedStyles() const { return m_nAllowed; }
  // kind AND the mask becomes current (no notification).
  void SetStyle(int nKind);
  int GetStyle() const { return m_nKind; }
  void SetSolidColor(COLORREF cr);
  COLORREF GetSolidColor() const { return m_solid.GetColor(); }
  bool IsTyped() const { return m_bTyped; }
  void SetTyped(bool bTyped) { m_bTyped = bTyped; }

  // Section null or empty: the settings name; nothing with an empty section.
  void LoadSettings(const char* pszSection = nullptr);
  void SaveSettings(const char* pszSection = nullptr);

  // Shows the value (null shows nothing); no notification.
  void SetFromValue(VIVectorValue* pValue);
  // A property of the current paint under the attribute, or null for kind 0. A gradient or
  // pattern is a copy, inserted nowhere.
  TComPtr<VIVectorProperty> CreatePaintProperty(int nAttributeId);

  // The tooltip of the current paint; empty for kind 0.
  std::string GetToolTipText();
  // The kind menu: one pop-up holding the allowed kinds in order.
  const CMenu& GetKindMenu() const { return m_menu; }
  CPSCArrowButton& GetArrowButton() { return m_arrow; }
  CPSCStyleButton& GetStyleButton() { return m_styleButton; }
  // The style object of a kind, or null.
  CFCStyle* StyleOfKind(int nKind);

  // The menu as a click on the arrow opens it (WM_RBUTTONDOWN: right button); the kind chosen
  // is applied as the user's choice.
  void RunKindMenu(bool bRightButton);
  // Applies a chosen kind: the right button, or the current kind again, edits first.
  void ChooseStyle(int nKind, bool bRightButton);
  // A click on the swatch (bAlternate: the right button); true when the paint changed.
  bool ClickStyle(bool bAlternate);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnEnable(BOOL bEnable) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool CreateOver(UINT nID, CWnd* pParent, int nAllowed);
  void DrawFrame(CDC* pDC);
  bool EditStyleObject(CFCStyle* pStyle);
  bool EditStyleObjectAlternate(CFCStyle* pStyle);
  void NotifyChanged();
  void RedrawStyle();
  void EnableTips();

  CPSCArrowButton m_arrow;
  CPSCStyleButton m_styleButton;
  bool m_bTyped = true;
  std::string m_strSettings;
  int m_nAllowed = kPaintAll;
  int m_nKind = 0;
  CMenu m_menu;
  CFCStyleCustom m_none, m_inherit;
  CFCStyleSolid24 m_solid;
  CFCStyleGradient m_gradient;
  CFCStylePattern m_pattern;
  CFCStyle* m_pCurrent = nullptr;
  class CToolTipCtrl* m_pToolTip = nullptr;
};
