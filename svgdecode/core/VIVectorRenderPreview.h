#pragma once
// The preview interface of elements shown in swatches and thumbnails (interface id 142).

#include "svgdecode/base/VIVectorUnknown.h"

class CKRect;
class VVectorRenderEngine;

class VIVectorRenderPreview : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 142;

  virtual int RenderPreview(VVectorRenderEngine* pEngine) = 0;
  virtual int RenderPreviewChildren(VVectorRenderEngine* pEngine, bool bEnable) = 0;
  virtual bool IsPrimitive() = 0;
  virtual bool GetPreviewBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode,
                                int nFlags) = 0;
};
