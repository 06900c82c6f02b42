#pragma once
// The rubber-band tools of the plain shapes: line (2990), rectangle (3006), ellipse (3007),
// symmetric shape (3009), spiral (3010) and preset shape (3005). Their options are set by their
// option dialogs; the values here are those after construction.

#include "app/tools/CToolRubberbandedShape.h"

class CToolLine2 : public CToolRubberbandedShape {
 public:
  explicit CToolLine2(VToolContext* pContext);
  // From (0, 0) to (100, 100): the drag's first corner to its second.
  TComPtr<VIVectorObject> CreateElement(UINT nFlags, int x, int y) override;
  bool CanConstrainToSquare() override { return false; }
};

class CToolRectangle : public CToolRubberbandedShape {
 public:
  explicit CToolRectangle(VToolContext* pContext);
  // 100 x 100 at (0, 0); corner radii 5 and 5 when rounded.
  TComPtr<VIVectorObject> CreateElement(UINT nFlags, int x, int y) override;

  bool m_bRounded = false;
  int m_nRx = 0, m_nRy = 0;  // 10 and 10 once a rounded rectangle was created, else 0
};

class CToolEllipse : public CToolRubberbandedShape {
 public:
  explicit CToolEllipse(VToolContext* pContext);
  TComPtr<VIVectorObject> CreateElement(UINT nFlags, int x, int y) override;
  // A circle of the horizontal radius when create as circle is set.
  TComPtr<VIVectorObject> FinishElement(TComPtr<VIVectorObject> element, bool bSquare) override;

  bool m_bCreateAsCircle = false;
};

class CToolSymmetricShape : public CToolRubberbandedShape {
 public:
  explicit CToolSymmetricShape(VToolContext* pContext);
  // About the press point, radius 100; fewer than 3 sides become 3.
  TComPtr<VIVectorObject> CreateElement(UINT nFlags, int x, int y) override;

  double m_dInnerRatio = 0.4;
  bool m_bStar = false;
  int m_nSides = 3;
};

class CToolSpiral : public CToolRubberbandedShape {
 public:
  explicit CToolSpiral(VToolContext* pContext);
  TComPtr<VIVectorObject> CreateElement(UINT nFlags, int x, int y) override;
  // Its own cursor over the canvas, whatever the precise-cursor setting.
  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  int m_nRevolutions = 5;
  bool m_bSquareCorners = true;
  int m_nEdges = 4;
  int m_nExpansion = 0;  // 0 linear, 1 logarithmic
  double m_dGrowth = 1.0;
};

// Copies the shape at its index in the preset-shape library (rescanned when the tool is made),
// without its id and with the default style; nothing when the index lies beyond the library.
class CToolShape : public CToolRubberbandedShape {
 public:
  explicit CToolShape(VToolContext* pContext);
  TComPtr<VIVectorObject> CreateElement(UINT nFlags, int x, int y) override;
  // A copy of the library's shape at the index, without its id and with the tool's default
  // style; the library's own element is left as it is. Null beyond the library.
  TComPtr<VIVectorObject> CreatePresetCopy(int nIndex);

  int m_nPreset = 0;
};
