/*
 * Tracks the child pages and the active one, and makes menu, commands and activation follow it. A
 * child registers once its window is loaded and leaves in OnDestroy; activating it passes through
 * the frame's MDIActivate, which tells both children and their views and then rebuilds the menu.
 * The frame holds plain pointers, so a child must be removed before it goes away. Window menu
 * commands are positions in m_mdiChildren, which is why the list is rewritten when children or
 * activation change.
 */
#include "platform/ui/core/CMDIFrameWnd.h"

#include <algorithm>

#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  if (pbMaximized) *pbMaximized = TRUE;
  return m_pActiveChild;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  // Null, or a window that is not a child frame, leaves no child active.
  auto* pNew = dynamic_cast<CMDIChildWnd*>(pWndActivate);
  if (pNew == m_pActiveChild) return;
  CMDIChildWnd* pOld = m_pActiveChild;
  // Switched before the messages go out, so their handlers already see the new child, and a nested
  // request for the same child returns early.
  m_pActiveChild = pNew;
  const WPARAM wOld = reinterpret_cast<WPARAM>(pOld);
  const LPARAM lNew = reinterpret_cast<LPARAM>(pNew);
  if (pOld) pOld->SendMessage(WM_MDIACTIVATE, wOld, lNew);
  if (pNew) pNew->SendMessage(WM_MDIACTIVATE, wOld, lNew);
  // The views of the two tabs hear of the change as the frame's own activation.
  if (CView* pView = pOld && pOld->m_hWnd ? pOld->GetActiveView() : nullptr) pView->OnActivateView(FALSE, pView, pView);
  if (CView* pView = pNew ? pNew->GetActiveView() : nullptr) pView->OnActivateView(TRUE, pView, pView);
  OnUpdateFrameMenu();
}

void CMDIFrameWnd::OnUpdateFrameMenu() {
  CMenu menu;
  // Three sources in turn: the child's shared menu if it has items, the resource under m_nIDHelp,
  // then the menu already in place.
  if (m_pActiveChild && m_pActiveChild->GetSharedMenu().GetMenuItemCount() > 0) menu = m_pActiveChild->GetSharedMenu();
  else if (!menu.LoadMenu(m_nIDHelp)) menu = GetMenu();
  UpdateWindowMenuList(menu);
  SetMenu(menu);
}

void CMDIFrameWnd::UpdateWindowMenuList(CMenu& menuBar) const {
  CMenu* pWindow = nullptr;
  for (int n = 0; n < menuBar.GetMenuItemCount(); ++n)
    if (menuBar.GetSubMenu(n) && menuBar.GetMenuString(static_cast<UINT>(n), MF_BYPOSITION) == kWindowMenuTitle)
      pWindow = menuBar.GetSubMenu(n);
  if (!pWindow) return;
  // Runs backwards because removing an item shifts those after it.
  for (int n = pWindow->GetMenuItemCount() - 1; n >= 0; --n) {
    const UINT nID = pWindow->GetMenuItemID(n);
    // GetMenuItemID answers -1 for a sub-menu; as a UINT that lies above the first child command,
    // so it is excluded explicitly.
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID != static_cast<UINT>(-1)) pWindow->RemoveMenu(static_cast<UINT>(n), MF_BYPOSITION);
  }
  // The limit keeps the commands between 0xFF00 and 0xFFFE. The third child, k = 2, gets 0xFF02
  // and the label "&3 " plus its title.
  for (size_t k = 0; k < m_mdiChildren.size() && k < 0xFF; ++k) {
    const std::string strText = "&" + std::to_string(k + 1) + " " + m_mdiChildren[k]->GetTabLabel();
    pWindow->AppendItem(AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(k), strText,
                        m_mdiChildren[k] == m_pActiveChild ? MF_CHECKED : MF_ENABLED);
  }
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  if (pPopupMenu && GetMenuString(nIndex) == kWindowMenuTitle) {
    // The list is rebuilt in the frame's menu, then copied into the pop-up being opened.
    UpdateWindowMenuList(GetMenu());
    if (const CMenu* pWindow = GetMenu().GetSubMenu(static_cast<int>(nIndex)); pWindow && pWindow != pPopupMenu)
      *pPopupMenu = *pWindow;
  }
  CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

CView* CMDIFrameWnd::GetActiveView() const { return m_pActiveChild ? m_pActiveChild->GetActiveView() : nullptr; }

CDocument* CMDIFrameWnd::GetActiveDocument() { return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr; }

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  // The Window pop-up's child list activates the child.
  if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + m_mdiChildren.size() &&
      (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
    // With pHandlerInfo the caller only asks who handles the command, so nothing is activated.
    if (pHandlerInfo) {
      pHandlerInfo->pTarget = this;
      return TRUE;
    }
    if (nCode == CN_COMMAND) m_mdiChildren[nID - AFX_IDM_FIRST_MDICHILD]->MDIActivate();
    return TRUE;
  }
  // The active child passes to its view, itself and the application; the application must be
  // asked once, last, so the child is asked without it.
  if (m_pActiveChild) {
    if (CView* pView = m_pActiveChild->GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
      return TRUE;
    // The qualified call goes past the child's own override and its longer chain.
    if (m_pActiveChild->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI() {
  CFrameWnd::OnIdleUpdateCmdUI();
  if (CMDIChildWnd* pChild = MDIGetActive()) pChild->OnIdleUpdateCmdUI();
}

void CMDIFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
  RECT rc;
  GetClientRect(&rc);
  // Loops over a copy, since resizing a page can run handlers that add or remove children.
  for (CMDIChildWnd* pChild : std::vector<CMDIChildWnd*>(m_mdiChildren)) pChild->MoveWindow(rc);
}

void CMDIFrameWnd::AddMDIChild(CMDIChildWnd* pChild) { m_mdiChildren.push_back(pChild); }

void CMDIFrameWnd::RemoveMDIChild(CMDIChildWnd* pChild) {
  auto it = std::find(m_mdiChildren.begin(), m_mdiChildren.end(), pChild);
  if (it == m_mdiChildren.end()) return;
  // The position is noted before the erase, to find the neighbour afterwards.
  const size_t i = static_cast<size_t>(it - m_mdiChildren.begin());
  m_mdiChildren.erase(it);
  // Clearing the pointer first means MDIActivate finds no old child and sends nothing to the one
  // leaving. If the second of three pages leaves, i is 1 and the former third becomes active; if
  // the third leaves, min(2, 1) picks the second.
  if (m_pActiveChild == pChild) {
    // The neighbouring page becomes active, as a tab strip does.
    m_pActiveChild = nullptr;
    if (!m_mdiChildren.empty()) MDIActivate(m_mdiChildren[std::min(i, m_mdiChildren.size() - 1)]);
  }
  // Needed even after MDIActivate's own update: when an inactive or the last child leaves, nothing
  // else has refreshed the list.
  if (m_hWnd) OnUpdateFrameMenu();
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
  // Null when the parent is another kind of window; the child then loads without registering. It
  // is set before the window exists so that an activation during creation reaches the frame.
  m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
  // The menu comes first: the tab strip may activate the page while the window is created.
  m_menuShared.LoadMenu(nIDResource);
  if (!CFrameWnd::LoadFrame(nIDResource, pParentWnd, pContext)) return FALSE;
  // Registered only after a successful load, so a failed one adds no entry.
  if (m_pMDIFrame) m_pMDIFrame->AddMDIChild(this);
  return TRUE;
}

void CMDIChildWnd::MDIActivate() {
  if (m_pMDIFrame) m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  CFrameWnd::ActivateFrame(nCmdShow == -1 ? SW_SHOWMAXIMIZED : nCmdShow);
  MDIActivate();
}

void CMDIChildWnd::OnDestroy() {
  // Leaves the frame before the base class handles the destruction; with the pointer then cleared,
  // a late MDIActivate does nothing.
  if (m_pMDIFrame) m_pMDIFrame->RemoveMDIChild(this);
  m_pMDIFrame = nullptr;
  CFrameWnd::OnDestroy();
}

std::array<UINT, 2> CMDIFrameWnd::GetActiveAccelTables() const {
  const CMDIChildWnd* pChild = MDIGetActive();
  // A pair of zeros stands for no active child; otherwise the part's table comes before the
  // child's own.
  if (!pChild) return {0, 0};
  return {pChild->GetPartAccelTable(), pChild->GetAccelTable()};
}
