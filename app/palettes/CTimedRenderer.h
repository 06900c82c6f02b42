#pragma once
// Renders a drawing document into a picture of a window (the overview's navigator), and while
// the render lasts puts the partial picture on the window every half second: between the
// children of every container the object model asks the renderer whether to go on, and the
// renderer shows progress when the interval has passed. Its stop test is the render's stop
// (CKRenderStopScope): asked between children, inside referenced content and along a long
// outline, it ends the render part-way when it says the user is waiting, without touching the
// picture (progress is composed apart from it, and the window shows the picture again). The
// render is synchronous; engine and off-screen contexts exist only inside Start.

#include <functional>
#include <memory>

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/core/VListener.h"
#include "platform/WinTypes.h"

class CDocument;
class CKGdiContext;
class CVectorKGDIRenderEngine;
class CVectorKelmWorld;
class CWnd;
struct ViewPort;

class CTimedRenderer : public VListener {
 public:
  CTimedRenderer();
  virtual ~CTimedRenderer();

  // Renders the document's root through the world with the transform into the display
  // context, over the mapping's client rectangle: button face around the page, white under
  // it, the drawing blended on top. With an area, only that part of the client rectangle is
  // rendered and composed; the rest of the picture stays. False when the stop test ended the
  // render early: the picture is left as it was.
  bool Start(CWnd* pWnd, const ViewPort& mapping, CDocument* pDoc, CKGdiContext* pDisplay, CVectorKelmWorld* pWorld,
             const CKMatrix3x3& transform, const RECT& rcTarget, const RECT* pArea = nullptr);
  // Deletes what a render left and forgets window, document, context and rectangles.
  void Stop();
  // The progress callback: shows progress when more than the interval has passed since the
  // last; 0 once the render stopped, else 1 (go on).
  int OnBroadcast(int nCode, int nData) override;
  // The partial picture on white, drawn into the window's client DC at the client rectangle; the
  // picture in the display context is not touched (a render stopped afterwards invalidates the
  // window's rectangle, so that the picture shows again).
  void ShowProgress();

  // Milliseconds between progress outputs (0: none).
  int m_nProgressInterval = 500;
  // Seconds from an arbitrary start; a steady clock unless a test sets another.
  std::function<double()> m_clock;
  // Asked now and then while the render lasts: true ends it part-way (none: it always runs to
  // its end).
  std::function<bool()> m_shouldStop;

 private:
  CWnd* m_pWnd = nullptr;
  CDocument* m_pDoc = nullptr;
  RECT m_rcClient{0, 0, 0, 0};
  RECT m_rcPage{0, 0, 0, 0};
  RECT m_rcTarget{0, 0, 0, 0};
  CKGdiContext* m_pDisplay = nullptr;
  std::unique_ptr<CKGdiContext> m_pOffscreen;
  std::unique_ptr<CVectorKGDIRenderEngine> m_pEngine;
  // The partial picture on white, as progress shows it (made at the first showing).
  std::unique_ptr<CKGdiContext> m_pProgress;
  CKMatrix3x3 m_transform;
  double m_dLastProgress = 0.0;
  bool m_bStopped = false;
};

// Seconds of a steady clock.
double GetPerformanceSeconds();
