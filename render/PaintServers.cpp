// CVectorKGDIRenderEngine: gradient and pattern brushes for fills and strokes.

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/CVectorKGDIRenderEngine.h"
#include "render/GradientChain_p.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/CVectorRenderGuard.h"
#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/elements/VIVectorFillPattern.h"
#include "svgdecode/elements/VIVectorLinearGradient.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorSpreadMethodValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorUnitSpaceValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

constexpr int kUserSpaceOnUse = 1;
constexpr int kObjectBoundingBox = 2;

// A coordinate or length as read: its number and whether it is a percentage.
struct SUnitValue {
  double dValue;
  int nUnit;
  bool IsPercent() const { return nUnit == kUnitPercent; }
};

// A length or coordinate, whichever kind the property holds; fallback without one.
SUnitValue ReadUnitValue(VIVectorProperty* pProperty, SUnitValue fallback) {
  SUnitValue out{};
  if (TComPtr<VIVectorLengthValue> length = KQueryCurrentValue<VIVectorLengthValue>(pProperty)) {
    length->GetLength(out.dValue, out.nUnit);
    return out;
  }
  if (TComPtr<VIVectorCoordinateValue> coordinate = KQueryCurrentValue<VIVectorCoordinateValue>(pProperty)) {
    coordinate->GetLength(out.dValue, out.nUnit);
    return out;
  }
  return fallback;
}

SUnitValue ReadUnitValue(VIVectorObject* pObject, int nAttributeId, SUnitValue fallback) {
  return ReadUnitValue(pObject->FindProperty(nAttributeId, kPropertyKindAll).Get(), fallback);
}

template <class TValue>
int ReadCode(VIVectorProperty* pProperty, int nDefault) {
  TComPtr<TValue> value = KQueryCurrentValue<TValue>(pProperty);
  return value ? value->GetValue() : nDefault;
}

// A user-space coordinate: a percentage resolved against the viewport along the axis.
double UserValue(const SUnitValue& v, int nAxis, const CVectorUnitContext& units) {
  return v.IsPercent() ? units.ToUserUnits(v.dValue, kUnitPercent, nAxis) : v.dValue;
}

// A bounding-box fraction: a percentage becomes a fraction, a number stays as it is.
double BoxValue(const SUnitValue& v) { return v.IsPercent() ? v.dValue * 0.01 : v.dValue; }

int SpreadCode(int nMethod) {
  if (nMethod == 2) return 1;
  if (nMethod == 3) return 2;
  return 0;
}

// The painted element's bounds in its own user space, asked with an engine of its own.
CKRect UserBounds(VIVectorRender* pObject, bool bWithStyles) {
  CKRect bounds;
  if (pObject) pObject->GetBounds(bounds, nullptr, 5, bWithStyles ? 1 : 0);
  return bounds;
}

}  // namespace

int CVectorKGDIRenderEngine::MakeGradientBrush(VIVectorRender* pObject, VIVectorGradient* pGradient, bool bStroke) {
  TComPtr<VIVectorObject> gradient;
  gradient.QueryFrom(pGradient);
  if (!gradient) return 0;
  // Stops and attributes the gradient lacks come from the gradients its xlink:href leads to.
  const CGradientChain chain(gradient.Get());
  auto find = [&](int nAttributeId) { return chain.FindProperty(nAttributeId); };
  const int nUnits = ReadCode<VIVectorUnitSpaceValue>(find(kAttrGradientUnits).Get(), kObjectBoundingBox);
  VIVectorObject* pStops = chain.GetStopOwner();
  if (!pStops) return 0;

  std::vector<COLORREF> colours;
  std::vector<double> offsets;
  for (int i = 0, nChildren = pStops->GetChildCount(); i < nChildren; ++i) {
    TComPtr<VIVectorObject> child;
    pStops->GetChildAt(child, i);
    if (!KOffers<VIVectorGradientStop>(child.Get())) continue;
    const SUnitValue offset = ReadUnitValue(child.Get(), kAttrOffset, {0, 0});
    COLORREF colour = 0;
    TComPtr<VIVectorProperty> stopColour = child->FindProperty(kAttrStopColor, kPropertyKindAll);
    if (TComPtr<VIVectorColorValue> value = KQueryCurrentValue<VIVectorColorValue>(stopColour.Get())) {
      colour = value->GetColor();
    } else if (KQueryCurrentValue<VIVectorCurrentColorValue>(stopColour.Get()) && m_pStyles) {
      if (TComPtr<VIVectorColorValue> current = KQueryCurrentValue<VIVectorColorValue>(m_pStyles->pSlots[kStyleColor]))
        colour = current->GetColor();
    }
    int nAlpha = 255;
    if (TComPtr<VIVectorRealValue> opacity = KQueryCurrentValue<VIVectorRealValue>(
            child->FindProperty(kAttrStopOpacity, kPropertyKindAll).Get())) {
      const double a = std::nearbyint(opacity->GetValue() * 255.0);
      nAlpha = a < 0 ? 0 : (a > 255 ? 255 : static_cast<int>(a));
    }
    colours.push_back((colour & 0xFFFFFFu) | (static_cast<COLORREF>(nAlpha) << 24));
    offsets.push_back(offset.IsPercent() ? offset.dValue * 0.01 : offset.dValue);
  }
  if (colours.empty()) return 0;

  CKRect box;
  if (nUnits == kObjectBoundingBox) box = UserBounds(pObject, true);
  const CVectorUnitContext& units = m_pWorld->GetUnitContext();
  const int nSpread = SpreadCode(ReadCode<VIVectorSpreadMethodValue>(find(kAttrSpreadMethod).Get(), 1));
  CKMatrix3x3 transform;
  if (TComPtr<VIVectorTransformValue> value =
          KQueryCurrentValue<VIVectorTransformValue>(find(kAttrGradientTransform).Get()))
    value->GetMatrix(transform);
  const double* pTransform = transform.IsIdentity() ? nullptr : transform.GetElements();

  CKBrushRef brush;
  const int nCount = static_cast<int>(colours.size());
  if (KOffers<VIVectorLinearGradient>(gradient.Get())) {
    const SUnitValue x1 = ReadUnitValue(find(kAttrX1).Get(), {0, kUnitPercent});
    const SUnitValue y1 = ReadUnitValue(find(kAttrY1).Get(), {0, kUnitPercent});
    const SUnitValue x2 = ReadUnitValue(find(kAttrX2).Get(), {100, kUnitPercent});
    const SUnitValue y2 = ReadUnitValue(find(kAttrY2).Get(), {0, kUnitPercent});
    CKPoint p1, p2;
    SKRECT reference;
    if (nUnits == kUserSpaceOnUse) {
      p1 = {UserValue(x1, 0, units), UserValue(y1, 1, units)};
      p2 = {UserValue(x2, 0, units), UserValue(y2, 1, units)};
      reference.left = p1.x;
      reference.top = p1.y;
      reference.right = p2.x;
      reference.bottom = p2.y;
    } else {
      p1 = MapFromBoundingBox(BoxValue(x1), BoxValue(y1), box);
      p2 = MapFromBoundingBox(BoxValue(x2), BoxValue(y2), box);
      reference = box;
    }
    brush.SetLinearGradient(reference, p1, p2, nUnits == kObjectBoundingBox, colours.data(), offsets.data(), nCount,
                            nSpread, pTransform);
  } else if (KOffers<VIVectorRadialGradient>(gradient.Get())) {
    const SUnitValue half{50, kUnitPercent};
    const SUnitValue cx = ReadUnitValue(find(kAttrCx).Get(), half);
    const SUnitValue cy = ReadUnitValue(find(kAttrCy).Get(), half);
    SUnitValue r = ReadUnitValue(find(kAttrR).Get(), half);
    const SUnitValue fx = ReadUnitValue(find(kAttrFx).Get(), cx);
    const SUnitValue fy = ReadUnitValue(find(kAttrFy).Get(), cy);
    CKPoint centre, focus;
    double rx, ry, dFactor;
    if (nUnits == kUserSpaceOnUse) {
      centre = {UserValue(cx, 0, units), UserValue(cy, 1, units)};
      focus = {UserValue(fx, 0, units), UserValue(fy, 1, units)};
      if (r.IsPercent()) {
        dFactor = r.dValue * 0.01;
        rx = units.ToUserUnits(50, kUnitPercent, 0);
        ry = units.ToUserUnits(50, kUnitPercent, 1);
      } else {
        rx = ry = r.dValue;
        dFactor = 0.5;
      }
    } else {
      centre = MapFromBoundingBox(BoxValue(cx), BoxValue(cy), box);
      focus = MapFromBoundingBox(BoxValue(fx), BoxValue(fy), box);
      rx = (box.right - box.left) / 2;
      ry = (box.bottom - box.top) / 2;
      dFactor = BoxValue(r);
    }
    SKRECT ellipse;
    ellipse.left = centre.x - rx;
    ellipse.top = centre.y - ry;
    ellipse.right = centre.x + rx;
    ellipse.bottom = centre.y + ry;
    brush.SetRadialGradient(ellipse, focus, dFactor, colours.data(), offsets.data(), nCount, nSpread, pTransform);
  } else {
    return 0;
  }
  if (bStroke)
    m_pContext->SetStroke(brush);
  else
    m_pContext->SetFill(brush);
  return 0;
}

namespace {

// One axis of the image a pattern brush is made of: where it starts and how long it is in user
// space, its pixels, and the tiles (by index from the pattern's origin) drawn into it.
struct STileAxis {
  double dOrigin = 0, dExtent = 0;
  int nPixels = 1;
  long long nFirst = 0, nLast = 0;
};

// Pixels of the tiles being drawn on this thread (a pattern whose content paints with another
// pattern draws that one's tile inside its own); past the limit a further tile is not made.
constexpr long long kMaxNestedTilePixels = 1LL << 26;
thread_local long long t_nTilePixels = 0;

// More tiles than this along an axis of a window are drawn as one scaled tile instead.
constexpr long long kMaxWindowTiles = 16;

// The tile along one axis: a period of the pattern when its size fits the target surface
// (drawn at one pixel per user unit, never larger than the surface), else a window over the
// part [dVisible0, dVisible1) of the painted area that can show, at full resolution, drawing
// every tile that crosses it. False when nothing of the pattern can show.
bool PlanTileAxis(double dOrigin, double dSize, int nTarget, double dVisible0, double dVisible1,
                  STileAxis& axis) {
  const double dTarget = std::max(1.0, static_cast<double>(nTarget));
  if (std::trunc(dSize) > dTarget) {
    if (!(dVisible1 > dVisible0)) return false;
    const double v0 = std::floor(dVisible0), v1 = std::ceil(dVisible1);
    const double dFirst = std::floor((v0 - dOrigin) / dSize), dLast = std::ceil((v1 - dOrigin) / dSize) - 1;
    if (std::fabs(dFirst) < 1e15 && std::fabs(dLast) < 1e15 && dLast - dFirst < kMaxWindowTiles) {
      axis.dOrigin = v0;
      axis.dExtent = v1 - v0;
      axis.nPixels = static_cast<int>(std::clamp(axis.dExtent, 1.0, dTarget));
      axis.nFirst = static_cast<long long>(dFirst);
      axis.nLast = std::max(axis.nFirst, static_cast<long long>(dLast));
      return true;
    }
  }
  axis.dOrigin = dOrigin;
  axis.dExtent = dSize;
  axis.nPixels = static_cast<int>(std::clamp(std::trunc(dSize), 1.0, dTarget));
  axis.nFirst = axis.nLast = 0;
  return true;
}

}  // namespace

// The tile is drawn at one device pixel per user unit into an image never larger than the
// surface it paints on. A tile larger than the surface is drawn only over the part of the
// painted area that can show (the window), at full resolution: the image then covers that part
// and nothing beyond it, so its own repetition never shows. Many tiles across a window (a
// surface shown much reduced) fall back to the tile drawn scaled into the surface's size.
int CVectorKGDIRenderEngine::MakePatternBrush(VIVectorRender* pObject, VIVectorFillPattern* pPattern,
                                              HGLOBAL* phColour, HGLOBAL* phAlpha, bool bStroke) {
  TComPtr<VIVectorObject> pattern;
  pattern.QueryFrom(pPattern);
  if (!pattern || !phColour || !phAlpha) return 0;
  // Content that paints with the pattern it belongs to gets no tile of its own; a tile made
  // inside a reference counts against the render's budget.
  if (CVectorRenderGuard::IsActive(pattern.Get()) || !CVectorRenderGuard::CountOffscreenDrawing()) return 0;
  const CVectorUnitContext& units = m_pWorld->GetUnitContext();
  // Lengths and coordinates alike, whichever kind the attribute holds.
  auto read = [&](int nAttributeId, int nAxis) {
    TComPtr<VIVectorProperty> property = pattern->FindProperty(nAttributeId, kPropertyKindAll);
    if (TComPtr<VIVectorLengthValue> v = KQueryCurrentValue<VIVectorLengthValue>(property.Get()))
      return v->GetUserValue(nAxis, &units);
    if (TComPtr<VIVectorCoordinateValue> v = KQueryCurrentValue<VIVectorCoordinateValue>(property.Get()))
      return v->GetUserValue(nAxis, &units);
    return 0.0;
  };
  const double dWidth = read(kAttrWidth, 0), dHeight = read(kAttrHeight, 1);
  const double dPatternX = read(kAttrX, 0), dPatternY = read(kAttrY, 1);
  double x = dPatternX, y = dPatternY;
  if (!(dWidth > 0) || !(dHeight > 0) || !std::isfinite(dWidth) || !std::isfinite(dHeight)) return 0;
  if (ReadCode<VIVectorUnitSpaceValue>(pattern->FindProperty(kAttrPatternUnits, kPropertyKindAll).Get(),
                                       kObjectBoundingBox) == kObjectBoundingBox) {
    const CKRect bounds = UserBounds(pObject, false);
    x += bounds.left;
    y += bounds.top;
  }

  int nTargetWidth = 0, nTargetHeight = 0;
  m_pContext->GetSize(&nTargetWidth, &nTargetHeight);
  CKRect visible;
  if (std::trunc(dWidth) > std::max(1, nTargetWidth) || std::trunc(dHeight) > std::max(1, nTargetHeight))
    visible = VisibleUserArea(pObject, bStroke);
  STileAxis across, down;
  if (!PlanTileAxis(x, dWidth, nTargetWidth, visible.left, visible.right, across) ||
      !PlanTileAxis(y, dHeight, nTargetHeight, visible.top, visible.bottom, down))
    return 0;

  const long long nPixels = static_cast<long long>(across.nPixels) * down.nPixels;
  if (t_nTilePixels + nPixels > kMaxNestedTilePixels) return 0;
  CKGdiContext tile(KGetDefaultPixelFormat());
  if (tile.SetBounds(0, 0, across.nPixels, down.nPixels, 1.0) != 0) return 0;
  t_nTilePixels += nPixels;
  struct SRelease {
    long long n;
    ~SRelease() { t_nTilePixels -= n; }
  } release{nPixels};
  CVectorKelmWorld world;
  CVectorKGDIRenderEngine engine(&world, false, &tile, false);
  const double sx = across.nPixels / across.dExtent, sy = down.nPixels / down.dExtent;
  for (long long j = down.nFirst; j <= down.nLast; ++j) {
    for (long long i = across.nFirst; i <= across.nLast; ++i) {
      // Where this tile starts in the image; the pattern places its content at its own x and y.
      const double dLeft = x + static_cast<double>(i) * dWidth - across.dOrigin;
      const double dTop = y + static_cast<double>(j) * dHeight - down.dOrigin;
      const RECT clip{static_cast<LONG>(std::max(0.0, std::round(dLeft * sx))),
                      static_cast<LONG>(std::max(0.0, std::round(dTop * sy))),
                      static_cast<LONG>(std::min<double>(across.nPixels, std::round((dLeft + dWidth) * sx))),
                      static_cast<LONG>(std::min<double>(down.nPixels, std::round((dTop + dHeight) * sy)))};
      if (clip.left >= clip.right || clip.top >= clip.bottom) continue;
      tile.SetClipRect(&clip);
      CKMatrix3x3 toTile;
      toTile.Scale(sx, sy);
      toTile.Translate(dLeft - dPatternX, dTop - dPatternY);
      world.GetMatrixStack().Push(toTile);
      {
        CVectorReferenceScope reference;
        pPattern->RenderContent(&engine);
      }
      world.GetMatrixStack().Pop();
    }
  }

  HGLOBAL hColour = nullptr, hAlpha = nullptr;
  tile.GetPixelHandles(&hColour, &hAlpha, nullptr);
  CKBrushRef brush;
  brush.SetImage(hColour, hAlpha, across.dOrigin, down.dOrigin, across.dExtent, down.dExtent, nullptr);
  if (bStroke)
    m_pContext->SetStroke(brush);
  else
    m_pContext->SetFill(brush);
  *phColour = hColour;
  *phAlpha = hAlpha;
  return 0;
}

// The painted element's bounds (with its stroke when it is stroked) cut to the part of the
// surface's clip that its user space reaches; empty when the transform cannot be inverted.
CKRect CVectorKGDIRenderEngine::VisibleUserArea(VIVectorRender* pObject, bool bStroke) {
  CKRect area = UserBounds(pObject, bStroke);
  double elements[9];
  m_pContext->GetSurface()->GetTransform(elements);
  CKMatrix3x3 transform, inverse;
  transform.SetElements(elements);
  const RECT clip = m_pContext->GetSurface()->GetClipRect();
  CKRect reach;
  reach.left = clip.left;
  reach.top = clip.top;
  reach.right = clip.right;
  reach.bottom = clip.bottom;
  if (!transform.GetInverse(inverse)) return CKRect();
  inverse.TransformDRect(reach);
  area.left = std::max(area.left, reach.left);
  area.top = std::max(area.top, reach.top);
  area.right = std::min(area.right, reach.right);
  area.bottom = std::min(area.bottom, reach.bottom);
  return area;
}
