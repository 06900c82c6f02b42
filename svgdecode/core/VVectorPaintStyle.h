#pragma once
// The base of the paint servers (gradients, patterns, fill colours). A paint server is never
// drawn in place; its preview paints a rectangle with itself.

#include "svgdecode/core/VIVectorPaintStyle.h"
#include "svgdecode/core/VIVectorRenderPreview.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/core/VVectorTransformableObject.h"

// The swatch of a paint server: a temporary "rect" of the bounds' size at the origin, filled with
// the server, rendered in mode 1 and released. Returns 0.
int KRenderPaintSwatch(VIVectorPaintStyle* pServer, const CKRect& bounds, VVectorRenderEngine* pEngine);

class VVectorPaintStyle : public VVectorTransformableObject,
                          public virtual VIVectorPaintStyle,
                          public virtual VIVectorRenderPreview {
 public:
  EVObjectType GetType() override { return kTypeShapeBase; }

  // Renders a temporary "rect" of the preview bounds filled with this paint server. Returns 0.
  int RenderPreview(VVectorRenderEngine* pEngine) override;
  int RenderPreviewChildren(VVectorRenderEngine*, bool) override { return 0; }
  bool IsPrimitive() override { return false; }
  // (0, 0)-(100, 100), or 100 percent of the viewport of the engine's world when one is given.
  bool GetPreviewBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode,
                        int nFlags) override;

  // The element interfaces, VIVectorTransformableObject, VIVectorPaintStyle,
  // VIVectorRenderPreview.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

 protected:
  VVectorPaintStyle();
  ~VVectorPaintStyle() override;
};
