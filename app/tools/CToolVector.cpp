#include "app/tools/CToolVector.h"

#include "app/doc/CSorvaleDoc.h"
#include "app/view/CToolView2.h"
#include "app/view/DisplayAnnotations.h"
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
