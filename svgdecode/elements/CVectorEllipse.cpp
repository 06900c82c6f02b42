/*
 * Treats the ellipse as a bounding box computed from its centre and radii, which the outline and
 * the transformations build on. GetBounds and SetBounds are inverse steps that leave the radii to
 * the virtual ReadRadii and WriteRadii, so a derived shape can store them differently and reuse
 * everything else. MapGeometry reads the box, moves it and writes it back; the outline is rebuilt
 * from the box on each request.
 */
#include "svgdecode/elements/CVectorEllipse.h"

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"

namespace {

constexpr int kEllipseGeometry[] = {kAttrCx, kAttrCy, kAttrRx, kAttrRy};

}  // namespace

HRESULT CVectorEllipse::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorGeometryShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorEllipse>(this, riid, ppv);
}

// CVectorEllipse - Geometry
// =========================

void CVectorEllipse::ReadRadii(CElementUnits& units, double& dRx, double& dRy) {
  KReadUserValue(this, kAttrRx, kAxisX, units, nullptr, dRx);
  KReadUserValue(this, kAttrRy, kAxisY, units, nullptr, dRy);
}

void CVectorEllipse::WriteRadii(const CKRect& box, const CVectorUnitContext& units,
                                VIVectorProperties* pOverrides) {
  KWriteUserValue(this, kAttrRx, kLengthValueType, kAxisX, (box.right - box.left) * 0.5, units,
                  pOverrides);
  KWriteUserValue(this, kAttrRy, kLengthValueType, kAxisY, (box.bottom - box.top) * 0.5, units,
                  pOverrides);
}

std::span<const int> CVectorEllipse::GeometryAttributes() const { return kEllipseGeometry; }

void CVectorEllipse::SetBounds(const CKRect& box, VIVectorProperties* pOverrides) {
  const CVectorUnitContext units = KElementUnits(this);
  // Centre and radii come from the same box: 30 to 70 across gives a centre of 50 and a radius of
  // 20, which GetBounds turns back into 30 to 70.
  KWriteUserValue(this, kAttrCx, kCoordinateValueType, kAxisX,
                  box.left + (box.right - box.left) * 0.5, units, pOverrides);
  KWriteUserValue(this, kAttrCy, kCoordinateValueType, kAxisY,
                  box.top + (box.bottom - box.top) * 0.5, units, pOverrides);
  WriteRadii(box, units, pOverrides);
}

void CVectorEllipse::GetBounds(CKRect& box) {
  CElementUnits units(this, nullptr);
  // The zeros are the values used for missing attributes: a radius that is not set gives a box
  // with no extent on that axis.
  double cx = 0, cy = 0, rx = 0, ry = 0;
  KReadUserValue(this, kAttrCx, kAxisX, units, nullptr, cx);
  KReadUserValue(this, kAttrCy, kAxisY, units, nullptr, cy);
  ReadRadii(units, rx, ry);
  box.left = cx - rx;
  box.right = cx + rx;
  box.top = cy - ry;
  box.bottom = cy + ry;
}

TComPtr<VIVectorProperty> CVectorEllipse::GetOutlinePath() {
  CVectorNodeCollection* pNodes = nullptr;
  TComPtr<VIVectorProperty> outline = KNewOutline(&pNodes);
  // Without a node collection there is nothing to fill, and the outline is returned as it was
  // made.
  if (!pNodes) return outline;
  CKRect b;
  GetBounds(b);
  // For a box from (0, 0) to (40, 20) the centre is (20, 10), and the first quarter box runs from
  // (20, 0) to (40, 10).
  const double mx = b.left + (b.right - b.left) * 0.5;
  const double my = b.top + (b.bottom - b.top) * 0.5;
  // Quarter boxes from the top clockwise; each arc starts where the one before ends.
  const CKPoint quarters[4][2] = {{{mx, b.top}, {b.right, my}},
                                  {{mx, my}, {b.right, b.bottom}},
                                  {{b.left, my}, {mx, b.bottom}},
                                  {{b.left, b.top}, {mx, my}}};
  for (int i = 0; i < 4; ++i) pNodes->AppendQuarterEllipse(quarters[i][0], quarters[i][1], i, true);
  // The last node repeats the first: the first takes its incoming control point instead.
  const int nLast = pNodes->GetCount() - 1;
  // An empty collection gives -1 here and a single node gives 0; neither has a duplicate to
  // remove.
  if (nLast > 0) {
    // The control point must be copied before the last node is removed, or the closing arc would
    // lose its shape.
    pNodes->GetNode(0)->m_ptIncoming = pNodes->GetNode(nLast)->m_ptIncoming;
    pNodes->RemoveRange(nLast, 1);
  }
  KFinishOutline(*pNodes, true);
  // The flags are set once the duplicate is gone, so the loop covers just the nodes that stay.
  for (int i = 0; i < pNodes->GetCount(); ++i)
    pNodes->GetNode(i)->m_nFlags |= kNodeSmooth | kNodeSymmetric;
  return outline;
}

VIVectorObject* CVectorEllipse::ConvertToPath() {
  TComPtr<VIVectorProperty> outline = GetOutlinePath();
  // GeometryAttributes is virtual, so a circle drops its r here where an ellipse drops rx and ry.
  return KConvertToPath(this, outline.Get(), GeometryAttributes());
}

VIVectorObject* CVectorEllipse::ConvertToCircle() {
  TComPtr<VIVectorObject> circle;
  CreateVectorObject(circle, kTypeCircle);
  if (!circle) return nullptr;
  circle->Assign(static_cast<VIVectorObject*>(this));
  // The horizontal radius alone becomes r: an ellipse with rx 30 and ry 20 turns into a circle of
  // radius 30. Without an rx no r is added. The duplicate is renamed, so this element keeps its
  // own rx.
  if (TComPtr<VIVectorProperty> rx = FindProperty(kAttrRx, kPropertyKindAttribute)) {
    TComPtr<VIVectorProperty> r = rx->Duplicate();
    if (r) {
      r->SetId(kAttrR);
      circle->AddProperty(r.Get(), kPropertyKindAttribute);
    }
  }
  circle->RemoveProperty(kAttrRx, kPropertyKindAttribute);
  circle->RemoveProperty(kAttrRy, kPropertyKindAttribute);
  // Detach hands the reference to the caller, who has to release it.
  return circle.Detach();
}

// CVectorEllipse - Transformations
// ================================

void CVectorEllipse::MapGeometry(const CKMatrix3x3& m, bool bBaking,
                                 VIVectorProperties* pOverrides) {
  CKRect box;
  GetBounds(box);
  CKPoint a{box.left, box.top}, b{box.right, box.bottom};
  // Two opposite corners are enough because an axis-aligned matrix maps the box to another upright
  // box.
  m.TransformPoint(a);
  m.TransformPoint(b);
  box.left = a.x;
  box.top = a.y;
  box.right = b.x;
  box.bottom = b.y;
  // A mirroring matrix swaps the edges: 10 to 30 scaled by -1 becomes -10 to -30, which would give
  // a radius of -10. Normalised to -30 to -10, it gives 10.
  if (bBaking) box.Normalize();
  SetBounds(box, pOverrides);
}

int CVectorEllipse::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  // The ellipse is drawn before the children are visited, so they paint over it. Only the drawing
  // needs an engine; the base is called either way.
  if (pEngine) pEngine->DrawEllipse(this);
  VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}
