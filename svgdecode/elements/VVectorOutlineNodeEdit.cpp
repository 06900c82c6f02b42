/*
 * Offers node dragging for shapes that store no node list. Each call builds a temporary outline
 * from the shape, maps the document points into its coordinates and hit-tests it there; the
 * outline is released when the call ends. A drag therefore passes a node index and a position to
 * DragOutlineNode, which the shape implements, and not a node pointer.
 */
#include "svgdecode/elements/VVectorOutlineNodeEdit.h"

#include <cmath>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "platform/KResult.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VVectorNodeEdit.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"

namespace {

// The list belongs to the outline's value, so callers hold the outline in a local pointer for as
// long as they use it.
CVectorNodeCollection* OutlineNodes(VIVectorProperty* pOutline) {
  TComPtr<VIVectorDValue> value = KQueryCurrentValue<VIVectorDValue>(pOutline);
  return value ? value->GetNodes() : nullptr;
}

}  // namespace

bool VVectorOutlineNodeEdit::HitTestNodes(const CKPoint& pt, CDPolylineNode*& pNode, int& nPart, int& nIndex,
                                          bool /*bAllowOnPath*/, const CKMatrix3x3* pView, bool /*bAllowNew*/,
                                          VIVectorProperties* /*pOverrides*/) {
  // The outline goes with this call, so no node of it is handed out.
  pNode = nullptr;
  TComPtr<VIVectorProperty> outline = BuildOutline(nullptr);
  CVectorNodeCollection* pNodes = OutlineNodes(outline.Get());
  if (!pNodes) return false;
  CKMatrix3x3 t;
  GetOutlineTransform(t);
  CKPoint local = pt;
  t.InverseTransformPoint(local);
  int nCode = kNodeRoleNone;
  CDPolylineNode* pHit = KHitTestNodesInView(*pNodes, local, pView, nIndex, nCode);
  if (!pHit) {
    nPart = kNodeRoleNone;
    return false;
  }
  nPart = ReportPart(*pHit, nCode);
  return true;
}

void VVectorOutlineNodeEdit::DrawOutline(CDC* pDC, const CKMatrix3x3& m, VIVectorProperties* pOverrides) {
  TComPtr<VIVectorProperty> outline = BuildOutline(pOverrides);
  if (CVectorNodeCollection* pNodes = OutlineNodes(outline.Get())) {
    pNodes->m_bShowNodes = 1;
    pNodes->Draw(pDC, false, &m);
  }
}

int VVectorOutlineNodeEdit::TrackNodes(CDC* pDC, const CKPoint& grab, const CKPoint& drag, const CKPoint& pointer,
                                       int /*nPart*/, bool bConstrain, bool /*bInsertOnPath*/,
                                       const CKMatrix3x3* pView, VIVectorProperties* pOverrides, bool /*bStart*/,
                                       const CKPoint* /*pClick*/, const CVectorNodeCollection* /*pExternal*/) {
  // The drag only decides whether there is anything to do; the new position comes from the
  // pointer.
  if (std::fabs(drag.x) < 1e-6 && std::fabs(drag.y) < 1e-6) return 0;
  CKMatrix3x3 t;
  GetOutlineTransform(t);
  CKMatrix3x3 s = t;
  if (pView) {
    s = *pView;
    s.Multiply(t);
  }
  // Drawn once before and once after the change, each time from a newly built outline.
  if (pDC) DrawOutline(pDC, s, pOverrides);
  CKPoint local = pointer, grabbed = grab;
  t.InverseTransformPoint(local);
  t.InverseTransformPoint(grabbed);
  // Built without the override set, so the grab point meets the element's own geometry even if the
  // set already holds an earlier step.
  TComPtr<VIVectorProperty> outline = BuildOutline(nullptr);
  CVectorNodeCollection* pNodes = OutlineNodes(outline.Get());
  if (!pNodes) return KMakeError(kResultBadArgument);
  int nIndex = -1, nCode = kNodeRoleNone;
  KHitTestNodesInView(*pNodes, grabbed, pView, nIndex, nCode);
  // A grab that hits no node leaves the shape unchanged, yet the call still reports success.
  if (nIndex >= 0) DragOutlineNode(nIndex, pNodes->GetCount(), local, bConstrain, pOverrides);
  if (pDC) DrawOutline(pDC, s, pOverrides);
  return 0;
}

void VVectorOutlineNodeEdit::GetOperationState(int /*nOperation*/, bool /*bRestricted*/, bool* pEnabled,
                                               bool* pChecked, const CKPoint* /*pPoint*/) {
  if (pEnabled) *pEnabled = false;
  if (pChecked) *pChecked = false;
}
