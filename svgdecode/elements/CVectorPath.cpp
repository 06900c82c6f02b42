#include "svgdecode/elements/CVectorPath.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/ShapeGeometry_p.h"
#include "svgdecode/values/CVectorDValue.h"

HRESULT CVectorPath::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorPath>(this, riid, ppv);
}

int CVectorPath::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  if (!pEngine) return kResultOk;
  TComPtr<VIVectorDValue> data =
      KQueryCurrentValue<VIVectorDValue>(FindProperty(kAttrD, kPropertyKindAll).Get());
  if (data) {
    pEngine->DrawPathData(data.Get());
    KRenderNodeMarkers(*this, data->GetNodes(), pEngine);
  }
  VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}

int CVectorPath::Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) {
  return KTransformNodeData<VIVectorDValue>(*this, kAttrD, m, bWorld, pOverrides);
}

int CVectorPath::FitAndApply(const CKRect& target, VVectorRenderEngine* pEngine, int nMode,
                             bool bKeepAspect, int nFlags, VIVectorProperties* pOverrides) {
  return KFitByTransform(*this, target, pEngine, nMode, bKeepAspect, nFlags, pOverrides);
}
