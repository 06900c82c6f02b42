#pragma once
// The polyline element (type 67): its points drawn and converted as an open outline.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VIVectorPolygon.h"
#include "svgdecode/elements/VVectorPointsShape.h"

class CVectorPolyline final : public VVectorPointsShape, public virtual VIVectorPolyline {
 public:
  static constexpr EVObjectType kTypeId = kTypePolyline;

  EVObjectType GetType() override { return kTypeId; }

  // The element part, VIVectorTransformableObject, VIVectorRender, VIVectorRenderPreview,
  // then VIVectorPolyline.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  bool IsClosedOutline() const override { return false; }
};

using CVectorPolylineConstructor = TVectorObjectConstructor<CVectorPolyline>;
