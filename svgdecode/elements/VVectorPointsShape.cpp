/*
 * Works on the vertex list held by the "points" attribute, for node editing, drawing, transforming
 * and conversion to a path. The attribute is looked up afresh in each call, so no node pointer is
 * kept between calls. Whether the outline is closed is not read from the attribute: drawing and
 * conversion ask the derived class through IsClosedOutline.
 */
#include "svgdecode/elements/VVectorPointsShape.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorPointsValue.h"

namespace {

// The attribute that the new path does not take over, since its vertices arrive there as the
// outline.
constexpr int kPointsGeometry[] = {kAttrPoints};

}  // namespace

// The shape's own interfaces are tried first; the node-edit interface is offered only when they do
// not answer.
HRESULT VVectorPointsShape::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorNodeEdit>(this, riid, ppv);
}

CVectorNodeCollection* VVectorPointsShape::GetNodeList(int nWay, VIVectorProperties* pOverrides) {
  // Drags and operations edit only an existing outline; a click selection starts one.
  if (nWay == kNodeListEdit) nWay = kNodeListQuery;
  return KFindNodeList(this, kAttrPoints, CVectorPointsValue::kTypeId, nWay, pOverrides);
}

// This is a list of refusals: a number that is not named here is allowed. For example 12 is
// refused while 13 passes, so a new operation that does not suit a plain vertex list must be added
// here.
bool VVectorPointsShape::CanEditNodes(int nOperation) {
  switch (nOperation) {
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case kNodeEditDelete:
    case kNodeEditClose:
    case kNodeEditReversePath:
    case kNodeEditReverseContour:
    case kNodeEditBreak:
    case kNodeEditDuplicateOffset:
    case kNodeEditDuplicate:
    case kNodeEditContract:
    case kNodeEditExpand:
    case kNodeEditSelectSubpath:
    case kNodeEditReserved36:
    case kNodeEditReserved37:
      return false;
    default:
      return true;
  }
}

int VVectorPointsShape::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  if (!pEngine) return kResultOk;
  TComPtr<VIVectorPointsValue> points =
      KQueryCurrentValue<VIVectorPointsValue>(FindProperty(kAttrPoints, kPropertyKindAll).Get());
  if (points) {
    pEngine->DrawPoints(points.Get(), IsClosedOutline());
    // The markers follow the outline so that they are painted over it.
    KRenderNodeMarkers(*this, points->GetNodes(), pEngine);
  }
  return bEnable ? VVectorShape::RenderChildren(pEngine, true) : kResultOk;
}

int VVectorPointsShape::Transform(const CKMatrix3x3& m, bool bWorld,
                                  VIVectorProperties* pOverrides) {
  return KTransformNodeData<VIVectorPointsValue>(*this, kAttrPoints, m, bWorld, pOverrides);
}

int VVectorPointsShape::FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode,
                                    bool bKeepAspect, int nFlags, VIVectorProperties* pOverrides) {
  return KFitByTransform(*this, target, pEngine, nMode, bKeepAspect, nFlags, pOverrides);
}

VIVectorObject* VVectorPointsShape::ConvertToPath() {
  TComPtr<VIVectorProperty> outline;
  TComPtr<VIVectorPointsValue> points =
      KQueryCurrentValue<VIVectorPointsValue>(FindProperty(kAttrPoints, kPropertyKindAll).Get());
  if (points && points->GetNodes()) {
    CVectorNodeCollection* pNodes = nullptr;
    outline = KNewOutline(&pNodes);
    if (pNodes) {
      points->GetNodes()->CopyNodesTo(*pNodes);
      // Closing must come after the copy, because it acts on the last subpath and the new list has
      // none before.
      if (IsClosedOutline()) pNodes->CloseLastSubpath();
    }
  }
  // Without a points value the outline is still null here, and the conversion is called all the
  // same.
  return KConvertToPath(this, outline.Get(), kPointsGeometry);
}
