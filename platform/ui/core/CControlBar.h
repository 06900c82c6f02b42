#pragma once
// Control bars of a frame: toolbars and the status bar. The models keep the buttons, their
// states and the panes; the peers mirror them (ModelChanged). The frame updates its bars'
// command states when the program is idle, through the same update handlers as the menus.

#include <string>
#include <vector>

#include "platform/dc/CDib32.h"
#include "platform/ui/core/CDockState.h"
#include "platform/ui/core/CWnd.h"

class CFrameWnd;

// Bar styles besides the sides (CBRS_ALIGN_, CDockState.h): the edges that have a border, tooltips
// and status prompts for the bar's items.
enum : DWORD {
  CBRS_BORDER_LEFT = 0x0100,
  CBRS_BORDER_TOP = 0x0200,
  CBRS_BORDER_RIGHT = 0x0400,
  CBRS_BORDER_BOTTOM = 0x0800,
  CBRS_BORDER_ANY = 0x0F00,
  CBRS_TOOLTIPS = 0x0010,
  CBRS_FLYBY = 0x0020,
};

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  // Sets the state of every item through the frame's update handlers.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) = 0;
  // The frame owning the bar.
  CFrameWnd* GetOwnerFrame() const;

  // Docking (the frame's docking calls place the bar): the sides it may take (CBRS_ALIGN_
  // bits; 0: it never docks), and its place with its id and shown state filled in.
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
  DWORD GetDockStyle() const { return m_dwDockStyle; }
  BOOL IsFloating() const { return m_place.bFloating ? TRUE : FALSE; }
  SBarPlace GetPlace() const;
  // Sets side, row, position and floating place (not the shown state); the peer follows.
  void SetPlace(const SBarPlace& place);
  // Takes back what the user made of the place through the toolkit (docked elsewhere, floated,
  // closed).
  void UpdatePlaceFromPeer();

  // The bar style. A bar aligned on the top or bottom that the host does not dock is laid out by
  // its frame (CFrameWnd::RepositionBars).
  DWORD GetBarStyle() const { return m_dwBarStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
  // The size the bar takes in its frame's layout; the default is the window's size.
  virtual SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz);

 protected:
  DWORD m_dwBarStyle = 0;
  DWORD m_dwDockStyle = 0;
  SBarPlace m_place;
};

// Toolbar button states.
enum : UINT { TBSTATE_CHECKED = 0x01, TBSTATE_ENABLED = 0x04 };

struct SToolButton {
  UINT nID = 0;       // 0: a separator
  UINT nState = TBSTATE_ENABLED;
  int nImage = -1;    // index into the bar's image strip
};

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  // Creates the bar as a child of the frame with the control id.
  BOOL CreateEx(CWnd* pParentWnd, UINT nID);
  // The buttons of the toolbar resource; images are numbered in button order, separators
  // skipped. FALSE when there is no such resource.
  BOOL LoadToolBar(UINT nIDResource);
  // The image strip: button k's image at x = k * button width.
  void SetImages(const CDib32& images);
  const CDib32& GetImages() const { return m_images; }
  SIZE GetButtonSize() const { return m_sizeButton; }

  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  const SToolButton& GetButton(int nIndex) const { return m_buttons[static_cast<size_t>(nIndex)]; }
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nID) const;
  UINT GetButtonState(int nIndex) const;
  void SetButtonState(int nIndex, UINT nState);

  // A click on the button at nIndex: its command goes through the frame's command gate. A
  // double click sends notification code 5.
  void OnButtonClick(int nIndex);
  void OnButtonDoubleClick(int nIndex);

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

 private:
  std::vector<SToolButton> m_buttons;
  CDib32 m_images;
  SIZE m_sizeButton{16, 15};
};

// Status bar pane styles.
enum : UINT { SBPS_NORMAL = 0, SBPS_NOBORDERS = 0x00000100, SBPS_POPOUT = 0x00000200, SBPS_DISABLED = 0x04000000,
              SBPS_STRETCH = 0x08000000 };

struct SStatusPane {
  UINT nID = 0;
  UINT nStyle = SBPS_NORMAL;
  int cxText = 0;
  std::string strText;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  // Between panes, in pixels.
  static constexpr int kGap = 2;

  BOOL Create(CWnd* pParentWnd, UINT nID);
  // One pane per id, its text the string of that id (empty when there is none), its width the
  // text's. FALSE for a negative count.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  // The index of the pane with that id, or -1.
  int CommandToIndex(UINT nID) const;
  UINT GetItemID(int nIndex) const;
  // Panes are laid out left to right with their widths and gaps; stretching panes share what
  // is left of the bar's width.
  void GetItemRect(int nIndex, RECT* pRect) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  BOOL SetPaneText(int nIndex, const char* pszText, BOOL bUpdate = TRUE);
  std::string GetPaneText(int nIndex) const;
  // Text measured as the bar shows it.
  SIZE MeasureText(const std::string& strText) const;

  void OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHandler*/) override {}

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  std::vector<SStatusPane> m_panes;
};
