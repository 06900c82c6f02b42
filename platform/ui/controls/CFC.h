#pragma once
// The colour control: a sunken well that shows its current style's swatch. A style (CFCStyle)
// is one way of choosing a paint; the well holds the styles registered with it, shows the
// first, runs its editor on a left click and its alternate editor on a right click, and tells
// the parent BN_CLICKED (WM_COMMAND, code 0, the well's id) when an editor changed the paint.
// CFCStyleSolid24 chooses a colour from a popup of 24 colours or the host's colour dialog;
// CFCStyleCustom shows a picture from the control bitmaps and changes nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/core/CWnd.h"
#include "platform/ui/controls/CtlDraw.h"

class CFC;
class CToolTipCtrl;

class CFCStyle {
 public:
  virtual ~CFCStyle() = default;
  // The well the style was registered with.
  virtual void Attach(CFC* /*pControl*/) {}
  // Profile values of the style under the section.
  virtual void LoadSettings(std::string /*strSection*/) {}
  virtual void SaveSettings(std::string /*strSection*/) {}
  // The swatch inside the rectangle.
  virtual void Draw(CDC* pDC, const RECT& rc) = 0;
  // The style's editor; true when the paint changed.
  virtual bool EditStyle() { return false; }
  // The editor of a right click; true when the paint changed.
  virtual bool EditStyleAlternate() { return false; }
  // The tooltip text.
  virtual std::string GetDescription() { return {}; }
  // Exchange the style's record (each style says which).
  virtual void GetData(void* /*pData*/) {}
  virtual void SetData(const void* /*pData*/) {}

  std::string m_strName;
};

class CFC : public CWnd {
  DECLARE_DYNAMIC(CFC)
 public:
  BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);
  using CWnd::Create;

  // Adds the style (not owned) under the id; the first style registered is shown. nTipId is a
  // string id shown as the tooltip when the style describes nothing.
  void Register(int nStyleId, CFCStyle* pStyle, UINT nTipId);
  CFCStyle* GetStyle() const { return m_nCurrent < 0 ? nullptr : m_styles[m_nCurrent].pStyle; }
  // Shows the style registered under the id; FALSE when none is.
  BOOL SelectStyle(int nStyleId);

  // Each registered style's settings under the section (nStyleId -1: every style), and the
  // shown style's id as "Style".
  void LoadSettings(const char* pszSection, int nStyleId = -1);
  void SaveSettings(const char* pszSection, int nStyleId = -1);

  // The colour of the shown style (a solid style's record), redrawn.
  void SetData(COLORREF cr);
  COLORREF GetData() const;

  CFC();
  ~CFC() override;
  // Shows the tooltip text (below) while the pointer rests on the well.
  void EnableToolTips(BOOL bEnable = TRUE);
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The tooltip text: the shown style's description, else its registered string; empty while
  // tooltips are off.
  std::string GetToolTipText() const;

  // Runs the shown style's editor (bAlternate: the right-click one); redraws and notifies
  // when it changed the paint.
  bool Edit(bool bAlternate);

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnRButtonDown(UINT nFlags, POINT pt) override;
  // With the keyboard, the well is a button: Space and Return run the editor. A well that is a
  // tab stop (WS_TABSTOP) shows when it has the keyboard.
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  struct SEntry {
    int nId;
    CFCStyle* pStyle;
    UINT nTipId;
  };
  std::vector<SEntry> m_styles;
  int m_nCurrent = -1;
  bool m_bToolTips = false;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
};

// A solid colour: the swatch is the colour; the editor is a popup of 24 colours whose last
// row offers the host's colour dialog. GetData and SetData exchange one COLORREF. The colour
// is kept in the profile as "Color" under the section.
class CFCStyleSolid24 : public CFCStyle {
 public:
  CFCStyleSolid24() { m_strName = "Solid24"; }
  void Attach(CFC* pControl) override { m_pControl = pControl; }
  // The window the popup and the colour dialog open over, for a style used outside a well.
  void SetOwnerWindow(CWnd* pWnd) { m_pControl = pWnd; }
  void LoadSettings(std::string strSection) override;
  void SaveSettings(std::string strSection) override;
  void Draw(CDC* pDC, const RECT& rc) override;
  bool EditStyle() override;
  // Straight to the host's colour dialog.
  bool EditStyleAlternate() override;
  std::string GetDescription() override;
  void GetData(void* pData) override;
  void SetData(const void* pData) override;

  COLORREF GetColor() const { return m_cr; }
  static const COLORREF* GetPaletteColors();  // the 24 colours, row by row (6 x 4)

 private:
  bool ChooseOther();
  CWnd* m_pControl = nullptr;
  COLORREF m_cr = RGB(0, 0, 0);
};

// A picture: the control bitmap with m_nBitmapId, centred in the swatch on the button face.
class CFCStyleCustom : public CFCStyle {
 public:
  CFCStyleCustom() { m_strName = "Custom"; }
  void Draw(CDC* pDC, const RECT& rc) override;
  UINT m_nBitmapId = 0;
};
