#pragma once
// The svg element (type 74): the root of a drawing and of every nested viewport. Its
// attributes (x, y, width, height, viewBox, preserveAspectRatio, ...) live in its property
// set; it draws its children like a group.

#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorSVG.h"

class CVectorSVG final : public VVectorShape, public virtual VIVectorSVG {
 public:
  static constexpr EVObjectType kTypeId = kTypeSvg;

  EVObjectType GetType() override { return kTypeId; }

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorSVG.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorSVGConstructor = TVectorObjectConstructor<CVectorSVG>;
