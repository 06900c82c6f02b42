/*
 * Converts lengths by multiplying with a stored factor for each unit, and back by dividing by the
 * same factor. The setters compute the factors ahead, so a conversion costs one switch and one
 * operation. Resolution and font size should be set before SetViewport when its lengths use
 * absolute units, em or ex: the user-unit size is worked out once there and is not redone when
 * those factors change later.
 */
#include "svgdecode/base/CVectorUnitContext.h"

#include <cmath>

#include "platform/Display.h"

CVectorUnitContext::CVectorUnitContext() {
  SetDpi(KGetScreenDpi());
  SetViewportSize(500.0, 500.0);
}

void CVectorUnitContext::SetDpi(double dDpi) {
  m_dDpi = dDpi;
  // At 96 dpi this gives 37.795 for cm, 3.7795 for mm, 1.3333 for pt and 16 for pc.
  m_dCmFactor = dDpi * 0.39370078740157477;
  m_dMmFactor = m_dCmFactor * 0.1;
  m_dInFactor = dDpi;
  m_dPtFactor = dDpi * 0.013888888888888888;
  m_dPcFactor = m_dPtFactor * 12.0;
}

void CVectorUnitContext::SetFontSize(double dEm, double dEx) {
  m_dEmFactor = dEm;
  m_dExFactor = dEx;
}

void CVectorUnitContext::SetViewport(const CKLength& width, const CKLength& height) {
  // Both sides are converted before anything is stored. With a 500 wide viewport, 50 percent gives
  // 50 * 5 = 250, and only after the update does one percent stand for 2.5.
  double dWidth = ToUserUnits(width.Value(), width.Unit(), 0);
  double dHeight = ToUserUnits(height.Value(), height.Unit(), 1);
  m_viewportWidth = width;
  m_viewportHeight = height;
  m_dWidth = dWidth;
  m_dHeight = dHeight;
  UpdatePercentFactors();
}

void CVectorUnitContext::GetViewport(CKLength& width, CKLength& height) const {
  width = m_viewportWidth;
  height = m_viewportHeight;
}

void CVectorUnitContext::SetViewportSize(double dWidth, double dHeight) {
  m_dWidth = dWidth;
  m_dHeight = dHeight;
  m_viewportWidth.Set(dWidth, kUnitNone);
  m_viewportHeight.Set(dHeight, kUnitNone);
  UpdatePercentFactors();
}

void CVectorUnitContext::GetViewportSize(double& dWidth, double& dHeight) const {
  dWidth = m_dWidth;
  dHeight = m_dHeight;
}

void CVectorUnitContext::UpdatePercentFactors() {
  // A degenerate side counts one user unit per percent rather than none.
  m_dPercentWidth = std::fabs(m_dWidth) >= 1e-6 ? m_dWidth * 0.01 : 1.0;
  m_dPercentHeight = std::fabs(m_dHeight) >= 1e-6 ? m_dHeight * 0.01 : 1.0;
  // A 300 x 400 viewport gives 3, 4 and 5 / 1.4142 = 3.5355.
  m_dPercentDiagonal =
      std::sqrt(m_dPercentWidth * m_dPercentWidth + m_dPercentHeight * m_dPercentHeight) / std::sqrt(2.0);
}

double CVectorUnitContext::Factor(int nUnit, int nAxis) const {
  switch (nUnit) {
    case kUnitEm: return m_dEmFactor;
    case kUnitEx: return m_dExFactor;
    case kUnitPt: return m_dPtFactor;
    case kUnitPc: return m_dPcFactor;
    case kUnitCm: return m_dCmFactor;
    case kUnitMm: return m_dMmFactor;
    case kUnitIn: return m_dInFactor;
    case kUnitPercent:
      switch (nAxis) {
        case 0: return m_dPercentWidth;
        case 1: return m_dPercentHeight;
        case 2: return m_dPercentDiagonal;
        default: return 1.0;
      }
    default: return 1.0;
  }
}

double CVectorUnitContext::ToUserUnits(double dValue, int nUnit, int nAxis) const {
  return dValue * Factor(nUnit, nAxis);
}

double CVectorUnitContext::FromUserUnits(double dValue, int nUnit, int nAxis) const {
  // The fallback of 1.0 for a degenerate side keeps the percent factors from being zero here.
  return dValue / Factor(nUnit, nAxis);
}
