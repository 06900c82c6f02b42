// CVectorKGDIRenderEngine: the drawing operations that turn each shape kind's geometry into
// drawing-context calls. The fill and stroke are already set up when they run.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "pixel/BitmapInfo.h"
#include "platform/KResult.h"
#include "geometry/KMat3.h"
#include "kgdi/KOutlineBudget.h"
#include "render/CShapeBoundsCache.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "render/StyleSlots_p.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/CVectorRenderGuard.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/elements/VIVectorEllipse.h"
#include "svgdecode/elements/VIVectorLine.h"
#include "svgdecode/elements/VIVectorRasterImage.h"
#include "svgdecode/elements/VIVectorRect.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorPointsValue.h"

namespace {
constexpr double kTiny = 1e-6;

// The node list of a shape's outline property (a path data value), or null.
CVectorNodeCollection* OutlineNodes(VIVectorProperty* pOutline) {
  TComPtr<VIVectorDValue> value = KQueryCurrentValue<VIVectorDValue>(pOutline);
  return value ? value->GetNodes() : nullptr;
}
}  // namespace

// The device area a render shows: the hit square of a running hit test, else the clip of a
// pixel surface. False when there is none (a measure, outlines): nothing is then skipped.
bool CVectorKGDIRenderEngine::GetShownArea(CKRect& area) const {
  if (m_pHitRect && m_pContext == m_pHitContext) {
    area = *m_pHitRect;
    return true;
  }
  if (m_bMeasuring || m_bOutline || !m_pContext->GetDibSurface()) return false;
  // A pixel surface paints only inside its clip, in device pixels.
  const RECT clip = m_pContext->GetSurface()->GetDeviceClip();
  area = CKRect(SKRECT{.top = static_cast<double>(clip.top), .left = static_cast<double>(clip.left),
                       .right = static_cast<double>(clip.right), .bottom = static_cast<double>(clip.bottom)});
  return true;
}

namespace {

// How far a stroke reaches beyond its path, in half widths: butt, square and round caps (at
// their scales) at most the square root of 2, a miter join up to the miter limit.
double StrokeReachFactor(const KPenStyle& pen, double dMiterLimit) {
  double dFactor = std::max(dMiterLimit, 1.5);
  for (int i = 0; i < 2; ++i)
    dFactor = std::max(dFactor, 1.5 * std::max(std::fabs(pen.caps[i].xScale), std::fabs(pen.caps[i].yScale)));
  return dFactor;
}

// True when the device box lies clear of the area with two device pixels to spare (hairlines
// and the edges' anti-aliasing).
bool MissesDeviceArea(const CKRect& area, const SKRECT& device) {
  constexpr double kMargin = 2.0;
  return device.right + kMargin < area.left || device.left - kMargin > area.right || device.bottom + kMargin < area.top ||
         device.top - kMargin > area.bottom;
}

// True when the user-space box, widened by dReach and mapped by the device matrix, lies clear of
// the area.
bool MissesArea(const CKRect& area, const CKRect& box, double dReach, const double* pDevice) {
  if (!std::isfinite(dReach)) return false;
  SKRECT device{.top = std::min(box.top, box.bottom) - dReach, .left = std::min(box.left, box.right) - dReach,
                .right = std::max(box.left, box.right) + dReach, .bottom = std::max(box.top, box.bottom) + dReach};
  KMat3TransformDRect(pDevice, device);
  return MissesDeviceArea(area, device);
}

// The same for a box in the stack's space (the user transform applied), which the surface's
// bounds offset and scale then map to device pixels.
bool MissesStackBox(const CKRect& area, const CKRect& box, const RECT& bounds, double dScale) {
  const SKRECT device{.top = (box.top - bounds.top) * dScale, .left = (box.left - bounds.left) * dScale,
                      .right = (box.right - bounds.left) * dScale, .bottom = (box.bottom - bounds.top) * dScale};
  return MissesDeviceArea(area, device);
}

// The user-space box that holds the geometry of a plain shape (rect, circle, ellipse, line,
// polyline, polygon, path; control points count for curves); false for every other kind, for a
// shape without geometry, and for one whose children could draw. bMarkable: markers may be
// placed on it. A rectangle's or an ellipse's drawing geometry goes to tested as well.
bool PlainShapeBox(VIVectorObject* pElement, CKRect& box, bool& bMarkable,
                   CVectorKGDIRenderEngine::STestedShape& tested) {
  bMarkable = false;
  tested = CVectorKGDIRenderEngine::STestedShape();
  for (int i = 0; i < pElement->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    TComPtr<VIVectorRender> render;
    render.QueryFrom(child.Get());
    if (render) return false;
  }
  // The box grows point by point from the first.
  SKRECT r{};
  bool bFirst = true;
  auto extend = [&](const CKPoint& p) {
    if (bFirst) {
      r = SKRECT{.top = p.y, .left = p.x, .right = p.x, .bottom = p.y};
      bFirst = false;
      return;
    }
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
  };
  auto boxOf = [&](const CKPoint* pPoints, size_t nCount) {
    if (nCount == 0) return false;
    for (size_t i = 0; i < nCount; ++i) extend(pPoints[i]);
    box = CKRect(r);
    return true;
  };
  switch (pElement->GetTypeId()) {
    case kTypeRect: {
      TComPtr<VIVectorRect> rect;
      rect.QueryFrom(pElement);
      if (!rect) return false;
      double rx = 0, ry = 0;
      rect->GetGeometry(box, rx, ry, nullptr, nullptr);
      tested = {rect.Get(), box, rx, ry};
      return true;
    }
    case kTypeCircle:
    case kTypeEllipse: {
      TComPtr<VIVectorEllipse> ellipse;
      ellipse.QueryFrom(pElement);
      if (!ellipse) return false;
      ellipse->GetBounds(box);
      tested = {ellipse.Get(), box, 0, 0};
      return true;
    }
    case kTypeLine: {
      TComPtr<VIVectorLine> line;
      line.QueryFrom(pElement);
      if (!line) return false;
      CKPoint ends[2];
      line->GetPoints(ends[0], ends[1], nullptr);
      bMarkable = true;
      return boxOf(ends, 2);
    }
    case kTypePolyline:
    case kTypePolygon: {
      TComPtr<VIVectorPointsValue> points =
          KQueryCurrentValue<VIVectorPointsValue>(pElement->FindProperty(kAttrPoints, kPropertyKindAll).Get());
      if (!points) return false;
      std::vector<CKPoint> list;
      points->GetPoints(list);
      bMarkable = true;
      return boxOf(list.data(), list.size());
    }
    case kTypePath: {
      CVectorNodeCollection* pNodes =
          OutlineNodes(pElement->FindProperty(kAttrD, kPropertyKindAll).Get());
      if (!pNodes || pNodes->GetCount() == 0) return false;
      // Measured node by node: a path of millions of nodes makes no copy of its points.
      for (int i = 0; i < pNodes->GetCount(); ++i) {
        CKPoint points[3];
        pNodes->GetNode(i)->GetPoints(points[0], points[1], points[2]);
        for (const CKPoint& p : points) extend(p);
      }
      box = CKRect(r);
      bMarkable = true;
      return true;
    }
    default:
      return false;
  }
}


// What of the surface's pen widens every stroke's reach: the caps' factor and the miter limit
// that stands in for an element without its own.
void PenReachKey(const KPenStyle& pen, double key[2]) {
  key[0] = 0;
  for (int i = 0; i < 2; ++i) key[0] = std::max(key[0], 1.5 * std::max(std::fabs(pen.caps[i].xScale), std::fabs(pen.caps[i].yScale)));
  key[1] = std::max(pen.miterLimit, 8.0);
}

// An affine matrix, exactly: a cached extent moves with its translation only then.
bool IsExactlyAffine(const double* m) { return m[6] == 0 && m[7] == 0 && m[8] == 1; }

// The box mapped by the matrix: the bounds of its mapped corners.
CKRect MapBox(const CKMatrix3x3& m, const CKRect& box) {
  SKRECT r{.top = box.top, .left = box.left, .right = box.right, .bottom = box.bottom};
  KMat3TransformDRect(m.GetElements(), r);
  return CKRect(r);
}

}  // namespace

// The plain shape's geometry box (user space) and its own transform joined to the current one;
// false when the shape is not a plain one. bMarkable: markers may be placed on it.
bool CVectorKGDIRenderEngine::GetPlainGeometry(VIVectorObject* pElement, CKRect& box, CKMatrix3x3& total,
                                               bool& bMarkable) {
  if (!PlainShapeBox(pElement, box, bMarkable, m_tested)) return false;
  TComPtr<VIVectorTransformableObject> transformable;
  transformable.QueryFrom(pElement);
  if (!transformable) return false;
  // The transform and units the element's own render would use (see its begin step).
  total = m_pWorld->GetMatrixStack().GetCurrent();
  CKMatrix3x3 own;
  transformable->GetTransformInContext(own, &m_pWorld->GetUnitContext());
  if (!own.IsIdentity()) total.Multiply(own);
  return true;
}

// The stroke's reach of a plain shape in user units with the pen key's factors (caps, and the
// miter limit of an element without its own); false when the shape may not be skipped for its
// style (a filter, or markers of its own on a shape that takes them).
bool CVectorKGDIRenderEngine::GetSkipReach(VIVectorObject* pElement, bool bMarkable, const double penKey[2],
                                           double& dReach) {
  SVectorStyleTable table = m_pWorld->GetStyleTable();
  pElement->CollectStyleProperties(table);
  // A filter (the slot holds only the element's own) paints beyond the shape's extent; so may
  // markers.
  if (table.pSlots[kStyleFilter]) return false;
  if (bMarkable) {
    // Markers come from the element's own properties: a slot that differs from the parent's.
    const SVectorStyleTable& parent = m_pWorld->GetStyleTable();
    for (const int nSlot : {kStyleMarkerStart, kStyleMarkerMid, kStyleMarkerEnd})
      if (table.pSlots[nSlot] != parent.pSlots[nSlot]) return false;
    if (pElement->FindProperty(kAttrMarker, kPropertyKindAll)) return false;
  }
  CVectorUnitContext& units = m_pWorld->GetUnitContext();
  double dWidth = 1.0;
  if (pElement->FindProperty(kAttrFontSize, kPropertyKindAll)) {
    CVectorUnitContext withFont = units;
    pElement->ApplyFontSize(withFont);
    dWidth = KSlotLength(table, kStyleStrokeWidth, withFont, 1.0);
  } else {
    dWidth = KSlotLength(table, kStyleStrokeWidth, units, 1.0);
  }
  // Every stroke counts, painted or not, with the widest join.
  dReach = std::fabs(dWidth) * 0.5 * std::max({KSlotReal(table, kStyleStrokeMiterLimit, penKey[1]), 1.5, penKey[0]});
  return true;
}

bool CVectorKGDIRenderEngine::CanSkipElement(VIVectorObject* pElement) {
  CKRect area;
  if (!pElement || !m_pWorld || m_pHitRect || !GetShownArea(area)) return false;
  const CKSurface* pSurface = m_pContext->GetSurface();
  double penKey[2];
  PenReachKey(pSurface->GetPen(), penKey);
  return LiesClearOf(pElement, area, penKey, pSurface->GetBounds(true), pSurface->GetScale());
}

bool CVectorKGDIRenderEngine::CanSkipHitTest(VIVectorObject* pElement, const CKPoint& point) {
  // Inside an element's own hit test (the content of a use) each drawing operation tests its
  // shape against the square already.
  if (!pElement || !m_pWorld || m_pHitRect) return false;
  // The element's own test runs on a new measuring surface: its pen and its mapping from the
  // stack's space to the device.
  struct SMeasuring {
    double penKey[2];
    RECT bounds;
    double dScale;
  };
  static const SMeasuring s_measuring = [] {
    KMeasureRecord record;
    const CKGdiContext measure(record);
    const CKSurface* pSurface = measure.GetSurface();
    SMeasuring m{};
    PenReachKey(pSurface->GetPen(), m.penKey);
    m.bounds = pSurface->GetBounds(true);
    m.dScale = pSurface->GetScale();
    return m;
  }();
  return LiesClearOf(pElement, HitSquare(point), s_measuring.penKey, s_measuring.bounds, s_measuring.dScale);
}

bool CVectorKGDIRenderEngine::LiesClearOf(VIVectorObject* pElement, const CKRect& area, const double penKey[2],
                                          const RECT& bounds, double dScale) {
  // An element reached through a reference stands elsewhere, in another style, than its own
  // place in the tree: what the cache holds of it is for that place.
  CShapeBoundsCache* pCache = m_pBoundsCache && !CVectorReferenceScope::IsOpen() ? m_pBoundsCache : nullptr;
  m_tested = STestedShape();
  const CKMatrix3x3* pTop = m_pWorld->GetMatrixStack().GetTop();
  static const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const double* pCurrent = pTop ? pTop->GetElements() : kIdentity;
  if (pCache && !IsExactlyAffine(pCurrent)) pCache = nullptr;
  CKRect extent;
  if (pCache) {
    if (const CShapeBoundsCache::SFacts* pFacts = pCache->Find(pElement, pCurrent, penKey, extent)) {
      if (!pFacts->bPlain) return false;
      return MissesStackBox(area, extent, bounds, dScale);
    }
  }
  CKRect box;
  CKMatrix3x3 total;
  double dReach = 0;
  bool bMarkable = false;
  bool bPlain = GetPlainGeometry(pElement, box, total, bMarkable);
  // Without a cache to fill, a shape whose bare geometry already meets the area is drawn
  // whatever its style says (the stroke's reach only widens the extent; filters and markers
  // only forbid the skip): its style is not read.
  if (bPlain && !pCache && IsExactlyAffine(total.GetElements()) &&
      !MissesStackBox(area, MapBox(total, box), bounds, dScale))
    return false;
  bPlain = bPlain && GetSkipReach(pElement, bMarkable, penKey, dReach);
  if (!bPlain || !std::isfinite(dReach)) {
    if (pCache) pCache->Store(pElement, pCurrent, penKey, false, extent, extent);
    return false;
  }
  SKRECT widened{.top = std::min(box.top, box.bottom) - dReach, .left = std::min(box.left, box.right) - dReach,
                 .right = std::max(box.left, box.right) + dReach, .bottom = std::max(box.top, box.bottom) + dReach};
  KMat3TransformDRect(total.GetElements(), widened);
  extent = CKRect(widened);
  if (pCache) pCache->Store(pElement, pCurrent, penKey, true, extent, MapBox(total, box));
  const bool bMisses = MissesStackBox(area, extent, bounds, dScale);
  if (bMisses) m_tested = STestedShape();
  return bMisses;
}

bool CVectorKGDIRenderEngine::MissesHitSquare(const CKRect& box) const {
  CKRect area;
  if (!GetShownArea(area)) return false;
  const CKSurface* pSurface = m_pContext->GetSurface();
  double dReach = 0;
  if (pSurface->GetStroke()) {
    const KPenStyle& pen = pSurface->GetPen();
    // Line-end shapes other than butt, square and round are not bounded here.
    if (pen.caps[0].kind > keCapRound || pen.caps[1].kind > keCapRound) return false;
    dReach = std::fabs(pen.width) * 0.5 * StrokeReachFactor(pen, pen.join == keJoinMiter ? pen.miterLimit : 1.5);
  }
  return MissesArea(area, box, dReach, pSurface->GetDeviceTransform());
}

// Outline mode draws node outlines instead: paths with their handles, the other shapes without.

int CVectorKGDIRenderEngine::DrawLine(VIVectorLine* pLine) {
  if (pLine && m_bOutline) {
    TComPtr<VIVectorProperty> outline = pLine->GetOutlinePath(nullptr);
    return DrawNodeOutline(OutlineNodes(outline.Get()), false, m_bOutlineOption);
  }
  if (!pLine || !IsVisible()) return 0;
  CKPoint p1, p2;
  pLine->GetPoints(p1, p2, nullptr);
  if (MissesHitSquare(CKRect(SKRECT{.top = std::min(p1.y, p2.y), .left = std::min(p1.x, p2.x), .right = std::max(p1.x, p2.x), .bottom = std::max(p1.y, p2.y)})))
    return 0;
  CKGdiPathRef path;
  path.BeginPath();
  path.MoveTo(p1);
  path.LineTo(p2);
  path.EndPath();
  m_pContext->StrokePath(path);
  return 0;
}

int CVectorKGDIRenderEngine::DrawEllipse(VIVectorEllipse* pEllipse) {
  if (pEllipse && m_bOutline) {
    TComPtr<VIVectorProperty> outline = pEllipse->GetOutlinePath();
    return DrawNodeOutline(OutlineNodes(outline.Get()), false, false);
  }
  if (!pEllipse || !IsVisible()) return 0;
  CKRect box;
  if (m_tested.pShape == pEllipse)
    box = m_tested.box;
  else
    pEllipse->GetBounds(box);
  if (MissesHitSquare(box)) return 0;
  if (box.right - box.left >= kTiny && box.bottom - box.top >= kTiny) m_pContext->FillAndStrokeEllipseInRect(box);
  return 0;
}

int CVectorKGDIRenderEngine::DrawRect(VIVectorRect* pRect) {
  if (pRect && m_bOutline) {
    TComPtr<VIVectorProperty> outline = pRect->GetOutlinePath(nullptr);
    return DrawNodeOutline(OutlineNodes(outline.Get()), false, m_bOutlineOption);
  }
  if (!pRect || !IsVisible()) return 0;
  CKRect r;
  double rx = 0, ry = 0;
  if (m_tested.pShape == pRect) {
    r = m_tested.box;
    rx = m_tested.rx;
    ry = m_tested.ry;
  } else {
    pRect->GetGeometry(r, rx, ry, nullptr, nullptr);
  }
  if (std::fabs(rx) < kTiny || std::fabs(ry) < kTiny) rx = ry = 0;
  if (MissesHitSquare(r)) return 0;
  if (r.right - r.left >= kTiny && r.bottom - r.top >= kTiny)
    m_pContext->FillAndStrokeRoundRect(r.left, r.top, r.right, r.bottom, rx, ry);
  return 0;
}

// Fill, then stroke: a fill or stroke of none holds no brush and draws nothing.
// A path whose outline meets the drawing library's budget is drawn in part; the render says so.
void CVectorKGDIRenderEngine::PaintPath(VPathIterator* pIterator) {
  KTakeOutlineBudgetReached();
  m_pContext->FillAndStrokeRawPath(pIterator);
  if (KTakeOutlineBudgetReached()) CVectorRenderGuard::NoteLimitReached(CVectorRenderGuard::kLimitOutline);
}

int CVectorKGDIRenderEngine::DrawPathData(VIVectorDValue* pPath) {
  if (pPath && m_bOutline) return DrawNodeOutline(pPath->GetNodes(), true, m_bOutlineOption);
  if (!pPath || !IsVisible()) return 0;
  std::unique_ptr<CVectorNodePathIterator> iterator(pPath->CreatePathIterator());
  if (iterator) PaintPath(iterator.get());
  return 0;
}

int CVectorKGDIRenderEngine::DrawPoints(VIVectorPointsValue* pPoints, bool bClosed) {
  if (pPoints && m_bOutline) return DrawNodeOutline(pPoints->GetNodes(), false, m_bOutlineOption);
  if (!pPoints || !IsVisible()) return 0;
  std::vector<CKPoint> points;
  pPoints->GetPoints(points);
  if (points.empty()) return 0;
  CKRect box(SKRECT{.top = points[0].y, .left = points[0].x, .right = points[0].x, .bottom = points[0].y});
  for (const CKPoint& p : points) box = SKRECT{.top = std::min(box.top, p.y), .left = std::min(box.left, p.x), .right = std::max(box.right, p.x), .bottom = std::max(box.bottom, p.y)};
  if (MissesHitSquare(box)) return 0;
  CKGdiPathRef path;
  path.BeginPath();
  path.MoveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) path.LineTo(points[i]);
  if (bClosed) path.ClosePath();
  path.EndPath();
  CKPathIteratorWrapper iterator(path);
  PaintPath(&iterator);
  return 0;
}

int CVectorKGDIRenderEngine::DrawRasterImage(VIVectorRasterImage* pImage) {
  HGLOBAL hImage = pImage ? pImage->GetImage() : nullptr;
  if (!hImage) return 0;
  const auto* pHeader = static_cast<const BITMAPINFOHEADER*>(KML_GlobalLock(hImage, "VectorKGDIRenderEngine", __LINE__));
  if (!pHeader) return kResultOutOfMemory;
  const double dWidth = pHeader->biWidth, dHeight = std::fabs(static_cast<double>(pHeader->biHeight));
  KML_GlobalUnlock(hImage, "VectorKGDIRenderEngine", __LINE__);
  if (m_bOutline) {
    CKRect box;
    box.right = dWidth;
    box.bottom = dHeight;
    return DrawBoxOutline(box);
  }
  if (!IsVisible()) return 0;
  m_pContext->SetStroke(KNullBrushRef);
  if (m_bMeasuring) {
    m_pContext->SetFillColorOpaque(0xFFFFFF);
  } else {
    CKBrushRef brush;
    brush.SetImage(hImage, nullptr, 0, 0, dWidth, dHeight, nullptr);
    m_pContext->SetFill(brush);
  }
  CVectorMatrixStack& stack = m_pWorld->GetMatrixStack();
  const CKMatrix3x3 current = stack.GetCurrent();
  m_pContext->SetTransform(stack.IsEmpty() ? nullptr : current.GetElements());
  m_pContext->FillAndStrokeRect(0, 0, dWidth + kTiny, dHeight + kTiny);
  return 0;
}
