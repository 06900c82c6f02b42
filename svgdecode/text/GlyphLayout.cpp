#include "svgdecode/text/GlyphLayout.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "platform/Utf.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/text/FontRecord.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/VIVectorText.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/VIVectorName.h"

namespace {

// The x, y, dx and dy lists of one element in user units.
class CPositionLists {
 public:
  CPositionLists(VIVectorTextContent* pText, VIVectorObject* pElement) {
    m_x.Attach(pText->GetXList());
    m_y.Attach(pText->GetYList());
    m_dx.Attach(pText->GetDxList());
    m_dy.Attach(pText->GetDyList());
    // The units matter only to entries.
    if (pElement && (m_x || m_y || m_dx || m_dy)) pElement->ApplyInheritedFontSize(m_units);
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

// Whether xml:space="preserve" holds on the element: its own xml:space, else what holds on
// the run it sits in (bOuter), else for the text that of the nearest ancestor setting one.
bool KeepsWhiteSpace(VIVectorObject* pElement, int nParent, bool bOuter) {
  const std::string strOwn = XmlSpaceOf(pElement);
  if (!strOwn.empty()) return strOwn == "preserve";
  if (nParent >= 0) return bOuter;
  TComPtr<VIVectorObject> element;
  pElement->GetParent(element);
  while (element && element->GetTypeId() != kTypeSvgDocument) {
    const std::string strSpace = XmlSpaceOf(element.Get());
    if (!strSpace.empty()) return strSpace == "preserve";
    TComPtr<VIVectorObject> parent;
    element->GetParent(parent);
    element = parent;
  }
  return false;
}

// One run being laid out: its lists, its white-space rule and the index its lists give the
// character at hand.
struct SRunState {
  std::unique_ptr<CPositionLists> lists;
  bool bPreserve;
  int nNext = 0;
  int nCurrent = 0;
};

struct SLayoutChar {
  int nRun;
  char32_t code;  // an unpaired surrogate is U+FFFD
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

struct SCollect {
  CLayoutFonts fonts;
  STextLayout& layout;
  std::vector<SRunState> states;
  std::vector<SLayoutChar> chars;
};

// Adds the run of the element (text, tspan, tref, or an a: a run without position lists) and
// its characters in document order, the runs within it after it. The style is the element's
// own.
void CollectRun(VIVectorObject* pElement, int nParent, const SVectorStyleTable& style, SCollect& c) {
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
  const int nRun = static_cast<int>(c.layout.runs.size());
  c.layout.runs.push_back(
      STextRun{pElement, nParent, c.fonts.Get(KTextFontRecord(style, bText), std::round(KFontSizeOf(pElement)))});
  const bool bPreserve = KeepsWhiteSpace(pElement, nParent, nParent >= 0 && c.states[static_cast<size_t>(nParent)].bPreserve);
  c.states.push_back(
      SRunState{content ? std::make_unique<CPositionLists>(content.Get(), pElement) : nullptr, bPreserve});
  const auto add = [&](const CKWString& strText) {
    const std::u16string_view text(static_cast<const char16_t*>(strText), static_cast<size_t>(strText.GetLength()));
    for (size_t i = 0; i < text.size();) c.chars.push_back(SLayoutChar{nRun, KUtf16Next(text, i)});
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
      CollectRun(child.Get(), nRun, childStyle, c);
    }
  }
}

// The characters as drawn, by each run's white-space rule over the whole text: by default line
// breaks go, tabs become spaces, and a space goes at the start, after another space (across
// runs) and at the end; under xml:space="preserve" line breaks and tabs become spaces and
// every space stays.
std::vector<SLayoutChar> FoldWhiteSpace(std::vector<SLayoutChar> chars, const std::vector<SRunState>& runs) {
  std::vector<SLayoutChar> kept;
  kept.reserve(chars.size());
  bool bAfterSpace = true;
  for (SLayoutChar& c : chars) {
    const bool bBreak = c.code == U'\n' || c.code == U'\r';
    if (runs[static_cast<size_t>(c.nRun)].bPreserve) {
      if (bBreak || c.code == U'\t') c.code = U' ';
    } else {
      if (bBreak) continue;
      if (c.code == U'\t') c.code = U' ';
      if (c.code == U' ' && bAfterSpace) continue;
    }
    bAfterSpace = c.code == U' ';
    kept.push_back(c);
  }
  while (!kept.empty() && kept.back().code == U' ' && !runs[static_cast<size_t>(kept.back().nRun)].bPreserve)
    kept.pop_back();
  return kept;
}

// The entry of list k for the character at hand: the innermost run that has one gives it.
bool ListEntry(const std::vector<STextRun>& runs, const std::vector<SRunState>& states, int nRun, int k, double& out) {
  for (int r = nRun; r >= 0; r = runs[static_cast<size_t>(r)].nParent) {
    const SRunState& state = states[static_cast<size_t>(r)];
    if (state.lists && state.nCurrent < state.lists->Count(k)) {
      out = state.lists->At(k, state.nCurrent);
      return true;
    }
  }
  return false;
}

thread_local long t_nLayoutsMade = 0;

// The layouts kept by the open passes of this thread.
struct SPassLayouts {
  int nOpen = 0;
  std::unordered_map<VIVectorObject*, std::unique_ptr<STextLayout>> layouts;
};
thread_local SPassLayouts t_pass;

}  // namespace

LOGFONTA KTextFontRecord(const SVectorStyleTable& styles, bool bText) {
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

// The current position starts at (0, 0); a character with an x or y entry moves it there and
// starts a chunk, its dx and dy shift it, its glyph stands there and its advance moves it on.
// Each chunk is then moved by the anchor: left by half its advance (middle) or all of it (end).
void KLayOutText(VIVectorObject* pText, const SVectorStyleTable& textStyle, STextLayout& layout) {
  layout = STextLayout();
  layout.pText = pText;
  ++t_nLayoutsMade;
  TComPtr<VIVectorText> text;
  text.QueryFrom(pText);
  if (!text) return;
  SCollect collect{CLayoutFonts(), layout, {}, {}};
  CollectRun(pText, -1, textStyle, collect);
  const std::vector<SLayoutChar> chars = FoldWhiteSpace(std::move(collect.chars), collect.states);
  std::vector<SRunState>& states = collect.states;
  std::vector<STextGlyph>& out = layout.glyphs;

  int nAnchor = kTextAnchorStart;
  text->GetTextAnchor(nAnchor, true);
  const double dAnchor = nAnchor == kTextAnchorMiddle ? 0.5 : nAnchor == kTextAnchorEnd ? 1.0 : 0.0;
  size_t nChunk = 0;
  double dChunkStart = 0;
  const auto endChunk = [&](double dEnd) {
    const double dShift = -(dEnd - dChunkStart) * dAnchor;
    for (size_t j = nChunk; j < out.size(); ++j) out[j].x += dShift;
  };

  out.reserve(chars.size());
  double cx = 0, cy = 0;
  for (const SLayoutChar& c : chars) {
    for (int r = c.nRun; r >= 0; r = layout.runs[static_cast<size_t>(r)].nParent) {
      SRunState& state = states[static_cast<size_t>(r)];
      state.nCurrent = state.nNext++;
    }
    const double dPen = cx;
    double v = 0;
    bool bAbsolute = false;
    if (ListEntry(layout.runs, states, c.nRun, 0, v)) cx = v, bAbsolute = true;
    if (ListEntry(layout.runs, states, c.nRun, 1, v)) cy = v, bAbsolute = true;
    if (bAbsolute && !out.empty()) {
      endChunk(dPen);
      nChunk = out.size();
    }
    if (bAbsolute || out.empty()) dChunkStart = cx;
    if (ListEntry(layout.runs, states, c.nRun, 2, v)) cx += v;
    if (ListEntry(layout.runs, states, c.nRun, 3, v)) cy += v;
    const STextRun& run = layout.runs[static_cast<size_t>(c.nRun)];
    out.push_back(STextGlyph{run.pElement, c.nRun, KUtf8Of(c.code), cx, cy});
    if (const KGlyphMetrics* m = run.font.GetGlyphMetrics(c.code)) cx += m->advanceX;
  }
  endChunk(cx);
  for (size_t i = 0; i < out.size(); ++i) layout.byRun[out[i].pRun].push_back(i);
}

long KTextLayoutsMade() { return t_nLayoutsMade; }

CTextLayoutPass::CTextLayoutPass() { ++t_pass.nOpen; }

bool CTextLayoutPass::IsOpen() { return t_pass.nOpen > 0; }

CTextLayoutPass::~CTextLayoutPass() {
  if (--t_pass.nOpen == 0) t_pass.layouts.clear();
}

const STextLayout& KSharedTextLayout(VIVectorObject* pText, STextLayout& scratch) {
  std::unique_ptr<STextLayout>* pKept = nullptr;
  if (t_pass.nOpen > 0) {
    pKept = &t_pass.layouts[pText];
    if (*pKept) return **pKept;
  }
  SVectorStyleTable style;
  if (pText) pText->CollectInheritedStyle(style);
  if (!pKept) {
    KLayOutText(pText, style, scratch);
    return scratch;
  }
  *pKept = std::make_unique<STextLayout>();
  KLayOutText(pText, style, **pKept);
  return **pKept;
}
