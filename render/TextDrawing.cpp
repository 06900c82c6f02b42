// CVectorKGDIRenderEngine: drawing text, tspan and tref. The font comes from the current style
// (face, weight, italic, underline) and the element's font size; positions come from the x, y,
// dx and dy lists in user units. Drawing never writes into the document: white space is
// folded in a copy. Characters are UTF-16, drawn one glyph per character.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/Utf.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/elements/VIVectorTextNode.h"
#include "svgdecode/text/FontRecord.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/VIVectorText.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"

namespace {

// A text's record differs from a tspan's in character set, precisions and quality, so that
// drawing a text and then its tspan switches fonts.
LOGFONTA TextFontRecord(const SVectorStyleTable& styles, bool bText) {
  double dUnused = 0;
  LOGFONTA record = MakeLogFontFromStyle(styles, dUnused);
  if (bText) {
    record.lfCharSet = 0;
    record.lfOutPrecision = 0;
    record.lfClipPrecision = 0;
    record.lfQuality = 2;
  }
  return record;
}

// Keeps the context's font when its record is the same byte for byte, else makes and sets a
// new one; either way at the size.
CKGdiFontRef SelectFont(CKGdiContext* pContext, const LOGFONTA& record, double dSize) {
  CKGdiFontRef font;
  if (CKGdiFont* pCurrent = pContext->GetFont()) {
    LOGFONTA current;
    if (pCurrent->GetLogFont(&current) && std::memcmp(&current, &record, sizeof record) == 0) font.Attach(pCurrent);
    pCurrent->Release();
  }
  if (!font.Get()) {
    font = CKGdiFontRef(&record);
    pContext->SetFont(font);
  }
  font.SetScale(dSize);
  return font;
}

// The element's font (a text's record, or a tspan's and tref's) at its font size, selected.
CKGdiFontRef SelectElementFont(CKGdiContext* pContext, const SVectorStyleTable& styles, VIVectorObject* pElement,
                               bool bText) {
  return SelectFont(pContext, TextFontRecord(styles, bText), std::round(KFontSizeOf(pElement)));
}

TComPtr<VIVectorObject> ObjectOf(VIVectorUnknown* p) {
  TComPtr<VIVectorObject> object;
  object.QueryFrom(p);
  return object;
}

// The x, y, dx and dy lists of one element in user units.
class CPositionLists {
 public:
  CPositionLists(VIVectorTextContent* pText, VIVectorObject* pElement) {
    m_x.Attach(pText->GetXList());
    m_y.Attach(pText->GetYList());
    m_dx.Attach(pText->GetDxList());
    m_dy.Attach(pText->GetDyList());
    if (pElement) pElement->ApplyInheritedFontSize(m_units);
  }
  int Count(int nList) const {
    switch (nList) {
      case 0: return m_x ? m_x->GetCount() : 0;
      case 1: return m_y ? m_y->GetCount() : 0;
      case 2: return m_dx ? m_dx->GetCount() : 0;
      default: return m_dy ? m_dy->GetCount() : 0;
    }
  }
  // Entry i of list 0 (x), 1 (y), 2 (dx) or 3 (dy); 0 when there is none.
  double At(int nList, int i) const {
    if (i < 0 || i >= Count(nList)) return 0;
    const int nAxis = nList % 2;
    if (nList < 2) {
      TComPtr<VIVectorCoordinateValue> e;
      e.Attach((nList == 0 ? m_x : m_y)->GetAt(i));
      return e ? e->GetUserValue(nAxis, &m_units) : 0;
    }
    TComPtr<VIVectorLengthValue> e;
    e.Attach((nList == 2 ? m_dx : m_dy)->GetAt(i));
    return e ? e->GetUserValue(nAxis, &m_units) : 0;
  }

 private:
  TComPtr<VIVectorListOfCoordinatesValue> m_x, m_y;
  TComPtr<VIVectorListOfLengthsValue> m_dx, m_dy;
  CVectorUnitContext m_units;
};

// The text split into characters (a surrogate pair stays whole).
std::vector<std::u16string_view> Characters(const CKWString& strText) {
  const std::u16string_view text(static_cast<const char16_t*>(strText), static_cast<size_t>(strText.GetLength()));
  std::vector<std::u16string_view> out;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    KUtf16Next(text, i);
    out.push_back(text.substr(start, i - start));
  }
  return out;
}

// The characters from the first-th on, as UTF-8.
std::string Utf8From(const std::vector<std::u16string_view>& chars, size_t nFirst, bool bRest) {
  if (nFirst >= chars.size()) return std::string();
  const char16_t* pBegin = chars[nFirst].data();
  const char16_t* pEnd = bRest ? chars.back().data() + chars.back().size() : pBegin + chars[nFirst].size();
  return KUtf16ToUtf8(std::u16string_view(pBegin, static_cast<size_t>(pEnd - pBegin)));
}

// One string of a text at the pen offset with the anchor offset; nCounts are the list counts
// read for an earlier string when the pen offset is not zero.
void DrawTextString(CKGdiContext* pContext, const CKWString& strText, const CPositionLists& lists, double px,
                    double py, double dAnchor, int (&nCounts)[4]) {
  if (px == 0 && py == 0)
    for (int k = 0; k < 4; ++k) nCounts[k] = lists.Count(k);
  const int n = *std::max_element(nCounts, nCounts + 4);
  const std::vector<std::u16string_view> chars = Characters(strText);
  if (n < 1) {
    pContext->DrawText(Utf8From(chars, 0, true).c_str(), dAnchor, 0);
    return;
  }
  double dLastX = 0, dLastY = 0;
  for (int i = 0; i < n && static_cast<size_t>(i) < chars.size(); ++i) {
    double x = i < nCounts[0] ? lists.At(0, i) : 0;
    double y = i < nCounts[1] ? lists.At(1, i) : 0;
    const double dx = i < nCounts[2] ? lists.At(2, i) : 0;
    const double dy = i < nCounts[3] ? lists.At(3, i) : 0;
    if (px != 0) x = 0;
    if (py != 0) y = 0;
    if (x != 0 && y == 0) y = dLastY;
    else if (y != 0 && x == 0) x = dLastX;
    const bool bRest = i == n - 1;
    pContext->DrawText(Utf8From(chars, i, bRest).c_str(), dAnchor + px + dx + x, py + dy + y);
    dLastX = x;
    dLastY = y;
    px = py = 0;
  }
}

// A tspan's or tref's string from the start point: each character at its own entries when a
// list holds more than one, else the whole string at the first entries.
void DrawRunString(CKGdiContext* pContext, const CKWString& strText, const CPositionLists& lists, double sx,
                   double sy) {
  const std::vector<std::u16string_view> chars = Characters(strText);
  bool bEach = false;
  for (int k = 0; k < 4; ++k) bEach = bEach || lists.Count(k) > 1;
  if (!bEach) {
    double x = lists.At(0, 0), y = lists.At(1, 0);
    if (x == 0) x = sx;
    if (y == 0) y = sy;
    pContext->DrawText(Utf8From(chars, 0, true).c_str(), x + lists.At(2, 0), y + lists.At(3, 0));
    return;
  }
  double v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < chars.size(); ++i) {
    for (int k = 0; k < 4; ++k)
      if (static_cast<int>(i) < lists.Count(k)) v[k] = lists.At(k, static_cast<int>(i));
    const double x = v[0] != 0 ? v[0] : sx;
    const double y = v[1] != 0 ? v[1] : sy;
    pContext->DrawText(Utf8From(chars, i, false).c_str(), x + v[2], y + v[3]);
  }
}

}  // namespace

// The point after the text that precedes the run in its parent text; (0, 0) without one.
CKPoint CVectorKGDIRenderEngine::RunStart(VIVectorObject* pRun, const CKGdiFontRef& font) {
  TComPtr<VIVectorObject> parent;
  pRun->GetParent(parent);
  TComPtr<VIVectorText> text;
  text.QueryFrom(parent.Get());
  if (!text) return CKPoint{0, 0};
  LOGFONTA record{};
  const double dScale = font.Get() ? font.Get()->GetScale() : 0.0;
  if (font.Get()) font.Get()->GetLogFont(&record);
  SRunFlows& flows = m_runFlows;
  if (flows.pText != parent.Get() || flows.dScale != dScale || std::memcmp(&flows.record, &record, sizeof record) != 0) {
    flows = SRunFlows();
    std::vector<std::pair<VIVectorObject*, CKRect>> runs;
    text->GetRunFlows(runs, font);
    flows.before.reserve(runs.size());
    for (const auto& [pChild, rect] : runs) flows.before.emplace(pChild, rect);
    flows.pText = parent.Get();
    flows.record = record;
    flows.dScale = dScale;
  }
  const auto found = flows.before.find(pRun);
  if (found == flows.before.end()) return CKPoint{0, 0};
  return CKPoint{found->second.right, found->second.bottom};
}

int CVectorKGDIRenderEngine::DrawText(VIVectorText* pText) {
  TComPtr<VIVectorObject> element = ObjectOf(pText);
  m_runFlows = SRunFlows();
  if (!element) return 0;
  if (m_bOutline) return DrawBoundsOutline(element.Get());
  const CKGdiFontRef font = SelectElementFont(m_pContext, m_pWorld->GetStyleTable(), element.Get(), true);
  if (!IsVisible()) return 0;
  const CPositionLists lists(pText, element.Get());

  int nAnchor = kTextAnchorStart;
  pText->GetTextAnchor(nAnchor, true);
  double dAnchor = 0;
  if (nAnchor == kTextAnchorMiddle || nAnchor == kTextAnchorEnd) {
    CKRect bounds;
    pText->GetTextBounds(bounds, element.Get(), font);
    dAnchor = -(bounds.right - bounds.left) * (nAnchor == kTextAnchorMiddle ? 0.5 : 1.0);
  }

  int nCounts[4] = {0, 0, 0, 0};
  TComPtr<VIVectorObject> preceding;  // the last tspan before the character data
  std::unordered_map<VIVectorObject*, CKRect> before;  // each tspan's flow before it, made on need
  const int nChildren = element->GetChildCount();
  for (int i = 0; i < nChildren; ++i) {
    TComPtr<VIVectorObject> child;
    element->GetChildAt(child, i);
    if (!child) continue;
    if (child->GetTypeId() == kTypeTspan) {
      preceding = child;
      continue;
    }
    if (child->GetTypeId() != kTypeSourceText) continue;
    TComPtr<VIVectorSourceText> source;
    source.QueryFrom(child.Get());
    if (!source) continue;
    CKWString strText;
    source->GetText(strText);
    strText = pText->CollapseWhitespace(strText);
    double px = 0, py = 0;
    if (TComPtr<VIVectorTspanContent> run = KRunOf(preceding.Get())) {
      if (before.empty()) {
        std::vector<std::pair<VIVectorObject*, CKRect>> runs;
        pText->GetRunFlows(runs, font);
        before.reserve(runs.size());
        for (const auto& [pChild, rect] : runs) before.emplace(pChild, rect);
      }
      CKRect own;
      run->GetTextBounds(own, font);
      const CKRect flow = before.count(preceding.Get()) ? before[preceding.Get()] : CKRect();
      px = flow.right + (own.right - own.left);
      py = flow.bottom;
    }
    DrawTextString(m_pContext, strText, lists, px, py, dAnchor, nCounts);
  }
  return 0;
}

int CVectorKGDIRenderEngine::DrawTspan(VIVectorTspan* pTspan) {
  TComPtr<VIVectorObject> element = ObjectOf(pTspan);
  if (!element) return 0;
  if (m_bOutline) return DrawBoundsOutline(element.Get());
  const CKGdiFontRef font = SelectElementFont(m_pContext, m_pWorld->GetStyleTable(), element.Get(), false);
  if (!IsVisible()) return 0;
  TComPtr<VIVectorTextNode> node;
  node.QueryFrom(pTspan);
  CKWString strText;
  if (node) node->GetText(strText);
  strText = pTspan->CollapseWhitespace(strText);
  const CKPoint start = RunStart(element.Get(), font);
  DrawRunString(m_pContext, strText, CPositionLists(pTspan, element.Get()), start.x, start.y);
  return 0;
}

int CVectorKGDIRenderEngine::DrawTref(VIVectorTref* pTref) {
  TComPtr<VIVectorObject> element = ObjectOf(pTref);
  if (!element) return 0;
  if (m_bOutline) return DrawBoundsOutline(element.Get());
  const CKGdiFontRef font = SelectElementFont(m_pContext, m_pWorld->GetStyleTable(), element.Get(), false);
  if (!IsVisible()) return 0;
  CKWString strText;
  if (!KRunSourceText(element.Get(), strText)) return 0;  // no target, or one without characters
  strText = pTref->CollapseWhitespace(strText);
  const CKPoint start = RunStart(element.Get(), font);
  m_pContext->SetFont(font);
  DrawRunString(m_pContext, strText, CPositionLists(pTref, element.Get()), start.x, start.y);
  return 0;
}
