#pragma once
// The rulers of a drawing view: a 15-pixel strip along the top and the left with ticks and
// labels in the chosen unit over the drawing's user units (its root's viewBox applied), a corner
// where they meet, and an exclusive-or mark that follows the cursor in each strip.

#include "app/view/CKWidget.h"
#include "app/view/ViewPort.h"
#include "platform/dc/CGdiObject.h"

class CKRuler : public CKWidget {
 public:
  static constexpr int kStrip = 15;

  CKRuler(int nId, const ViewPort* pViewPort);
  void SetUnits(int nUnit) { m_nUnit = nUnit; }
  int GetUnits() const { return m_nUnit; }

  void GetExtent(SIZE* pSize) override { *pSize = SIZE{kStrip, kStrip}; }
  void Layout(RECT& remaining) override;
  void Draw(CDC* pDC, int nPass) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnSysColorChange() override;
  // The cursor marks' positions; -1 when none is drawn.
  int GetMarkX() const { return m_nMarkX; }
  int GetMarkY() const { return m_nMarkY; }

 private:
  void DrawTicks(CDC& dc, bool bVertical, int nLength);
  void LoadColours();

  COLORREF m_crText, m_crFace, m_crShadow, m_crDarkShadow, m_crLight, m_crHighlight;
  const ViewPort* m_pViewPort;  // not retained: the view's own mapping
  CFont m_font;
  int m_nMarkX = -1, m_nMarkY = -1;
  bool m_bDrawing = false;
  int m_nUnit = kRulerPixel;
};
