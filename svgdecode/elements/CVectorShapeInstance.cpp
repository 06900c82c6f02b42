#include "svgdecode/elements/CVectorShapeInstance.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/CVectorRenderGuard.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"
#include "svgdecode/values/CVectorPreserveAspectRatioValue.h"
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

// A preserveAspectRatio text read: the alignment of each axis (0 min, 0.5 mid, 1 max), or none
// (independent scales); meet or slice. A text that does not parse gives xMidYMid meet.
struct SAspect {
  bool bNone = false;
  double ax = 0.5, ay = 0.5;
  bool bSlice = false;
};

SAspect ParseAspect(const CString& strText) {
  SAspect aspect;
  std::istringstream words{std::string(strText)};
  std::string word;
  if (!(words >> word)) return aspect;
  if (word == "defer" && !(words >> word)) return SAspect();
  static const char* const s_aAlign[] = {"Min", "Mid", "Max"};
  bool bKnown = word == "none";
  aspect.bNone = bKnown;
  for (int x = 0; x < 3 && !bKnown; ++x)
    for (int y = 0; y < 3 && !bKnown; ++y)
      if (word == std::string("x") + s_aAlign[x] + "Y" + s_aAlign[y]) {
        aspect.ax = x * 0.5;
        aspect.ay = y * 0.5;
        bKnown = true;
      }
  if (!bKnown) return SAspect();
  if (words >> word) {
    if (word != "meet" && word != "slice") return SAspect();
    aspect.bSlice = word == "slice";
  }
  return words >> word ? SAspect() : aspect;
}

// The matrix that fits the root svg of a document shown by an image into the image's w x h
// viewport by the image's preserveAspectRatio. The root maps its viewBox onto its own size
// (which is the image's where it has none) with independent factors; the matrix corrects that
// mapping. The intrinsic size is the viewBox, else the root's own width and height; without
// either nothing is fitted (false).
bool FitDocument(VIVectorObject* pRoot, double w, double h, const SAspect& aspect, CVectorUnitContext* pUnits,
                 CKMatrix3x3& m) {
  auto* pGroup = dynamic_cast<CVectorViewportGroup*>(pRoot);
  if (!pGroup || w <= 0 || h <= 0) return false;
  double vx, vy, vw, vh;
  const bool bViewBox = pGroup->GetViewBox(vx, vy, vw, vh) && vw > 0 && vh > 0;
  CKLength length;
  const bool bSized = pGroup->GetWidth(length) && pGroup->GetHeight(length);
  const double dOwnWidth = pGroup->GetWidthInUserUnits(pUnits);
  const double dOwnHeight = pGroup->GetHeightInUserUnits(pUnits);
  if (!bViewBox && !(bSized && dOwnWidth > 0 && dOwnHeight > 0)) return false;
  // Intrinsic size, and the size the root maps it onto by itself.
  const double iw = bViewBox ? vw : dOwnWidth, ih = bViewBox ? vh : dOwnHeight;
  const double mw = bViewBox ? dOwnWidth : iw, mh = bViewBox ? dOwnHeight : ih;
  if (mw <= 0 || mh <= 0) return false;
  double sx = w / iw, sy = h / ih;
  if (!aspect.bNone) sx = sy = aspect.bSlice ? std::max(sx, sy) : std::min(sx, sy);
  m.Translate((w - iw * sx) * aspect.ax, (h - ih * sy) * aspect.ay);
  m.Scale(sx * iw / mw, sy * ih / mh);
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
  } else if (GetType() == kTypeImage && target && target->GetTypeId() == kTypeSvg) {
    CVectorUnitContext* pUnits = &pWorld->GetUnitContext();
    TComPtr<VIVectorPreserveAspectRatioValue> aspect = KQueryCurrentValue<VIVectorPreserveAspectRatioValue>(
        FindProperty(kAttrPreserveAspectRatio, kPropertyKindAll).Get());
    FitDocument(target.Get(), GetWidthInUserUnits(pUnits), GetHeightInUserUnits(pUnits),
                ParseAspect(aspect ? aspect->GetText() : CString()), pUnits, m);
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
  if (target) {
    CVectorReferenceScope reference;
    nResult = target->Render(pEngine, 1);
  }
  if (bEnable) VVectorShape::RenderChildren(pEngine, bEnable);
  if (pWorld) pWorld->GetUnitContext() = saved;
  return nResult;
}
