#pragma once
// The marker element (type 59): graphics drawn at the vertices of the shapes whose marker
// properties refer to it, never where it stands. The shape base places it before each drawing
// (SetPosition with the vertex, SetStrokeWidth with the shape's own stroke-width, SetAngle for
// orient="auto") and removes the placement afterwards.
//
// Its viewport is markerWidth x markerHeight (3 each when absent), times the stroke width under
// markerUnits="strokeWidth" (the default). A content point p is drawn at
//   transform x translate(vertex) x rotate(orient or angle) x scale(W / vw, H / vh)
//             x translate(-refX, -refY) x p,
// that is the viewBox mapped like any viewport's (origin subtracted) with the reference point,
// given in the content's coordinates, mapped the same way: the content point (refX, refY) lands
// on the vertex whatever the viewBox origin, and the marker turns about it. orient is a number
// of degrees, or "auto" for the direction the shape hands over through SetAngle. Without a
// viewBox the content is not scaled; a viewBox without area draws nothing.

#include "svgdecode/base/CKLength.h"
#include "svgdecode/elements/CVectorViewportGroup.h"
#include "svgdecode/values/VIVectorMarker.h"

class CVectorMarker final : public CVectorViewportGroup, public virtual VIVectorMarker {
 public:
  static constexpr EVObjectType kTypeId = kTypeMarker;
  EVObjectType GetType() override { return kTypeId; }

  // VIVectorMarker. Neither value is an attribute: copies start from 0 and Compare ignores them.
  void SetAngle(double dDegrees) override { m_dAngle = dDegrees; }
  void SetStrokeWidth(const CKLength& width) override { m_strokeWidth = width; }
  double GetAngle() const { return m_dAngle; }

  // markerWidth and markerHeight stand for width and height.
  bool GetWidth(CKLength& out) override;
  bool GetHeight(CKLength& out) override;
  // The marker size: 3 when absent, 0 when present but no context is given; times the stroke
  // width (converted along the diagonal) under strokeWidth units.
  double GetWidthInUserUnits(CVectorUnitContext* pContext) override;
  double GetHeightInUserUnits(CVectorUnitContext* pContext) override;
  // The marker transform above.
  void GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext* pContext) override;

  // The viewport group's interfaces, then VIVectorMarker.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 private:
  double MarkerSize(bool bHeight, CVectorUnitContext* pContext);

  double m_dAngle = 0.0;
  CKLength m_strokeWidth;
};

using CVectorMarkerConstructor = TVectorObjectConstructor<CVectorMarker>;
