// Text measurement of the software device context.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Utf.h"
#include "platform/dc/CDC.h"
#include "platform/fonts/CKFontFace.h"

namespace {

// 9 pt at 96 dpi.
constexpr double kGuiEmPixels = 12.0;
constexpr int kGuiLineHeight = 15;

const CKFontFace* GuiFace() {
  static const std::unique_ptr<CKFontFace> s_pFace(CKFontFace::Open("DejaVu Sans", 400, false));
  return s_pFace.get();
}

PfnGuiTextMeasurer g_pfnMeasurer = nullptr;

}  // namespace

PfnGuiTextMeasurer KSetGuiTextMeasurer(PfnGuiTextMeasurer pfn) {
  PfnGuiTextMeasurer pfnOld = g_pfnMeasurer;
  g_pfnMeasurer = pfn;
  return pfnOld;
}

BOOL CDC::GetTextExtentPoint32(const char* pszText, int nCount, SIZE* pSize) const {
  if (!pSize) return FALSE;
  pSize->cx = 0;
  pSize->cy = 0;
  const size_t nLength = pszText ? std::strlen(pszText) : 0;
  const size_t nBytes = nCount < 0 ? nLength : std::min(nLength, static_cast<size_t>(nCount));
  if (g_pfnMeasurer) return g_pfnMeasurer(pszText ? pszText : "", nBytes, pSize) ? TRUE : FALSE;
  const CKFontFace* pFace = GuiFace();
  if (!pFace) return FALSE;
  const std::u16string text = KUtf8ToUtf16(std::string(pszText ? pszText : "", nBytes));
  double advance = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    SFontGlyphMetrics metrics{};
    pFace->GetGlyph(cp, &metrics, nullptr);
    advance += metrics.cellIncX;
  }
  pSize->cx = static_cast<LONG>(std::lround(advance * kGuiEmPixels / 1000.0));
  pSize->cy = kGuiLineHeight;
  return TRUE;
}
