#pragma once
// The selection tool (3002): a click selects the element under the mouse, a drag on empty
// canvas selects with a marquee, Shift adds and Ctrl removes; dragging the selection or one of
// its handles moves, scales, rotates or skews it as one undoable step; a click on an edge of
// the selection box or a double click on the selection switches between resize and rotate
// handles; the right button opens the selection menu (175).

#include <memory>

#include "app/tools/CToolVector.h"
#include "app/tools/VToolContext.h"

class CPositionPane;

class CToolShapeSelect : public CTool2, public VNavigationTool {
 public:
  // Owns the context. Sets resize handles and forgets a placed rotation centre.
  explicit CToolShapeSelect(VToolContext* pContext);
  ~CToolShapeSelect() override;

  bool Activate() override;
  bool Deactivate() override;
  bool OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnLButtonDblClk(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  // The rectangle of the last selection gesture in world units (empty for a click).
  const RECT& GetSelectionRect() const { return m_selectionRect; }

 private:
  void UpdateCursor();
  void SelectAt(POINT pt, bool bShift, bool bCtrl, bool bPointOnly);
  // Runs the marquee from the start point; the client rectangle, normalised.
  RECT TrackMarquee(POINT start);
  // Erases the handles, switches the mode and draws them again.
  void ToggleHandles();
  POINT ClientToWorld(int x, int y);
  // The element of the drawing under the world point (inside groups with bInside): what the
  // handle control's hit test just found there when it asked the same, else a new hit test.
  // Kept for the gesture, so that the selection command at the same point need not ask again.
  VIVectorObject* HitElement(POINT world, bool bInside);
  // Forgets the element kept by HitElement.
  void ForgetClickHit();

  std::unique_ptr<VToolContext> m_pContext;
  RECT m_selectionRect{0, 0, 0, 0};
  bool m_bDragging = false;
  CPositionPane* m_pPositionPane = nullptr;  // one reference, given back at destruction
  // What HitElement found in the current gesture, at which world point and with which group flag.
  bool m_bClickHit = false;
  POINT m_clickHitPoint{0, 0};
  bool m_bClickHitInside = false;
  TComPtr<VIVectorObject> m_clickHit;
};
