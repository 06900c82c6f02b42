/*
 * Keeps a rectangle's geometry in its attributes and derives from them its outline, path
 * conversion and radius handles. GetGeometry and SetGeometry turn the attributes into edges and
 * radii in user units and back. ClampCornerRadii builds on them, and the outline as well as the
 * end of a transform or drag go through it. An optional override set is handed down to the reads
 * and writes; DragOutlineNode reads without it but writes with it.
 */
#include "svgdecode/elements/CVectorRect.h"

#include <cmath>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

// A corner of the outline: its quarter-ellipse box given as two opposite corners.
struct SCorner {
  CKPoint square;  // the corner point when the corners are square
  // boxA is the top-left and boxB the bottom-right of the box: for a 100 x 60 rectangle at the
  // origin with rx 10 and ry 5, the top-right corner has (90, 0) and (100, 5).
  CKPoint boxA;
  CKPoint boxB;
};

}  // namespace

HRESULT CVectorRect::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorGeometryShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorRect, VIVectorNodeEdit>(this, riid, ppv);
}

// CVectorRect - Geometry
// ======================

void CVectorRect::SetGeometry(const CKRect* pRect, double dRx, double dRy,
                              CVectorUnitContext* pUnits, VIVectorProperties* pOverrides) {
  const CVectorUnitContext units = pUnits ? *pUnits : KElementUnits(this);
  // Without a rectangle only the radii are written, which is how a handle drag leaves position and
  // size alone.
  if (pRect) {
    KWriteUserValue(this, kAttrX, kCoordinateValueType, kAxisX, pRect->left, units, pOverrides);
    KWriteUserValue(this, kAttrY, kCoordinateValueType, kAxisY, pRect->top, units, pOverrides);
    KWriteUserValue(this, kAttrWidth, kLengthValueType, kAxisX, pRect->right - pRect->left, units,
                    pOverrides);
    KWriteUserValue(this, kAttrHeight, kLengthValueType, kAxisY, pRect->bottom - pRect->top,
                    units, pOverrides);
  }
  // A radius of 0 is written only over an existing one: square corners need no attribute.
  if (dRx > 0 || FindPropertyWithOverride(kAttrRx, pOverrides, kPropertyKindAll))
    KWriteUserValue(this, kAttrRx, kLengthValueType, kAxisX, dRx, units, pOverrides);
  if (dRy > 0 || FindPropertyWithOverride(kAttrRy, pOverrides, kPropertyKindAll))
    KWriteUserValue(this, kAttrRy, kLengthValueType, kAxisY, dRy, units, pOverrides);
}

void CVectorRect::GetGeometry(CKRect& rect, double& dRx, double& dRy, CVectorUnitContext* pUnits,
                              VIVectorProperties* pOverrides) {
  CElementUnits units(this, pUnits);
  double x = 0, y = 0, width = 0, height = 0;
  KReadUserValue(this, kAttrX, kAxisX, units, pOverrides, x);
  KReadUserValue(this, kAttrY, kAxisY, units, pOverrides, y);
  KReadUserValue(this, kAttrWidth, kAxisX, units, pOverrides, width);
  KReadUserValue(this, kAttrHeight, kAxisY, units, pOverrides, height);
  rect.left = x;
  rect.top = y;
  rect.right = x + width;
  rect.bottom = y + height;
  // Starting from 0 makes the fallback below give 0 for both when neither is present; with only ry
  // = 8, rx becomes 8 too.
  dRx = dRy = 0;
  const bool bHasRx = KReadUserValue(this, kAttrRx, kAxisX, units, pOverrides, dRx);
  const bool bHasRy = KReadUserValue(this, kAttrRy, kAxisY, units, pOverrides, dRy);
  // One radius serves both; an explicit 0 stays 0.
  if (!bHasRx) dRx = dRy;
  if (!bHasRy) dRy = dRx;
}

void CVectorRect::ClampCornerRadii(CKRect& rect, double& dRx, double& dRy,
                                   VIVectorProperties* pOverrides) {
  CVectorUnitContext units = KElementUnits(this);
  GetGeometry(rect, dRx, dRy, &units, pOverrides);
  auto clamp = [](double dRadius, double dSide) {
    if (dRadius < 0) dRadius = 0;
    const double dHalf = dSide * 0.5;
    // Stopping half a unit short of the middle keeps a straight piece between two arcs: a radius
    // of 60 on a side of 100 becomes 49.5, which leaves 1 unit.
    if (dRadius >= dHalf) dRadius = dHalf - 0.5;
    return dRadius;
  };
  dRx = clamp(dRx, rect.right - rect.left);
  dRy = clamp(dRy, rect.bottom - rect.top);
  if (!pOverrides) return;
  if (dRx > 0) KWriteUserValue(this, kAttrRx, kLengthValueType, kAxisX, dRx, units, pOverrides);
  if (dRy > 0) KWriteUserValue(this, kAttrRy, kLengthValueType, kAxisY, dRy, units, pOverrides);
}

TComPtr<VIVectorProperty> CVectorRect::GetOutlinePath(VIVectorProperties* pOverrides) {
  CKRect r;
  double rx = 0, ry = 0;
  ClampCornerRadii(r, rx, ry, pOverrides);
  CVectorNodeCollection* pNodes = nullptr;
  TComPtr<VIVectorProperty> outline = KNewOutline(&pNodes);
  if (!pNodes) return outline;

  // Clockwise on screen from the top-right corner.
  const SCorner corners[4] = {
      {{r.right, r.top}, {r.right - rx, r.top}, {r.right, r.top + ry}},
      {{r.right, r.bottom}, {r.right - rx, r.bottom - ry}, {r.right, r.bottom}},
      {{r.left, r.bottom}, {r.left, r.bottom - ry}, {r.left + rx, r.bottom}},
      {{r.left, r.top}, {r.left, r.top}, {r.left + rx, r.top + ry}},
  };
  // One radius at 0 or below is enough for square corners, since a quarter ellipse needs an extent
  // on both axes.
  const bool bSquare = rx <= 0 || ry <= 0;
  for (int i = 0; i < 4; ++i) {
    if (bSquare)
      KAppendPointNode(*pNodes, corners[i].square);
    else
      pNodes->AppendQuarterEllipse(corners[i].boxA, corners[i].boxB, i, true);
  }
  KFinishOutline(*pNodes, true);
  for (int i = 0; i < pNodes->GetCount(); ++i)
    pNodes->GetNode(i)->m_nFlags &= ~(kNodeSelected | kNodeHandlesMarked);
  pNodes->m_bShowHandles = 0;
  return outline;
}

VIVectorObject* CVectorRect::ConvertToPath() {
  TComPtr<VIVectorProperty> outline = GetOutlinePath(nullptr);
  static constexpr int kGeometry[] = {kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrRx, kAttrRy};
  return KConvertToPath(this, outline.Get(), kGeometry);
}

// CVectorRect - Transformations
// =============================

void CVectorRect::MapGeometry(const CKMatrix3x3& m, bool bBaking, VIVectorProperties* pOverrides) {
  CKRect r;
  double rx = 0, ry = 0;
  GetGeometry(r, rx, ry, nullptr, pOverrides);
  // The radius travels as a point and is measured again from the mapped corner, so translation
  // cancels out and scale remains. With left 10, rx 5 and x doubled, the points go to 20 and 30
  // and rx becomes 10.
  CKPoint a{r.left, r.top}, b{r.right, r.bottom}, radius{r.left + rx, r.top + ry};
  m.TransformPoint(a);
  m.TransformPoint(b);
  m.TransformPoint(radius);
  CKRect mapped;
  mapped.left = a.x;
  mapped.top = a.y;
  mapped.right = b.x;
  mapped.bottom = b.y;
  // A mirroring matrix swaps the edges, which would otherwise be written as a negative width or
  // height.
  if (bBaking) mapped.Normalize();
  SetGeometry(&mapped, std::fabs(radius.x - a.x), std::fabs(radius.y - a.y), nullptr, pOverrides);
}

void CVectorRect::AfterTransform(VIVectorProperties* pOverrides) {
  CKRect rect;
  double rx = 0, ry = 0;
  ClampCornerRadii(rect, rx, ry, pOverrides);
}

int CVectorRect::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  // Drawn before the children, so they lie on top.
  if (pEngine) pEngine->DrawRect(this);
  VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}

// CVectorRect - Corner radius handles
// =====================================

int CVectorRect::ReportPart(const CDPolylineNode& /*node*/, int nCode) {
  return nCode == kNodePartIncoming || nCode == kNodePartOutgoing || nCode == kNodePartArcIncoming ||
                 nCode == kNodePartArcOutgoing
             ? static_cast<int>(kNodeRoleNone)
             : static_cast<int>(kNodePartAnchor);
}

void CVectorRect::DragOutlineNode(int nIndex, int nCount, const CKPoint& pointer, bool bConstrain,
                                  VIVectorProperties* pOverrides) {
  CKRect r;
  double rx = 0, ry = 0;
  // Measured from the stored values, not the overrides, so earlier moves of the same drag do not
  // add up.
  GetGeometry(r, rx, ry, nullptr, nullptr);
  // Handles in the numbering of the rounded outline, clockwise from the top-right corner.
  int h = nIndex;
  bool bUniform = false;
  // A four-node outline is mapped to the handles of the rounded one. With both radii 0 the drag is
  // uniform. With only ry at 0, handles 1, 2, 5 and 6 lead to the top or bottom edge, so the drag
  // opens ry; with only rx at 0, handles 0, 3, 4 and 7 lead to the sides and open rx.
  if (nCount == 4) {
    static const int s_aSquare[4] = {0, 3, 4, 7};
    static const int s_aFlatY[4] = {1, 2, 5, 6};
    bUniform = rx == 0 && ry == 0;
    h = (rx > 0 && ry <= 0) ? s_aFlatY[nIndex & 3] : s_aSquare[nIndex & 3];
  }
  bUniform = bUniform || bConstrain;
  const double w = r.right - r.left, hgt = r.bottom - r.top;
  const CKPoint& p = pointer;
  // Which radius, measured from which edge: 't' top, 'b' bottom (ry); 'l' left, 'r' right (rx).
  char cEdge;
  if (bUniform) {
    // The larger of the pointer's two distances from the corner's edges wins. On a 100 x 60
    // rectangle at the origin, dragging the top-right corner to (80, 10) compares 10 from the top
    // with 20 from the right, picks 'r' and sets both radii to 20.
    switch (h) {
      case 0: case 1: cEdge = p.y - r.top >= r.right - p.x ? 't' : 'r'; break;
      case 2: case 3: cEdge = r.right - p.x <= r.bottom - p.y ? 'b' : 'r'; break;
      case 4: case 5: cEdge = r.bottom - p.y >= p.x - r.left ? 'b' : 'l'; break;
      default: cEdge = p.y - r.top >= p.x - r.left ? 't' : 'l'; break;
    }
  } else {
    static const char s_aEdges[8] = {'r', 't', 'b', 'r', 'l', 'b', 't', 'l'};
    cEdge = s_aEdges[h & 7];
  }
  double v;
  switch (cEdge) {
    case 't': v = p.y < r.top ? 0 : p.y <= r.top + hgt / 2 ? p.y - r.top : hgt / 2 - 0.5; break;
    case 'l': v = p.x < r.left ? 0 : p.x <= r.left + w / 2 ? p.x - r.left : w / 2 - 0.5; break;
    case 'b': v = p.y > r.bottom ? 0 : p.y >= r.top + hgt / 2 ? r.bottom - p.y : hgt / 2 - 0.5; break;
    default: v = p.x > r.right ? 0 : p.x >= r.left + w / 2 ? r.right - p.x : w / 2 - 0.5; break;
  }
  if (bUniform)
    rx = ry = v;
  else if (cEdge == 't' || cEdge == 'b')
    ry = v;
  else
    rx = v;
  SetGeometry(nullptr, rx, ry, nullptr, pOverrides);
  // A uniform drag limits v by one side only, so the other radius may still be too large: 40 on a
  // 100 x 60 rectangle becomes 29.5 for ry in the override set.
  ClampCornerRadii(r, rx, ry, pOverrides);
}
