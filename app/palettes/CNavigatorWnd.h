#pragma once
// The overview's picture: the whole drawing of a drawing view scaled to fit, with the tracker,
// the rectangle of the part the view shows, drawn inverted over it (so drawing it twice
// restores the picture). A click outside the tracker centres it there and scrolls the view;
// a drag moves the tracker and scrolls the view when the button is released. The whole picture
// is laid out again at a paint only when the view's scroll range or the navigator's size
// differs from the last layout's, or after Refresh; a change of the drawing marks only the area
// it changed. What is to be rendered (the whole new picture, blank until then, or the changed
// areas) is rendered in idle time (a timer after the view's paints), in bands of a few
// milliseconds each, the main loop running between them (in one band where the walk through the
// drawing, which every band makes, alone takes half a band); a band gives way, inside an element
// too, to a key or button press waiting for the program or for the toolkit (its own dialogs
// too) or to a modal dialog's loop, and is rendered again later; a new change joins what is
// still to be rendered.

#include "app/palettes/CTimedRenderer.h"
#include "app/view/ViewPort.h"
#include "kgdi/CKGdiContext.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiInput.h"
#include "svgdecode/core/CVectorKelmWorld.h"

class CDC;
class CDocument;
class CZScrollView2;

// The navigator's hand cursor.
enum : UINT { IDC_NAVIGATOR_HAND = 311 };

class CNavigatorWnd : public CWnd {
  DECLARE_DYNAMIC(CNavigatorWnd)
 public:
  CNavigatorWnd();
  ~CNavigatorWnd() override;

  // Replaces the parent's child nID by the navigator, with the child's rectangle, id and place
  // among its siblings. FALSE without a parent or that child, or when creating fails.
  BOOL CreateFromPlaceholder(UINT nID, CWnd* pParent);
  // Shows the view (null: none); a view of another document renders again at the next paint.
  void SetView(CZScrollView2* pView);
  void ClearView();
  // Renders the shown view again at the next paint.
  void Refresh();
  // The shown document refreshed its views: the area it changed (none when it changed nothing
  // drawn) joins the pending area, rendered in idle time.
  void NoteDocumentChange();
  // The shown document announced its animation time (seconds): a time other than the one the
  // picture shows renders the whole picture again at it in idle time (a picture still to be
  // laid out renders whole at the next paint). An edit announces the time it was made at, which
  // the picture already shows: what it changed comes through NoteDocumentChange alone.
  void NoteTimeChange(double dSeconds);
  // Renders everything pending now, band after band as idle time does, and invalidates it;
  // false when a waiting press stopped a band (it and what follows stay pending).
  bool RenderPendingArea();
  bool HasPendingArea() const { return m_bAreaPending || !IsRectEmpty(&m_rcTodo); }
  CZScrollView2* GetView() const { return m_pView; }

  // The view's world in navigator pixels, rounded outwards; empty without a view.
  RECT GetTrackerRect() const;
  // Centres the tracker on the point as far as the picture allows and scrolls the view there.
  void CenterTrackerAt(int x, int y);
  // Inverts the tracker's outline (a cross at its centre when it is at most 7 x 7 pixels).
  static void DrawTracker(CDC* pDC, const RECT& rc);

  // The picture as composed by the last render, how many renders and how many bands ran.
  CKGdiContext& GetDisplayContext() { return m_display; }
  const RECT& GetPictureRect() const { return m_rcPicture; }
  int GetRenderCount() const { return m_nRenders; }
  int GetBandCount() const { return m_nBands; }
  CTimedRenderer& GetRenderer() { return m_renderer; }
  // Seconds of the clock that times the bands and spaces a band's looks for waiting input; a
  // steady clock unless a test sets another.
  std::function<double()> m_checkClock = &GetPerformanceSeconds;
  const ViewPort& GetMapping() const { return m_mapping; }

 protected:
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  // Limits a move of the tracker so that it stays in the picture (the right and bottom edges
  // win over the left and top).
  void LimitMove(const RECT& rcTracker, int& dx, int& dy) const;
  // Scrolls the view so that its world starts at the tracker's top-left corner, when that
  // differs by at least 1e-6.
  void ScrollViewToTracker(bool bAlways);
  // How a run of bands ended.
  enum class ERun { kDone, kMore, kStopped };
  // Renders pending bands until none is left or dBudgetMs has passed (at least one band).
  ERun RenderBands(double dBudgetMs);

  CKGdiContext m_display;
  CVectorKelmWorld m_world;
  CTimedRenderer m_renderer;
  CZScrollView2* m_pView = nullptr;  // not owned
  CDocument* m_pDoc = nullptr;       // not owned
  ViewPort m_mapping;
  bool m_bDirty = true;
  HCURSOR m_hHand;
  POINT m_ptLast{0, 0};
  RECT m_rcTracker{0, 0, 0, 0};
  RECT m_rcPicture{0, 0, 0, 0};
  RECT m_rcRendered{0, 0, 0, 0};  // the navigator's client rectangle at the last whole render
  int m_nRenders = 0;
  int m_nBands = 0;
  // The drawing area changed since the picture was rendered, in world units, not yet joined to
  // the part of the picture still to render (navigator pixels, rendered from its top down).
  bool m_bAreaPending = false;
  CKRect m_pendingArea;
  RECT m_rcTodo{0, 0, 0, 0};
  // The last band's milliseconds per row of pixels, which sizes the next band (0: none yet), and
  // what a band costs however few its rows: every band walks the whole drawing.
  double m_dMsPerRow = 0;
  double m_dWalkMs = 0;
  unsigned m_nRefreshSeen = 0;
  // The animation time of the shown document that the picture shows (NaN: no document).
  double m_dPictureTime;
};
