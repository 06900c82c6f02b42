#pragma once
// Guides: horizontal and vertical lines at world positions, dragged out of the rulers, moved
// by their handles in the rulers and dragged off to delete them. CKGuideWidget owns the guides
// of one view; they live as long as the view and are not part of the document. The position
// pane during a drag and the guide dialog show positions in the drawing's user units.

#include <vector>

#include "app/view/CKWidget.h"
#include "app/view/ViewPort.h"
#include "geometry/CKRect.h"

class VIVectorObject;

enum : int { kGuideVertical = 0, kGuideHorizontal = 1, kGuideInvalid = 255 };

class CGuide {
 public:
  CGuide(float position, int nOrientation) : m_position(position), m_nOrientation(nOrientation) {}

  float GetPosition() const { return m_position; }
  void SetPosition(float position) { m_position = position; }
  int GetOrientation() const { return m_nOrientation; }
  COLORREF GetColor() const { return m_crColor; }
  void SetColor(COLORREF cr) { m_crColor = cr; }
  // A changed zoom empties the handle so that it is placed again.
  void SetZoom(double dZoom);
  void SetClient(const RECT& rc);
  void SetScaledWorld(const CKRect& scaled);
  void SetMargins(int nLeft, int nTop) {
    m_nLeftMargin = nLeft;
    m_nTopMargin = nTop;
  }
  // The line (Guides/View set) and then, with Rulers/View set too, the handle.
  void Draw(CDC* pDC);
  const RECT& GetHandleRect() const { return m_handleRect; }
  // The client coordinate of the line: y for a horizontal guide, x for a vertical one.
  int GetLineCoordinate() const;

 private:
  COLORREF m_crColor = 0;
  double m_dZoom = 1.0;
  float m_position;
  int m_nOrientation;
  int m_line[4] = {0, 0, 0, 0};
  int m_previousLine[4] = {0, 0, 0, 0};
  RECT m_handleRect{0, 0, 0, 0};
  RECT m_client{0, 0, 0, 0};
  RECT m_previousClient{0, 0, 0, 0};
  int m_scaledWorld[4] = {0, 0, 0, 0};
  int m_nLeftMargin = 0, m_nTopMargin = 0;
};

class CKGuideWidget : public CKWidget {
 public:
  CKGuideWidget(int nId, const ViewPort* pViewPort);
  ~CKGuideWidget() override;

  void Layout(RECT& remaining) override;
  bool SetVisible(bool bVisible) override;
  void ShowGuides(bool bShow) { m_bGuidesShown = bShow; }
  bool AreGuidesShown() const { return m_bGuidesShown; }
  void SetGuideColor(COLORREF cr) { m_crGuide = cr; }

  // Takes the guide: 0; 101 (the caller keeps it) for a null guide or an invalid orientation.
  int AddGuide(CGuide* pGuide);
  // The first guide of the strip's orientation whose handle, one pixel wider to the right and
  // the bottom, holds the ruler point (0, coordinate) in the left strip or (coordinate, 0) in
  // the top strip.
  CGuide* FindGuide(int nCoordinate, bool bInTopStrip) const;
  // Deletes the first guide of the orientation whose handle holds the position's pixel point:
  // 0 (also when none does); 101 for an orientation other than 0, 1 and 2.
  int RemoveGuide(float position, int nOrientation);
  // Deletes this guide: 0; 110 when it is not one of the widget's.
  int DeleteGuide(CGuide* pGuide);
  const std::vector<CGuide*>& GetGuides() const { return m_guides; }

  void Draw(CDC* pDC, int nPass) override;
  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnLButtonDblClk(UINT nFlags, int x, int y) override;
  // A guide's handle: the guide dialog (the shell's) deletes it or changes its colour and
  // position.
  void OnRButtonDown(UINT nFlags, int x, int y) override;

 private:
  // The guide whose handle in a ruler strip holds the point (none in the corner).
  CGuide* GuideInStrips(int x, int y);
  enum class EDrag { kMove, kNew, kNewPair };
  void UpdateStrips();
  void ComputeScaledWorld();
  // The drag loop: 0, or 102 when the view has no drawing surface.
  int RunDrag(EDrag kind, CGuide* pGuide, int nOrientation, UINT nFlags);
  void Repaint();
  // The root of the owner's drawing, whose user units the position pane and the guide dialog
  // read; null without one.
  VIVectorObject* DrawingRoot() const;

  std::vector<CGuide*> m_guides;
  RECT m_leftStrip{0, 0, 0, 0};
  RECT m_topStrip{0, 0, 0, 0};
  RECT m_cornerStrip{0, 0, 16, 16};
  bool m_bGuidesShown = true;
  const ViewPort* m_pViewPort;  // not retained: the view's own mapping
  COLORREF m_crGuide = RGB(0, 0, 255);
  int m_nLeftMargin = 0, m_nTopMargin = 0;
  int m_scaledWorld[4] = {0, 0, 0, 0};
};
