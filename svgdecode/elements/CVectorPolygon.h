#pragma once
// The polygon element (type 66): its points drawn and converted with the closing side.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorPolygon.h"
#include "svgdecode/elements/VVectorPointsShape.h"

class CVectorPolygon final : public VVectorPointsShape, public virtual VIVectorPolygon {
 public:
  static constexpr EVObjectType kTypeId = kTypePolygon;

  EVObjectType GetType() override { return kTypeId; }

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorPolygon.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  bool IsClosedOutline() const override { return true; }
};

using CVectorPolygonConstructor = TVectorObjectConstructor<CVectorPolygon>;
