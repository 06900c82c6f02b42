/*
 * Keeps the shared tool and view pointers as plain statics that own nothing. A new tool can fill
 * in the active view, a destroyed tool withdraws itself, and the cursor shown depends on a flag of
 * the tool and a setting read by ReloadSettings.
 */
#include "app/view/CTool2.h"

#include "app/view/CToolView2.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CWinApp.h"

CTool2* CTool2::s_pCurrentTool = nullptr;
CTool2* CTool2::s_pConfiguredTool = nullptr;
CToolViewHandle* CTool2::s_pActiveView = nullptr;
CDocument* CTool2::s_pActiveDocument = nullptr;
CToolViewHandle* CTool2::s_pHoverView = nullptr;
CDocument* CTool2::s_pHoverDocument = nullptr;
bool CTool2::s_bDrawingViewActive = false;
HCURSOR CTool2::s_hPreciseCursor = nullptr;
int CTool2::s_nPreciseCursors = 0;
CTool2* (*CTool2::s_pfnManagedTool)() = nullptr;

// Compared first, so destroying a tool that is not in use leaves the registered one in place.
CTool2::~CTool2() {
  if (s_pCurrentTool == this) s_pCurrentTool = nullptr;
  if (s_pConfiguredTool == this) s_pConfiguredTool = nullptr;
}

CTool2::CTool2(int nPreciseCursor) : m_nPreciseCursor(nPreciseCursor), m_hCursor(LoadCursor(IDC_ARROW)) {
  s_hPreciseCursor = LoadCursor(IDC_PRECISE_CROSS);
  // One of these being set means a view has registered already, and its entry must not be
  // overwritten.
  if (s_pActiveView || s_pActiveDocument) return;
  // The first tool binds the main frame's active view when it is a tool view.
  CWinApp* pApp = AfxGetApp();
  auto* pMain = pApp ? dynamic_cast<CFrameWnd*>(pApp->m_pMainWnd) : nullptr;
  if (auto* pView = pMain ? dynamic_cast<CToolView2*>(pMain->GetActiveView()) : nullptr)
    SetActiveView(pView->GetHandle(), pView->GetDocument());
}

bool CTool2::OnSetCursor(CWnd* /*pWnd*/, UINT nHitTest, UINT /*message*/) {
  if (nHitTest != HTCLIENT) return false;
  // Both values must be exactly 1; a setting of 2 gives the tool's own cursor.
  SetCursor(m_nPreciseCursor == 1 && s_nPreciseCursors == 1 ? s_hPreciseCursor : m_hCursor);
  return true;
}

void CTool2::ReloadSettings() {
  CWinApp* pApp = AfxGetApp();
  s_nPreciseCursors = pApp ? pApp->GetProfileInt("General", "PreciseCursors", 0) : 0;
}
