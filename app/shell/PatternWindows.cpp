/*
 * Builds the pattern editing window and gives its document a name from the clock. Both of the
 * document's save routes return FALSE without writing. The frame fills its client area with a
 * splitter whose two views are made by runtime class from the same creation context.
 */
#include "app/shell/PatternWindows.h"

#include <ctime>

#include "app/view/CSorvaleView.h"
#include "app/view/CTiledPatternView.h"

IMPLEMENT_DYNCREATE(CPatternDoc, CSorvaleDoc)
IMPLEMENT_DYNCREATE(CPatternChildFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CPatternView, CView)

CPatternDoc::CPatternDoc() {
  m_strPatternName = CString("Pattern_" + std::to_string(static_cast<long long>(std::time(nullptr))));
}

BOOL CPatternDoc::DoSave(const char* /*pszPathName*/, BOOL /*bReplace*/) { return FALSE; }

BOOL CPatternDoc::OnSaveDocument(const char* /*pszPathName*/) { return FALSE; }

BOOL CPatternChildFrame::OnCreateClient(CCreateContext* pContext) {
  RECT rc;
  GetClientRect(&rc);
  const LONG cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  // The rows have to exist before CreateView can fill them; a failure at any step makes the
  // frame's creation report FALSE.
  if (!m_wndSplitter.CreateStatic(this, 2, 1)) return FALSE;
  if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CSorvaleView), SIZE{cx, cy / 2}, pContext)) return FALSE;
  if (!m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CTiledPatternView), SIZE{cx, 0}, pContext)) return FALSE;
  return TRUE;
}

void CPatternChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // The base method is not called, which is what leaves the child's caption alone.
  if (CMDIFrameWnd* pMain = GetMDIFrame()) pMain->OnUpdateFrameTitle(bAddToTitle);
}

BEGIN_MESSAGE_MAP(CPatternView, CView)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()
