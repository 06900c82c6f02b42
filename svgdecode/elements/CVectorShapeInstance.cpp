#include "svgdecode/elements/CVectorShapeInstance.h"

#include <cmath>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace {

// The raster image element's interface: a target answering it is scaled to the instance size.
constexpr VectorInterfaceId kRasterImageInterfaceId = 139;
constexpr double kMinExtent = 1e-6;

bool IsRasterImage(VIVectorObject* pElement) {
  void* pRaster = pElement ? pElement->QueryInterfaceById(kRasterImageInterfaceId) : nullptr;
  if (!pRaster) return false;
  pElement->Release();  // the query's reference: every interface shares the one count
  return true;
}

}  // namespace

TComPtr<VIVectorObject> CVectorShapeInstance::GetReferencedElement(int nAttributeId) {
  TComPtr<VIVectorObject> target;
  TComPtr<VIVectorURIValue> uri =
      KQueryCurrentValue<VIVectorURIValue>(FindProperty(nAttributeId, kPropertyKindAll).Get());
  if (!uri) return target;
  TComPtr<VIVectorUnknown> reference;
  reference.Attach(uri->GetReference());
  target.QueryFrom(reference.Get());
  if (target && target->GetTypeId() == kTypeSvgDocument) {
    TComPtr<VIVectorSVGDocument> document;
    document.QueryFrom(target.Get());
    target = document ? document->GetRootSVGElement() : TComPtr<VIVectorObject>();
  }
  return target;
}

void CVectorShapeInstance::GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext*) {
  GetTransform(m);
}

VVectorRenderEngine* CVectorShapeInstance::BeginRender(VVectorRenderEngine* pEngine, int nMode,
                                                       SVectorStyleTable& savedStyle,
                                                       CVectorUnitContext& savedUnits) {
  VVectorRenderEngine* pUsed = CVectorViewportGroup::BeginRender(pEngine, nMode, savedStyle, savedUnits);
  CVectorKelmWorld* pWorld = pUsed ? pUsed->GetWorld() : nullptr;
  if (!pWorld) return pUsed;

  CKMatrix3x3 m;
  double position[2];
  GetPosition(position);
  if (position[0] != 0 || position[1] != 0) m.Translate(position[0], position[1]);
  TComPtr<VIVectorObject> target = GetReferencedElement(kAttrXlinkHref);
  TComPtr<VIVectorRender> raster;
  if (IsRasterImage(target.Get())) raster.QueryFrom(target.Get());
  if (raster) {
    CVectorUnitContext* pUnits = &pWorld->GetUnitContext();
    const double w = GetWidthInUserUnits(pUnits);
    const double h = GetHeightInUserUnits(pUnits);
    CKRect b;
    raster->GetBounds(b, nullptr, 0, 0);
    double sx = 1, sy = 1;
    if (w != 0 && std::abs(b.right - b.left) >= kMinExtent) sx = w / (b.right - b.left);
    if (h != 0 && std::abs(b.bottom - b.top) >= kMinExtent) sy = h / (b.bottom - b.top);
    if (std::abs(sx) >= kMinExtent && std::abs(sy) >= kMinExtent) m.Scale(sx, sy);
  }
  pWorld->GetMatrixStack().Push(m);
  return pUsed;
}

void CVectorShapeInstance::EndRender(VVectorRenderEngine* pEngine, bool bCreated, int nMode,
                                     const SVectorStyleTable& savedStyle,
                                     const CVectorUnitContext& savedUnits) {
  if (CVectorKelmWorld* pWorld = pEngine ? pEngine->GetWorld() : nullptr) pWorld->GetMatrixStack().Pop();
  CVectorViewportGroup::EndRender(pEngine, bCreated, nMode, savedStyle, savedUnits);
}

int CVectorShapeInstance::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  CVectorKelmWorld* pWorld = pEngine ? pEngine->GetWorld() : nullptr;
  CVectorUnitContext saved;
  if (pWorld) saved = pWorld->GetUnitContext();
  int nResult = kResultOk;
  TComPtr<VIVectorRender> target;
  target.QueryFrom(GetReferencedElement(kAttrXlinkHref).Get());
  if (target) nResult = target->Render(pEngine, 1);
  if (bEnable) VVectorShape::RenderChildren(pEngine, bEnable);
  if (pWorld) pWorld->GetUnitContext() = saved;
  return nResult;
}
