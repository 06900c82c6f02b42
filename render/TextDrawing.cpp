// CVectorKGDIRenderEngine: drawing text, tspan, tref and an a inside a text. The font comes from
// the current style (face, weight, italic, underline) and the element's font size. A text and the runs in it are
// laid out together (svgdecode/text/GlyphLayout.h); each run draws its glyphs of that layout.
// Drawing never writes into the document.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Utf.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/CVectorRenderGuard.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/text/GlyphLayout.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/VIVectorText.h"

namespace {

TComPtr<VIVectorObject> ObjectOf(VIVectorUnknown* p) {
  TComPtr<VIVectorObject> object;
  object.QueryFrom(p);
  return object;
}

}  // namespace

// One font object for each record and size, kept for the engine's life: an element's drawing
// (or each run's hit test, on a measuring context of its own) finds the glyphs the ones before
// it built.
CKGdiFontRef CVectorKGDIRenderEngine::SelectElementFont(VIVectorObject* pElement, bool bText) {
  const LOGFONTA record = KTextFontRecord(m_pWorld->GetStyleTable(), bText);
  const double dSize = std::round(KFontSizeOf(pElement));
  std::string key(reinterpret_cast<const char*>(&record), sizeof record);
  key.append(reinterpret_cast<const char*>(&dSize), sizeof dSize);
  auto found = m_textFonts.find(key);
  if (found == m_textFonts.end()) {
    CKGdiFontRef font(&record);
    font.SetScale(dSize);
    found = m_textFonts.emplace(std::move(key), font).first;
  }
  CKGdiFont* pCurrent = m_pContext->GetFont();
  if (pCurrent != found->second.Get()) m_pContext->SetFont(found->second);
  if (pCurrent) pCurrent->Release();
  return found->second;
}

void CVectorKGDIRenderEngine::DrawRunGlyphs(VIVectorObject* pRun, const STextLayout& layout) {
  const auto found = layout.byRun.find(pRun);
  if (found == layout.byRun.end()) return;
  CKGdiFont* pFont = m_pContext->GetFont();
  for (size_t i : found->second) {
    const STextGlyph& glyph = layout.glyphs[i];
    // A glyph whose black box (a little widened) lies clear of the hit square or the clip is
    // not drawn.
    size_t k = 0;
    if (const KGlyphMetrics* m = pFont ? pFont->GetGlyphMetrics(KUtf8Next(glyph.utf8, k)) : nullptr) {
      const double dPad = 0.05 * std::max(m->blackBoxWidth, m->blackBoxHeight) + 1e-3;
      const double left = glyph.x + m->originX, top = glyph.y + m->originY;
      if (MissesHitSquare(CKRect(SKRECT{.top = top - dPad, .left = left - dPad, .right = left + m->blackBoxWidth + dPad,
                                        .bottom = top + m->blackBoxHeight + dPad})))
        continue;
    }
    m_pContext->DrawText(glyph.utf8.c_str(), glyph.x, glyph.y);
  }
  if (pFont) pFont->Release();
}

int CVectorKGDIRenderEngine::DrawText(VIVectorText* pText) {
  TComPtr<VIVectorObject> element = ObjectOf(pText);
  m_textLayout = STextLayout();
  if (!element) return 0;
  if (m_bOutline) return DrawBoundsOutline(element.Get());
  SelectElementFont(element.Get(), true);
  if (!IsVisible()) return 0;
  // A text in its own place takes its layout from the open pass; drawn through a reference it
  // has the style the reference gives it.
  if (CTextLayoutPass::IsOpen() && !CVectorReferenceScope::IsOpen()) {
    DrawRunGlyphs(element.Get(), KSharedTextLayout(element.Get(), m_textLayout));
    return 0;
  }
  KLayOutText(element.Get(), m_pWorld->GetStyleTable(), m_textLayout);
  DrawRunGlyphs(element.Get(), m_textLayout);
  return 0;
}

// A tspan or tref draws its glyphs of its text's layout, made or taken from the open pass when
// its text was not drawn first (then with the text's style as its ancestors give it).
int CVectorKGDIRenderEngine::DrawRun(VIVectorObject* pRun) {
  if (m_bOutline) return DrawBoundsOutline(pRun);
  SelectElementFont(pRun, false);
  if (!IsVisible()) return 0;
  TComPtr<VIVectorObject> text = KTextAbove(pRun);
  if (!text) return 0;
  // Runs tested or measured one by one share their text's layout while a pass is open.
  DrawRunGlyphs(pRun, m_textLayout.pText == text.Get() ? m_textLayout : KSharedTextLayout(text.Get(), m_textLayout));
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
