#include "platform/ui/core/CView.h"

#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CPaintDC.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
  for (CWnd* p = GetParent(); p; p = p->GetParent())
    if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
  return nullptr;
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* /*pDeactiveView*/) {
  if (bActivate && pActivateView == this) SetFocus();
}

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(FALSE); }

void CView::OnPaint() {
  // A view shown by a native peer has no backing bitmap and nothing to draw.
  if (!GetBackingDib()) {
    ValidateRect(nullptr);
    return;
  }
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnDestroy() {
  if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr);
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
