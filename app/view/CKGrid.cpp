#include "app/view/CKGrid.h"

#include <cmath>

#include "app/view/VViewPort.h"
#include "app/view/ViewPortUserSpace.h"
#include "geometry/NumericHelpers.h"
#include "platform/Display.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CWnd.h"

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

double CKGrid::GetStep(int nSpacing, double dWorldPerUser) {
  if (m_dZoom == 0) m_dZoom = 1.0;
  const double s = nSpacing < 1 ? 1.0 : nSpacing;
  double step = s * UserUnitsPerRulerUnit(m_nUnit, KGetScreenDpi()) * std::fabs(dWorldPerUser) * m_dZoom;
  // A step that is not positive and finite (a zoom gone wrong) could never reach 10 pixels.
  if (!(step > 0) || !std::isfinite(step)) return kMinStep;
  while (step < kMinStep) step *= 2;
  return step;
}

void CKGrid::UpdateSteps() {
  // The spacing counts the drawing's user units, as the rulers do: the root's viewBox scales
  // them, and the lines start at the user-space origin, the rulers' zero.
  const auto* pView = dynamic_cast<const VViewPort*>(m_pOwner);
  CKMatrix3x3 toWorld;
  KGetUserToWorldMatrix(pView ? pView->GetDrawingRoot() : nullptr, toWorld);
  m_dStepX = GetStep(m_nSpacingX, toWorld.Get(0, 0));
  m_dStepY = GetStep(m_nSpacingY, toWorld.Get(1, 1));
  m_dOriginX = toWorld.Get(0, 2);
  m_dOriginY = toWorld.Get(1, 2);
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
  for (double x = KSnapUpToGrid(c.left, vp.WorldToScreenXExact(m_dOriginX), m_dStepX); x < c.right; x += m_dStepX) {
    pDC->MoveTo(static_cast<int>(x), c.top);
    pDC->LineTo(static_cast<int>(x), c.bottom);
  }
  for (double y = KSnapUpToGrid(c.top, vp.WorldToScreenYExact(m_dOriginY), m_dStepY); y < c.bottom; y += m_dStepY) {
    pDC->MoveTo(c.left, static_cast<int>(std::lround(y)));
    pDC->LineTo(c.right, static_cast<int>(std::lround(y)));
  }
  if (pOld) pDC->SelectObject(pOld);
}
