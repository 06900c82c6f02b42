#include "svgdecode/elements/ShapeGeometry_p.h"

#include <new>
#include <span>

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

constexpr VectorValueType kPathDataValueType = 39;

// Coordinates and lengths offer the same operations under two interfaces.
template <class TValue>
bool WriteNumber(VIVectorProperty* pProperty, int nAxis, double dValue,
                 const CVectorUnitContext& units) {
  TComPtr<TValue> value = KQueryPropertyValue<TValue>(pProperty);
  if (!value) return false;
  value->SetUserValue(dValue, nAxis, &units);
  return true;
}

}  // namespace

CVectorUnitContext KElementUnits(VIVectorObject* pElement) {
  CVectorUnitContext units;
  if (pElement) pElement->ApplyInheritedFontSize(units);
  return units;
}

const CVectorUnitContext& CElementUnits::For(int nUnit) {
  if (m_pGiven) return *m_pGiven;
  const bool bRelative = nUnit == kUnitEm || nUnit == kUnitEx || nUnit == kUnitPercent;
  if (bRelative && !m_bResolved) {
    m_bResolved = true;
    if (m_pElement) m_pElement->ApplyInheritedFontSize(m_units);
  }
  return m_units;
}

bool KReadUserValue(VVectorObject* pElement, int nAttributeId, int nAxis, CElementUnits& units,
                    VIVectorProperties* pOverrides, double& dOut) {
  TComPtr<VIVectorProperty> property =
      pElement->FindPropertyWithOverride(nAttributeId, pOverrides, kPropertyKindAll);
  double dValue = 0;
  int nUnit = kUnitNone;
  if (TComPtr<VIVectorCoordinateValue> coordinate = KQueryCurrentValue<VIVectorCoordinateValue>(property.Get()))
    coordinate->GetLength(dValue, nUnit);
  else if (TComPtr<VIVectorLengthValue> length = KQueryCurrentValue<VIVectorLengthValue>(property.Get()))
    length->GetLength(dValue, nUnit);
  else
    return false;
  dOut = units.For(nUnit).ToUserUnits(dValue, nUnit, nAxis);
  return true;
}

void KWriteUserValue(VVectorObject* pElement, int nAttributeId, VectorValueType nValueType,
                     int nAxis, double dValue, const CVectorUnitContext& units,
                     VIVectorProperties* pOverrides) {
  TComPtr<VIVectorProperty> property =
      pElement->GetOrCreateProperty(nAttributeId, kPropertyKindAll, pOverrides);
  if (!property) return;
  if (WriteNumber<VIVectorCoordinateValue>(property.Get(), nAxis, dValue, units) ||
      WriteNumber<VIVectorLengthValue>(property.Get(), nAxis, dValue, units))
    return;
  TComPtr<VIVectorValue> created;
  CreateVectorValue(created, nValueType);
  if (!created) return;
  property->SetValue(created.Get());
  if (!WriteNumber<VIVectorCoordinateValue>(property.Get(), nAxis, dValue, units))
    WriteNumber<VIVectorLengthValue>(property.Get(), nAxis, dValue, units);
}

TComPtr<VIVectorProperty> KNewOutline(CVectorNodeCollection** ppNodes) {
  *ppNodes = nullptr;
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, kAttrD);
  if (!property) return property;
  TComPtr<VIVectorValue> created;
  CreateVectorValue(created, kPathDataValueType);
  TComPtr<VIVectorDValue> data;
  data.QueryFrom(created.Get());
  if (!data) return property;
  if (!data->GetNodes()) {
    auto* pNodes = new (std::nothrow) CVectorNodeCollection;
    if (!pNodes) return property;
    data->SetNodes(pNodes);
  }
  property->SetValue(created.Get());
  *ppNodes = data->GetNodes();
  return property;
}

bool KAppendPointNode(CVectorNodeCollection& nodes, const CKPoint& anchor) {
  auto* pNode = new (std::nothrow) CDPolylineNode(anchor, anchor, anchor);
  if (!pNode) return false;
  if (nodes.Add(pNode) == 0) return true;
  delete pNode;
  return false;
}

void KFinishOutline(CVectorNodeCollection& nodes, bool bClosed) {
  if (nodes.GetCount() == 0) return;
  nodes.GetNode(0)->m_nType = kNodeTypeStart;
  if (bClosed) nodes.GetLastNode()->m_nFlags |= kNodeClosesSubpath;
}

std::vector<CKPoint> KNodeAnchors(const CVectorNodeCollection& nodes) {
  std::vector<CKPoint> anchors;
  anchors.reserve(nodes.GetCount());
  for (int i = 0; i < nodes.GetCount(); ++i)
    if (const CDPolylineNode* pNode = nodes.GetNode(i)) anchors.push_back(pNode->m_ptAnchor);
  return anchors;
}

VIVectorObject* KConvertToPath(VVectorObject* pShape, VIVectorProperty* pOutline,
                               std::span<const int> geometryAttributes) {
  TComPtr<VIVectorObject> path;
  CreateVectorObject(path, kTypePath);
  if (!path) return nullptr;
  path->Assign(static_cast<VIVectorObject*>(pShape));
  if (pOutline) path->AddProperty(pOutline, kPropertyKindAttribute);
  // Geometry may sit in more than one list (an animation adds its own); none may stay.
  for (int nId : geometryAttributes)
    while (path->RemoveProperty(nId, kPropertyKindAll)) {
    }
  return path.Detach();
}

bool KLocalTransform(VVectorTransformableObject& element, const CKMatrix3x3& m, bool bWorld,
                     CKMatrix3x3& local, bool& bUntransformed) {
  if (m.IsIdentity()) return false;
  CKMatrix3x3 total;
  element.GetTotalTransform(total, nullptr);
  bUntransformed = total.IsIdentity();
  local = m;
  if (bWorld) {
    CKMatrix3x3 parentTotal;
    element.GetParentTotalTransform(parentTotal, nullptr);
    element.ToLocalSpace(parentTotal, local);
  }
  return true;
}

TComPtr<VIVectorProperty> KEditableProperty(VVectorObject* pElement, int nAttributeId,
                                            VIVectorProperties* pOverrides) {
  if (!pElement->FindPropertyWithOverride(nAttributeId, pOverrides, kPropertyKindAll))
    return TComPtr<VIVectorProperty>();
  return pElement->GetOrCreateProperty(nAttributeId, kPropertyKindAll, pOverrides);
}

int KFitByTransform(VVectorTransformableObject& element, const CKRect& target,
                    VVectorRenderEngine* pEngine, int nMode, bool bKeepAspect, int nFlags,
                    VIVectorProperties* pOverrides) {
  CKMatrix3x3 fit;
  const int nResult = element.FitToRect(fit, target, pEngine, nMode, bKeepAspect, nFlags);
  if (nResult != kResultOk) return nResult;
  element.Transform(fit, false, pOverrides);
  element.ConjugateTransform(fit, pOverrides);
  return kResultOk;
}

void KRenderNodeMarkers(VVectorShape& shape, const CVectorNodeCollection* pNodes,
                        VVectorRenderEngine* pEngine) {
  if (!pNodes || !pEngine || !pEngine->IsDrawingPass()) return;
  const std::vector<CKPoint> anchors = KNodeAnchors(*pNodes);
  shape.RenderMarkers(anchors.data(), static_cast<int>(anchors.size()), pEngine);
}
