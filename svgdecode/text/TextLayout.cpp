/*
 * Finds the characters a text run shows, measures them with a font, and flows the measured boxes
 * along a pen. KRunSourceText decides whose characters count, KMeasureText or KFontTextBounds
 * turns characters into a rectangle, and KPlaceFlowRun takes such an extent and places it. The pen
 * and the accumulated rectangle belong to the caller and carry over from run to run, so runs must
 * be passed in the order they flow. The font helpers climb the parent chain. No state is kept here
 * between calls.
 */
#include "svgdecode/text/TextLayout.h"

#include <cmath>
#include <string_view>

#include "geometry/KDRect.h"
#include "platform/Utf.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/FontSize.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/text/VIVectorText.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace {

// Views the string's own characters without copying, so the result is valid only while s lives
// unchanged.
std::u16string_view View(const CKWString& s) {
  return std::u16string_view(static_cast<const char16_t*>(s), static_cast<size_t>(s.GetLength()));
}

// Not empty, and white space only.
bool IsBlank(std::u16string_view text) {
  return !text.empty() && text.find_first_not_of(u" \t\r\n\f") == std::u16string_view::npos;
}

// The inside test of the flow step: left and top inclusive, right and bottom exclusive.
bool Inside(const RECT& q, const POINT& p) { return p.x >= q.left && p.x < q.right && p.y >= q.top && p.y < q.bottom; }

// Grows the rectangle to the point along each axis, one edge at most.
void GrowTo(CKRect& a, const POINT& p) {
  // The inside test runs on an integer copy, but the edges moved are those of a itself. A point
  // exactly on the right or bottom edge counts as outside, yet moves nothing, because the
  // comparisons below are strict.
  RECT q;
  KRectFromDRect(q, a);
  if (Inside(q, p)) return;
  if (p.x < a.left) a.left = p.x;
  else if (p.x > a.right) a.right = p.x;
  if (p.y < a.top) a.top = p.y;
  else if (p.y > a.bottom) a.bottom = p.y;
}

}  // namespace

LONG KTruncToLong(double v) {
  // NaN is the one value unequal to itself. It must go first: it would fail both range tests and
  // reach the cast, which is undefined for it.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<LONG>(v);
}

bool KFirstSourceText(VIVectorObject* pElement, CKWString& out) {
  if (!pElement) return false;
  const int nCount = pElement->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    TComPtr<VIVectorSourceText> source;
    if (child && child->GetTypeId() == kTypeSourceText) source.QueryFrom(child.Get());
    if (!source) continue;
    source->GetText(out);
    // White space alone is the layout between the element's parts (the indentation before a
    // first tspan), not a run of characters.
    if (!IsBlank(View(out))) return true;
  }
  // Clears what a skipped blank child left in out. The null return at the top leaves out as it
  // was.
  out = CKWString();
  return false;
}

TComPtr<VIVectorObject> KTrefTarget(VIVectorObject* pTref) {
  TComPtr<VIVectorObject> target;
  if (!pTref) return target;
  TComPtr<VIVectorURIValue> uri =
      KQueryCurrentValue<VIVectorURIValue>(pTref->FindProperty(kAttrXlinkHref, kPropertyKindAll).Get());
  if (!uri) return target;
  TComPtr<VIVectorUnknown> reference;
  reference.Attach(uri->GetReference());
  target.QueryFrom(reference.Get());
  return target;
}

bool KRunSourceText(VIVectorObject* pElement, CKWString& out) {
  if (pElement && pElement->GetTypeId() == kTypeTref) {
    // A tref that shows itself has nothing to show.
    TComPtr<VIVectorObject> target = KTrefTarget(pElement);
    // Goes one step only: the target's direct source-text children are read, so a target that is
    // itself a tref is not followed further.
    return target.Get() != pElement && KFirstSourceText(target.Get(), out);
  }
  return KFirstSourceText(pElement, out);
}

TComPtr<VIVectorTspanContent> KRunOf(VIVectorObject* pElement) {
  TComPtr<VIVectorTspanContent> run;
  TComPtr<VIVectorTspan> tspan;
  tspan.QueryFrom(pElement);
  if (tspan) {
    run = tspan.Get();
    return run;
  }
  TComPtr<VIVectorTref> tref;
  tref.QueryFrom(pElement);
  if (tref) run = tref.Get();
  return run;
}

TComPtr<VIVectorObject> KTextAbove(VIVectorObject* pPart) {
  TComPtr<VIVectorObject> element;
  // The search starts at the parent, so a text element passed in does not find itself.
  if (pPart) pPart->GetParent(element);
  while (element && element->GetTypeId() != kTypeText) {
    TComPtr<VIVectorObject> parent;
    element->GetParent(parent);
    element = parent;
  }
  return element;
}

void KMeasureText(const CKWString& strText, const CKGdiFontRef& font, CKRect& rect) {
  const std::u16string_view text = View(strText);
  double px = 0, py = 0;
  for (size_t i = 0; i < text.size();) {
    const KGlyphMetrics* m = font.GetGlyphMetrics(KUtf16Next(text, i));
    // A character without metrics adds no box and does not move the pen, so the next one takes its
    // place.
    if (!m) continue;
    SKRECT box;
    box.left = px + m->originX;
    box.top = py + m->originY + m->advanceY;
    box.right = box.left + m->advanceX;
    box.bottom = box.top + m->advanceY;
    KDRectUnion(rect, rect, box);
    px += m->advanceX;
    py += m->advanceY;
  }
}

CKRect KFontTextBounds(const CKWString& strText, const CKGdiFontRef& font) {
  CKRect out;
  font.GetTextBounds(out, KUtf16ToUtf8(View(strText)).c_str());
  return out;
}

void KPlaceFlowRun(double rx, double ry, double dx0, double dy0, CKRect& accumulated, POINT& pen,
                   const CKRect& extent, CKRect& flow) {
  const double w = extent.right - extent.left;
  const double h = extent.bottom - extent.top;
  if (rx == 0 && ry == 0) {
    // The flow point is the pen moved by the whole part of the width. With the pen at (10, 20), w
    // 30.6, h 12, dx0 2 and dy0 0, u is (40, 20); the flow runs from 9.4 to 42 across and from 8
    // to 20 down, and the pen ends at (42, 20).
    const POINT u{KTruncToLong(pen.x + std::trunc(w)), pen.y};
    GrowTo(accumulated, u);
    flow.left = u.x - w;
    flow.bottom = u.y + dy0;
    flow.right = u.x + dx0;
    flow.top = flow.bottom - h;
  } else {
    // Here dx0 shifts both sides. With rx 5.7, ry 0 and the same other values, v is (5, 20), the
    // flow runs from 7 to 37.6 and the pen ends at x 37, its fraction dropped.
    const POINT v{rx != 0 ? KTruncToLong(rx) : pen.x, ry != 0 ? KTruncToLong(ry) : pen.y};
    GrowTo(accumulated, v);
    flow.left = v.x + dx0;
    flow.bottom = v.y + dy0;
    flow.right = flow.left + w;
    flow.top = flow.bottom - h;
  }
  pen = POINT{KTruncToLong(flow.right), KTruncToLong(flow.bottom)};
}

int FindInheritedFont(VIVectorObject* pElement, CString& strFamily, int& nSize) {
  TComPtr<VIVectorObject> element;
  element = pElement;
  while (element) {
    if (strFamily.IsEmpty())
      if (TComPtr<VIVectorStringValue> family = KQueryCurrentValue<VIVectorStringValue>(
              element->FindProperty(kAttrFontFamily, kPropertyKindAll).Get()))
        strFamily = family->GetString();
    // KFontSizeOf resolves through the whole chain above, so a relative size found here is already
    // in user units. A size that rounds to 0, such as 0.4, leaves nSize unset and the climb goes
    // on.
    if (nSize <= 0 && element->FindProperty(kAttrFontSize, kPropertyKindAll))
      nSize = KTruncToLong(std::round(KFontSizeOf(element.Get())));
    TComPtr<VIVectorObject> parent;
    element->GetParent(parent);
    if (!parent || parent->GetTypeId() == kTypeSvgDocument || (nSize > 0 && !strFamily.IsEmpty())) break;
    element = parent;
  }
  return 0;
}

double KFontSizeOf(VIVectorObject* pElement) {
  if (!pElement) return kMediumFontSize;
  TComPtr<VIVectorProperty> size = pElement->FindProperty(kAttrFontSize, kPropertyKindAll);
  TComPtr<VIVectorObject> parent;
  pElement->GetParent(parent);
  // Recurses to the root before resolving anything, since a relative size needs its parent's
  // finished size. The null above the root ends it with the medium size.
  const double dParentSize = KFontSizeOf(parent.Get());
  const CVectorUnitContext units;
  double dSize = dParentSize;
  if (size) KResolveFontSize(size.Get(), dParentSize, &units, dSize);
  return dSize;
}
