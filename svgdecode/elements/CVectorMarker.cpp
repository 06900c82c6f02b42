/*
 * Computes a marker's viewport size and the matrix that puts its content on a vertex. MarkerSize
 * serves both dimensions, and GetTransformInContext combines placement, rotation, viewBox scale
 * and reference point. The stroke width and angle are state held on the object, so they must be
 * set before the size or the matrix is asked for.
 */
#include "svgdecode/elements/CVectorMarker.h"

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorMarkerUnitsValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

constexpr int kAxisHorizontal = 0;
constexpr int kAxisVertical = 1;
constexpr int kAxisDiagonal = 2;
constexpr int kUnitsStrokeWidth = 1;
constexpr double kDefaultMarkerSize = 3.0;

}  // namespace

HRESULT CVectorMarker::QueryInterface(REFIID riid, void** ppv) {
  if (CVectorViewportGroup::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorMarker>(this, riid, ppv);
}

bool CVectorMarker::GetWidth(CKLength& out) { return ReadLength(kAttrMarkerWidth, out); }

bool CVectorMarker::GetHeight(CKLength& out) { return ReadLength(kAttrMarkerHeight, out); }

double CVectorMarker::MarkerSize(bool bHeight, CVectorUnitContext* pContext) {
  // Stroke-width units hold unless the attribute yields a value, so a marker without markerUnits
  // grows with the stroke.
  int nUnits = kUnitsStrokeWidth;
  if (TComPtr<VIVectorMarkerUnitsValue> units = KQueryCurrentValue<VIVectorMarkerUnitsValue>(
          FindProperty(kAttrMarkerUnits, kPropertyKindAll).Get()))
    nUnits = units->GetValue();
  CKLength size;
  double dSize = kDefaultMarkerSize;
  if (bHeight ? GetHeight(size) : GetWidth(size))
    dSize = pContext ? pContext->ToUserUnits(size.Value(), size.Unit(), bHeight ? kAxisVertical : kAxisHorizontal)
                     : 0.0;
  if (nUnits != kUnitsStrokeWidth) return dSize;
  // Without a context the raw stroke number is used, whatever its unit. An absent markerWidth with
  // a stroke of 2 user units gives 3 x 2 = 6.
  const double dStroke = pContext ? pContext->ToUserUnits(m_strokeWidth.Value(), m_strokeWidth.Unit(), kAxisDiagonal)
                                  : m_strokeWidth.Value();
  return dSize * dStroke;
}

double CVectorMarker::GetWidthInUserUnits(CVectorUnitContext* pContext) {
  return MarkerSize(false, pContext);
}

double CVectorMarker::GetHeightInUserUnits(CVectorUnitContext* pContext) {
  return MarkerSize(true, pContext);
}

void CVectorMarker::GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext* pContext) {
  // A content point meets these steps in reverse order, the last one first. Rotating before the
  // translation to the vertex is in m would turn the marker about another point.
  GetTransform(m);
  SPlacement place;
  ReadPlacement(pContext, place);
  if (place.x != 0 || place.y != 0) m.Translate(place.x, place.y);
  if (TComPtr<VIVectorRealValue> orient =
          KQueryCurrentValue<VIVectorRealValue>(FindProperty(kAttrOrient, kPropertyKindAll).Get()))
    m.RotateDegrees(orient->GetValue());
  // Both rotations apply when both are set: an orient of 30 and an angle of 15 turn the marker by
  // 45 degrees.
  if (m_dAngle != 0) m.RotateDegrees(m_dAngle);
  // The content's reference point lands on the vertex: the viewBox maps it like every other
  // content point, its origin included, so translate(-viewBox origin) and the mapped reference
  // point cancel into scale x translate(-ref).
  if (place.MapsViewBox()) m.Scale(place.dWidth / place.vw, place.dHeight / place.vh);
  const double rx = CoordinateInUserUnits(kAttrRefX, kAxisHorizontal, pContext);
  const double ry = CoordinateInUserUnits(kAttrRefY, kAxisVertical, pContext);
  if (rx != 0 || ry != 0) m.Translate(-rx, -ry);
}
