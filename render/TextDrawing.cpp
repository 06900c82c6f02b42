// CVectorKGDIRenderEngine: drawing text, tspan, tref and an a inside a text. The font comes from the current style
// (face, weight, italic, underline) and the element's font size. A text and the runs in it are
// laid out together: the characters of all of them in document order, white space folded over
// the whole text, each glyph placed from the x, y, dx and dy lists (the innermost run with an
// entry for the character gives it) or after the one before. Drawing never writes into the
// document: white space is folded in a copy. Characters are UTF-16, one glyph per character.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <string_view>

#include "platform/Utf.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/elements/VIVectorTextNode.h"
#include "svgdecode/text/FontRecord.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/VIVectorText.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/VIVectorName.h"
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

// The element's own xml:space text (an attribute the schema keeps as a stub); empty without one.
std::string XmlSpaceOf(VIVectorObject* pElement) {
  TComPtr<VIVectorProperties> properties;
  properties.QueryFrom(pElement);
  const int nCount = properties ? properties->GetPropertyCount(kPropertyKindAll) : 0;
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorProperty> property = properties->GetPropertyAt(i, kPropertyKindAll);
    if (!property || property->GetId() != kAttrStub) continue;
    TComPtr<VIVectorValue> value;
    property->GetValue(value);
    TComPtr<VIVectorName> name;
    name.QueryFrom(value.Get());
    TComPtr<VIVectorStubValue> text;
    text.QueryFrom(value.Get());
    if (name && text && name->GetName() == "xml:space") return std::string(text->GetText());
  }
  return std::string();
}

// Whether xml:space="preserve" holds on the element, set there or on the nearest ancestor
// that sets it.
bool KeepsWhiteSpace(VIVectorObject* pElement) {
  TComPtr<VIVectorObject> element;
  element = pElement;
  while (element && element->GetTypeId() != kTypeSvgDocument) {
    const std::string strSpace = XmlSpaceOf(element.Get());
    if (!strSpace.empty()) return strSpace == "preserve";
    TComPtr<VIVectorObject> parent;
    element->GetParent(parent);
    element = parent;
  }
  return false;
}

// One run of a text being laid out: the text itself, a tspan, a tref or an a, with its lists
// (none for an a), the run it sits in, its font and white-space rule, and the index its lists
// give the character at hand.
struct SLayoutRun {
  VIVectorObject* pElement;
  int nParent;
  std::unique_ptr<CPositionLists> lists;
  CKGdiFontRef font;
  bool bPreserve;
  int nNext = 0;
  int nCurrent = 0;
};

struct SLayoutChar {
  int nRun;
  std::u16string text;
};

// The fonts a layout measures with, one for each record and size.
class CLayoutFonts {
 public:
  CKGdiFontRef Get(const LOGFONTA& record, double dSize) {
    std::string key(reinterpret_cast<const char*>(&record), sizeof record);
    key.append(reinterpret_cast<const char*>(&dSize), sizeof dSize);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second;
    CKGdiFontRef font(&record);
    font.SetScale(dSize);
    m_fonts.emplace(std::move(key), font);
    return font;
  }

 private:
  std::unordered_map<std::string, CKGdiFontRef> m_fonts;
};

// Adds the run of the element (text, tspan, tref, or an a: a run without position lists) and
// its characters in document order, the runs within it after it. The style is the element's
// own.
void CollectRun(VIVectorObject* pElement, int nParent, const SVectorStyleTable& style, CLayoutFonts& fonts,
                std::vector<SLayoutRun>& runs, std::vector<SLayoutChar>& chars) {
  const bool bText = pElement->GetTypeId() == kTypeText;
  const bool bLink = pElement->GetTypeId() == kTypeA;
  TComPtr<VIVectorTextContent> content;
  if (bText) {
    TComPtr<VIVectorText> text;
    text.QueryFrom(pElement);
    content = text.Get();
  } else {
    content = KRunOf(pElement).Get();
  }
  if (!content && !bLink) return;
  const int nRun = static_cast<int>(runs.size());
  const CKGdiFontRef font = fonts.Get(TextFontRecord(style, bText), std::round(KFontSizeOf(pElement)));
  runs.push_back(SLayoutRun{pElement, nParent,
                            content ? std::make_unique<CPositionLists>(content.Get(), pElement) : nullptr, font,
                            KeepsWhiteSpace(pElement)});
  const auto add = [&](const CKWString& strText) {
    for (std::u16string_view c : Characters(strText)) chars.push_back(SLayoutChar{nRun, std::u16string(c)});
  };
  if (pElement->GetTypeId() == kTypeTref) {
    CKWString strText;
    if (KRunSourceText(pElement, strText)) add(strText);
    return;
  }
  const int nChildren = pElement->GetChildCount();
  for (int i = 0; i < nChildren; ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (!child) continue;
    const int nType = child->GetTypeId();
    if (nType == kTypeSourceText) {
      TComPtr<VIVectorSourceText> source;
      source.QueryFrom(child.Get());
      CKWString strText;
      if (source) source->GetText(strText);
      add(strText);
    } else if (nType == kTypeTspan || nType == kTypeTref || nType == kTypeA) {
      SVectorStyleTable childStyle = style;
      TComPtr<VIVectorProperties> properties;
      properties.QueryFrom(child.Get());
      if (properties) properties->CollectStyleProperties(childStyle);
      CollectRun(child.Get(), nRun, childStyle, fonts, runs, chars);
    }
  }
}

// The characters as drawn, by each run's white-space rule over the whole text: by default line
// breaks go, tabs become spaces, and a space goes at the start, after another space (across
// runs) and at the end; under xml:space="preserve" line breaks and tabs become spaces and
// every space stays.
std::vector<SLayoutChar> FoldWhiteSpace(std::vector<SLayoutChar> chars, const std::vector<SLayoutRun>& runs) {
  std::vector<SLayoutChar> kept;
  kept.reserve(chars.size());
  bool bAfterSpace = true;
  for (SLayoutChar& c : chars) {
    const char16_t u = c.text.size() == 1 ? c.text[0] : 0;
    const bool bBreak = u == u'\n' || u == u'\r';
    if (runs[static_cast<size_t>(c.nRun)].bPreserve) {
      if (bBreak || u == u'\t') c.text = u" ";
    } else {
      if (bBreak) continue;
      if (u == u'\t') c.text = u" ";
      if (c.text == u" " && bAfterSpace) continue;
    }
    bAfterSpace = c.text == u" ";
    kept.push_back(std::move(c));
  }
  while (!kept.empty() && kept.back().text == u" " && !runs[static_cast<size_t>(kept.back().nRun)].bPreserve)
    kept.pop_back();
  return kept;
}

// The entry of list k for the character at hand: the innermost run that has one gives it.
bool ListEntry(const std::vector<SLayoutRun>& runs, int nRun, int k, double& out) {
  for (int r = nRun; r >= 0; r = runs[static_cast<size_t>(r)].nParent) {
    const SLayoutRun& run = runs[static_cast<size_t>(r)];
    if (run.lists && run.nCurrent < run.lists->Count(k)) {
      out = run.lists->At(k, run.nCurrent);
      return true;
    }
  }
  return false;
}

// Lays the text out: the current position starts at (0, 0); a character with an x or y entry
// moves it there and starts a chunk, its dx and dy shift it, its glyph stands there and its
// advance moves it on. Each chunk is then moved by the anchor: left by half its advance
// (middle) or all of it (end).
void LayOutText(VIVectorText* pText, VIVectorObject* pElement, const SVectorStyleTable& style,
                CVectorKGDIRenderEngine::STextLayout& layout) {
  std::vector<CVectorKGDIRenderEngine::STextGlyph>& out = layout.glyphs;
  std::vector<SLayoutRun> runs;
  std::vector<SLayoutChar> raw;
  CLayoutFonts fonts;
  CollectRun(pElement, -1, style, fonts, runs, raw);
  const std::vector<SLayoutChar> chars = FoldWhiteSpace(std::move(raw), runs);

  int nAnchor = kTextAnchorStart;
  pText->GetTextAnchor(nAnchor, true);
  const double dAnchor = nAnchor == kTextAnchorMiddle ? 0.5 : nAnchor == kTextAnchorEnd ? 1.0 : 0.0;
  size_t nChunk = 0;
  double dChunkStart = 0;
  const auto endChunk = [&](double dEnd) {
    const double dShift = -(dEnd - dChunkStart) * dAnchor;
    for (size_t j = nChunk; j < out.size(); ++j) out[j].x += dShift;
  };

  out.clear();
  out.reserve(chars.size());
  double cx = 0, cy = 0;
  for (const SLayoutChar& c : chars) {
    for (int r = c.nRun; r >= 0; r = runs[static_cast<size_t>(r)].nParent) {
      SLayoutRun& run = runs[static_cast<size_t>(r)];
      run.nCurrent = run.nNext++;
    }
    const double dPen = cx;
    double v = 0;
    bool bAbsolute = false;
    if (ListEntry(runs, c.nRun, 0, v)) cx = v, bAbsolute = true;
    if (ListEntry(runs, c.nRun, 1, v)) cy = v, bAbsolute = true;
    if (bAbsolute && !out.empty()) {
      endChunk(dPen);
      nChunk = out.size();
    }
    if (bAbsolute || out.empty()) dChunkStart = cx;
    if (ListEntry(runs, c.nRun, 2, v)) cx += v;
    if (ListEntry(runs, c.nRun, 3, v)) cy += v;
    const SLayoutRun& run = runs[static_cast<size_t>(c.nRun)];
    out.push_back(CVectorKGDIRenderEngine::STextGlyph{run.pElement, KUtf16ToUtf8(c.text), cx, cy});
    size_t i = 0;
    if (const KGlyphMetrics* m = run.font.GetGlyphMetrics(KUtf16Next(c.text, i))) cx += m->advanceX;
  }
  endChunk(cx);
  for (size_t i = 0; i < out.size(); ++i) layout.byRun[out[i].pRun].push_back(i);
}

}  // namespace

const CVectorKGDIRenderEngine::STextLayout& CVectorKGDIRenderEngine::LayoutOf(VIVectorObject* pText,
                                                                              const SVectorStyleTable& textStyle) {
  if (m_textLayout.pText == pText) return m_textLayout;
  m_textLayout = STextLayout();
  TComPtr<VIVectorText> text;
  text.QueryFrom(pText);
  if (text) LayOutText(text.Get(), pText, textStyle, m_textLayout);
  m_textLayout.pText = pText;
  return m_textLayout;
}

void CVectorKGDIRenderEngine::DrawRunGlyphs(VIVectorObject* pRun, const STextLayout& layout) {
  const auto found = layout.byRun.find(pRun);
  if (found == layout.byRun.end()) return;
  for (size_t i : found->second) {
    const STextGlyph& glyph = layout.glyphs[i];
    m_pContext->DrawText(glyph.utf8.c_str(), glyph.x, glyph.y);
  }
}

int CVectorKGDIRenderEngine::DrawText(VIVectorText* pText) {
  TComPtr<VIVectorObject> element = ObjectOf(pText);
  m_textLayout = STextLayout();
  if (!element) return 0;
  if (m_bOutline) return DrawBoundsOutline(element.Get());
  SelectElementFont(m_pContext, m_pWorld->GetStyleTable(), element.Get(), true);
  if (!IsVisible()) return 0;
  DrawRunGlyphs(element.Get(), LayoutOf(element.Get(), m_pWorld->GetStyleTable()));
  return 0;
}

// A tspan, tref or a (inside a text) draws its glyphs of its text's layout, made here when its text was not drawn
// first (then with the text's style as its ancestors give it).
int CVectorKGDIRenderEngine::DrawRun(VIVectorObject* pRun) {
  if (m_bOutline) return DrawBoundsOutline(pRun);
  SelectElementFont(m_pContext, m_pWorld->GetStyleTable(), pRun, false);
  if (!IsVisible()) return 0;
  TComPtr<VIVectorObject> text = KTextAbove(pRun);
  if (!text) return 0;
  if (m_textLayout.pText != text.Get()) {
    SVectorStyleTable style;
    text->CollectInheritedStyle(style);
    LayoutOf(text.Get(), style);
  }
  DrawRunGlyphs(pRun, m_textLayout);
  return 0;
}

int CVectorKGDIRenderEngine::DrawTspan(VIVectorTspan* pTspan) {
  TComPtr<VIVectorObject> element = ObjectOf(pTspan);
  return element ? DrawRun(element.Get()) : 0;
}

int CVectorKGDIRenderEngine::DrawTref(VIVectorTref* pTref) {
  TComPtr<VIVectorObject> element = ObjectOf(pTref);
  return element ? DrawRun(element.Get()) : 0;
}
