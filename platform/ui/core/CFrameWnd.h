#pragma once
// Frames: a window holding a view (the pane with id AFX_IDW_PANE_FIRST fills its client area)
// and passing commands to the active view first, then to itself, then to the application.
// Frames made from a runtime class delete themselves once destroyed. Closing a frame closes
// the document when it is the document's last frame, after asking whether to save changes; the
// application's main frame closes every document and ends the message loop.

#include <array>
#include <map>
#include <memory>

#include <string>
#include <vector>

#include "platform/dc/CDib32.h"
#include "platform/ui/core/CDockState.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CWnd.h"

class CControlBar;
class CDocument;
class CView;
struct CCreateContext;

enum : UINT { AFX_IDW_PANE_FIRST = 0xE900 };
// Posted by the host for a menu item, key or button: wParam is MAKEWPARAM(command, code),
// lParam 1 for a toolbar button; the frame runs it through its command gate (ExecuteCommand).
enum : UINT { WM_GATEDCOMMAND = 0x0367 };

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  // Creates the frame under pParent, with its view when the context names one.
  virtual BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // A view of the context's class as the pane child, added to the context's document.
  CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

  virtual CView* GetActiveView() const { return m_pViewActive; }
  virtual void SetActiveView(CView* pViewNew);
  virtual CDocument* GetActiveDocument();
  // Initial update of the frame's views, then the view becomes active and the frame is shown.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  // Takes the title from the active document.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // Lays out the bars and gives the pane child what is left (RepositionBars).
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // The shown bars with ids in nIDFirst..nIDLast that align on the top or bottom (their bar
  // style) and that the host does not dock take the client width and their fixed height, in
  // creation order: top bars from the top down, bottom bars from the bottom up. The child
  // nIDLeftOver gets the rest; it is also stored in *pRectLeft when asked for.
  void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, RECT* pRectLeft = nullptr);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override;

  // The frame's menu, mirrored by its peer.
  void SetMenu(const CMenu& menu);
  const CMenu& GetMenu() const { return m_menu; }
  CMenu& GetMenu() { return m_menu; }
  // The image a command's menu items show (a toolbar button's); the first one set stays.
  void SetCommandImage(UINT nID, const CDib32& image);
  const CDib32* GetCommandImage(UINT nID) const;

  // The text of the menu bar's item at nIndex.
  std::string GetMenuString(UINT nIndex) const { return m_menu.GetMenuString(nIndex, MF_BYPOSITION); }

  // The command gate: the command's state is updated first (from its menu item or toolbar
  // button state, through the update handlers) and the command is sent only when enabled.
  // Every command from a menu item, a key or a button comes through here. TRUE when sent.
  // bFromButton: the state starts from the toolbar button's rather than the menu item's.
  BOOL ExecuteCommand(UINT nID, int nCode = CN_COMMAND, bool bFromButton = false);
  // The accelerator table in use (a resource id; 0: none).
  void LoadAccelTable(UINT nIDResource) { m_nIDAccelTable = nIDResource; }
  UINT GetAccelTable() const { return m_nIDAccelTable; }
  // The table of the part the frame shows (a tab's own keys), tried before the frame's own
  // table; 0 for none.
  void SetPartAccelTable(UINT nIDResource) { m_nIDPartAccelTable = nIDResource; }
  UINT GetPartAccelTable() const { return m_nIDPartAccelTable; }
  // The tables tried before the frame's own (the active child's part table and its own); 0 for
  // none.
  virtual std::array<UINT, 2> GetActiveAccelTables() const { return {0, 0}; }
  // A key-down that matches the accelerator table runs its command through the gate (once).
  // A focused native text control keeps Ctrl+C, V, X, A, Z and Delete. TRUE when the key was
  // an accelerator of an enabled command.
  BOOL TranslateAccelerator(const MSG* pMsg);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Updates the command states of the frame's toolbars (run when the program is idle).
  virtual void OnIdleUpdateCmdUI();
  // Called before a pop-up of the frame's menu opens: updates its items.
  virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  // A menu item is highlighted (nID) or the menu closed (0): the item's prompt shows in the
  // status bar's first pane, and the panes come back when the menu closes (WM_MENUSELECT).
  virtual void OnMenuSelect(UINT nID);
  // Sets the status bar's first pane.
  void SetMessageText(const char* pszText);
  // The status prompt of a command: its string up to the line feed.
  virtual void GetMessageString(UINT nID, std::string& rMessage) const;

  UINT m_nIDHelp = 0;  // the resource id the frame was loaded with
  // The normal rectangle of the placement when the host keeps none (WindowPlacement.h).
  RECT m_rcNormalPosition{0, 0, 0, 0};
  bool m_bAcceptFiles = false;

  // Help mode (CFrameHelp.cpp): the help cursor shows and the mouse is captured until a click,
  // which asks the application for help on the clicked window's frame (HID_BASE_RESOURCE plus
  // its m_nIDHelp), or Escape or a right click, which leave without help. Other messages are
  // dispatched meanwhile. Nothing happens while help mode runs already.
  void OnContextHelp();
  bool IsInHelpMode() const { return m_bHelpMode; }

 // Docking (CFrameDock.cpp). Bars are the frame's CControlBar children, found by control id.
  // The sides where bars may dock (CBRS_ALIGN_ bits, added to those enabled before).
  void EnableDocking(DWORD dwDockStyle) { m_dwDockSides |= dwDockStyle & CBRS_ALIGN_ANY; }
  DWORD GetDockingSides() const { return m_dwDockSides; }
  // Docks the bar on the side (0: the first that the bar and the frame allow of top, bottom,
  // left and right) in a new row after the side's last. FALSE, changing nothing, when the
  // frame or the bar does not allow the side.
  BOOL DockControlBar(CControlBar* pBar, UINT nDockBarID = 0);
  // Docks the bar in the docked neighbour's side and row, right after it; the bars after the
  // neighbour move one position on. FALSE as DockControlBar.
  BOOL DockControlBarAfter(CControlBar* pBar, CControlBar* pNeighbour);
  // Floats the bar with its top-left corner at the screen point, keeping its floating size
  // (its window size before it first floats).
  void FloatControlBar(CControlBar* pBar, POINT point);
  // Shows or hides the bar; without bDelay the layout is recalculated at once.
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  CControlBar* GetControlBar(UINT nID) const;
  std::vector<CControlBar*> GetControlBars() const;
  // The places of every bar as bar state text (CDockState.h), after taking back what the user
  // made of them through the toolkit.
  std::string SaveBarState() const;
  // Applies a stored state: FALSE, changing nothing, when it does not parse or does not fit
  // this frame's bars.
  BOOL LoadBarState(const std::string& strState);

 protected:
  virtual BOOL OnCreateClient(CCreateContext* pContext);
  int OnCreate() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnClose() override;
  void OnDestroy() override;
  void PostNcDestroy() override { delete this; }

  CView* m_pViewActive = nullptr;  // not retained: a child view
  CCreateContext* m_pContext = nullptr;  // from LoadFrame to OnCreate only
  CMenu m_menu;
  bool m_bHelpMode = false;
  UINT m_nIDAccelTable = 0;
  UINT m_nIDPartAccelTable = 0;
  DWORD m_dwDockSides = 0;
  std::map<UINT, std::shared_ptr<CDib32>> m_commandImages;

  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};

// A command's texts from its string "prompt\ntooltip": the status prompt and the tooltip.
std::string KLoadPrompt(UINT nID);
std::string KLoadTooltip(UINT nID);
