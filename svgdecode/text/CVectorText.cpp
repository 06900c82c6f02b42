/*
 * Implements the text element: its anchor, its drawing, its translation and the flow of its runs.
 * Drawing hands the whole element to the engine, which asks for what it needs through
 * VIVectorText. TranslatesByPosition tells whether a move can be expressed in positions alone, and
 * TranslatePosition carries it out. GetTextBounds and GetRunFlows share one walk, FlowRuns, which
 * carries a pen and the last placed box from run to run.
 */
#include "svgdecode/text/CVectorText.h"

#include <cmath>
#include <functional>

#include "geometry/CKMatrix3x3.h"
#include "geometry/KDRect.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VVectorRenderEngine.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/TextPositions_p.h"
#include "svgdecode/values/CVectorTextAnchorValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// SetTextAnchor could make no property or text-anchor value.
constexpr int kResultNoAnchorValue = 106;

}  // namespace

HRESULT CVectorText::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorText, VIVectorTextNode>(this, riid, ppv);
}

void CVectorText::SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) {
  KSetTextPositionMoving(this, x, y, nIndex, pOverrides);
}

// Start is set first, so it is also the answer, with kResultOk, when no property is found or the
// one found holds no anchor value. The search stops at the nearest property, whatever it holds.
int CVectorText::GetTextAnchor(int& nCode, bool bInherited) {
  nCode = kTextAnchorStart;
  try {
    TComPtr<VIVectorProperty> property = FindProperty(kAttrTextAnchor, kPropertyKindAll);
    // The ancestors' own sets, nearest first.
    for (TComPtr<VIVectorObject> ancestor = GetParentObject(); !property && bInherited && ancestor;) {
      property = ancestor->FindProperty(kAttrTextAnchor, kPropertyKindAll);
      // A second pointer receives the parent so that ancestor keeps its object until the call on
      // it has returned. A null parent ends the loop.
      TComPtr<VIVectorObject> parent;
      ancestor->GetParent(parent);
      ancestor = parent;
    }
    if (TComPtr<VIVectorTextAnchorValue> value =
            KQueryPropertyValue<VIVectorTextAnchorValue>(property.Get()))
      nCode = value->GetValue();
    return kResultOk;
  } catch (...) {
    return kResultFailed;
  }
}

int CVectorText::SetTextAnchor(int nCode, VIVectorProperties* pOverrides) {
  try {
    TComPtr<VIVectorProperty> property = FindProperty(kAttrTextAnchor, kPropertyKindAll);
    // pOverrides matters only here; when the element already has the property, that one is
    // changed.
    if (!property) property = GetOrCreateProperty(kAttrTextAnchor, kPropertyKindAll, pOverrides);
    if (!property) return kResultNoAnchorValue;
    TComPtr<VIVectorValue> value;
    property->GetValue(value);
    if (!value) CreateVectorValue(value, CVectorTextAnchorValue::kTypeId);
    if (!value) return kResultNoAnchorValue;
    property->SetValue(value.Get());
    TComPtr<VIVectorTextAnchorValue> anchor;
    anchor.QueryFrom(value.Get());
    // An existing value of another kind ends here with 106, and nCode is not stored.
    if (!anchor) return kResultNoAnchorValue;
    anchor->SetValue(nCode);
    return kResultOk;
  } catch (...) {
    return kResultFailed;
  }
}

int CVectorText::RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) {
  TComPtr<VIVectorText> self;
  self.QueryFrom(static_cast<VIVectorText*>(this));
  // The text's own drawing comes before that of its children, and self keeps the element
  // referenced during the call.
  if (pEngine && self) pEngine->DrawText(self.Get());
  if (bEnable) VVectorShape::RenderChildren(pEngine, bEnable);
  return kResultOk;
}

namespace {

// Calls fn for every tspan and tref inside the element, at any depth.
void ForEachRun(VIVectorObject* pElement, const std::function<void(VIVectorObject*)>& fn) {
  for (int i = 0; i < pElement->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    // Skipping a child also skips what is below it: a tspan inside some other element is not
    // reached, while a tspan inside a tspan is.
    if (!child || (child->GetTypeId() != kTypeTspan && child->GetTypeId() != kTypeTref)) continue;
    fn(child.Get());
    ForEachRun(child.Get(), fn);
  }
}

}  // namespace

bool CVectorText::TranslatesByPosition(VIVectorProperties* pOverrides) {
  // Without overrides TranslatePosition shifts the runs too, so positions suffice. With overrides
  // it writes only the text's own position, and a run with its own x or y would stay behind.
  if (!pOverrides) return true;
  bool bPositioned = false;
  ForEachRun(this, [&](VIVectorObject* pRun) { bPositioned = bPositioned || KHasOwnTextPositions(pRun); });
  return !bPositioned;
}

void CVectorText::TranslatePosition(const CKMatrix3x3& m, VIVectorProperties* pOverrides) {
  double x = 0, y = 0;
  GetPosition(x, y, 0);
  // Kept because TransformXY overwrites x and y. If the point goes from (20, 30) to (30, 35), each
  // positioned run shifts by 10 and 5.
  const double x0 = x, y0 = y;
  m.TransformXY(x, y);
  SetPosition(x, y, -1, pOverrides);
  // Lines placed by their own x or y move with the text, so the layout stays as it was.
  if (!pOverrides) ForEachRun(this, [&](VIVectorObject* pRun) { KShiftTextPositions(pRun, x - x0, y - y0); });
}

void CVectorText::GetTextBounds(CKRect& out, VIVectorObject* pChild, CKGdiFontRef font) {
  FlowRuns(out, pChild, font, nullptr);
}

// The null stop matches no child, so all direct runs are listed. The list holds plain pointers,
// valid only while the children exist.
void CVectorText::GetRunFlows(std::vector<std::pair<VIVectorObject*, CKRect>>& out, CKGdiFontRef font) {
  out.clear();
  CKRect whole;
  FlowRuns(whole, nullptr, font, &out);
}

void CVectorText::FlowRuns(CKRect& out, VIVectorObject* pStop, CKGdiFontRef font,
                           std::vector<std::pair<VIVectorObject*, CKRect>>* pFlows) {
  // The own run, from the first source-text child as stored.
  CKWString strOwn;
  // The result is not checked, since a text without characters of its own can still have runs to
  // flow.
  KFirstSourceText(this, strOwn);
  const CKRect own = KFontTextBounds(strOwn, font);
  const double w = own.right - own.left, h = own.bottom - own.top;
  double x = 0, y = 0;
  GetPosition(x, y, 0);
  // y is the baseline and becomes the bottom of the box: a run 40 wide and 12 high at (10, 50)
  // gives 10, 38, 50, 50 and puts the pen at (50, 50).
  KDRectSet(out, x, y - h, x + w, y);
  POINT pen{KTruncToLong(x + w), KTruncToLong(y)};
  CKRect flow;

  const int nCount = GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    if (!child || (child->GetTypeId() != kTypeTspan && child->GetTypeId() != kTypeTref)) continue;
    // Checked before this child is placed, so flow still describes the run placed before it. The
    // first run therefore gets the text's own box, and the second gets the box from placing the
    // first.
    if (child.Get() == pStop || pFlows) {
      RECT whole;
      KRectFromDRect(whole, flow);
      // All four sides at zero after conversion to whole numbers count as no run placed yet.
      const bool bFlowed = whole.left || whole.top || whole.right || whole.bottom;
      if (!pFlows) {
        if (bFlowed) out = flow;
        break;
      }
      pFlows->emplace_back(child.Get(), bFlowed ? flow : out);
    }
    TComPtr<VIVectorTspanContent> run = KRunOf(child.Get());
    CKWString strRun;
    // A tspan without source text leaves pen and flow untouched, though it may already be in the
    // list. A tref is not tested for source text.
    if (!run || (child->GetTypeId() == kTypeTspan && !KFirstSourceText(child.Get(), strRun))) continue;
    CKRect extent;
    run->GetTextBounds(extent, font);
    extent.Normalize();
    double cx = 0, cy = 0, dx0 = 0, dy0 = 0;
    run->GetPosition(cx, cy, 0);
    run->GetFirstDx(dx0);
    run->GetFirstDy(dy0);
    // The resulting flow is what the next run reports, so runs must be placed in document order.
    KPlaceFlowRun(cx, cy, dx0, dy0, out, pen, extent, flow);
    flow.Normalize();
  }
}
