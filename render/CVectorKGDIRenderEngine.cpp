// CVectorKGDIRenderEngine: the engine object, the render of one element with its paint set-up,
// the measuring passes, and the rectangle and preview entry points.

#include "render/CVectorKGDIRenderEngine.h"
#include "render/StyleSlots_p.h"

#include <cmath>
#include <new>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/core/VIVectorRenderPreview.h"
#include "svgdecode/core/VIVectorTransformableObject.h"
#include "svgdecode/elements/VIVectorFillPattern.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorDashArrayValue.h"
#include "svgdecode/values/CVectorEndCapTypeValue.h"
#include "svgdecode/values/CVectorFillRuleValue.h"
#include "svgdecode/values/CVectorJoinTypeValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

constexpr int kVisibilityHidden = 2;
constexpr int kFillRuleEvenOdd = 1;

// An opacity as an 8-bit alpha, rounded to the nearest integer with ties to even.
int AlphaOf(double dOpacity) {
  // Half opacity gives 127.5 and so 128; 1.2 gives 306 and is held at 255, and a negative opacity
  // becomes 0.
  const double a = std::nearbyint(dOpacity * 255.0);
  return a < 0 ? 0 : (a > 255 ? 255 : static_cast<int>(a));
}

// The list of numbers that a dash array slot holds, directly or through its dash array value.
TComPtr<VIVectorListOfNumbersValue> DashListOf(VIVectorProperty* pProperty) {
  TComPtr<VIVectorListOfNumbersValue> list = KQueryCurrentValue<VIVectorListOfNumbersValue>(pProperty);
  if (list) return list;
  TComPtr<VIVectorDashArrayValue> dashes = KQueryCurrentValue<VIVectorDashArrayValue>(pProperty);
  if (dashes && dashes->GetValue()) list.QueryFrom(dashes->GetValue());
  return list;
}

// Clears the caller's handle as well, so a second call on it does nothing.
void FreeHandle(HGLOBAL& h) {
  if (h) KML_GlobalFree(h, "VectorKGDIRenderEngine", __LINE__);
  h = nullptr;
}

}  // namespace

// CVectorKGDIRenderEngine - Construction
// ========================================

CVectorKGDIRenderEngine::CVectorKGDIRenderEngine()
    : m_bOwnsContext(true), m_pContext(new (std::nothrow) CKGdiContext(KGetDefaultPixelFormat())) {}

// The context is only borrowed when bOwnsContext is false, and must then outlive its use by the
// engine.
CVectorKGDIRenderEngine::CVectorKGDIRenderEngine(CVectorKelmWorld* pWorld, bool bOwnsWorld, CKGdiContext* pContext,
                                                 bool bOwnsContext)
    : VVectorRenderEngine(pWorld, bOwnsWorld), m_bOwnsContext(bOwnsContext), m_pContext(pContext) {}

CVectorKGDIRenderEngine::~CVectorKGDIRenderEngine() {
  // GetBounds and HitTest point m_pContext at a local object for a while; they put the old pointer
  // back before returning, so what is deleted here is the engine's own context.
  if (m_bOwnsContext) delete m_pContext;
}

// CVectorKGDIRenderEngine - Render
// ==================================

namespace {

// An a inside a text is one of the text's runs: it paints its characters in its own style, as
// a tspan does. Null for any other element.
TComPtr<VIVectorObject> LinkInText(VIVectorRender* pObject) {
  TComPtr<VIVectorObject> element;
  element.QueryFrom(pObject);
  if (!element || element->GetTypeId() != kTypeA || !KTextAbove(element.Get())) element = nullptr;
  return element;
}

}  // namespace

int CVectorKGDIRenderEngine::Render(VIVectorRender* pObject, bool bEnable) {
  // The steps depend on their order: choose the drawing path, load the transform, set up the
  // paint, draw the children, then detach the brushes, free their pixels and finish the offscreen
  // part. The style pointer is put back at the end, so a nested render leaves the outer one's
  // styles in place.
  if (!m_pContext || !pObject) return 0;
  // The laid-out runs of a text serve only the render that made them.
  struct SDepth {
    CVectorKGDIRenderEngine& e;
    explicit SDepth(CVectorKGDIRenderEngine& engine) : e(engine) { ++e.m_nRenderDepth; }
    ~SDepth() {
      // Nested calls, a measure made during a render included, only lower the count. The outermost
      // one drops the layout, and the destructor does so on whichever way Render is left.
      if (--e.m_nRenderDepth == 0) e.m_textLayout = STextLayout();
    }
  } depth(*this);
  int nResult = 0;
  if (m_pWorld) {
    const SVectorStyleTable* pSavedStyles = m_pStyles;
    m_pStyles = &m_pWorld->GetStyleTable();
    SOffscreen offscreen;
    // Outline mode skips the offscreen step altogether. With kDrawNothing the paint and the
    // children are both passed over.
    const EDrawPath path = m_bOutline ? kDrawStraight : BeginOffscreen(pObject, offscreen);
    CVectorMatrixStack& stack = m_pWorld->GetMatrixStack();
    if (stack.IsEmpty()) {
      m_pContext->SetTransform(nullptr);
    } else {
      const CKMatrix3x3 current = stack.GetCurrent();
      m_pContext->SetTransform(current.GetElements());
    }
    // In order: stroke pixels, stroke alpha, fill pixels, fill alpha. A pattern brush may fill
    // them in, and this call frees them after the children are drawn.
    HGLOBAL handles[4] = {};
    if (path != kDrawNothing) {
      const bool bPrimitive = pObject->IsPrimitive();
      const TComPtr<VIVectorObject> link = bPrimitive ? TComPtr<VIVectorObject>() : LinkInText(pObject);
      // Other elements, such as containers, get no paint of their own here; their children set
      // theirs up when they are rendered.
      if (bPrimitive || link) SetupPaint(pObject, *m_pStyles, &handles[0], &handles[1], &handles[2], &handles[3]);
      if (link) DrawRun(link.Get());
      nResult = pObject->RenderChildren(this, bEnable);
    }
    // No brush may still refer to a tile when its pixels are freed.
    if (handles[0] || handles[1]) m_pContext->SetStrokeColor(0);
    if (handles[2] || handles[3]) m_pContext->SetFillColor(0);
    for (HGLOBAL& h : handles) FreeHandle(h);
    if (path == kDrawOffscreen) EndOffscreen(offscreen, nResult);
    m_pStyles = pSavedStyles;
  }
  // Back to opaque with no brushes, so the next element does not start with this one's paint.
  // SetupPaint relies on this where an opacity slot is empty.
  m_pContext->SetFillAlpha(255);
  m_pContext->SetStrokeAlpha(255);
  m_pContext->SetFill(KNullBrushRef);
  m_pContext->SetStroke(KNullBrushRef);
  m_tested = STestedShape();
  return nResult;
}

// CVectorKGDIRenderEngine - Paint set-up
// ========================================

int CVectorKGDIRenderEngine::SetupPaint(VIVectorRender* pObject, const SVectorStyleTable& table, HGLOBAL* phStroke,
                                        HGLOBAL* phStrokeAlpha, HGLOBAL* phFill, HGLOBAL* phFillAlpha) {
  // Without painting, or in outline mode, the style table is not read at all: an opaque white fill
  // and a fully transparent stroke of width 0 stand in for it, without dashes. GetBounds with no
  // flags comes through here.
  if (!m_bPaint || m_bOutline) {
    m_pContext->SetFillColorOpaque(0xFFFFFF);
    m_pContext->SetFillAlpha(255);
    m_pContext->SetStrokeColorOpaque(0);
    m_pContext->SetStrokeWidth(0);
    m_pContext->SetStrokeAlpha(0);
    m_pContext->SetDashes(nullptr, 0, 0);
    return 0;
  }
  SetupOnePaint(pObject, table, false, phFill, phFillAlpha);
  // Width, opacity and dashes are worked out only when the stroke paints. Otherwise the dashes are
  // cleared, so that none remain from an earlier element.
  if (SetupOnePaint(pObject, table, true, phStroke, phStrokeAlpha)) {
    const CVectorUnitContext& units = m_pWorld->GetUnitContext();
    m_pContext->SetStrokeWidth(KSlotLength(table, kStyleStrokeWidth, units, 1.0));
    // An empty slot leaves the alpha alone, at the 255 that Render restores after each element.
    if (table.pSlots[kStyleStrokeOpacity])
      m_pContext->SetStrokeAlpha(AlphaOf(KSlotReal(table, kStyleStrokeOpacity, 1.0)));
    SetupDashes(table);
  } else {
    m_pContext->SetStroke(KNullBrushRef);
    m_pContext->SetDashes(nullptr, 0, 0);
  }
  if (table.pSlots[kStyleStrokeMiterLimit])
    m_pContext->SetMiterLimit(KSlotReal(table, kStyleStrokeMiterLimit, 4.0));
  TComPtr<VIVectorEndCapTypeValue> cap = KQueryCurrentValue<VIVectorEndCapTypeValue>(table.pSlots[kStyleStrokeLineCap]);
  // A missing cap or join value counts as code 0, which MapLineStyle maps to 0.
  m_pContext->SetLineCap(MapLineStyle(cap ? cap->GetValue() : 0), -2);
  TComPtr<VIVectorJoinTypeValue> join = KQueryCurrentValue<VIVectorJoinTypeValue>(table.pSlots[kStyleStrokeLineJoin]);
  m_pContext->SetLineJoin(MapLineStyle(join ? join->GetValue() : 0));
  TComPtr<VIVectorFillRuleValue> rule = KQueryCurrentValue<VIVectorFillRuleValue>(table.pSlots[kStyleFillRule]);
  m_pContext->SetEvenOddFill(!rule || rule->GetValue() == kFillRuleEvenOdd ? 1 : 0);
  // Without a value in the slot the context keeps the quality it has.
  if (TComPtr<VIVectorBoolValue> quality = KQueryCurrentValue<VIVectorBoolValue>(table.pSlots[kStyleFlag8]))
    m_pContext->SetRenderQuality(quality->GetValue() ? 3 : 1);
  return 0;
}

bool CVectorKGDIRenderEngine::SetupOnePaint(VIVectorRender* pObject, const SVectorStyleTable& table, bool bStroke,
                                            HGLOBAL* phColour, HGLOBAL* phAlpha) {
  // Fill and stroke share this code. It tries the current colour first, then a paint value's inner
  // paint, then its fallback, and returns whether anything paints. The two handles are passed on
  // to MakePatternBrush alone; Render owns and frees whatever it leaves in them.
  VIVectorProperty* pPaint = table.pSlots[bStroke ? kStyleStroke : kStyleFill];
  // The mask drops the top byte of the colour: 0x80123456 is set as 0x123456.
  auto setColour = [&](COLORREF colour) {
    if (bStroke)
      m_pContext->SetStrokeColorOpaque(colour & 0xFFFFFF);
    else
      m_pContext->SetFillColorOpaque(colour & 0xFFFFFF);
  };
  // Current colour, given directly or inside a paint: the color slot, or nothing without one.
  auto setCurrentColour = [&]() {
    TComPtr<VIVectorColorValue> colour = KQueryCurrentValue<VIVectorColorValue>(table.pSlots[kStyleColor]);
    // False makes the whole paint count as none, so the end of the function sets a null brush.
    if (!colour) return false;
    setColour(colour->GetColor());
    return true;
  };
  bool bPaints = false;
  if (KQueryCurrentValue<VIVectorCurrentColorValue>(pPaint)) {
    bPaints = setCurrentColour();
  } else if (TComPtr<VIVectorPaintStyleValue> paint = KQueryCurrentValue<VIVectorPaintStyleValue>(pPaint)) {
    VIVectorUnknown* pInner = paint->GetPaint();
    // A reference that leads to no paint server paints its fallback (none paints nothing).
    if (!pInner && paint->GetFallback()) {
      TComPtr<VIVectorColorValue> colour;
      colour.QueryFrom(paint->GetFallback());
      TComPtr<VIVectorCurrentColorValue> current;
      current.QueryFrom(paint->GetFallback());
      // A measuring pass needs to know that something is painted, not in which colour, so white
      // stands in and the color slot is not looked up.
      if (m_bMeasuring && (colour || current)) {
        bPaints = true;
        setColour(0xFFFFFF);
      } else if (colour) {
        bPaints = true;
        setColour(colour->GetColor());
      } else if (current) {
        bPaints = setCurrentColour();
      }
    }
    if (pInner) {
      // An inner paint counts as painting from here on; only a current colour without a color slot
      // takes that back. A paint server keeps it true even if it makes no brush, so a stroke still
      // gets its width and dashes.
      bPaints = true;
      TComPtr<VIVectorColorValue> colour;
      TComPtr<VIVectorCurrentColorValue> current;
      TComPtr<VIVectorGradient> gradient;
      TComPtr<VIVectorFillPattern> pattern;
      if (m_bMeasuring) {
        setColour(0xFFFFFF);
      } else if (colour.QueryFrom(pInner), colour) {
        setColour(colour->GetColor());
      } else if (current.QueryFrom(pInner), current) {
        bPaints = setCurrentColour();
      } else if (gradient.QueryFrom(pInner), pattern.QueryFrom(pInner), gradient || pattern) {
        // A paint server that makes no brush paints nothing.
        if (bStroke)
          m_pContext->SetStroke(KNullBrushRef);
        else
          m_pContext->SetFill(KNullBrushRef);
        // The null brush set just before remains if the call below makes none. Only a pattern
        // receives the handles, as it may need pixels that outlive this function.
        if (gradient)
          MakeGradientBrush(pObject, gradient.Get(), bStroke);
        else
          MakePatternBrush(pObject, pattern.Get(), phColour, phAlpha, bStroke);
      }
    }
  }
  if (!bPaints) {
    if (bStroke)
      m_pContext->SetStroke(KNullBrushRef);
    else
      m_pContext->SetFill(KNullBrushRef);
    return false;
  }
  // Only the fill's opacity is handled here; SetupPaint sets the stroke's after this returns true.
  if (!bStroke && table.pSlots[kStyleFillOpacity])
    m_pContext->SetFillAlpha(AlphaOf(KSlotReal(table, kStyleFillOpacity, 1.0)));
  return true;
}

// A list with a negative entry, or whose entries add up to nothing, strokes solid: neither
// describes a dash pattern, and a zero-length period would never advance along the path.
void CVectorKGDIRenderEngine::SetupDashes(const SVectorStyleTable& table) {
  // Plain numbers, or lengths with units taken into user units (a percentage of the viewport's
  // diagonal, as for a stroke width).
  std::vector<double> entries;
  // Works in two passes: gather the entries in user units, then check them as a whole before any
  // reach the context.
  if (TComPtr<VIVectorListOfNumbersValue> list = DashListOf(table.pSlots[kStyleStrokeDashArray])) {
    for (int i = 0; i < list->GetCount(); ++i) entries.push_back(list->GetAt(i));
  } else if (TComPtr<VIVectorListOfLengthsValue> units =
                 KQueryCurrentValue<VIVectorListOfLengthsValue>(table.pSlots[kStyleStrokeDashArray])) {
    const CVectorUnitContext& context = m_pWorld->GetUnitContext();
    for (int i = 0; i < units->GetCount(); ++i) {
      TComPtr<VIVectorLengthValue> item;
      item.Attach(units->GetAt(i));
      double dValue = 0;
      int nUnit = kUnitNone;
      // A null item stays in the list as 0 without a unit, so the dashes and gaps after it keep
      // their places.
      if (item) item->GetLength(dValue, nUnit);
      entries.push_back(context.ToUserUnits(dValue, nUnit, 2));
    }
  }
  std::vector<double> lengths;
  double dSum = 0;
  for (const double d : entries) {
    // The negated test catches NaN along with negative numbers. One bad entry rejects the whole
    // list: 5, -1, 3 has already kept the 5 when it meets -1, so both the list and the sum are
    // emptied.
    if (!(d >= 0) || !std::isfinite(d)) {
      lengths.clear();
      dSum = 0;
      break;
    }
    lengths.push_back(d);
    dSum += d;
  }
  // Catches a missing list, a rejected one and one of zeros alone, such as 0, 0. The old dashes
  // have to be cleared explicitly, as the context would otherwise keep them.
  if (lengths.empty() || !(dSum > 0)) {
    m_pContext->SetDashes(nullptr, 0, 0);
    return;
  }
  const double dOffset = KSlotLength(table, kStyleStrokeDashOffset, m_pWorld->GetUnitContext(), 0.0);
  // The entries go over as written, an odd number of them included.
  m_pContext->SetDashes(lengths.data(), static_cast<int>(lengths.size()), dOffset);
}

bool CVectorKGDIRenderEngine::IsVisible() const {
  // Outside a render there is no style table, and everything counts as visible. GetBounds turns
  // m_bShowHidden on, so hidden shapes add to the bounds; HitTest leaves that flag as it finds it.
  if (m_bShowHidden || !m_pStyles) return true;
  TComPtr<VIVectorVisibilityValue> visibility =
      KQueryCurrentValue<VIVectorVisibilityValue>(m_pStyles->pSlots[kStyleVisibility]);
  return !visibility || visibility->GetValue() != kVisibilityHidden;
}

int CVectorKGDIRenderEngine::MapLineStyle(int nCode) {
  // Serves both caps and joins. Codes 2 and 3 become 1 and 2, and any other code becomes 0.
  if (nCode == 2) return 1;
  if (nCode == 3) return 2;
  return 0;
}

CKPoint CVectorKGDIRenderEngine::MapFromBoundingBox(double x, double y, const CKRect& box) {
  // Takes fractions of the box: with left 10 and right 30, an x of 0.25 gives 15. Values outside 0
  // to 1 land outside the box.
  return CKPoint{box.left + (box.right - box.left) * x, box.top + (box.bottom - box.top) * y};
}

// CVectorKGDIRenderEngine - Measuring
// =====================================

bool CVectorKGDIRenderEngine::GetBounds(VIVectorRender* pObject, CKRect& rect, int nFlags) {
  // Runs the ordinary Render against a recording context instead of a separate measuring walk, so
  // bounds follow the same paths as drawing. Every engine member changed for this is saved first,
  // because a measure can happen in the middle of a render.
  KMeasureRecord record;
  record.bWantDrawnBounds = 1;
  CKGdiContext measure(record);
  CKGdiContext* pSaved = m_pContext;
  const bool bPaint = m_bPaint, bShowHidden = m_bShowHidden, bMeasuring = m_bMeasuring, bOutline = m_bOutline;
  const bool bPaintedExtent = m_bPaintedExtent;
  m_pContext = &measure;
  // Any flag brings the real paint set-up into play, while the painted extent needs all the bits
  // of kBoundsPainted.
  m_bPaint = nFlags != 0;
  m_bPaintedExtent = (nFlags & kBoundsPainted) == kBoundsPainted;
  m_bShowHidden = m_bMeasuring = true;
  // A measure inside an outline render measures the shapes: no outline is drawn for it.
  m_bOutline = false;
  // The resets at the end of Render fall on the recording context, so the brushes and alphas of
  // the saved one are not disturbed.
  Render(pObject, true);
  m_pContext = pSaved;
  m_bPaint = bPaint;
  m_bShowHidden = bShowHidden;
  m_bMeasuring = bMeasuring;
  m_bOutline = bOutline;
  m_bPaintedExtent = bPaintedExtent;
  rect = record.drawnBounds;
  return !(rect.right - rect.left == 0 && rect.bottom - rect.top == 0);
}

CKRect CVectorKGDIRenderEngine::HitSquare(const CKPoint& point) {
  // Rounds to a whole point, halves away from zero, and reaches 1 to each side: (10.4, 20.5)
  // becomes (10, 21), giving 9 to 11 across and 20 to 22 down.
  const double x = std::round(point.x), y = std::round(point.y);
  return CKRect(SKRECT{.top = y - 1.0, .left = x - 1.0, .right = x + 1.0, .bottom = y + 1.0});
}

bool CVectorKGDIRenderEngine::HitTest(VIVectorRender* pObject, const CKPoint& point) {
  // Works as GetBounds does, with a record that looks for a hit instead of gathering an extent.
  // The paint and show-hidden flags stay as the caller has them, so they affect what can be hit.
  KMeasureRecord record;
  record.bWantHitTest = 1;
  record.hitRect = HitSquare(point);
  CKGdiContext measure(record);
  CKGdiContext* pSaved = m_pContext;
  const bool bMeasuring = m_bMeasuring, bOutline = m_bOutline;
  const CKRect* pSavedHitRect = m_pHitRect;
  const CKGdiContext* pSavedHitContext = m_pHitContext;
  m_pContext = &measure;
  m_bMeasuring = true;
  m_bOutline = false;  // as in GetBounds
  // Both pointers refer to locals of this function, so they must be put back before it returns.
  m_pHitRect = &record.hitRect;
  m_pHitContext = &measure;
  Render(pObject, false);
  m_pContext = pSaved;
  m_bMeasuring = bMeasuring;
  m_bOutline = bOutline;
  m_pHitRect = pSavedHitRect;
  m_pHitContext = pSavedHitContext;
  return record.bHit != 0;
}

// CVectorKGDIRenderEngine - Rendering into a rectangle
// ======================================================

void CVectorKGDIRenderEngine::PrepareTarget(const CKRect& rect, VIVectorObject* pObject, SVectorStyleTable& saved,
                                            bool bKeepBackground, bool& bPushed, const RECT* pClip) {
  // Sets up the context, the style table and the matrix stack for drawing one object on its own.
  // Each call needs a FinishTarget with the same saved table and bPushed, or the parent's style
  // and transform stay in the world.
  const int nWidth = static_cast<int>(rect.right - rect.left), nHeight = static_cast<int>(rect.bottom - rect.top);
  m_pContext->SetSize(nWidth, nHeight);
  // A given clip is set before the background fill, so that FillClip already works under it.
  if (pClip) m_pContext->SetClipRect(pClip);
  if (!bKeepBackground) {
    m_pContext->SetFillColor(0xFFFFFFFFu);
    m_pContext->FillClip();
    // Takes the background's white away again, so the object does not start with it as its fill.
    m_pContext->SetFill(KNullBrushRef);
  }
  const RECT clip{static_cast<LONG>(rect.left), static_cast<LONG>(rect.top), static_cast<LONG>(rect.right),
                  static_cast<LONG>(rect.bottom)};
  m_pContext->SetClipRect(pClip ? pClip : &clip);
  SVectorStyleTable& table = m_pWorld->GetStyleTable();
  // The copy must be taken before the parent's inherited style is written into the table.
  saved = table;
  bPushed = false;
  TComPtr<VIVectorObject> parent;
  if (pObject) pObject->GetParent(parent);
  // An object without a parent has nothing to inherit: table and stack stay as they are, and
  // bPushed stays false.
  if (!parent) return;
  // The object's own style comes over this when it renders in mode 1.
  parent->CollectInheritedStyle(table);
  TComPtr<VIVectorTransformableObject> transformable;
  transformable.QueryFrom(parent.Get());
  // The parent's style has been taken over by now even if it has no transform to offer.
  if (!transformable) return;
  CKMatrix3x3 m;
  transformable->GetTotalTransform(m, &m_pWorld->GetUnitContext());
  m_pWorld->GetMatrixStack().Push(m);
  bPushed = true;
}

void CVectorKGDIRenderEngine::FinishTarget(const CKRect& rect, const SVectorStyleTable& saved, bool bPushed,
                                           HGLOBAL* phBitmap) {
  // Undoes PrepareTarget, popping only if it pushed.
  m_pWorld->GetStyleTable() = saved;
  if (bPushed) m_pWorld->GetMatrixStack().Pop();
  // With no bitmap asked for, the drawing simply stays in the context.
  if (!phBitmap) return;
  const RECT r{static_cast<LONG>(rect.left), static_cast<LONG>(rect.top), static_cast<LONG>(rect.right),
               static_cast<LONG>(rect.bottom)};
  m_pContext->CopyToTarget(phBitmap, &r, 0xFFFFFF);
}

int CVectorKGDIRenderEngine::RenderObjectInRect(const CKRect& rect, VIVectorObject* pObject, bool bKeepBackground,
                                                HGLOBAL* phBitmap, const RECT* pClip) {
  if (!m_pContext || !m_pWorld || !pObject) return 0;
  SVectorStyleTable saved;
  bool bPushed = false;
  PrepareTarget(rect, pObject, saved, bKeepBackground, bPushed, pClip);
  TComPtr<VIVectorRender> render;
  render.QueryFrom(pObject);
  // The object calls back into this engine to draw itself. One that cannot render gives 0, yet the
  // background and the bitmap are still made.
  const int nResult = render ? render->Render(this, 1) : 0;
  FinishTarget(rect, saved, bPushed, phBitmap);
  return nResult;
}

int CVectorKGDIRenderEngine::RenderPreviewInRect(const CKRect& rect, VIVectorObject* pObject, HGLOBAL* phBitmap,
                                                 bool bFit) {
  if (!m_pContext || !m_pWorld || !pObject) return 0;
  // The whole unit context is saved, and the viewport is set before anything is resolved, because
  // PrepareTarget takes the parent's transform with these units.
  const CVectorUnitContext savedUnits = m_pWorld->GetUnitContext();
  m_pWorld->SetViewportSize(rect.right - rect.left, rect.bottom - rect.top);
  bool bFitPushed = false;
  if (bFit) {
    TComPtr<VIVectorTransformableObject> transformable;
    transformable.QueryFrom(pObject);
    CKMatrix3x3 m;
    // Zero means that a fitting matrix was found; on any other result the object is drawn without
    // one.
    if (transformable && transformable->FitToRect(m, rect, this, 2, true, 0) == 0) {
      m_pWorld->GetMatrixStack().Push(m);
      bFitPushed = true;
    }
  }
  SVectorStyleTable saved;
  bool bPushed = false;
  PrepareTarget(rect, pObject, saved, false, bPushed);
  TComPtr<VIVectorRenderPreview> preview;
  preview.QueryFrom(pObject);
  const int nResult = preview ? preview->RenderPreview(this) : 0;
  FinishTarget(rect, saved, bPushed, phBitmap);
  // The fit was pushed before the parent's transform, so it comes off after FinishTarget has
  // removed that one.
  if (bFitPushed) m_pWorld->GetMatrixStack().Pop();
  m_pWorld->GetUnitContext() = savedUnits;
  return nResult;
}

// CVectorKGDIRenderEngineFactory
// ================================

VVectorRenderEngine* CVectorKGDIRenderEngineFactory::CreateEngine() {
  auto* pEngine = new (std::nothrow) CVectorKGDIRenderEngine;
  // The constructor cannot report a failed allocation, so its results are checked here. Deleting
  // the engine also frees a context it did get, since it owns it.
  if (pEngine && (!pEngine->GetWorld() || !pEngine->GetContext())) {
    delete pEngine;
    return nullptr;
  }
  return pEngine;
}

int KStartRenderEngine() {
  // One factory object is registered both as the default and as the current one. If it cannot be
  // allocated, neither registration is touched.
  auto* pFactory = new (std::nothrow) CVectorKGDIRenderEngineFactory;
  if (!pFactory) return kResultOutOfMemory;
  SetDefaultRenderEngineFactory(pFactory);
  SetRenderEngineFactory(pFactory);
  return kResultOk;
}
