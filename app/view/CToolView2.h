#pragma once
// The base of the drawing view that passes mouse, wheel, key, cursor and paint messages to the
// current tool, and offers tools the view's coordinates and zoom through its handle. Presses
// reach the tool only over the free canvas; releases reach it unless a ruler or guide drag
// runs. Key messages go with the hover view set to the tool view under the mouse, or none.

#include "app/view/CKelmRulerView2.h"
#include "app/view/CTool2.h"

class CToolView2 : public CKelmRulerView2 {
  DECLARE_DYNAMIC(CToolView2)
 public:
  CToolView2();
  ~CToolView2() override;

  CToolViewHandle* GetHandle() { return &m_handle; }
  // The root of the view's drawing document.
  VIVectorObject* GetDrawingRoot() const override;

  // Client pixel to world unit, each coordinate rounded; and back from integer world units.
  POINT ClientToWorldPoint(int x, int y) const;
  POINT WorldToClientPoint(int x, int y) const;
  // Both corners converted; not normalised.
  RECT ClientToWorldRect(const RECT& rc) const;
  RECT WorldToClientRect(const RECT& rc) const;
  // The zoom about the client centre.
  void SetZoom(double dZoom);
  BOOL ZoomToWorldRect(double x1, double y1, double x2, double y2) { return ZoomToRect(x1, y1, x2, y2) ? TRUE : FALSE; }
  void ScrollByPixels(int dx, int dy);

  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnInitialUpdate() override;
  // Records the tool manager's tool as the current one when none is recorded yet.
  static void RecordManagedTool();

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnViewMouseMove(UINT nFlags, POINT pt) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, POINT pt) override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnLButtonDblClk(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnRButtonDown(UINT nFlags, POINT pt) override;
  void OnRButtonDblClk(UINT nFlags, POINT pt) override;
  void OnRButtonUp(UINT nFlags, POINT pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnPaint() override;
  void OnDestroy() override;

 private:
  // The hover view becomes the tool view under the pointer, or none.
  void SetHoverFromPointer();
  // Clears the shared pointers that name this view.
  void ForgetSharedPointers();

  CToolViewHandle m_handle;
};
