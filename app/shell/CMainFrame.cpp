#include "app/shell/CMainFrame.h"

#include "app/doc/CSorvaleDoc.h"
#include "app/res/AppStrings.h"
#include "app/view/CSorvaleView.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CWinApp.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BOOL CMainFrame::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CMDIFrameWnd::LoadFrame(nIDResource, pParentWnd, pContext)) return FALSE;
  // The screen until the host reports the window's real client area.
  if (VUiHost* pHost = KGetUiHost())
    MoveWindow(RECT{0, 0, pHost->GetSystemMetrics(SM_CXSCREEN), pHost->GetSystemMetrics(SM_CYSCREEN)});
  SetWindowText(KLoadString(IDR_MAINFRAME).c_str());
  SetMenu(BuildMenu());
  return TRUE;
}

CMenu CMainFrame::BuildMenu() {
  CMenu menu;
  SMenuItem& file = menu.AppendPopup("&File");
  CMenu::AppendItem(file, ID_FILE_OPEN, "&Open...\tCtrl+O");
  CMenu::AppendSeparator(file);
  CMenu::AppendItem(file, ID_APP_EXIT, "E&xit");
  return menu;
}

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_MESSAGE(WM_SHOWSOURCEERRORS, OnShowSourceErrors)
END_MESSAGE_MAP()

BOOL CChildFrame::OnCreateClient(CCreateContext* pContext) {
  if (pContext && pContext->m_pCurrentDoc)
    if (auto* pDoc = dynamic_cast<CCoordinatedDocument*>(pContext->m_pCurrentDoc)) AddDocument(pDoc);
  return CMDIChildWnd::OnCreateClient(pContext);
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (auto* pView = dynamic_cast<CSorvaleView*>(GetActiveView())) {
    pView->UpdateTitle();
    return;
  }
  CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
}

LRESULT CChildFrame::OnShowSourceErrors(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
