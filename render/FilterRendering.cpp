// CVectorKGDIRenderEngine: the off-screen path of an element with a filter or a group opacity
// below 1. The element draws into a local context over its filter region (at a resolution the
// effect can afford), the filter executor runs over those pixels with the target's pixels
// under the region as the background, and the result is blended into the target.

#include <algorithm>
#include <cmath>
#include <new>

#include "kgdi/CKDibSurface.h"
#include "pixel/rowops/ImageRoutines.h"
#include "platform/KResult.h"
#include "raster/filter/CKFilterExecutor.h"
#include "raster/filter/EffectRecords.h"
#include "raster/filter/SourceOps.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "render/GradientChain_p.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/CVectorRenderGuard.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

// The filter element that the filter slot names, or null.
TComPtr<VIVectorObject> FilterOf(const SVectorStyleTable& table) {
  TComPtr<VIVectorObject> filter;
  TComPtr<VIVectorFilterValue> value = KQueryCurrentValue<VIVectorFilterValue>(table.pSlots[kStyleFilter]);
  if (value && value->GetFilter()) filter.QueryFrom(value->GetFilter());
  return filter;
}

double OpacityOf(const SVectorStyleTable& table) {
  TComPtr<VIVectorRealValue> value = KQueryCurrentValue<VIVectorRealValue>(table.pSlots[kStyleOpacity]);
  return value ? value->GetValue() : 1.0;
}

// The smallest integer rectangle holding r; empty (all 0) when r holds no area or is not finite.
RECT OutwardRect(const CKRect& r) {
  const double l = std::floor(r.left), t = std::floor(r.top), rt = std::ceil(r.right), b = std::ceil(r.bottom);
  if (!(l < rt && t < b) || !std::isfinite(l) || !std::isfinite(t) || !std::isfinite(rt) || !std::isfinite(b) ||
      l < -1e9 || t < -1e9 || rt > 1e9 || b > 1e9)
    return RECT{0, 0, 0, 0};
  return RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(rt), static_cast<LONG>(b)};
}

bool IsEmptyArea(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The common part of two rectangles; false, out all 0, when they do not meet.
bool IntersectArea(RECT& out, const RECT& a, const RECT& b) {
  out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (!IsEmptyArea(out)) return true;
  out = RECT{0, 0, 0, 0};
  return false;
}

// How far the effect reaches from a pixel each way (x, y), in device pixels, when it runs at
// dFactor of the device's resolution: what the graph's operators reach at that resolution
// brought back to the device, never less than at full resolution; at a lowered resolution two of
// the effect's own pixels more, which resampling its result onto the device reads.
CKPoint EffectReach(CKFilterExecutor& executor, double dScale, double dFactor) {
  CKPoint reach{0, 0};
  for (const double f : {1.0, dFactor}) {
    executor.SetResolutionScale(dScale * f);
    const SKRECT point{};
    SKRECT reached = point;
    executor.MapRect(reached, point);
    reach.x = std::max({reach.x, -reached.left / f, reached.right / f});
    reach.y = std::max({reach.y, -reached.top / f, reached.bottom / f});
  }
  if (dFactor < 1.0) {
    reach.x += 2.0 / dFactor;
    reach.y += 2.0 / dFactor;
  }
  executor.SetResolutionScale(dScale);
  return reach;
}

// The rectangle grown by the reach on every side (the pixels the effect puts into it come from
// as far the other way, as an offset's do), within the region, rounded outward.
RECT ReachedArea(const RECT& r, const CKPoint& reach, const CKRect& region) {
  CKRect reached;
  reached.left = std::max(region.left, r.left - reach.x);
  reached.top = std::max(region.top, r.top - reach.y);
  reached.right = std::min(region.right, r.right + reach.x);
  reached.bottom = std::min(region.bottom, r.bottom + reach.y);
  return OutwardRect(reached);
}

// At a resolution lowered n times by 3/4, 3^n of the effect's pixels span 4^n device pixels
// exactly: the area grows outward to such steps from the anchor's corner (not past the anchor),
// so that its pixels lie where the anchor's own do.
void SnapToResolution(RECT& area, const RECT& anchor, double dFactor) {
  const int n = static_cast<int>(std::lround(std::log(dFactor) / std::log(0.75)));
  if (n <= 0) return;
  if (n > 12) {
    area = anchor;
    return;
  }
  const long long nStep = 1LL << (2 * n);
  auto down = [nStep](LONG v, LONG origin) {
    return static_cast<LONG>(origin + (static_cast<long long>(v) - origin) / nStep * nStep);
  };
  auto up = [nStep](LONG v, LONG origin, LONG limit) {
    const long long d = static_cast<long long>(v) - origin;
    return static_cast<LONG>(std::min<long long>(limit, origin + (d + nStep - 1) / nStep * nStep));
  };
  area = RECT{down(area.left, anchor.left), down(area.top, anchor.top), up(area.right, anchor.left, anchor.right),
              up(area.bottom, anchor.top, anchor.bottom)};
}

}  // namespace

// CVectorKGDIRenderEngine - Filter graph
// ========================================

int CVectorKGDIRenderEngine::RenderWithFilter(CKFilterExecutor* pExecutor, VIVectorObject* pFilter,
                                              double dOpacity, VIVectorRender* pObject) {
  if (!pExecutor) return kResultOk;
  if (!pObject || !pFilter || !m_pWorld) return AddFilterPrimitives(*pExecutor, pFilter, dOpacity, this);
  // The element's box in its user space: the measured box carried back through the current
  // transform.
  CKRect bounds, box;
  pObject->GetBounds(bounds, this, 0, 0);
  CVectorMatrixStack& stack = m_pWorld->GetMatrixStack();
  const CKPoint corners[4] = {{bounds.left, bounds.top}, {bounds.right, bounds.top}, {bounds.left, bounds.bottom},
                              {bounds.right, bounds.bottom}};
  for (int i = 0; i < 4; ++i) {
    CKPoint p = corners[i];
    if (!stack.IsEmpty()) stack.GetCurrent().InverseTransformPoint(p);
    if (i == 0 || p.x < box.left) box.left = p.x;
    if (i == 0 || p.x > box.right) box.right = p.x;
    if (i == 0 || p.y < box.top) box.top = p.y;
    if (i == 0 || p.y > box.bottom) box.bottom = p.y;
  }
  return AddFilterPrimitives(*pExecutor, pFilter, dOpacity, this, &box, &m_pWorld->GetUnitContext());
}

int CVectorKGDIRenderEngine::GetFilterRegion(VIVectorObject* pFilter, VIVectorRender* pObject, CKRect& rect) {
  if (!m_pWorld) return KMakeError(kResultBadArgument);
  CVectorMatrixStack& stack = m_pWorld->GetMatrixStack();
  const CKMatrix3x3 current = stack.IsEmpty() ? CKMatrix3x3() : stack.GetCurrent();
  return ComputeFilterRegion(pFilter, pObject, this, m_pWorld->GetUnitContext(), rect, &current);
}

void CVectorKGDIRenderEngine::AddFeImage(CKFilterExecutor& executor, VIVectorObject* pFeImage) {
  if (!pFeImage || !m_pContext) return;
  TComPtr<VIVectorURIValue> uri =
      KQueryCurrentValue<VIVectorURIValue>(pFeImage->FindProperty(kAttrXlinkHref, kPropertyKindAll).Get());
  if (!uri) return;
  TComPtr<VIVectorUnknown> reference;
  reference.Attach(uri->GetReference());
  TComPtr<VIVectorObject> target;
  target.QueryFrom(reference.Get());
  if (!target && uri->GetURI().IsEmpty() && !uri->GetFragment().IsEmpty()) {
    // A local reference is kept as text: the id is looked up in the feImage's own tree.
    TComPtr<VIVectorObject> root;
    root = pFeImage;
    while (true) {
      TComPtr<VIVectorObject> parent;
      root->GetParent(parent);
      if (!parent) break;
      root = std::move(parent);
    }
    target = KFindElementById(root.Get(), uri->GetFragment());
  }
  TComPtr<VIVectorRender> render;
  render.QueryFrom(target.Get());
  // Only elements of the document are drawn; the filtered element and its ancestors are on the
  // render path, and a reference back to them draws nothing.
  if (!target || !render || target->GetTypeId() == kTypeSvgDocument || CVectorRenderGuard::IsActive(target.Get()))
    return;
  // A picture drawn inside a reference counts against the render's budget.
  if (!CVectorRenderGuard::CountOffscreenDrawing()) return;
  // The picture is drawn once the filter's pixels are placed (DrawFeImages); until then the
  // primitive holds an empty one.
  CKImageRecord record;
  CString strResult, strIn, strIn2;
  ReadPrimitiveNames(pFeImage, strResult, strIn, strIn2);
  if (executor.AddPrimitive(&record, strResult, strIn, strIn2) != kResultOk) return;
  m_feImages.push_back(SFeImage{executor.GetGraph().GetOutputId(), std::move(target)});
}

void CVectorKGDIRenderEngine::DrawFeImages(CKFilterExecutor& executor, const RECT& area, double dFactor) {
  std::vector<SFeImage> images;
  images.swap(m_feImages);
  for (SFeImage& image : images) {
    CKFilterNode* pNode = executor.GetGraph().FindNode(image.nId, false);
    if (!pNode || !pNode->m_pOp || pNode->m_pOp->GetKind() != keOpImage) continue;
    TComPtr<VIVectorRender> render;
    render.QueryFrom(image.target.Get());
    if (!render) continue;
    // The element is drawn where it stands in the filtered element's user space, over the
    // filter's pixels and at their resolution, in a world of its own.
    CKGdiContext picture(KGetDefaultPixelFormat());
    if (!picture.GetDibSurface() || !m_pContext->SetupSurface(picture, area, dFactor, -1)) continue;
    CVectorKelmWorld world;
    if (m_pWorld) {
      world.GetUnitContext() = m_pWorld->GetUnitContext();
      CVectorMatrixStack& stack = m_pWorld->GetMatrixStack();
      if (!stack.IsEmpty()) world.GetMatrixStack().Push(stack.GetCurrent());
    }
    TComPtr<VIVectorObject> parent;
    image.target->GetParent(parent);
    if (parent) parent->CollectInheritedStyle(world.GetStyleTable());
    CVectorKGDIRenderEngine engine(&world, false, &picture, false);
    engine.SetFilterOutputReceiver(m_pFilterReceiver);
    {
      // The element drawn counts toward the render's reference depth and instance budget.
      CVectorReferenceScope reference;
      render->Render(&engine, 1);
    }
    picture.SetTransform(nullptr);
    // All of the surface's pixels, whatever its scale.
    CRowIterator* pSurfaceImage = picture.GetDibSurface()->GetImage();
    CRowIterator pixels;
    if (!pSurfaceImage || pixels.CreateCopy(*pSurfaceImage) != kResultOk) continue;
    // The filter's other inputs are in linear light when it runs there; so is the picture.
    if (executor.GetColorInterpolation() == 1) {
      CRowIterator linear;
      if (ConvertColorCurve(linear, pixels, GetSrgbToLinearTable()) != kResultOk) continue;
      static_cast<CKImageSourceOp*>(pNode->m_pOp)->SetImage(linear);
    } else {
      static_cast<CKImageSourceOp*>(pNode->m_pOp)->SetImage(pixels);
    }
  }
}

void CVectorKGDIRenderEngine::ApplyFilterExecutor(CKFilterExecutor* pExecutor, CKGdiContext& source,
                                                  const RECT& region, CKGdiContext& target, int) {
  if (!pExecutor) return;
  CRowIterator pixels, background, resampled;
  if (source.ReadPixels(pixels, nullptr) != kResultOk || pixels.IsEmpty()) return;
  // The background is copied (and converted) only for a graph that reads it.
  CKFilterGraph& graph = pExecutor->GetGraph();
  CRowIterator* pBackground = nullptr;
  if (graph.Link() && (graph.FindNode(-3, false) || graph.FindNode(-4, false))) {
    target.ReadPixels(background, &region);
    if (background.IsEmpty()) return;
    pBackground = &background;
    // At a lowered resolution the background is brought to the size of the element's pixels.
    if (background.GetWidth() != pixels.GetWidth() || background.GetHeight() != pixels.GetHeight()) {
      if (KResampleImage(resampled, background, pixels.GetWidth(), pixels.GetHeight()) != kResultOk) return;
      pBackground = &resampled;
    }
  }
  pExecutor->SetListener(m_pFilterReceiver);
  if (pExecutor->Execute(pixels, pBackground, -1) == kResultOk) source.WritePixels(pixels, nullptr);
}

// CVectorKGDIRenderEngine - Off-screen path
// ===========================================

CVectorKGDIRenderEngine::EDrawPath CVectorKGDIRenderEngine::BeginOffscreen(VIVectorRender* pObject,
                                                                          SOffscreen& offscreen) {
  if (m_bMeasuring) return m_bPaintedExtent && MeasureFilterRegion(pObject) ? kDrawNothing : kDrawStraight;
  if (!m_pStyles || !m_pContext->GetDibSurface()) return kDrawStraight;
  TComPtr<VIVectorObject> filter = FilterOf(*m_pStyles);
  const double dOpacity = OpacityOf(*m_pStyles);
  if (!filter && std::fabs(dOpacity - 1.0) < 1e-6) return kDrawStraight;
  CKFilterExecutor* pExecutor = CreateFilterExecutor();
  if (!pExecutor) return kDrawStraight;
  m_feImages.clear();
  RenderWithFilter(pExecutor, filter.Get(), dOpacity, pObject);

  // The region: what the effect reaches of the target, within the filter region; the frame (the
  // whole surface of which the target is a part, the target itself unless the caller set one)
  // chooses the resolution and where its pixels lie.
  CKRect region;
  GetFilterRegion(filter.Get(), pObject, region);
  CVectorMatrixStack& stack = m_pWorld->GetMatrixStack();
  const double dScale = stack.IsEmpty() ? 1.0 : std::fabs(stack.GetCurrent().Get(0, 0));
  const RECT target = m_pContext->GetBounds(true);
  const RECT frame = m_bFramed ? m_frame : target;
  const RECT whole = ReachedArea(frame, EffectReach(*pExecutor, dScale, 1.0), region);
  RECT area{0, 0, 0, 0};
  double dFactor = 1.0;
  if (!IsEmptyArea(whole)) {
    // Resolution: the transform's scale, lowered while the effect over all it shows of the
    // frame would cost a second or more. Every part of the frame so runs the effect at the same
    // resolution, its pixels anchored at the same place, and reads its input as far past its
    // own edges as the effect reaches: the parts put together are the frame rendered whole.
    dFactor = pExecutor->ChooseResolution(whole.right - whole.left, whole.bottom - whole.top);
    const CKPoint reach = EffectReach(*pExecutor, dScale, dFactor);
    const RECT anchor = ReachedArea(frame, reach, region);
    const RECT own = ReachedArea(target, reach, region);
    if (IntersectArea(area, own, anchor)) SnapToResolution(area, anchor, dFactor);
  }
  if (IsEmptyArea(area)) {
    // Nothing of the element can show: it is not drawn at all.
    m_feImages.clear();
    DestroyFilterExecutor(pExecutor);
    return kDrawNothing;
  }
  pExecutor->SetResolutionScale(dScale * dFactor);
  // The user-space point under the region's top-left corner, where the filter's pixels start.
  CKPoint origin;
  origin.x = area.left;
  origin.y = area.top;
  if (!stack.IsEmpty()) stack.GetCurrent().InverseTransformPoint(origin);
  pExecutor->SetUserOrigin(origin.x, origin.y);

  auto local = std::unique_ptr<CKGdiContext>(new (std::nothrow) CKGdiContext(KGetDefaultPixelFormat()));
  if (!local || !local->GetDibSurface() || !m_pContext->SetupSurface(*local, area, dFactor, -1)) {
    // Out of memory for the surface: the element is drawn as if it had neither.
    m_feImages.clear();
    DestroyFilterExecutor(pExecutor);
    return kDrawStraight;
  }
  DrawFeImages(*pExecutor, area, dFactor);
  local->SetTransform(nullptr);
  m_pContext->SetTransform(nullptr);
  offscreen.pExecutor = pExecutor;
  offscreen.local = std::move(local);
  offscreen.pTarget = m_pContext;
  offscreen.region = area;
  offscreen.bFiltered = filter.Get() != nullptr;
  m_pContext = offscreen.local.get();
  return kDrawOffscreen;
}

// Every pixel a filter puts out lies in its region (the off-screen surface covers no more), and
// its offsets, blurs and floods may fill all of it: the region stands for the element.
bool CVectorKGDIRenderEngine::MeasureFilterRegion(VIVectorRender* pObject) {
  TComPtr<VIVectorObject> filter = m_pStyles ? FilterOf(*m_pStyles) : TComPtr<VIVectorObject>();
  if (!filter) return false;
  CKRect region;
  if (GetFilterRegion(filter.Get(), pObject, region) != kResultOk) return false;
  if (!(region.left < region.right && region.top < region.bottom)) return true;  // it paints nothing
  m_pContext->SetTransform(nullptr);
  m_pContext->SetStroke(KNullBrushRef);
  m_pContext->SetFillColorOpaque(0xFFFFFF);
  m_pContext->FillAndStrokeRect(region.left, region.top, region.right, region.bottom);
  return true;
}

void CVectorKGDIRenderEngine::EndOffscreen(SOffscreen& offscreen, int nResult) {
  m_pContext = offscreen.pTarget;
  m_pContext->SetTransform(nullptr);
  offscreen.local->SetTransform(nullptr);
  if (nResult == kResultOk)
    ApplyFilterExecutor(offscreen.pExecutor, *offscreen.local, offscreen.region, *m_pContext, -1);
  if (nResult == kResultOk || offscreen.bFiltered) m_pContext->BlendFrom(*offscreen.local, &offscreen.region, 0);
  DestroyFilterExecutor(offscreen.pExecutor);
  offscreen.pExecutor = nullptr;
  offscreen.local.reset();
}
