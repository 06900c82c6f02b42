/*
 * Looks up frames, views and documents afresh on each call, and ends with null as soon as a link
 * is missing or dynamic_cast finds another type, so callers must test the result.
 */
#include "app/shell/AppAccessors.h"

#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/view/CSorvaleView.h"
#include "platform/ui/core/CView.h"
#include "platform/ui/core/CWinApp.h"

CMainFrame* GetMainFrame() {
  CWinApp* pApp = AfxGetApp();
  return pApp ? dynamic_cast<CMainFrame*>(pApp->m_pMainWnd) : nullptr;
}

CChildFrame* GetActiveChildFrame() {
  CMainFrame* pFrame = GetMainFrame();
  return pFrame ? dynamic_cast<CChildFrame*>(pFrame->MDIGetActive()) : nullptr;
}

CSorvaleView* GetActiveSvgView() {
  CMainFrame* pFrame = GetMainFrame();
  // Any MDI child will do here; the type of its active view decides.
  CMDIChildWnd* pChild = pFrame ? pFrame->MDIGetActive() : nullptr;
  return pChild ? dynamic_cast<CSorvaleView*>(pChild->GetActiveView()) : nullptr;
}

CSorvaleDoc* GetActiveSvgDocument() {
  CSorvaleView* pView = GetActiveSvgView();
  return pView ? pView->GetDocument() : nullptr;
}

CFrameWnd* GetDocumentFrame(CDocument* pDoc) {
  if (!pDoc) return nullptr;
  POSITION pos = pDoc->GetFirstViewPosition();
  // GetNextView moves pos on, but only the first view is wanted.
  CView* pView = pos ? pDoc->GetNextView(pos) : nullptr;
  return pView ? pView->GetParentFrame() : nullptr;
}

CSorvaleDoc* GetSvgDocumentOfDocument(CDocument* pDoc, bool* pbIsSvg) {
  // Set before the first return, so the flag is defined for a null document too.
  if (pbIsSvg) *pbIsSvg = false;
  if (!pDoc) return nullptr;
  if (auto* pSvg = dynamic_cast<CSorvaleDoc*>(pDoc)) {
    if (pbIsSvg) *pbIsSvg = true;
    return pSvg;
  }
  auto* pFrame = dynamic_cast<CChildFrame*>(GetDocumentFrame(pDoc));
  return pFrame ? pFrame->GetDrawingDocument() : nullptr;
}

CPaneStatusBar* GetMainStatusBar() {
  CMainFrame* pFrame = GetMainFrame();
  return pFrame ? &pFrame->GetStatusBar() : nullptr;
}
