/*
 * Adds a ruler widget to the view's list at construction and finds it there by id whenever its
 * visibility or unit is set.
 */
#include "app/view/CKelmRulerView2.h"

#include "app/view/CKRuler.h"
#include "app/view/ViewSettings.h"

IMPLEMENT_DYNAMIC(CKelmRulerView2, CZScrollView2)

CKelmRulerView2::CKelmRulerView2() {
  auto* pRuler = new CKRuler(kWidgetRulers, &m_viewPort);
  pRuler->SetVisible(KViewSettings().bRulers);
  if (!m_widgets.Add(pRuler)) delete pRuler;
  m_widgets.AttachAll(this);
}

void CKelmRulerView2::ShowRulers(bool bShow) {
  CKWidget* pRuler = m_widgets.FindById(kWidgetRulers);
  if (!pRuler) return;
  // SetVisible returns the old state, so an unchanged one costs no layout.
  if (pRuler->SetVisible(bShow) != bShow) RecalcLayout(nullptr);
}

void CKelmRulerView2::SetRulerUnits(int nUnit) {
  auto* pRuler = dynamic_cast<CKRuler*>(m_widgets.FindById(kWidgetRulers));
  if (!pRuler) return;
  pRuler->SetUnits(nUnit);
  RecalcLayout(nullptr);
}
