/*
 * Gives shape classes their common geometry work. Numbers pass between attributes and user units
 * through a unit context, outlines are built as node lists inside a "d" value, and a shape can be
 * turned into a path element carrying such an outline. Transform helpers bring a matrix into the
 * element's space and choose the property to edit. For markers, the node list is reduced to
 * anchors and one angle per node, taken from the tangents of the segments on both sides.
 */
#include "svgdecode/elements/ShapeGeometry_p.h"

#include <cmath>
#include <new>
#include <numbers>
#include <span>

#include "geometry/CKMatrix3x3.h"
#include "geometry/KMat3.h"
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
#include "svgdecode/values/VIVectorMarker.h"

namespace {

constexpr VectorValueType kPathDataValueType = 39;

// Coordinates and lengths offer the same operations under two interfaces.
template <class TValue>
bool WriteNumber(VIVectorProperty* pProperty, int nAxis, double dValue,
                 const CVectorUnitContext& units) {
  TComPtr<TValue> value = KQueryPropertyValue<TValue>(pProperty);
  // False means only that the value lacks this interface, which lets the caller try the other one.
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
  // The tree is consulted at most once, on the first em, ex or percent; later calls reuse m_units.
  // Other units get m_units as it stands, resolved or not, since their conversion does not depend
  // on it.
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
  // The unit is known only after the value is read, so the context is requested here. This is also
  // the only write to dOut, which keeps the caller's default intact on failure.
  dOut = units.For(nUnit).ToUserUnits(dValue, nUnit, nAxis);
  return true;
}

void KWriteUserValue(VVectorObject* pElement, int nAttributeId, VectorValueType nValueType,
                     int nAxis, double dValue, const CVectorUnitContext& units,
                     VIVectorProperties* pOverrides) {
  TComPtr<VIVectorProperty> property =
      pElement->GetOrCreateProperty(nAttributeId, kPropertyKindAll, pOverrides);
  if (!property) return;
  // An existing number is tried first under both interfaces, because replacing the value would
  // lose its unit.
  if (WriteNumber<VIVectorCoordinateValue>(property.Get(), nAxis, dValue, units) ||
      WriteNumber<VIVectorLengthValue>(property.Get(), nAxis, dValue, units))
    return;
  TComPtr<VIVectorValue> created;
  CreateVectorValue(created, nValueType);
  if (!created) return;
  property->SetValue(created.Get());
  // nValueType decides which interface the new value offers, so both are tried again.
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
  // A list the value already brought along is kept; one is allocated only when there is none.
  // Callers must check *ppNodes, since a property can come back while the list is still null.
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
  // Zero from Add means the list has taken the node. On any other result the node still belongs to
  // this function and is deleted.
  if (nodes.Add(pNode) == 0) return true;
  delete pNode;
  return false;
}

void KFinishOutline(CVectorNodeCollection& nodes, bool bClosed) {
  if (nodes.GetCount() == 0) return;
  // An empty list has returned already, so a first and a last node exist here; with a single node
  // both marks land on it.
  nodes.GetNode(0)->m_nType = kNodeTypeStart;
  if (bClosed) nodes.GetLastNode()->m_nFlags |= kNodeClosesSubpath;
}

std::vector<CKPoint> KNodeAnchors(const CVectorNodeCollection& nodes) {
  std::vector<CKPoint> anchors;
  // The count is an upper bound: missing nodes are skipped, so an anchor's index can differ from
  // its node's index.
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
  // The outline goes in before the geometry attributes are removed from all lists, so
  // geometryAttributes must not contain the id of "d", or the new outline would go too.
  if (pOutline) path->AddProperty(pOutline, kPropertyKindAttribute);
  // Geometry may sit in more than one list (an animation adds its own); none may stay.
  for (int nId : geometryAttributes)
    while (path->RemoveProperty(nId, kPropertyKindAll)) {
    }
  // Detach hands the single reference to the caller, who must release it.
  return path.Detach();
}

bool KLocalTransform(VVectorTransformableObject& element, const CKMatrix3x3& m, bool bWorld,
                     CKMatrix3x3& local, bool& bUntransformed) {
  if (m.IsIdentity()) return false;
  CKMatrix3x3 total;
  element.GetTotalTransform(total, nullptr);
  // Measured on the element's total transform, not on m: it tells the caller whether the geometry
  // may absorb the matrix.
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
  // The lookup comes first because GetOrCreateProperty would otherwise add an attribute that
  // neither the element nor the override set has.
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
  // The fit goes into the element first and the conjugation follows with the same matrix. Nothing
  // is changed when FitToRect fails, as its result is returned before this.
  element.Transform(fit, false, pOverrides);
  element.ConjugateTransform(fit, pOverrides);
  return kResultOk;
}

namespace {

CKPoint Difference(const CKPoint& to, const CKPoint& from) { return CKPoint{to.x - from.x, to.y - from.y}; }

bool IsNull(const CKPoint& v) { return std::fabs(v.x) < 1e-9 && std::fabs(v.y) < 1e-9; }

// The direction in which an arc node's arc leaves (bEnd false) or reaches (bEnd true) its ends,
// from the arc's centre form; null when the arc has none.
CKPoint ArcTangent(const CDPolylineNode& previous, const CDPolylineNode& node, bool bEnd) {
  CDPolylineNode arc(node);
  // The centre form is computed on a copy, as the caller's node is const.
  arc.ComputeArc(previous, true, false, false, true);
  const SNodeArcForm& form = arc.GetArcForm();
  if (!arc.ArcValid() || !std::isfinite(form.dSweepAngle) || form.dSweepAngle == 0.0) return CKPoint{0, 0};
  const double t = form.dStartAngle + (bEnd ? form.dSweepAngle : 0.0);
  const double sign = form.dSweepAngle > 0 ? 1.0 : -1.0;
  CKPoint at{std::cos(t), std::sin(t)};
  // Steps from the point on the unit circle along its tangent, in the direction of the sweep. For
  // t = 0 and a positive sweep, at is (1, 0) and ahead is (1, 1), giving (0, 1); a negative sweep
  // gives (0, -1). Both points are mapped before subtracting, so the matrix's translation cancels.
  CKPoint ahead{at.x - sign * std::sin(t), at.y + sign * std::cos(t)};
  KMat3TransformPoint(form.aMatrix, at);
  KMat3TransformPoint(form.aMatrix, ahead);
  return Difference(ahead, at);
}

// The direction of the segment from previous to node where it reaches node (bEnd) or where it
// leaves previous: a curve's tangent, given by its nearest control point that is not on the
// end, else by the chord.
CKPoint SegmentTangent(const CDPolylineNode& previous, const CDPolylineNode& node, bool bEnd) {
  const CKPoint chord = Difference(node.m_ptAnchor, previous.m_ptAnchor);
  CKPoint v{0, 0};
  if (node.m_nType == kNodeTypeArc) {
    v = ArcTangent(previous, node, bEnd);
  } else if (node.m_nType == kNodeTypeQuadratic) {
    // A quadratic segment has one control point, kept in the incoming point of its end node.
    v = bEnd ? Difference(node.m_ptAnchor, node.m_ptIncoming) : Difference(node.m_ptIncoming, previous.m_ptAnchor);
  } else {
    // The remaining types are treated as cubic, with one control point on each end node. For nodes
    // from KAppendPointNode the controls lie on the anchors, so the nearer one gives a null vector
    // and the farther one gives the chord.
    const CKPoint& first = previous.m_ptOutgoing;
    const CKPoint& second = node.m_ptIncoming;
    if (bEnd) {
      v = Difference(node.m_ptAnchor, second);
      if (IsNull(v)) v = Difference(node.m_ptAnchor, first);
    } else {
      v = Difference(first, previous.m_ptAnchor);
      if (IsNull(v)) v = Difference(second, previous.m_ptAnchor);
    }
  }
  return IsNull(v) ? chord : v;
}

// The path's direction at each anchor in degrees: the bisector of the directions in which the
// path arrives and leaves, or the one of them there is. A subpath's first anchor has no
// arrival and its last no departure, except through the closing line of a closed subpath;
// nothing crosses from one subpath to the next.
std::vector<double> NodeDirections(const CVectorNodeCollection& nodes) {
  const int n = nodes.GetCount();
  std::vector<double> directions(static_cast<std::size_t>(n), 0.0);
  std::vector<CKPoint> in(directions.size(), CKPoint{0, 0}), out(directions.size(), CKPoint{0, 0});
  int nStart = 0;
  for (int i = 0; i < n; ++i) {
    const CDPolylineNode* pNode = nodes.GetNode(i);
    if (!pNode) continue;
    // The first node opens a subpath even when its type does not say so.
    if (i == 0 || pNode->m_nType == kNodeTypeStart) nStart = i;
    if (i > nStart) {
      const CDPolylineNode* pPrevious = nodes.GetNode(i - 1);
      if (pPrevious) {
        in[i] = SegmentTangent(*pPrevious, *pNode, true);
        out[i - 1] = SegmentTangent(*pPrevious, *pNode, false);
      }
    }
    const CDPolylineNode* pNext = i + 1 < n ? nodes.GetNode(i + 1) : nullptr;
    const bool bLast = !pNext || pNext->m_nType == kNodeTypeStart;
    // The closing line counts as the last node's departure and the first node's arrival. A subpath
    // of one node has no such line, hence i > nStart.
    if (bLast && (pNode->m_nFlags & kNodeClosesSubpath) && i > nStart) {
      const CDPolylineNode* pFirst = nodes.GetNode(nStart);
      if (pFirst) {
        const CKPoint closing = Difference(pFirst->m_ptAnchor, pNode->m_ptAnchor);
        out[i] = closing;
        in[nStart] = closing;
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    double dx = 0, dy = 0;
    for (const CKPoint& v : {in[i], out[i]}) {
      const double len = std::hypot(v.x, v.y);
      // Each direction is scaled to length 1 so that long segments do not outweigh short ones:
      // arriving along (10, 0) and leaving along (0, 2) sums to (1, 1), which is 45 degrees. A
      // null direction adds nothing, leaving the other one alone.
      if (len > 1e-12) dx += v.x / len, dy += v.y / len;
    }
    // Opposite unit vectors cancel: arriving along (1, 0) and leaving along (-1, 0) gives 0 + 90 =
    // 90 degrees. A node with neither direction, such as a lone one, gets 0.
    if (std::fabs(dx) < 1e-12 && std::fabs(dy) < 1e-12) {
      // A path that turns back on itself: the normal of the arrival, as for a turn just short
      // of that.
      directions[i] = IsNull(in[i]) ? 0.0 : std::atan2(in[i].y, in[i].x) * 180.0 / std::numbers::pi + 90.0;
      continue;
    }
    directions[i] = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  }
  return directions;
}

}  // namespace

void KRenderNodeMarkers(VVectorShape& shape, const CVectorNodeCollection* pNodes,
                        VVectorRenderEngine* pEngine) {
  if (!pNodes || !pEngine || !pEngine->IsDrawingPass()) return;
  // A shape without markers measures no directions (a path may hold millions of nodes).
  if (!shape.GetMarker(kAttrMarkerStart) && !shape.GetMarker(kAttrMarkerMid) && !shape.GetMarker(kAttrMarkerEnd))
    return;
  const std::vector<CKPoint> anchors = KNodeAnchors(*pNodes);
  std::vector<double> directions = NodeDirections(*pNodes);
  // The anchors skip missing nodes; so must the directions.
  if (directions.size() != anchors.size()) directions.clear();
  shape.RenderMarkers(anchors.data(), static_cast<int>(anchors.size()), pEngine,
                      directions.empty() ? nullptr : directions.data());
}
