#pragma once
// The pattern paint server (type 65) and the fill colour (type 99, no tag).
//
// A pattern is a paint server (paint values refer to it; its swatch previews it) and a viewport
// group in one element: one property set, one child list, one transform part, the viewport
// group's (GetTransformInContext maps the viewBox onto the tile). x, y, width and height are
// the tile and the content's viewport; patternUnits is read by the render engine's pattern
// brush, which draws the tile through RenderContent; patternContentUnits, patternTransform and
// preserveAspectRatio are kept and written back but not applied. A pattern whose content uses
// the pattern again draws nothing more at that point.
//
// The fill colour answers the paint-server interfaces but holds no colour: a paint that refers
// to it paints nothing. No tag names it; only the object factory makes one.

#include "svgdecode/core/VIVectorPaintStyle.h"
#include "svgdecode/core/VVectorPaintStyle.h"
#include "svgdecode/elements/CVectorViewportGroup.h"
#include "svgdecode/elements/VIVectorFillPattern.h"

class CVectorFillPattern final : public CVectorViewportGroup,
                                 public virtual VIVectorPaintStyle,
                                 public virtual VIVectorFillPattern {
 public:
  static constexpr EVObjectType kTypeId = kTypePattern;
  EVObjectType GetType() override { return kTypeId; }

  // VIVectorFillPattern: Render (mode 1) of the pattern as a viewport group.
  int RenderContent(VVectorRenderEngine* pEngine) override { return Render(pEngine, 1); }

  // (0, 0)-(W, H): the tile size in user units through the engine's unit context (no context
  // without an engine). True.
  bool GetBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode, int nFlags) override;
  bool GetPreviewBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode, int nFlags) override {
    return GetBounds(bounds, pEngine, nMode, nFlags);
  }
  // The paint server's swatch: a rectangle of the tile size filled with the pattern.
  int RenderPreview(VVectorRenderEngine* pEngine) override;
  int RenderPreviewChildren(VVectorRenderEngine*, bool) override { return 0; }

  // The element part, VIVectorTransformableObject, VIVectorPaintStyle, VIVectorRenderPreview,
  // VIVectorRender, VIVectorViewportGroup, then VIVectorFillPattern.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorFillColor final : public VVectorPaintStyle, public virtual VIVectorFillColor {
 public:
  static constexpr EVObjectType kTypeId = kTypeFillColor;
  EVObjectType GetType() override { return kTypeId; }
  // The paint server's interfaces, then VIVectorFillColor.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorFillPatternConstructor = TVectorObjectConstructor<CVectorFillPattern>;
using CVectorFillColorConstructor = TVectorObjectConstructor<CVectorFillColor>;
