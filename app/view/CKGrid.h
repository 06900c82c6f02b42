#pragma once
// The grid of a drawing view: lines every spacing (in the grid's unit of the drawing's user
// units, as the rulers measure) anchored at the user-space origin, drawn over the drawing.
// Lines closer than 10 pixels are thinned by doubling the step.

#include "app/view/CKWidget.h"
#include "app/view/ViewPort.h"

class CKGrid : public CKWidget {
 public:
  CKGrid(int nId, const ViewPort* pViewPort);

  void SetSpacingX(int nSpacing);
  void SetSpacingY(int nSpacing);
  void SetColor(COLORREF cr) { m_crColor = cr; }
  void SetUnits(int nUnit) { m_nUnit = nUnit; }
  // Pixels between two drawn lines for a spacing at the current zoom and unit, in user units
  // dWorldPerUser world units long (the root's viewBox scale along the axis); a spacing below 1
  // counts as 1.
  double GetStep(int nSpacing, double dWorldPerUser = 1.0);
  double GetStepX() const { return m_dStepX; }
  double GetStepY() const { return m_dStepY; }

  void Layout(RECT& remaining) override;
  void Draw(CDC* pDC, int nPass) override;

 private:
  void UpdateSteps();

  COLORREF m_crColor = 0;
  int m_nSpacingX = 1, m_nSpacingY = 1;
  double m_dStepX = 10, m_dStepY = 10;
  double m_dOriginX = 0, m_dOriginY = 0;  // the user-space origin in world units
  int m_nUnit = 0;
  const ViewPort* m_pViewPort;  // not retained: the view's own mapping
};
