/*
 * Gives the element-editing tools a default style and a selection overlay, and runs the
 * rubber-band drag on a view. Activate installs the overlay in the tool context; Deactivate takes
 * it back and deletes it, and both then refresh the active drawing. Style changes gather in one
 * property set, and a copy of it is merged into an element on request. The band drag is a message
 * loop of its own that returns only when the drag ends.
 */
#include "app/tools/CToolVector.h"

#include <utility>

#include "app/doc/CSorvaleDoc.h"
#include "app/view/CToolView2.h"
#include "app/view/DisplayAnnotations.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CClientDC.h"
#include "platform/ui/core/UiInput.h"
#include "platform/ui/core/UiQueue.h"
#include "svgdecode/core/CVectorProperties.h"

CSorvaleDoc* KActiveToolDocument() { return dynamic_cast<CSorvaleDoc*>(CTool2::GetActiveDocument()); }

void KRefreshActiveDocument() {
  if (CSorvaleDoc* pDoc = KActiveToolDocument()) pDoc->RefreshViews();
}

CToolVector::CToolVector(VToolContext* pContext, int nPreciseCursor) : CTool2(nPreciseCursor), m_pContext(pContext) {
  CVectorProperties::Create(m_pDefaults);
}

CToolVector::~CToolVector() = default;

bool CToolVector::Activate() {
  m_pContext->SetSelectionAnnotation(new CSelectionAnnotation(false));
  KRefreshActiveDocument();
  return true;
}

bool CToolVector::Deactivate() {
  delete m_pContext->TakeSelectionAnnotation();
  KRefreshActiveDocument();
  return m_pBusyOperation == nullptr;
}

void CToolVector::SetDefaultProperty(VIVectorProperty* pProperty) {
  if (!pProperty) return;
  m_pDefaults->AddProperty(pProperty, 0);
  // The caller's reference goes only after the add, so the property is still alive while
  // AddProperty uses it.
  pProperty->Release();
}

void CToolVector::RemoveDefaultProperty(int nAttributeId) { m_pDefaults->RemoveProperty(nAttributeId, 2); }

void CToolVector::ApplyDefaultProperties(VIVectorObject* pElement) {
  if (!pElement) return;
  TComPtr<VIVectorProperties> target;
  target.QueryFrom(pElement);
  if (!target) return;
  TComPtr<VIVectorProperties> copy;
  CVectorProperties::CreateCopy(copy, m_pDefaults.Get());
  if (copy) target->MergeProperties(copy.Get(), nullptr);
}

void VNavigationTool::SetZoom(double dZoom) {
  CToolView2* pView = CTool2::GetActiveView();
  if (!pView) return;
  // The view tells the listeners the new zoom itself, once.
  pView->SetZoom(dZoom);
  pView->InvalidateRect(nullptr, FALSE);
}

RECT KTrackInvertedBand(CToolView2* pView, POINT start, const std::function<void(const RECT&)>& onStep) {
  RECT rc{start.x, start.y, start.x, start.y};
  if (!pView) return rc;
  CClientDC dc(pView);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOldPen = dc.SelectObject(&pen);
  CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
  // R2_NOT inverts the pixels, so a second pass over the same rectangle restores them. Each new
  // rectangle is therefore preceded by a repeat of the old one, and the last is repeated after the
  // loop.
  const int nOldRop = dc.SetROP2(R2_NOT);
  pView->SetCapture();
  pView->UpdateWindow();
  dc.Rectangle(&rc);
  POINT last{0, 0};
  GetCursorPos(&last);
  for (;;) {
    MSG msg;
    if (!KNextDragMessage(&msg, &last)) break;
    if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP) break;
    if (msg.message != WM_MOUSEMOVE) {
      DispatchMessage(&msg);
      continue;
    }
    POINT cur{0, 0};
    GetCursorPos(&cur);
    pView->ScreenToClient(&cur);
    dc.Rectangle(&rc);
    rc.right = cur.x;
    rc.bottom = cur.y;
    dc.Rectangle(&rc);
    dc.Flush();
    // rc is not normalised yet: dragging from (50,40) to (20,60) gives the callback left 50 and
    // right 20, while the returned rectangle has left 20 and right 50.
    if (onStep) onStep(rc);
  }
  dc.Rectangle(&rc);
  dc.Flush();
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
  dc.SetROP2(nOldRop);
  if (pOldBrush) dc.SelectObject(pOldBrush);
  if (pOldPen) dc.SelectObject(pOldPen);
  ReleaseCapture();
  return rc;
}
