#pragma once
// The tools that only change what the drawing view shows. The hand (3000) pans the view by
// dragging. The magnify tool (3001) zooms one step in about a click (about the centre with
// Shift+Ctrl) and out on each right release, zooms to a dragged rectangle of the view's
// proportions (a drag under 4 pixels is a click), and pans while Shift is held at the press.

#include <memory>

#include "app/tools/CToolVector.h"
#include "platform/ui/core/UiTypes.h"

enum : UINT { IDC_HAND_TOOL = 311 };

class CToolHand : public CTool2, public VNavigationTool {
 public:
  explicit CToolHand(VToolContext* pContext);
  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonUp(UINT nFlags, int x, int y) override;

 private:
  bool m_bDragging = false;
  HCURSOR m_hHandCursor;
  POINT m_last{-1, -1};
  std::unique_ptr<VToolContext> m_pContext;
};

class CToolMagnify : public CTool2, public VNavigationTool {
 public:
  enum : int { kStatePanning = 0, kStateZoomRect = 1, kStateClickPending = 2 };

  explicit CToolMagnify(VToolContext* pContext);
  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonUp(UINT nFlags, int x, int y) override;
  void OnLButtonDblClk(UINT nFlags, int x, int y) override;
  void OnRButtonDblClk(UINT nFlags, int x, int y) override;
  void OnRButtonUp(UINT nFlags, int x, int y) override;

  // The zoom rectangle for a drag from the press point to q: the view's client proportions
  // fitted into the drag box (the client size itself when the drag is flat), normalised.
  RECT ZoomRect(POINT q) const;
  int GetState() const { return m_nState; }

 private:
  // Steps the zoom of the active view about the point (about the centre with Shift+Ctrl).
  void ZoomStep(int x, int y, int nSteps);
  // Exclusive-or frame of the zoom rectangle; drawing it twice removes it.
  void DrawZoomRect(POINT q);

  int m_nState = kStateClickPending;
  std::unique_ptr<VToolContext> m_pContext;
  POINT m_press{0, 0};
  POINT m_last{0, 0};
};
