#include "platform/ui/core/CFrameWnd.h"

#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  RECT rc{0, 0, 0, 0};
  if (pParentWnd) pParentWnd->GetClientRect(&rc);
  m_pContext = pContext;
  return Create(pParentWnd, rc, nIDResource, "", EPeerKind::kTopLevel);
}

// Runs from OnCreate, so that the view exists before the frame's first WM_SIZE.
BOOL CFrameWnd::OnCreateClient(CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext) ? TRUE : FALSE;
  return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  if (!pObject) return nullptr;
  if (!pObject->IsKindOf(RUNTIME_CLASS(CView))) {
    delete pObject;
    return nullptr;
  }
  auto* pView = static_cast<CView*>(pObject);
  if (pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(pView);
  RECT rc;
  GetClientRect(&rc);
  if (!pView->Create(this, rc, nID, "", EPeerKind::kSelfPainted)) return nullptr;  // deleted itself
  pView->ShowWindow(SW_SHOW);
  return pView;
}

void CFrameWnd::SetMenu(const CMenu& menu) {
  m_menu = menu;
  if (m_pPeer) m_pPeer->SetMenu(m_menu);
}

void CFrameWnd::SetActiveView(CView* pViewNew) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  m_pViewActive = pViewNew;
  if (pViewOld && pViewOld->m_hWnd) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  if (pViewNew && pViewNew->m_hWnd) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* pView = GetActiveView();
  return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* pView = GetActiveView();
  if (!pView) pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
  for (CWnd* pChild : std::vector<CWnd*>(GetChildren()))
    if (pChild->IsKindOf(RUNTIME_CLASS(CView))) static_cast<CView*>(pChild)->OnInitialUpdate();
  if (pView) SetActiveView(pView);
  (void)pDoc;
  OnUpdateFrameTitle(TRUE);
  if (bMakeVisible) ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) { ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow); }

void CFrameWnd::OnUpdateFrameTitle(BOOL /*bAddToTitle*/) {
  if (CDocument* pDoc = GetActiveDocument()) SetWindowText(pDoc->GetTitle().c_str());
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
  if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST)) {
    RECT rc;
    GetClientRect(&rc);
    pPane->MoveWindow(rc);
  }
}

int CFrameWnd::OnCreate() {
  CCreateContext* pContext = m_pContext;
  m_pContext = nullptr;
  return OnCreateClient(pContext) ? 0 : -1;
}

void CFrameWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) { RecalcLayout(); }

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose() {
  // A view's drag loop holds the capture: the frame closes once the drag has ended.
  if (KDeferCloseWhileCaptured(this)) return;
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
    if (!pApp->SaveAllModified()) return;
    pApp->CloseAllDocuments(FALSE);
    DestroyWindow();
    return;
  }
  CDocument* pDoc = GetActiveDocument();
  if (pDoc) {
    // The document's last frame closes the document, which destroys this frame.
    int nFrames = 0;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) {
      CView* pView = pDoc->GetNextView(pos);
      if (pView && pView->GetParentFrame() != this) ++nFrames;
    }
    if (nFrames == 0) {
      if (!pDoc->SaveModified()) return;
      pDoc->OnCloseDocument();
      return;
    }
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
    pApp->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
}
