#pragma once
// The interface through which an element draws itself, reports its bounds and answers hit
// tests with a render engine (interface id 141). The render mode (0 to 9) tells the element
// what to prepare in the engine's world first: see VVectorShape.

#include "svgdecode/base/VIVectorUnknown.h"

struct CKPoint;
class CKRect;
class VIVectorObject;
class VVectorRenderEngine;

class VIVectorRender : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 141;

  // With no engine, one is made through the current render-engine factory for the call.
  virtual int Render(VVectorRenderEngine* pEngine, int nMode) = 0;
  // True when the element has bounds.
  virtual bool GetBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode, int nFlags) = 0;
  // The element that the point hits, without a reference, or null.
  virtual VIVectorObject* HitTest(const CKPoint& point, VVectorRenderEngine* pEngine, int nMode,
                                  bool bSelectGroup) = 0;
  // This element when its bounds lie inside the rectangle or a child finds something.
  virtual VIVectorObject* FindInRect(const CKRect& rect) = 0;
  virtual int RenderInMode(VVectorRenderEngine* pEngine, int nMode, int nEngineMode) = 0;
  // The content hook that the engine calls once the paint is set up: draws the element's own
  // geometry, then, when bEnable is set, its children.
  virtual int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) = 0;
  // True for elements that paint.
  virtual bool IsPrimitive() = 0;
};
