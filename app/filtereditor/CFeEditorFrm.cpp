#include "app/filtereditor/CFeEditorFrm.h"

#include "platform/ui/core/CView.h"

IMPLEMENT_DYNCREATE(CFeEditorFrm, CMDIChildWnd)

namespace {

constexpr DWORD kBarStyle = DWORD{CBRS_ALIGN_TOP} | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY;

}  // namespace

BOOL CFeEditorFrm::OnCreateClient(CCreateContext* pContext) {
  if (!CMDIChildWnd::OnCreateClient(pContext)) return FALSE;
  // Without its bar the editor cannot add primitives: the frame is not made.
  if (!m_wndPrimitives.Create(this, IDD_FE_PRIMITIVES, kBarStyle, IDD_FE_PRIMITIVES)) return FALSE;
  if (auto* pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST))) SetActiveView(pView);
  return TRUE;
}

int CFeEditorFrm::OnCreate() {
  if (CMDIChildWnd::OnCreate() == -1) return -1;
  if (m_wndPrimitives.m_hWnd) m_wndPrimitives.ShowWindow(SW_SHOW);
  return 0;
}
