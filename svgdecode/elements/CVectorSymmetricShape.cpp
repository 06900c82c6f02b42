/*
 * Builds and edits an outline that repeats a few base nodes around a centre. The node list holds
 * the base nodes first and then their rotated copies, which are marked kNodeNotHitTestable; that
 * flag is the only thing that tells them apart. Operations that depend on node order take the
 * copies out, work on the base nodes and have RebuildCopies derive the copies afresh. The rest of
 * the code classifies the outline, reports which node commands are available and turns a straight
 * shape into a polygon.
 */
#include "svgdecode/elements/CVectorSymmetricShape.h"

#include <cmath>

#include "geometry/CKMatrix3x3.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// The axes are compared separately, so a difference of 1e-6 on either one is enough.
bool IsOffAnchor(const CKPoint& a, const CKPoint& b) {
  return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6;
}

}  // namespace

HRESULT CVectorSymmetricShape::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorGeneratedShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorSymmetricShape, VIVectorNodeEdit>(this, riid, ppv);
}

// The centre and the count are members, not properties, so the base copy does not bring them;
// without them a clone would rebuild its copies about the wrong point or in the wrong number.
void CVectorSymmetricShape::AssignProperties(VIVectorObject* pOther) {
  VVectorGeneratedShape::AssignProperties(pOther);
  TComPtr<VIVectorSymmetricShape> other;
  other.QueryFrom(pOther);
  if (other) {
    other->GetCentre(m_centre);
    m_nCount = other->GetCount();
  }
}

CKPoint* CVectorSymmetricShape::GetCentre(CKPoint& out) {
  out = m_centre;
  return &out;
}

// CVectorSymmetricShape - Outline
// =================================

int CVectorSymmetricShape::Init(int nCount, const CKPoint& centre, const CKPoint* pVertices, int nVertices) {
  m_nCount = nCount;
  m_centre = centre;
  // Only the given vertices become base nodes. A star with nCount = 5 passes two, and the four
  // rotated pairs added by RebuildCopies bring the list to ten.
  if (CVectorNodeCollection* pNodes = NewOutline()) {
    for (int i = 0; i < nVertices; ++i) KAppendPointNode(*pNodes, pVertices[i]);
    KFinishOutline(*pNodes, false);
    RebuildCopies(*pNodes);
  }
  return kResultOk;
}

int CVectorSymmetricShape::InitPolygon(int nCount, const CKPoint& centre, const CKPoint& vertex) {
  return Init(nCount, centre, &vertex, 1);
}

int CVectorSymmetricShape::InitStar(int nCount, const CKPoint& centre, const CKPoint& outer, const CKPoint& inner) {
  const CKPoint vertices[2] = {outer, inner};
  return Init(nCount, centre, vertices, 2);
}

// Since the copies follow the base nodes, this count is also the index of the first copy, and
// RemoveCopies uses it that way. A base node carrying kNodeNotHitTestable would break both uses.
int CVectorSymmetricShape::BaseCount(const CVectorNodeCollection& nodes) {
  int n = 0;
  for (int i = 0; i < nodes.GetCount(); ++i)
    if (!(nodes.GetNode(i)->m_nFlags & kNodeNotHitTestable)) ++n;
  return n;
}

void CVectorSymmetricShape::RemoveCopies(CVectorNodeCollection& nodes) {
  const int n = BaseCount(nodes);
  if (nodes.GetCount() > n) nodes.RemoveRange(n, nodes.GetCount() - n);
}

// Starts by removing old copies, so it can be called repeatedly without the list growing.
void CVectorSymmetricShape::RebuildCopies(CVectorNodeCollection& nodes) const {
  RemoveCopies(nodes);
  const int n = nodes.GetCount();
  // With a count of 1 or less the base nodes stay alone, and the closing flag below is not set.
  if (m_nCount <= 1 || n == 0) return;
  for (int k = 1; k < m_nCount; ++k) {
    CKMatrix3x3 r;
    // The moves to and from the centre make this a turn about m_centre. For a count of 5 the
    // copies are turned by 72, 144, 216 and 288 degrees, each from the base nodes and not from the
    // previous copy, so rounding does not build up.
    r.Translate(m_centre.x, m_centre.y);
    r.RotateDegrees(360.0 / m_nCount * k);
    r.Translate(-m_centre.x, -m_centre.y);
    for (int i = 0; i < n; ++i) {
      auto* pCopy = new CDPolylineNode(*nodes.GetNode(i));
      nodes.TransformNode(r, *pCopy);
      // A copied start node must not begin a subpath of its own: the copies continue the base
      // nodes' single subpath, and ClassifyOutline answers 0 for a second start.
      pCopy->m_nType = kNodeTypeCurve;
      pCopy->m_nFlags = (pCopy->m_nFlags | kNodeNotHitTestable) & ~(kNodeSelected | kNodeClosesSubpath);
      // A result of -1 means the list has taken the node. With any other result it still belongs
      // to this function, which deletes it and stops before the outline is closed.
      if (nodes.InsertNode(pCopy, true, false) != -1) {
        delete pCopy;
        return;
      }
    }
  }
  // The closing flag was stripped from each copy, so that only the last node of the finished ring
  // receives it here.
  nodes.GetLastNode()->m_nFlags |= kNodeClosesSubpath;
}

void CVectorSymmetricShape::UpdateCopies() {
  if (CVectorNodeCollection* pNodes = OwnOutline()) RebuildCopies(*pNodes);
}

void CVectorSymmetricShape::BeforeConvert() {
  if (!OwnOutline()) UpdateCopies();
}

// Answers 0 for an outline with a curved segment or a start node after the first, 1 for a straight
// one whose single subpath is closed, and 2 for other straight outlines and when there is no
// outline.
int CVectorSymmetricShape::ClassifyOutline() {
  CVectorNodeCollection* pNodes = OwnOutline();
  if (!pNodes) return 2;
  int nStarts = 0;
  for (int i = 0; i < pNodes->GetCount(); ++i) {
    const CDPolylineNode* pNode = pNodes->GetNode(i);
    // Node 0 has no segment before it in the list, so its incoming side is not tested. An outgoing
    // handle away from its anchor counts as a curve on every node.
    if ((i > 0 && !pNode->IsIncomingStraight()) || IsOffAnchor(pNode->m_ptOutgoing, pNode->m_ptAnchor)) return 0;
    if (pNode->m_nType == kNodeTypeStart) {
      if (i > 0) return 0;
      ++nStarts;
    }
  }
  return nStarts == 1 && pNodes->IsSubpathClosed(0) ? 1 : 2;
}

// CVectorSymmetricShape - Node editing
// ======================================

CVectorNodeCollection* CVectorSymmetricShape::GetNodeList(int nWay, VIVectorProperties* pOverrides) {
  // Every operation works on the override set's copy of "d" (made on first use), or the own one.
  if (nWay != kNodeListOwn) nWay = kNodeListQuery;
  return KFindNodeList(this, kAttrD, CVectorDValue::kTypeId, nWay, pOverrides);
}

bool CVectorSymmetricShape::IsOnOutline(CVectorNodeCollection& nodes, const CKPoint& pt, double dTolerance) {
  // The search is limited to the base part. nLast is the base count, not the last base index: for
  // a star with two base nodes it is 2, where the first copy stands.
  const int nFirst = 0, nLast = BaseCount(nodes);
  return nodes.IsPointOnPath(pt, dTolerance, &nFirst, &nLast);
}

void CVectorSymmetricShape::InsertClickedNode(CVectorNodeCollection& nodes, CDPolylineNode* pNode, int& nPart,
                                              bool /*bConstrain*/) {
  // With the copies gone the new node can only land among the base nodes. Nothing here puts them
  // back; EditNodes rebuilds them after its add operations.
  RemoveCopies(nodes);
  InsertNextToSelection(nodes, pNode, nPart);
}

int CVectorSymmetricShape::TrackNodes(CDC* pDC, const CKPoint& grab, const CKPoint& drag, const CKPoint& pointer,
                                      int nPart, bool bConstrain, bool bInsertOnPath, const CKMatrix3x3* pView,
                                      VIVectorProperties* pOverrides, bool bStart, const CKPoint* pClick,
                                      const CVectorNodeCollection* pExternal) {
  // The whole outline is not moved by the node tool: its place is the centre's.
  if (nPart == 8 && !(bStart && (pClick || pExternal))) return 0;
  // With a device context the whole outline, copies included, is erased and drawn again.
  CVectorNodeCollection* pNodes = pDC ? GetNodeList(kNodeListEdit, pOverrides) : nullptr;
  // Both draws must use the same matrix and the same m_bShowNodes, or the second would not match
  // what the first one erased.
  const CKMatrix3x3 s = CompositeMatrix(pView);
  const std::uint8_t bShowNodes = pNodes ? pNodes->m_bShowNodes : 0;
  if (pNodes) {
    pNodes->m_bShowNodes = 1;
    pNodes->Draw(pDC, true, &s);
  }
  // The base class gets no device context and so does not draw itself; the drawing is left to the
  // two calls around it. pNodes is used again afterwards, so the list must outlive this call.
  VVectorNodeEdit::TrackNodes(nullptr, grab, drag, pointer, nPart, bConstrain, bInsertOnPath, pView, pOverrides,
                              bStart, pClick, pExternal);
  if (pNodes) {
    pNodes->Draw(pDC, true, &s);
    pNodes->m_bShowNodes = bShowNodes;
  }
  return 0;
}

int CVectorSymmetricShape::EditNodes(int nOperation, VIVectorProperties* pOverrides, const CKPoint* pPoint,
                                     const CKPoint* pSecond, const int* pValue, const CKMatrix3x3* pView) {
  CVectorNodeCollection* pNodes = GetNodeList(kNodeListEdit, pOverrides);
  if (!pNodes) return 0;
  bool bCopiesRemoved = false;
  switch (nOperation) {
    case kNodeEditAddAndDrag: case kNodeEditAddNode: case kNodeEditDuplicateOffset: case kNodeEditDuplicate:
    case kNodeEditSelectSubpath: case kNodeEditSelectNext: case kNodeEditSelectPrevious:
      // These operations go by node order, neighbours or subpath extent. With copies in the list,
      // stepping on from the last base node would reach a copy instead of another base node.
      RemoveCopies(*pNodes);
      bCopiesRemoved = true;
      break;
    case kNodeEditDelete:
      // Deleting never opens the outline: the copies close it again.
      nOperation = kNodeEditMerge;
      break;
    default:
      break;
  }
  VVectorNodeEdit::EditNodes(nOperation, pOverrides, pPoint, pSecond, pValue, pView);
  // The copies come back whether or not the operation changed the nodes (an add without a
  // point changes nothing and so rebuilds nothing itself); a rebuild after a rebuild is the same.
  if (bCopiesRemoved) RebuildCopies(*pNodes);
  return 0;
}

// Codes that are not listed, unknown ones included, are answered with true.
bool CVectorSymmetricShape::CanEditNodes(int nOperation) {
  switch (nOperation) {
    case kNodeEditToggleDrawingMode: case kNodeEditReversePath: case kNodeEditReverseContour:
    case kNodeEditBreak: case kNodeEditDuplicate: case kNodeEditReserved36: case kNodeEditReserved37:
      return false;
    default:
      return true;
  }
}

void CVectorSymmetricShape::GetOperationState(int nOperation, bool bRestricted, bool* pEnabled, bool* pChecked,
                                              const CKPoint* pPoint) {
  SNodeState st;
  // On this return neither output is written, so the caller has to give both flags a value
  // beforehand.
  if (!ReadNodeState(st)) return;
  CVectorNodeCollection& nodes = *st.pNodes;
  const int s = st.nSelected;
  // Limits that concern deletion are checked against the base nodes alone, since the copies are
  // derived from them.
  const int nBase = BaseCount(nodes);
  bool bEnabled = false, bChecked = false;
  const bool bDrawing = nodes.m_bDrawingMode != 0;
  // True only for a single selected node whose outgoing handle is pulled out; with several nodes
  // selected st.pNode is null and this is false.
  const bool bOff = st.pNode && !st.bOutgoingRetracted;
  // One selected node: checked when the condition holds, enabled otherwise.
  auto checkedWhen = [&](bool b) {
    bChecked = b;
    bEnabled = !b;
  };
  if (s == 0) {
    bChecked = nOperation == kNodeEditToggleDrawingMode && bDrawing;
    bEnabled = nOperation == kNodeEditSelectAll || nOperation == kNodeEditReversePath;
  } else if (nOperation >= 4 && nOperation <= 12 && !st.pNode) {
    bEnabled = nodes.IsNodeTypeApplicable(NodeTypeKind(nOperation));
  } else {
    switch (nOperation) {
      case 4: checkedWhen(!st.bIncomingStraight); break;
      case 5: checkedWhen(bOff); break;
      case 6: checkedWhen(st.bIncomingStraight && !bOff); break;
      case 7: checkedWhen(st.bIncomingStraight); break;
      case 8: checkedWhen(!bOff); break;
      case 9: checkedWhen(st.bSmooth && st.bSymmetric); break;
      // This amounts to smooth, not symmetric, with a curved incoming side and an outgoing handle.
      // A smooth node that is symmetric checks 9 and leaves 10 enabled.
      case 10: checkedWhen(!(!st.bSmooth || st.bSymmetric || st.bIncomingStraight) && bOff); break;
      case 11: checkedWhen(!st.bSmooth); break;
      case 12: checkedWhen(st.bSmooth); break;
      case kNodeEditToggleDrawingMode: bChecked = bDrawing; break;
      // At least one base node has to remain, or there would be nothing to rotate. With two base
      // nodes, one selected enables the command and two selected disable it; with a single base
      // node it is disabled.
      case kNodeEditDelete: case kNodeEditMerge: bEnabled = nBase > 1 && s < nBase; break;
      case kNodeEditSelectAll: case kNodeEditSelectNone: case kNodeEditReversePath: case kNodeEditMoveSelection:
        bEnabled = true;
        break;
      case kNodeEditClose: bEnabled = nodes.IsNodeTypeApplicable(kSetNodeClosable); break;
      case kNodeEditReverseContour: case kNodeEditSelectNext: case kNodeEditSelectPrevious: bEnabled = s == 1; break;
      case kNodeEditJoin: bEnabled = nodes.CanJoin(); break;
      case kNodeEditBreak: bEnabled = CanBreakAt(nodes, st.pNode); break;
      case kNodeEditDuplicateOffset: bEnabled = true; break;
      case kNodeEditContract: case kNodeEditExpand: bEnabled = s > 1; break;
      case kNodeEditSelectSubpath:
        // The subpath test must see the base nodes only, so this query changes the list for a
        // moment. The rebuild has to follow before returning, or the shape would lose its copies.
        RemoveCopies(nodes);
        bEnabled = CanSelectSubpathAt(nodes, pPoint);
        RebuildCopies(nodes);
        break;
      default:
        break;
    }
  }
  // Restricted mode replaces the enabled state worked out above instead of narrowing it; the
  // checked state is kept.
  if (bRestricted)
    bEnabled = s == 0 ? (nOperation == kNodeEditSelectAll || nOperation == kNodeEditReversePath)
                      : (nOperation == 17 || nOperation == 18 || nOperation == 19 || nOperation == 20 ||
                         (nOperation >= 30 && nOperation <= 35));
  // Either output may be null when the caller needs only the other.
  if (pEnabled) *pEnabled = bEnabled;
  if (pChecked) *pChecked = bChecked;
}

// Makes a separate polygon object from a straight symmetric shape and leaves pObject in place. An
// object of another kind, a shape that is not straight or a part that could not be created gives
// an empty pointer.
TComPtr<VIVectorObject> KSymmetricShapeAsPolygon(VIVectorObject* pObject) {
  TComPtr<VIVectorSymmetricShape> shape;
  shape.QueryFrom(pObject);
  if (!shape || !shape->IsStraight()) return {};
  TComPtr<VIVectorDValue> data =
      KQueryCurrentValue<VIVectorDValue>(pObject->FindProperty(kAttrD, kPropertyKindAll).Get());
  TComPtr<VIVectorObject> polygon;
  CreateVectorObject(polygon, kTypePolygon);
  TComPtr<VIVectorProperty> points;
  CreateVectorProperty(points, kAttrPoints);
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorPointsValue::kTypeId);
  TComPtr<VIVectorPointsValue> pointsValue;
  pointsValue.QueryFrom(value.Get());
  // Everything is checked before the polygon is filled, so a failure never returns a half-built
  // object.
  if (!data || !data->GetNodes() || !polygon || !points || !pointsValue) return {};
  // The copy comes first because it brings the shape's properties along, "d" included; that one is
  // then removed and "points" added in its place.
  polygon->Assign(pObject);
  // Each call reports whether it removed something, so the loop runs until no "d" of any kind is
  // left beside the points.
  while (polygon->RemoveProperty(kAttrD, kPropertyKindAll)) {
  }
  pointsValue->SetNodes(new CVectorNodeCollection);
  // Anchors are enough because the outline was found straight. They are read from the source
  // shape's data, so removing "d" from the polygon does not affect them, and rotated copies in the
  // list become points as well.
  pointsValue->AddPoints(KNodeAnchors(*data->GetNodes()));
  points->SetValue(value.Get());
  polygon->AddProperty(points.Get(), kPropertyKindAttribute);
  return polygon;
}
