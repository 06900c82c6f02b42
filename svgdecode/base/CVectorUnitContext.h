#pragma once
// CVectorUnitContext: converts lengths to user units and back for one render world. It knows
// the screen resolution (absolute units), the font size (em, ex) and the viewport (percent).
// User units are screen pixels: unitless and px values convert with factor 1.

#include "svgdecode/base/CKLength.h"

class CVectorUnitContext {
 public:
  // Resolution from the screen, em and ex 6, a 500 x 500 viewport.
  CVectorUnitContext();

  void SetDpi(double dDpi);
  double GetDpi() const { return m_dDpi; }
  void SetFontSize(double dEm, double dEx);

  // Converts both lengths with the current factors (a percentage refers to the previous
  // viewport), keeps them and the user-unit sizes, and recomputes the percent factors.
  void SetViewport(const CKLength& width, const CKLength& height);
  void GetViewport(CKLength& width, CKLength& height) const;
  void SetViewportSize(double dWidth, double dHeight);
  void GetViewportSize(double& dWidth, double& dHeight) const;

  // Axis 0 is horizontal, 1 vertical and 2 the normalised diagonal (percentages only).
  // Units 0 and 3, unknown units and a percentage with another axis are returned unchanged.
  double ToUserUnits(double dValue, int nUnit, int nAxis) const;
  double FromUserUnits(double dValue, int nUnit, int nAxis) const;

 private:
  double Factor(int nUnit, int nAxis) const;  // 1.0 where the value stays unchanged
  void UpdatePercentFactors();

  CKLength m_viewportWidth;
  CKLength m_viewportHeight;
  double m_dWidth = 0.0;
  double m_dHeight = 0.0;
  double m_dDpi = 96.0;
  double m_dCmFactor = 0.0;
  double m_dEmFactor = 6.0;
  double m_dExFactor = 6.0;
  double m_dInFactor = 0.0;
  double m_dMmFactor = 0.0;
  double m_dPcFactor = 0.0;
  double m_dPtFactor = 0.0;
  double m_dPercentWidth = 1.0;
  double m_dPercentHeight = 1.0;
  double m_dPercentDiagonal = 1.0;
};
