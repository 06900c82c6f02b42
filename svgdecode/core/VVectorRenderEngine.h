#pragma once
// Abstract render engine: the object through which an element draws itself, reports its bounds
// and answers hit tests. Elements reach it through their VIVectorRender interface; it works with
// the current style table, matrix stack top and unit context of its render world.

struct CKPoint;
class CKRect;
class CVectorKelmWorld;
class VListener;
class VIVectorRender;
class VIVectorLine;
class VIVectorEllipse;
class VIVectorRect;
class VIVectorDValue;
class VIVectorPointsValue;
class VIVectorText;
class VIVectorTref;
class VIVectorTspan;
class VIVectorRasterImage;
class VIVectorObject;

class VVectorRenderEngine {
 public:
  // A new world that the engine owns.
  VVectorRenderEngine();
  // A world that belongs to the caller unless bOwnsWorld is set (engines made inside a render).
  VVectorRenderEngine(CVectorKelmWorld* pWorld, bool bOwnsWorld);
  virtual ~VVectorRenderEngine();
  VVectorRenderEngine(const VVectorRenderEngine&) = delete;
  VVectorRenderEngine& operator=(const VVectorRenderEngine&) = delete;

  // Renders one element; answers the element's result (0 when it drew normally).
  virtual int Render(VIVectorRender* pObject, bool bEnable) = 0;
  virtual int Draw(VIVectorRender* pObject) = 0;
  // What GetBounds collects: the geometry alone (0), widened by the strokes (1), or all that is
  // painted (every filtered element's whole filter region besides: what a repaint must cover).
  enum : int { kBoundsGeometry = 0, kBoundsWithStyles = 1, kBoundsPainted = 3 };
  // True when the collected bounds are not empty.
  virtual bool GetBounds(VIVectorRender* pObject, CKRect& rect, int nFlags) = 0;
  virtual bool HitTest(VIVectorRender* pObject, const CKPoint& point) = 0;
  virtual int RenderWithMode(VIVectorRender* pObject, int nOption) = 0;
  virtual bool IsDrawingPass();
  // True when the element, about to render over the world's current style, transform and units
  // with its own still to come, can paint nothing this render shows; its set-up is then
  // skipped. False unless an engine knows better.
  virtual bool CanSkipElement(VIVectorObject* pElement);
  // True when a hit test at the point can find neither the element nor anything under it, told
  // over the world's current style, transform and units with the element's own still to come
  // (as a child of the element whose hit test walks its children); the walk then passes it by.
  // False unless an engine knows better.
  virtual bool CanSkipHitTest(VIVectorObject* pElement, const CKPoint& point);

  virtual int DrawLine(VIVectorLine* pLine) = 0;
  virtual int DrawEllipse(VIVectorEllipse* pEllipse) = 0;
  virtual int DrawRect(VIVectorRect* pRect) = 0;
  virtual int DrawPathData(VIVectorDValue* pPath) = 0;
  virtual int DrawPoints(VIVectorPointsValue* pPoints, bool bClosed) = 0;
  virtual int DrawText(VIVectorText* pText) = 0;
  virtual int DrawTref(VIVectorTref* pTref) = 0;
  virtual int DrawTspan(VIVectorTspan* pTspan) = 0;
  virtual int DrawRasterImage(VIVectorRasterImage* pImage) = 0;

  CVectorKelmWorld* GetWorld() const { return m_pWorld; }
  // Replaces the world; the old one is deleted when the engine owned it.
  void SetWorld(CVectorKelmWorld* pWorld, bool bOwnsWorld);
  VListener* GetProgressListener() const { return m_pProgressListener; }
  void SetProgressListener(VListener* pListener) { m_pProgressListener = pListener; }
  // Asks the progress listener whether a child walk goes on; true without a listener, false
  // once the render is to stop (KRenderStopPoll).
  bool ShouldContinue();

 protected:
  bool m_bOwnsWorld;
  CVectorKelmWorld* m_pWorld;
  VListener* m_pProgressListener;  // not owned
};
