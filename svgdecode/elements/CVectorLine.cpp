/*
 * Turns a line's four coordinate attributes into two points and back, and builds its drawing,
 * outline, transformation and node dragging around that pair. Mapping and dragging both read the
 * two points with GetPoints, change them and write both back with SetPoints. An override set given
 * by the caller is passed down to the property helpers.
 */
#include "svgdecode/elements/CVectorLine.h"

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

constexpr int kLineGeometry[] = {kAttrX1, kAttrY1, kAttrX2, kAttrY2};

}  // namespace

HRESULT CVectorLine::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorGeometryShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorLine, VIVectorNodeEdit>(this, riid, ppv);
}

// CVectorLine - Geometry
// ======================

void CVectorLine::GetPoints(CKPoint& p1, CKPoint& p2, VIVectorProperties* pOverrides) {
  CElementUnits units(this, nullptr);
  // Both points start at the origin, so a coordinate the reader leaves untouched counts as 0.
  p1 = p2 = CKPoint{0, 0};
  KReadUserValue(this, kAttrX1, kAxisX, units, pOverrides, p1.x);
  KReadUserValue(this, kAttrY1, kAxisY, units, pOverrides, p1.y);
  KReadUserValue(this, kAttrX2, kAxisX, units, pOverrides, p2.x);
  KReadUserValue(this, kAttrY2, kAxisY, units, pOverrides, p2.y);
}

void CVectorLine::SetPoints(const CKPoint& p1, const CKPoint& p2, VIVectorProperties* pOverrides) {
  const CVectorUnitContext units = KElementUnits(this);
  KWriteUserValue(this, kAttrX1, kCoordinateValueType, kAxisX, p1.x, units, pOverrides);
  KWriteUserValue(this, kAttrY1, kCoordinateValueType, kAxisY, p1.y, units, pOverrides);
  KWriteUserValue(this, kAttrX2, kCoordinateValueType, kAxisX, p2.x, units, pOverrides);
  KWriteUserValue(this, kAttrY2, kCoordinateValueType, kAxisY, p2.y, units, pOverrides);
}

TComPtr<VIVectorProperty> CVectorLine::GetOutlinePath(VIVectorProperties* pOverrides) {
  CVectorNodeCollection* pNodes = nullptr;
  TComPtr<VIVectorProperty> outline = KNewOutline(&pNodes);
  // With no node list to fill, the outline goes back just as KNewOutline returned it.
  if (!pNodes) return outline;
  CKPoint p1, p2;
  GetPoints(p1, p2, pOverrides);
  KAppendPointNode(*pNodes, p1);
  KAppendPointNode(*pNodes, p2);
  KFinishOutline(*pNodes, false);
  pNodes->m_bDrawingMode = 0;
  return outline;
}

VIVectorObject* CVectorLine::ConvertToPath() {
  TComPtr<VIVectorProperty> outline = GetOutlinePath(nullptr);
  return KConvertToPath(this, outline.Get(), kLineGeometry);
}

// CVectorLine - Transformations
// =============================

void CVectorLine::MapGeometry(const CKMatrix3x3& m, bool, VIVectorProperties* pOverrides) {
  // Mapping the ends is enough, because a matrix takes a straight segment to the segment between
  // its mapped ends. A translation by (5, 0) turns (0, 0)-(10, 0) into (5, 0)-(15, 0).
  CKPoint p1, p2;
  GetPoints(p1, p2, pOverrides);
  m.TransformPoint(p1);
  m.TransformPoint(p2);
  SetPoints(p1, p2, pOverrides);
}

int CVectorLine::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  if (pEngine) pEngine->DrawLine(this);
  VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}

void CVectorLine::DragOutlineNode(int nIndex, int /*nCount*/, const CKPoint& pointer, bool /*bConstrain*/,
                                  VIVectorProperties* pOverrides) {
  CKPoint p1, p2;
  // The points are read without the override set, so each drag step starts from the element's own
  // line and not from the previous step's result. SetPoints then writes both ends, the unmoved one
  // included: dragging node 1 of (0, 0)-(10, 0) to (4, 3) gives (0, 0)-(4, 3).
  GetPoints(p1, p2, nullptr);
  (nIndex == 0 ? p1 : p2) = pointer;
  SetPoints(p1, p2, pOverrides);
}
