#include "app/view/CKGrid.h"

#include <cmath>

#include "geometry/NumericHelpers.h"
#include "platform/Display.h"
#include "platform/dc/CDC.h"

namespace {

constexpr double kMinStep = 10.0;

}  // namespace

CKGrid::CKGrid(int nId, const ViewPort* pViewPort) : CKWidget(nId), m_pViewPort(pViewPort) { m_nDrawPass = 1; }

void CKGrid::SetSpacingX(int nSpacing) {
  m_nSpacingX = nSpacing;
  m_dStepX = GetStep(nSpacing);
}

void CKGrid::SetSpacingY(int nSpacing) {
  m_nSpacingY = nSpacing;
  m_dStepY = GetStep(nSpacing);
}

double CKGrid::GetStep(int nSpacing) {
  if (m_dZoom == 0) m_dZoom = 1.0;
  const double s = nSpacing < 1 ? 1.0 : nSpacing;
  double step = s * UserUnitsPerRulerUnit(m_nUnit, KGetScreenDpi()) * m_dZoom;
  // A step that is not positive and finite (a zoom gone wrong) could never reach 10 pixels.
  if (!(step > 0) || !std::isfinite(step)) return kMinStep;
  while (step < kMinStep) step *= 2;
  return step;
}

void CKGrid::UpdateSteps() {
  m_dStepX = GetStep(m_nSpacingX);
  m_dStepY = GetStep(m_nSpacingY);
}

void CKGrid::Layout(RECT& remaining) {
  m_area = remaining;
  UpdateSteps();
}

void CKGrid::Draw(CDC* pDC, int nPass) {
  if (nPass != 1 || !pDC) return;
  UpdateSteps();
  const ViewPort& vp = *m_pViewPort;
  const RECT& c = vp.client;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 1, m_crColor)) return;
  CPen* pOld = pDC->SelectObject(&pen);
  for (double x = KSnapUpToGrid(c.left, vp.WorldToScreenXExact(0), m_dStepX); x < c.right; x += m_dStepX) {
    pDC->MoveTo(static_cast<int>(x), c.top);
    pDC->LineTo(static_cast<int>(x), c.bottom);
  }
  for (double y = KSnapUpToGrid(c.top, vp.WorldToScreenYExact(0), m_dStepY); y < c.bottom; y += m_dStepY) {
    pDC->MoveTo(c.left, static_cast<int>(std::lround(y)));
    pDC->LineTo(c.right, static_cast<int>(std::lround(y)));
  }
  if (pOld) pDC->SelectObject(pOld);
}
