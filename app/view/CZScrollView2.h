#pragma once
// A view that shows a zoomable part of a world plane: it keeps the mapping (ViewPort), lays
// it out on every size change (keeping the zoom, centring a document smaller than the view)
// and tells subclasses through OnViewChanged whenever the mapping changed. Scroll bars and
// margin widgets are not laid out yet.

#include "app/view/ViewPort.h"
#include "platform/ui/core/CView.h"

class CZScrollView2 : public CView {
  DECLARE_DYNAMIC(CZScrollView2)
 public:
  const ViewPort& GetViewPort() const { return m_viewPort; }

  // Resets the mapping to the document at zoom 1 (72 units per inch).
  void SetDocumentSize(double dWidth, double dHeight, const CKRect* pWorld);
  // Pixels per world unit along x.
  double GetZoom() const;
  // Shows the rectangle when that needs at most 32 pixels per unit; false otherwise.
  bool ZoomToRect(double left, double top, double right, double bottom);
  // The zoom clamped to 0.05 .. 32 about a client point.
  BOOL SetZoomAt(int x, int y, double dZoom, bool bCentre);
  BOOL StepZoomAt(int x, int y, int nSteps, bool bCentre);

  // Lays the mapping out on the rectangle (null: the client area); ignored for an empty one,
  // while layout is disabled and while a layout runs.
  virtual void RecalcLayout(const RECT* pClientRect);
  // The mapping changed; the base invalidates the whole view.
  virtual void OnViewChanged(const ViewPort& previous);

 protected:
  void OnSize(UINT nType, int cx, int cy) override;

  ViewPort m_viewPort;
  bool m_bLayoutEnabled = false;
  bool m_bLayoutInProgress = false;
};
