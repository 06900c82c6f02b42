#include "svgdecode/elements/VVectorPointsShape.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorPointsValue.h"

namespace {

constexpr int kPointsGeometry[] = {kAttrPoints};

}  // namespace

int VVectorPointsShape::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  if (!pEngine) return kResultOk;
  TComPtr<VIVectorPointsValue> points =
      KQueryCurrentValue<VIVectorPointsValue>(FindProperty(kAttrPoints, kPropertyKindAll).Get());
  if (points) {
    pEngine->DrawPoints(points.Get(), IsClosedOutline());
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
      if (IsClosedOutline()) pNodes->CloseLastSubpath();
    }
  }
  return KConvertToPath(this, outline.Get(), kPointsGeometry);
}
