#include "app/tools/CToolShapeSelect.h"

#include "app/doc/CSorvaleDoc.h"
#include "app/view/CSorvaleView.h"
#include "app/view/DisplayAnnotations.h"
#include "app/view/ViewSettings.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"

namespace {

TComPtr<VIVectorShapeSelect> SelectionOf(VIVectorObject* pSelection) {
  TComPtr<VIVectorShapeSelect> select;
  select.QueryFrom(pSelection);
  return select;
}

}  // namespace

CToolShapeSelect::CToolShapeSelect(VToolContext* pContext) : CTool2(0), m_pContext(pContext) {
  m_nToolId = 3002;
  if (CSorvaleDoc* pDoc = KActiveToolDocument()) {
    pDoc->RefreshViews();
    if (TComPtr<VIVectorShapeSelect> select = SelectionOf(m_pContext->GetSelection(pDoc))) {
      select->SetHandleMode(1);
      select->ClearReferencePoint();
    }
  }
  m_pPositionPane = dynamic_cast<CPositionPane*>(KAcquireStatusPane(kPanePosition, 0));
}

CToolShapeSelect::~CToolShapeSelect() {
  m_pContext.reset();
  KRefreshActiveDocument();
  KReleaseStatusPane(m_pPositionPane);
}

bool CToolShapeSelect::Activate() {
  m_pContext->SetSelectionAnnotation(new CSelectionAnnotation(true));
  return true;
}

bool CToolShapeSelect::Deactivate() {
  delete m_pContext->TakeSelectionAnnotation();
  return m_pBusyOperation == nullptr;
}

bool CToolShapeSelect::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest != HTCLIENT) return CTool2::OnSetCursor(pWnd, nHitTest, message);
  UpdateCursor();
  return true;
}

void CToolShapeSelect::UpdateCursor() { SetCursor(m_hCursor); }

void CToolShapeSelect::OnLButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
void CToolShapeSelect::OnLButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
void CToolShapeSelect::OnRButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) {}
