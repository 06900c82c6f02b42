// CVectorKGDIRenderEngine: the drawing operations that turn each shape kind's geometry into
// drawing-context calls. The fill and stroke are already set up when they run.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "pixel/BitmapInfo.h"
#include "platform/KResult.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorKelmWorld.h"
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

bool CVectorKGDIRenderEngine::MissesHitSquare(const CKRect& box) const {
  CKRect area;
  const CKSurface* pSurface = m_pContext->GetSurface();
  if (m_pHitRect && m_pContext == m_pHitContext) {
    area = *m_pHitRect;
  } else if (!m_bMeasuring && m_pContext->GetDibSurface()) {
    // A pixel surface paints only inside its clip, in device pixels.
    const RECT clip = pSurface->GetDeviceClip();
    area = CKRect(SKRECT{.top = static_cast<double>(clip.top), .left = static_cast<double>(clip.left),
                         .right = static_cast<double>(clip.right), .bottom = static_cast<double>(clip.bottom)});
  } else {
    return false;
  }
  double dReach = 0;
  if (pSurface->GetStroke()) {
    const KPenStyle& pen = pSurface->GetPen();
    // Butt, square and round caps reach at most the half width times the square root of 2
    // beyond an end; the other line-end shapes are not bounded here.
    double dFactor = pen.join == keJoinMiter ? std::max(pen.miterLimit, 1.5) : 1.5;
    for (int i = 0; i < 2; ++i) {
      if (pen.caps[i].kind > keCapRound) return false;
      dFactor = std::max(dFactor, 1.5 * std::max(std::fabs(pen.caps[i].xScale), std::fabs(pen.caps[i].yScale)));
    }
    dReach = std::fabs(pen.width) * 0.5 * dFactor;
  }
  if (!std::isfinite(dReach)) return false;
  SKRECT device{.top = box.top - dReach, .left = box.left - dReach, .right = box.right + dReach, .bottom = box.bottom + dReach};
  KMat3TransformDRect(pSurface->GetDeviceTransform(), device);
  // Two device pixels more for hairlines and the edges' anti-aliasing.
  constexpr double kMargin = 2.0;
  return device.right + kMargin < area.left || device.left - kMargin > area.right || device.bottom + kMargin < area.top ||
         device.top - kMargin > area.bottom;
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
  pRect->GetGeometry(r, rx, ry, nullptr, nullptr);
  if (std::fabs(rx) < kTiny || std::fabs(ry) < kTiny) rx = ry = 0;
  if (MissesHitSquare(r)) return 0;
  if (r.right - r.left >= kTiny && r.bottom - r.top >= kTiny)
    m_pContext->FillAndStrokeRoundRect(r.left, r.top, r.right, r.bottom, rx, ry);
  return 0;
}

// Fill, then stroke: a fill or stroke of none holds no brush and draws nothing.
void CVectorKGDIRenderEngine::PaintPath(VPathIterator* pIterator) { m_pContext->FillAndStrokeRawPath(pIterator); }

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
