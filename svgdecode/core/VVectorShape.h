#pragma once
// The base of every drawable element (shapes, groups, text, viewport elements). It prepares
// the render world for the element in a matched begin and end step, asks the render engine to
// draw, measure or hit-test the element, walks the children and draws markers at vertices.
//
// Render modes tell the begin step what to prepare, for the element's own scope (1, 4, 7), the
// element with its ancestors (2, 5, 8) or its parent (3, 6, 9):
//   mode  style table           matrix pushed          font size (em, ex)
//   0     unchanged             none                   unchanged
//   1-3   own over the current  own transform          own font-size
//         / inherited style     / total transform      / nearest font-size up the tree
//         / parent's inherited  / parent's total       / parent's nearest font-size
//   4-6   as 1-3                none                   as 1-3
//   7-9   unchanged             as 1-3                 as 1-3
// Parent scope prepares nothing for an element without a parent.

#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorRenderPreview.h"
#include "svgdecode/core/VVectorTransformableObject.h"

struct CKPoint;
class VIVectorMarker;

// Element type id of the shape base itself: one past the last element type.

class VVectorShape : public VVectorTransformableObject,
                     public virtual VIVectorRender,
                     public virtual VIVectorRenderPreview {
 public:
  EVObjectType GetType() override { return kTypeShapeBase; }

  // Returns the engine to use: pEngine, or a new one from the current render-engine factory
  // (null when there is none). Saves the world's style table (modes 1 to 6) and unit context
  // (modes 1 to 9), then prepares the world for the mode.
  virtual VVectorRenderEngine* BeginRender(VVectorRenderEngine* pEngine, int nMode,
                                           SVectorStyleTable& savedStyle,
                                           CVectorUnitContext& savedUnits);
  // Undoes BeginRender with the same mode and saved data, and deletes the engine when
  // bCreated tells that BeginRender made it.
  virtual void EndRender(VVectorRenderEngine* pEngine, bool bCreated, int nMode,
                         const SVectorStyleTable& savedStyle, const CVectorUnitContext& savedUnits);

  // VIVectorRender
  // Draws nothing (and answers 0) while the element is already being rendered on the current
  // render path (CVectorRenderGuard), so references that lead back to it end there.
  int Render(VVectorRenderEngine* pEngine, int nMode) override;
  bool GetBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode, int nFlags) override;
  // A hit on a child selects this element instead when bSelectGroup is set and this element
  // is not an "svg" element: clicking into a group selects the group. The children are tested
  // topmost first; one the engine can tell lies clear of the point (CanSkipHitTest) is passed by.
  VIVectorObject* HitTest(const CKPoint& point, VVectorRenderEngine* pEngine, int nMode,
                          bool bSelectGroup) override;
  VIVectorObject* FindInRect(const CKRect& rect) override;
  int RenderInMode(VVectorRenderEngine* pEngine, int nMode, int nEngineMode) override;
  // Renders the children in order (not symbol, marker, pattern or clipPath): mode 1 for a child
  // whose parent is this element, 2 for one shown here that belongs elsewhere. Stops when the
  // engine's progress listener says so. Returns 0.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;
  bool IsPrimitive() override { return true; }

  // VIVectorRenderPreview
  int RenderPreview(VVectorRenderEngine* pEngine) override { return Render(pEngine, 1); }
  int RenderPreviewChildren(VVectorRenderEngine* pEngine, bool bEnable) override {
    return RenderChildren(pEngine, bEnable);
  }
  bool GetPreviewBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode,
                        int nFlags) override {
    return GetBounds(bounds, pEngine, nMode, nFlags);
  }

  // Markers of a vertex list (the anchors of a path, polyline or polygon): "marker-start" at
  // vertex 0, "marker-mid" at 1 to n-2 and "marker-end" at n-1, each when the element has
  // one. pDirections, when given, holds the path's direction at each vertex in degrees, which
  // orient="auto" follows; without it the direction comes from the straight lines between the
  // vertices. Returns 0.
  int RenderMarkers(const CKPoint* pVertices, int nCount, VVectorRenderEngine* pEngine,
                    const double* pDirections = nullptr);
  // The marker element that the property with the id refers to (falling back to "marker" when
  // the element lacks it), with a reference, or null.
  TComPtr<VIVectorMarker> GetMarker(int nAttributeId);
  // Draws one marker at one vertex; 101 when the index is outside the list. A marker whose
  // orient is "auto" is turned (SetAngle) to the path's direction there for the drawing: the
  // bisector of the incoming and outgoing segments, or the one segment at an end; or the
  // direction pDirections gives for the vertex.
  int RenderMarkerAt(const CKPoint* pVertices, int nCount, VVectorRenderEngine* pEngine,
                     VIVectorMarker* pMarker, int nIndex, const double* pDirections = nullptr);

  // The element interfaces, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

 protected:
  VVectorShape() = default;
  ~VVectorShape() override = default;
};
