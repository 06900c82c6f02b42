#pragma once
// The multiple-document frame and its child frames. Children are pages of the main frame (a
// tabbed layout), so a child always reports itself maximised; its label is its title, and
// closing its page sends it WM_CLOSE. Commands go to the active child (its view, then the
// child) before the main frame.

#include <vector>

#include "platform/ui/core/CFrameWnd.h"

class CMDIChildWnd;

// Commands of the Window pop-up's child list, and the pop-up's title.
enum : UINT { AFX_IDM_FIRST_MDICHILD = 0xFF00 };
inline constexpr const char* kWindowMenuTitle = "&Window";

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  // The active child; pbMaximized (when given) is always TRUE.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  // Makes the child active: WM_MDIACTIVATE goes to the child losing activation, then to the one
  // gaining it (wParam the child losing, lParam the one gaining).
  void MDIActivate(CWnd* pWndActivate);
  const std::vector<CMDIChildWnd*>& GetMDIChildren() const { return m_mdiChildren; }

  CView* GetActiveView() const override;
  CDocument* GetActiveDocument() override;
  std::array<UINT, 2> GetActiveAccelTables() const override;
  // The menu bar follows the active child: its shared menu (the template's), or the frame's
  // own when no child is active; the Window pop-up then lists the children.
  virtual void OnUpdateFrameMenu();
  // Rewrites the Window pop-up's list: one item per child (command AFX_IDM_FIRST_MDICHILD + k,
  // "&k title"), the active one checked.
  void UpdateWindowMenuList(CMenu& menuBar) const;
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override;
  // Every child page gets the whole client area.
  void RecalcLayout(BOOL bNotify = TRUE) override;
  // The frame's bars, then the bars of the active child page (through the child's chain).
  void OnIdleUpdateCmdUI() override;

  // Children register and leave as they are created and destroyed.
  void AddMDIChild(CMDIChildWnd* pChild);
  void RemoveMDIChild(CMDIChildWnd* pChild);

 protected:
  std::vector<CMDIChildWnd*> m_mdiChildren;  // not retained: children leave when destroyed
  CMDIChildWnd* m_pActiveChild = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  // Creates the child as a page of the multiple-document frame pParentWnd.
  BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
  void MDIActivate();
  // Closes the page: sends WM_CLOSE.
  void MDIDestroy() { SendMessage(WM_CLOSE); }
  std::string GetTabLabel() const { return GetWindowText(); }
  // The menu the main frame shows while this child is active (the resource menu the child
  // was loaded with); empty when there is none.
  const CMenu& GetSharedMenu() const { return m_menuShared; }
  void SetSharedMenu(const CMenu& menu) { m_menuShared = menu; }
  BOOL IsZoomed() const { return TRUE; }
  void ActivateFrame(int nCmdShow = -1) override;

 protected:
  void OnDestroy() override;

  CMDIFrameWnd* m_pMDIFrame = nullptr;  // not retained: the main frame destroys its children first
  CMenu m_menuShared;
};
