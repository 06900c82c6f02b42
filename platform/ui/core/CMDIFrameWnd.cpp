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
  auto* pNew = dynamic_cast<CMDIChildWnd*>(pWndActivate);
  if (pNew == m_pActiveChild) return;
  CMDIChildWnd* pOld = m_pActiveChild;
  m_pActiveChild = pNew;
  const WPARAM wOld = reinterpret_cast<WPARAM>(pOld);
  const LPARAM lNew = reinterpret_cast<LPARAM>(pNew);
  if (pOld) pOld->SendMessage(WM_MDIACTIVATE, wOld, lNew);
  if (pNew) pNew->SendMessage(WM_MDIACTIVATE, wOld, lNew);
  // The views of the two tabs hear of the change as the frame's own activation.
  if (CView* pView = pOld && pOld->m_hWnd ? pOld->GetActiveView() : nullptr) pView->OnActivateView(FALSE, pView, pView);
  if (CView* pView = pNew ? pNew->GetActiveView() : nullptr) pView->OnActivateView(TRUE, pView, pView);
}

CView* CMDIFrameWnd::GetActiveView() const { return m_pActiveChild ? m_pActiveChild->GetActiveView() : nullptr; }

CDocument* CMDIFrameWnd::GetActiveDocument() { return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr; }

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  // The active child passes to its view, itself and the application; the application must be
  // asked once, last, so the child is asked without it.
  if (m_pActiveChild) {
    if (CView* pView = m_pActiveChild->GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
      return TRUE;
    if (m_pActiveChild->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
  RECT rc;
  GetClientRect(&rc);
  for (CMDIChildWnd* pChild : std::vector<CMDIChildWnd*>(m_mdiChildren)) pChild->MoveWindow(rc);
}

void CMDIFrameWnd::AddMDIChild(CMDIChildWnd* pChild) { m_mdiChildren.push_back(pChild); }

void CMDIFrameWnd::RemoveMDIChild(CMDIChildWnd* pChild) {
  auto it = std::find(m_mdiChildren.begin(), m_mdiChildren.end(), pChild);
  if (it == m_mdiChildren.end()) return;
  const size_t i = static_cast<size_t>(it - m_mdiChildren.begin());
  m_mdiChildren.erase(it);
  if (m_pActiveChild == pChild) {
    // The neighbouring page becomes active, as a tab strip does.
    m_pActiveChild = nullptr;
    if (!m_mdiChildren.empty()) MDIActivate(m_mdiChildren[std::min(i, m_mdiChildren.size() - 1)]);
  }
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
  m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
  if (!CFrameWnd::LoadFrame(nIDResource, pParentWnd, pContext)) return FALSE;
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
  if (m_pMDIFrame) m_pMDIFrame->RemoveMDIChild(this);
  m_pMDIFrame = nullptr;
  CFrameWnd::OnDestroy();
}
