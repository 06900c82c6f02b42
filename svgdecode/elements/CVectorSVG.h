#pragma once
// The svg element (type 74): the root of a drawing and of every nested viewport, a viewport
// group (x, y, width, height, viewBox; see CVectorViewportGroup) that VIVectorSVG marks as an
// svg element. A hit on a child of an svg element selects that child, never the svg.

#include "svgdecode/elements/CVectorViewportGroup.h"
#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorSVG.h"

class CVectorSVG final : public CVectorViewportGroup, public virtual VIVectorSVG {
 public:
  static constexpr EVObjectType kTypeId = kTypeSvg;

  EVObjectType GetType() override { return kTypeId; }

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // VIVectorViewportGroup, then VIVectorSVG.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorSVGConstructor = TVectorObjectConstructor<CVectorSVG>;
