#include "app/view/CZScrollView2.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CZScrollView2, CView)

void CZScrollView2::SetDocumentSize(double dWidth, double dHeight, const CKRect* pWorld) {
  m_viewPort.Reset(dWidth, dHeight, 72.0, pWorld);
}

double CZScrollView2::GetZoom() const {
  double x, y;
  m_viewPort.GetPixelsPerWorldUnit(x, y);
  return x;
}

bool CZScrollView2::ZoomToRect(double left, double top, double right, double bottom) {
  if (!m_viewPort.ZoomToRect(left, top, right, bottom, kMaxZoom)) return false;
  RecalcLayout(nullptr);
  return true;
}

BOOL CZScrollView2::SetZoomAt(int x, int y, double dZoom, bool bCentre) {
  m_viewPort.ZoomAt(x, y, std::clamp(dZoom, kMinZoom, kMaxZoom), bCentre);
  RecalcLayout(nullptr);
  return TRUE;
}

BOOL CZScrollView2::StepZoomAt(int x, int y, int nSteps, bool bCentre) {
  if (nSteps == 0) return TRUE;
  const double dNext = NextZoomPreset(GetZoom(), nSteps);
  if (std::fabs(dNext - GetZoom()) >= 1e-6) SetZoomAt(x, y, dNext, bCentre);
  return TRUE;
}

void CZScrollView2::RecalcLayout(const RECT* pClientRect) {
  if (!m_bLayoutEnabled || m_bLayoutInProgress) return;
  RECT rc;
  if (pClientRect) {
    if (pClientRect->right - pClientRect->left <= 0 || pClientRect->bottom - pClientRect->top <= 0) return;
    rc = *pClientRect;
  } else {
    GetClientRect(&rc);
  }
  m_bLayoutInProgress = true;
  m_viewPort.client = m_viewPort.canvas = rc;
  m_viewPort.ApplyScale();
  m_viewPort.CentreDocument();
  m_bLayoutInProgress = false;
}

void CZScrollView2::OnViewChanged(const ViewPort& /*previous*/) { Invalidate(); }

void CZScrollView2::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (cx > 0 && cy > 0) {
    const RECT rc{0, 0, cx, cy};
    RecalcLayout(&rc);
  }
}
