#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypes.h"

#include <cmath>
#include <numbers>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/CVectorRenderGuard.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorMarker.h"

namespace {

// What a render mode prepares: scope 0 the element itself, 1 the element with its ancestors,
// 2 its parent.
int ModeScope(int nMode) { return (nMode - 1) % 3; }
bool ModeSetsStyle(int nMode) { return nMode >= 1 && nMode <= 6; }
bool ModePushesMatrix(int nMode) { return (nMode >= 1 && nMode <= 3) || (nMode >= 7 && nMode <= 9); }
bool ModeSavesUnits(int nMode) { return nMode >= 1 && nMode <= 9; }

// Children that are never drawn where they stand: a symbol, marker or pattern is drawn only
// where it is used (a pattern only as a paint), a clipPath's content not at all.
bool IsReferencedOnly(VIVectorObject* pChild) {
  const EVObjectType nType = pChild->GetTypeId();
  return nType == kTypeSymbol || nType == kTypeMarker || nType == kTypePattern || nType == kTypeClipPath;
}

// The begin and end steps of one render operation: the end step runs however the operation
// leaves, so the world is always restored and a created engine always deleted.
class CRenderScope {
 public:
  CRenderScope(VVectorShape& shape, VVectorRenderEngine* pEngine, int nMode)
      : m_shape(shape), m_pGiven(pEngine), m_nMode(nMode) {
    m_pEngine = shape.BeginRender(pEngine, nMode, m_savedStyle, m_savedUnits);
  }
  ~CRenderScope() {
    if (m_pEngine)
      m_shape.EndRender(m_pEngine, m_pEngine != m_pGiven, m_nMode, m_savedStyle, m_savedUnits);
  }
  CRenderScope(const CRenderScope&) = delete;
  CRenderScope& operator=(const CRenderScope&) = delete;

  VVectorRenderEngine* Engine() const { return m_pEngine; }

 private:
  VVectorShape& m_shape;
  VVectorRenderEngine* m_pGiven;
  VVectorRenderEngine* m_pEngine = nullptr;
  int m_nMode;
  SVectorStyleTable m_savedStyle;
  CVectorUnitContext m_savedUnits;
};

// A marker whose orient is "auto" turns with the path at each vertex.
bool IsAutoOriented(VIVectorMarker* pMarker) {
  TComPtr<VIVectorProperties> properties;
  properties.QueryFrom(pMarker);
  if (!properties) return false;
  TComPtr<VIVectorStringValue> orient = KQueryCurrentValue<VIVectorStringValue>(
      properties->FindProperty(kAttrOrient, kPropertyKindAll).Get());
  return orient && orient->GetString() == "auto";
}

// The direction of the path at a vertex, in degrees: the outgoing segment's at the first
// vertex, the incoming one's at the last and the bisector of both in between. A segment of no
// length leaves the other to decide; a vertex with neither has direction 0.
double VertexDirection(const CKPoint* pVertices, int nCount, int nIndex) {
  double dx = 0, dy = 0;
  if (nIndex > 0) {
    const double dIn = std::hypot(pVertices[nIndex].x - pVertices[nIndex - 1].x,
                                  pVertices[nIndex].y - pVertices[nIndex - 1].y);
    if (dIn > 0) {
      dx += (pVertices[nIndex].x - pVertices[nIndex - 1].x) / dIn;
      dy += (pVertices[nIndex].y - pVertices[nIndex - 1].y) / dIn;
    }
  }
  if (nIndex + 1 < nCount) {
    const double dOut = std::hypot(pVertices[nIndex + 1].x - pVertices[nIndex].x,
                                   pVertices[nIndex + 1].y - pVertices[nIndex].y);
    if (dOut > 0) {
      dx += (pVertices[nIndex + 1].x - pVertices[nIndex].x) / dOut;
      dy += (pVertices[nIndex + 1].y - pVertices[nIndex].y) / dOut;
    }
  }
  // A path that turns back on itself has no bisector between its directions: the normal of the
  // incoming one stands in, as the bisector of a turn just short of that.
  if (std::abs(dx) < 1e-12 && std::abs(dy) < 1e-12) {
    if (nIndex == 0 || nIndex + 1 >= nCount) return 0;
    const double ix = pVertices[nIndex].x - pVertices[nIndex - 1].x;
    const double iy = pVertices[nIndex].y - pVertices[nIndex - 1].y;
    if (ix == 0 && iy == 0) return 0;
    return std::atan2(iy, ix) * 180.0 / std::numbers::pi + 90.0;
  }
  return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

}  // namespace

HRESULT VVectorShape::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorTransformableObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorRender, VIVectorRenderPreview>(this, riid, ppv);
}

// VVectorShape - Begin and end steps
// ====================================

VVectorRenderEngine* VVectorShape::BeginRender(VVectorRenderEngine* pEngine, int nMode,
                                               SVectorStyleTable& savedStyle,
                                               CVectorUnitContext& savedUnits) {
  if (!pEngine) {
    if (VVectorRenderEngineFactory* pFactory = GetRenderEngineFactory())
      pEngine = pFactory->CreateEngine();
    if (!pEngine) return nullptr;
  }
  CVectorKelmWorld* pWorld = pEngine->GetWorld();
  if (!pWorld || !ModeSavesUnits(nMode)) return pEngine;

  SVectorStyleTable& style = pWorld->GetStyleTable();
  CVectorUnitContext& units = pWorld->GetUnitContext();
  const int nScope = ModeScope(nMode);
  TComPtr<VIVectorObject> parent;
  if (nScope == 2) parent = GetParentObject();

  if (ModeSetsStyle(nMode)) {
    savedStyle = style;
    if (nScope == 0)
      CollectStyleProperties(style);
    else if (nScope == 1)
      CollectInheritedStyle(style);
    else if (parent)
      parent->CollectInheritedStyle(style);
  }
  savedUnits = units;
  if (ModePushesMatrix(nMode)) {
    // Lengths in transforms resolve in the context the element sits in, before its own font
    // size applies. Without a parent the parent scope pushes the identity, which keeps the
    // pop of the end step balanced.
    CKMatrix3x3 m;
    if (nScope == 0)
      GetTransformInContext(m, &units);
    else if (nScope == 1)
      GetTotalTransform(m, &units);
    else
      GetParentTotalTransform(m, &units);
    pWorld->GetMatrixStack().Push(m);
  }
  if (nScope == 0)
    ApplyFontSize(units);
  else if (nScope == 1)
    ApplyInheritedFontSize(units);
  else if (parent)
    parent->ApplyInheritedFontSize(units);
  return pEngine;
}

void VVectorShape::EndRender(VVectorRenderEngine* pEngine, bool bCreated, int nMode,
                             const SVectorStyleTable& savedStyle,
                             const CVectorUnitContext& savedUnits) {
  if (!pEngine) return;
  CVectorKelmWorld* pWorld = pEngine->GetWorld();
  if (pWorld && ModeSavesUnits(nMode)) {
    if (ModeSetsStyle(nMode)) pWorld->GetStyleTable() = savedStyle;
    if (ModePushesMatrix(nMode)) pWorld->GetMatrixStack().Pop();
    pWorld->GetUnitContext() = savedUnits;
  }
  if (bCreated) delete pEngine;
}

// VVectorShape - Render operations
// ==================================

int VVectorShape::Render(VVectorRenderEngine* pEngine, int nMode) {
  // A shape the engine can tell paints nothing here costs no style set-up.
  if (nMode == 1 && pEngine && pEngine->CanSkipElement(AsObject())) return kResultOk;
  // An element already on the render path (reached again through a reference) draws nothing.
  CVectorRenderGuard guard(AsObject());
  if (!guard.IsEntered()) return kResultOk;
  CRenderScope scope(*this, pEngine, nMode);
  if (!scope.Engine()) return KMakeError(kResultBadArgument);
  return scope.Engine()->Draw(this);
}

bool VVectorShape::GetBounds(CKRect& bounds, VVectorRenderEngine* pEngine, int nMode, int nFlags) {
  CRenderScope scope(*this, pEngine, nMode);
  return scope.Engine() && scope.Engine()->GetBounds(this, bounds, nFlags);
}

VIVectorObject* VVectorShape::HitTest(const CKPoint& point, VVectorRenderEngine* pEngine, int nMode,
                                      bool bSelectGroup) {
  const bool bIsSvg = GetTypeId() == kTypeSvg;
  VIVectorObject* pHit = nullptr;
  {
    CRenderScope scope(*this, pEngine, nMode);
    if (!scope.Engine()) return nullptr;
    if (scope.Engine()->HitTest(this, point)) return AsObject();
    for (int i = GetChildCount() - 1; i >= 0 && !pHit; --i) {
      TComPtr<VIVectorObject> child;
      GetChildAt(child, i);
      if (!child || IsReferencedOnly(child.Get())) continue;
      // A shape the engine can tell lies clear of the point costs no style set-up.
      if (scope.Engine()->CanSkipHitTest(child.Get(), point)) continue;
      TComPtr<VIVectorRender> render;
      render.QueryFrom(child.Get());
      if (render) pHit = render->HitTest(point, scope.Engine(), 1, bSelectGroup && bIsSvg);
    }
  }
  // Clicking into a group selects the group; inside the root "svg" the top-level element.
  if (pHit && bSelectGroup && !bIsSvg) return AsObject();
  return pHit;
}

VIVectorObject* VVectorShape::FindInRect(const CKRect& rect) {
  CKRect b;
  if (GetBounds(b, nullptr, 2, 1) && b.left >= rect.left && b.right <= rect.right &&
      b.top >= rect.top && b.bottom <= rect.bottom)
    return AsObject();
  for (int i = GetChildCount() - 1; i >= 0; --i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    if (!child || IsReferencedOnly(child.Get())) continue;
    TComPtr<VIVectorRender> render;
    render.QueryFrom(child.Get());
    if (render && render->FindInRect(rect)) return AsObject();
  }
  return nullptr;
}

int VVectorShape::RenderInMode(VVectorRenderEngine* pEngine, int nMode, int nEngineMode) {
  CRenderScope scope(*this, pEngine, nMode);
  if (!scope.Engine()) return KMakeError(kResultBadArgument);
  return scope.Engine()->RenderWithMode(this, nEngineMode);
}

int VVectorShape::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  if (!bEnable) return kResultOk;
  VIVectorObject* pSelf = AsObject();
  for (int i = 0; i < GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    TComPtr<VIVectorRender> render;
    render.QueryFrom(child.Get());
    if (!render) continue;
    if (!IsReferencedOnly(child.Get())) {
      // A child shown here that belongs elsewhere brings its own inherited style and transform.
      TComPtr<VIVectorObject> parent;
      child->GetParent(parent);
      render->Render(pEngine, parent.Get() == pSelf ? 1 : 2);
    }
    if (pEngine && !pEngine->ShouldContinue()) break;
  }
  return kResultOk;
}

// VVectorShape - Markers
// ========================

TComPtr<VIVectorMarker> VVectorShape::GetMarker(int nAttributeId) {
  TComPtr<VIVectorProperty> property = FindProperty(nAttributeId, kPropertyKindAll);
  if (!property) property = FindProperty(kAttrMarker, kPropertyKindAll);
  TComPtr<VIVectorMarker> marker;
  TComPtr<VIVectorURIValue> uri = KQueryCurrentValue<VIVectorURIValue>(property.Get());
  if (!uri) return marker;
  TComPtr<VIVectorUnknown> target;
  target.Attach(uri->GetReference());
  marker.QueryFrom(target.Get());
  return marker;
}

int VVectorShape::RenderMarkers(const CKPoint* pVertices, int nCount,
                                VVectorRenderEngine* pEngine, const double* pDirections) {
  if (!pVertices || nCount <= 0) return kResultOk;
  if (TComPtr<VIVectorMarker> start = GetMarker(kAttrMarkerStart))
    RenderMarkerAt(pVertices, nCount, pEngine, start.Get(), 0, pDirections);
  if (nCount > 2) {
    if (TComPtr<VIVectorMarker> mid = GetMarker(kAttrMarkerMid))
      for (int i = 1; i < nCount - 1; ++i) RenderMarkerAt(pVertices, nCount, pEngine, mid.Get(), i, pDirections);
  }
  if (TComPtr<VIVectorMarker> end = GetMarker(kAttrMarkerEnd))
    RenderMarkerAt(pVertices, nCount, pEngine, end.Get(), nCount - 1, pDirections);
  return kResultOk;
}

int VVectorShape::RenderMarkerAt(const CKPoint* pVertices, int nCount, VVectorRenderEngine* pEngine,
                                 VIVectorMarker* pMarker, int nIndex, const double* pDirections) {
  if (!pVertices || !pMarker || nIndex < 0 || nIndex >= nCount)
    return KMakeError(kResultBadArgument);
  // A marker whose content draws the marker again stops here, before it is placed anew.
  if (CVectorRenderGuard::IsActive(pMarker)) return kResultOk;

  TComPtr<VIVectorViewportGroup> viewport;
  viewport.QueryFrom(pMarker);
  if (viewport) {
    const double point[2] = {pVertices[nIndex].x, pVertices[nIndex].y};
    viewport->SetPosition(point);
  }
  // markerUnits="strokeWidth" scales by the stroke width the element is drawn with: its own,
  // else the one in effect where it is drawn (inherited, else the default 1).
  CKLength strokeWidth(1.0, kUnitNone);
  TComPtr<VIVectorLengthValue> width =
      KQueryCurrentValue<VIVectorLengthValue>(FindProperty(kAttrStrokeWidth, kPropertyKindAll).Get());
  CVectorKelmWorld* pWorld = pEngine ? pEngine->GetWorld() : nullptr;
  if (!width && pWorld)
    width = KQueryCurrentValue<VIVectorLengthValue>(pWorld->GetStyleTable().pSlots[kStyleStrokeWidth]);
  if (width) width->GetLength(strokeWidth);
  pMarker->SetStrokeWidth(strokeWidth);

  // orient="auto" turns the marker through its angle, which is 0 again afterwards.
  const bool bAuto = IsAutoOriented(pMarker);
  if (bAuto) pMarker->SetAngle(pDirections ? pDirections[nIndex] : VertexDirection(pVertices, nCount, nIndex));

  TComPtr<VIVectorRender> render;
  render.QueryFrom(pMarker);
  if (render) {
    try {
      CVectorReferenceScope reference;
      render->Render(pEngine, 1);
    } catch (...) {
      if (bAuto) pMarker->SetAngle(0);
      throw;
    }
  }
  if (bAuto) pMarker->SetAngle(0);
  // The placement added "x" and "y" to the marker; they go again.
  TComPtr<VIVectorProperties> properties;
  properties.QueryFrom(pMarker);
  if (properties) {
    properties->RemoveProperty(kAttrX, kPropertyKindAttribute);
    properties->RemoveProperty(kAttrY, kPropertyKindAttribute);
  }
  return kResultOk;
}
