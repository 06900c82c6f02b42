/*
 * Ties a view to its document, its frame and the host's printing. Screen painting and printing
 * meet in OnPrepareDC and OnDraw: OnPaint calls them on a paint context, PrintOnePage on a
 * printing one. The print commands do not draw themselves but give the host a callback that runs
 * PrintOnePage whenever it needs pixels.
 */
#include "platform/ui/core/CView.h"

#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CPaintDC.h"
#include "platform/ui/core/CPrintInfo.h"
#include "platform/ui/core/VUiHost.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
  // Also covers a view deleted without passing through OnDestroy, so the document keeps no pointer
  // to it.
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
  // PostNcDestroy deletes the view after this, so the frame must let go of it now or its active
  // view would dangle.
  if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr);
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  if (!pInfo) return FALSE;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(1);
  return TRUE;
}

void CView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/) { OnDraw(pDC); }

BOOL CView::PrintOnePage(CPrintDC* pDC, CPrintInfo* pInfo) {
  // OnPreparePrinting comes last in the test, so a job is not prepared for a missing or empty
  // page.
  if (!pDC || !pInfo || pDC->GetPage().IsEmpty() || !OnPreparePrinting(pInfo)) return FALSE;
  pInfo->m_bPreview = pDC->IsPreview();
  pInfo->m_nCurPage = 1;
  pInfo->m_bContinuePrinting = TRUE;
  pInfo->m_rectDraw = RECT{0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
  OnBeginPrinting(pDC, pInfo);
  OnPrepareDC(pDC);
  OnPrint(pDC, pInfo);
  // Taken before OnEndPrinting, so what the cleanup does to pInfo cannot change the result.
  const BOOL bOk = pInfo->m_bContinuePrinting;
  OnEndPrinting(pDC, pInfo);
  return bOk;
}

namespace {
// The callback holds a bare pointer, so the view must outlive every call the host makes. Each call
// starts from a fresh CPrintInfo and runs the whole sequence from preparation to end, so nothing
// in it carries over to the next call.
FnDrawPage PageDrawer(CView* pView) {
  return [pView](CPrintDC& dc) {
    CPrintInfo info;
    return pView->PrintOnePage(&dc, &info) != FALSE;
  };
}
}  // namespace

int CView::DoFilePrint(bool bDialog) {
  VUiHost* pHost = KGetUiHost();
  // Without a host there is nothing to print through, and the job counts as failed.
  if (!pHost) return kPrintFailed;
  return pHost->PrintPage(this, m_pDocument ? m_pDocument->GetTitle() : std::string(), bDialog, PageDrawer(this));
}

int CView::DoFilePrintPreview() {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return kPrintFailed;
  return pHost->PrintPreview(this, m_pDocument ? m_pDocument->GetTitle() : std::string(), PageDrawer(this));
}
