#pragma once
// A view that shows a zoomable, scrollable part of a world plane: it keeps the mapping
// (ViewPort), lays it out on every size change (keeping the zoom, centring a document smaller
// than the view) with its margin widgets and its own scroll bars (positions 0 .. 10000 over
// the scroll range), scrolls on the bars and zooms on the wheel, and tells subclasses through
// OnViewChanged whenever the mapping changed.

#include "app/view/CKWidget.h"
#include "app/view/VViewPort.h"
#include "platform/ui/core/CView.h"

class CZScrollView2 : public CView, public VViewPort {
  DECLARE_DYNAMIC(CZScrollView2)
 public:
  // VViewPort
  POINT* WorldToScreen(POINT* pOut, const double world[2]) const override;
  double* ScreenToWorld(double* pOut, int x, int y) const override;
  void GetWorldToScreenMatrix(CKMatrix3x3& m) const override { m_viewPort.GetWorldToScreenMatrix(m); }
  void GetScreenToWorldMatrix(CKMatrix3x3& m) const override { m_viewPort.GetScreenToWorldMatrix(m); }
  const ViewPort& GetViewPort() const override { return m_viewPort; }
  CWnd* GetWnd() override { return this; }

  // Resets the mapping to the document at zoom 1 (72 units per inch).
  void SetDocumentSize(double dWidth, double dHeight, const CKRect* pWorld);
  // After SetDocumentSize for a document that replaced the one shown: the zoom and the scrolled
  // place of the mapping given (the one before), laid out on the new document's extents.
  void KeepZoomAndScroll(const ViewPort& previous);
  // Pixels per world unit along x.
  double GetZoom() const;
  // Shows the rectangle when that needs at most 32 pixels per unit; false (nothing changes)
  // for a rectangle smaller than that or without a positive extent.
  bool ZoomToRect(double left, double top, double right, double bottom);
  // The zoom clamped to 0.05 .. 32 about a client point.
  BOOL SetZoomAt(int x, int y, double dZoom, bool bCentre);
  BOOL StepZoomAt(int x, int y, int nSteps, bool bCentre);
  void ZoomIn();
  void ZoomOut();
  // Scrolls the world; with bUpdateBars the bars follow.
  BOOL ScrollWorldBy(double dx, double dy, bool bUpdateBars);
  // The whole document, as large as fits, centred (no zoom limits).
  BOOL FitImageToWindow();
  // Sizes the frame to the document at 100 %; false while the frame is maximised, which tabs
  // always are.
  bool FitWindowToImage(const CKRect& documentRect);
  // The point lies in the client rectangle and no widget runs a drag.
  bool IsFreeCanvasPoint(POINT pt) const;
  CKWidgetList& GetWidgets() { return m_widgets; }

  // Lays the mapping out on the rectangle (null: the client area); ignored for an empty one,
  // while layout is disabled and while a layout runs.
  virtual void RecalcLayout(const RECT* pClientRect);
  virtual bool AutoZoomOnNew() { return false; }
  // Whether input waiting in the queue should interrupt a long drawing.
  virtual bool ShouldInterruptDrawing();
  virtual void BeginInterruptOnMouseMove() { m_bInterruptOnMouseMove = true; }
  virtual void EndInterruptOnMouseMove() { m_bInterruptOnMouseMove = false; }
  virtual void BeginInterruptOnCursorMove();
  virtual void EndInterruptOnCursorMove() { m_bInterruptOnCursorMove = false; }
  // The mapping changed; the base invalidates the whole view.
  virtual void OnViewChanged(const ViewPort& previous);
  // Scroll requests: the low byte horizontal, the high byte vertical (0xFF: none).
  virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, POINT pt) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnLButtonDblClk(UINT nFlags, POINT pt) override;
  void OnRButtonDown(UINT nFlags, POINT pt) override;
  void OnRButtonUp(UINT nFlags, POINT pt) override;
  // Mouse moves over the client area (and the non-client area): the widgets follow.
  virtual void OnViewMouseMove(UINT nFlags, POINT pt);
  virtual void OnViewNcMouseMove(UINT nFlags, POINT pt);
  void UpdateScrollBars();

  ViewPort m_viewPort;
  CKWidgetList m_widgets;
  bool m_bInterruptOnMouseMove = false;
  bool m_bLayoutInProgress = false;
  bool m_bBarsPass = false;  // the second pass of a layout whose extents changed the bars
  bool m_bInterruptOnCursorMove = false;
  bool m_bLayoutEnabled = false;
  POINT m_lastCursorPos{0, 0};
  int m_nWheelDelta = 0;
};
