// CDC - Text: fonts from a LOGFONT, drawing and measuring, and the GUI font's measurement.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Utf.h"
#include "platform/dc/CDC.h"
#include "platform/dc/CDCRows_p.h"
#include "platform/fonts/CKFontFace.h"

namespace {

// Line metrics of the generic faces, in em: the cell is ascent plus descent high.
constexpr double kAscent = 0.93;
constexpr double kDescent = 0.24;
// Every curve becomes eight chords whatever its size, so the cost of a glyph does not depend on
// the em.
constexpr int kCurveSteps = 8;
// The built-in GUI font: DejaVu Sans 9 pt at 96 dpi.
constexpr LONG kGuiEmPixels = 12;

// While set, this takes over GetTextExtentPoint32 entirely and GuiFont is not consulted.
PfnGuiTextMeasurer g_pfnMeasurer = nullptr;

// A glyph's coverage: one byte per pixel of its box, the box relative to the pen position on
// the baseline (y down).
struct SGlyphMask {
  // A glyph without ink, such as a space, keeps a zero box and empty bits but can still have an
  // advance. nTop is negative for ink above the baseline.
  int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
  int nAdvance = 0;
  std::vector<std::uint8_t> bits;
};

// Collects an outline as closed polygons in pixels, y down.
class CPolygonSink : public VGlyphOutlineSink {
 public:
  // dScale is pixels per font unit; Glyph passes dEm / 1000, so outlines arrive in thousandths of
  // an em.
  explicit CPolygonSink(double dScale) : m_dScale(dScale) {}
  void MoveTo(double x, double y) override {
    m_polys.emplace_back();
    Add(x, y);
  }
  void LineTo(double x, double y) override { Add(x, y); }
  void QuadTo(double cx, double cy, double x, double y) override {
    // The start point is copied because each Add below overwrites m_x and m_y.
    const double x0 = m_x, y0 = m_y;
    for (int i = 1; i <= kCurveSteps; ++i) {
      const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
      Add(u * u * x0 + 2 * u * t * cx + t * t * x, u * u * y0 + 2 * u * t * cy + t * t * y);
    }
  }
  void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
    const double x0 = m_x, y0 = m_y;
    for (int i = 1; i <= kCurveSteps; ++i) {
      const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
      Add(u * u * u * x0 + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * x,
          u * u * u * y0 + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * y);
    }
  }
  // Nothing to do: Rasterise joins the last point of each polygon to its first.
  void Close() override {}

  struct SPt {
    double x, y;
  };
  std::vector<std::vector<SPt>> m_polys;

 private:
  // The current point stays in unscaled font units, which the curve formulas need; only the stored
  // point is scaled and flipped to y down.
  void Add(double x, double y) {
    m_x = x;
    m_y = y;
    if (m_polys.empty()) m_polys.emplace_back();
    m_polys.back().push_back(SPt{x * m_dScale, -y * m_dScale});
  }
  double m_dScale;
  double m_x = 0, m_y = 0;
};

// Non-zero winding at pixel centres.
void Rasterise(const CPolygonSink& sink, SGlyphMask& mask) {
  double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
  for (const auto& poly : sink.m_polys)
    for (const auto& p : poly) {
      l = std::min(l, p.x);
      t = std::min(t, p.y);
      r = std::max(r, p.x);
      b = std::max(b, p.y);
    }
  // With no points the box is still inverted, so this also catches an empty outline and leaves the
  // mask at zero size.
  if (!(l < r && t < b)) return;
  // Rounding outwards keeps partly covered pixels in the box: an outline from 0.3 to 5.2 gives
  // nLeft 0 and nWidth 6.
  mask.nLeft = static_cast<int>(std::floor(l));
  mask.nTop = static_cast<int>(std::floor(t));
  mask.nWidth = static_cast<int>(std::ceil(r)) - mask.nLeft;
  mask.nHeight = static_cast<int>(std::ceil(b)) - mask.nTop;
  mask.bits.assign(static_cast<size_t>(mask.nWidth) * mask.nHeight, 0);
  std::vector<std::pair<double, int>> crossings;
  for (int row = 0; row < mask.nHeight; ++row) {
    const double y = mask.nTop + row + 0.5;
    crossings.clear();
    for (const auto& poly : sink.m_polys) {
      for (size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& c = poly[(i + 1) % poly.size()];
        // A vertex exactly on the scan line counts as above it, so two edges meeting there are not
        // counted twice where the outline passes through. Horizontal edges are skipped too, which
        // keeps the division below from meeting a zero.
        if ((a.y <= y) == (c.y <= y)) continue;
        const double x = a.x + (y - a.y) * (c.x - a.x) / (c.y - a.y);
        crossings.emplace_back(x, c.y > a.y ? 1 : -1);
      }
    }
    std::sort(crossings.begin(), crossings.end());
    int nWinding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      nWinding += crossings[i].second;
      // Contours overlapping in the same direction stay filled, while an inner contour running the
      // other way brings the sum back to 0 and leaves a hole.
      if (nWinding == 0) continue;
      // Pixels whose centres lie between this crossing and the next.
      const int x0 = static_cast<int>(std::ceil(crossings[i].first - 0.5)) - mask.nLeft;
      // x1 is exclusive. With nLeft 0, crossings at 2.3 and 4.6 give x0 = 2 and x1 = 5, filling
      // pixels 2 to 4, whose centres are 2.5 to 4.5.
      const int x1 = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5)) - mask.nLeft;
      for (int x = std::max(0, x0); x < std::min(mask.nWidth, x1); ++x) mask.bits[static_cast<size_t>(row) * mask.nWidth + x] = 1;
    }
  }
}

// A face name wins over the family bits, and the mask drops the pitch bits. The result may point
// into lf, so it must not outlive it.
const char* FamilyOf(const LOGFONTA& lf) {
  if (lf.lfFaceName[0]) return lf.lfFaceName;
  switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: return "serif";
    case FF_MODERN: return "monospace";
    default: return "sans-serif";
  }
}

}  // namespace

// An open face at one size with its glyphs rendered on demand. Glyphs are kept until the font is
// rebuilt or destroyed, and map nodes do not move, so a returned reference survives later
// insertions.
struct CFont::SImpl {
  std::unique_ptr<CKFontFace> pFace;
  double dEm = 0;  // pixels
  std::map<unsigned, SGlyphMask> glyphs;

  const SGlyphMask& Glyph(unsigned c) {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    // The entry is made before rendering, so a glyph the face cannot supply is cached as an empty
    // mask and not looked up again.
    SGlyphMask& mask = glyphs[c];
    SFontGlyphMetrics metrics{};
    CPolygonSink sink(dEm / 1000.0);
    if (pFace->GetGlyph(c, &metrics, &sink)) Rasterise(sink, mask);
    // Rounding per glyph lets measuring and drawing add up the same whole pixels: 600 units at an
    // em of 12 is 7.2, so 7.
    mask.nAdvance = static_cast<int>(std::lround(metrics.cellIncX * dEm / 1000.0));
    return mask;
  }
  int Ascent() const { return static_cast<int>(std::lround(dEm * kAscent)); }
  // The sum is rounded once, not its parts: an em of 12 gives 14.04, so 14, with an ascent of 11.
  int Height() const { return static_cast<int>(std::lround(dEm * (kAscent + kDescent))); }
};

namespace {

// The first nBytes of the UTF-8 text, one code point at a time.
template <class F>
void ForEachCodePoint(const char* pszText, size_t nBytes, F&& f) {
  // Null text is treated as empty whatever nBytes says. The loop has no increment because
  // KUtf8Next moves i forward.
  const std::string_view text(pszText ? pszText : "", pszText ? nBytes : 0);
  for (size_t i = 0; i < text.size();) f(static_cast<unsigned>(KUtf8Next(text, i)));
}

SIZE ExtentIn(CFont::SImpl& font, const char* pszText, size_t nBytes) {
  LONG cx = 0;
  ForEachCodePoint(pszText, nBytes, [&](unsigned c) { cx += font.Glyph(c).nAdvance; });
  return SIZE{cx, font.Height()};
}

// The GUI font when the toolkit installed no measurer; null when its face cannot be read. It
// is no GDI object: it counts against no quota.
CFont::SImpl* GuiFont() {
  // Built once on first use. A failed open is remembered as well, so later calls return null
  // without trying again.
  static const std::unique_ptr<CFont::SImpl> s_pFont = [] {
    std::unique_ptr<CFont::SImpl> pFont;
    std::unique_ptr<CKFontFace> pFace(CKFontFace::Open("DejaVu Sans", FW_NORMAL, false));
    if (!pFace) return pFont;
    pFont = std::make_unique<CFont::SImpl>();
    pFont->pFace = std::move(pFace);
    pFont->dEm = kGuiEmPixels;
    return pFont;
  }();
  return s_pFont.get();
}

}  // namespace

// Returns the previous measurer so a caller can put it back; null returns measuring to the
// built-in GUI font.
PfnGuiTextMeasurer KSetGuiTextMeasurer(PfnGuiTextMeasurer pfn) {
  PfnGuiTextMeasurer pfnOld = g_pfnMeasurer;
  g_pfnMeasurer = pfn;
  return pfnOld;
}

// Measures in the GUI font, not the one selected into this context; GetOutputTextExtent does the
// latter.
BOOL CDC::GetTextExtentPoint32(const char* pszText, int nCount, SIZE* pSize) const {
  if (!pSize) return FALSE;
  *pSize = SIZE{0, 0};
  const size_t nLength = pszText ? std::strlen(pszText) : 0;
  // The count is in bytes and is cut to the string: 10 on "abc" measures 3, and a negative count
  // measures it all.
  const size_t nBytes = nCount < 0 ? nLength : std::min(nLength, static_cast<size_t>(nCount));
  if (g_pfnMeasurer) return g_pfnMeasurer(pszText ? pszText : "", nBytes, pSize) ? TRUE : FALSE;
  CFont::SImpl* pFont = GuiFont();
  if (!pFont) return FALSE;
  *pSize = ExtentIn(*pFont, pszText, nBytes);
  return TRUE;
}

CFont::~CFont() { delete m_pImpl; }

BOOL CFont::CreateFontIndirect(const LOGFONTA* pLogFont) {
  if (!pLogFont || IsCreated()) return FALSE;
  const LOGFONTA& lf = *pLogFont;
  // The face is opened before the quota slot is taken, so a face that cannot be read uses up no
  // slot.
  std::unique_ptr<CKFontFace> pFace(CKFontFace::Open(FamilyOf(lf), lf.lfWeight ? lf.lfWeight : FW_NORMAL, lf.lfItalic != 0));
  if (!pFace) return FALSE;
  if (!Acquire(kFont)) return FALSE;
  m_logFont = lf;
  // DeleteObject only gives back the slot and leaves m_pImpl, so a font created again must drop
  // its old glyphs here.
  delete m_pImpl;
  m_pImpl = new SImpl;
  m_pImpl->pFace = std::move(pFace);
  const double dHeight = lf.lfHeight == 0 ? 16.0 : std::fabs(static_cast<double>(lf.lfHeight));
  // A height of -12 gives an em of 12; 12 is a cell height and gives 12 / 1.17, about 10.26. Zero
  // counts as a cell of 16.
  m_pImpl->dEm = lf.lfHeight < 0 ? dHeight : dHeight / (kAscent + kDescent);
  return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF cr) {
  const COLORREF old = m_crText;
  m_crText = cr;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF cr) {
  const COLORREF old = m_crBk;
  m_crBk = cr;
  return old;
}

int CDC::SetBkMode(int nMode) {
  if (nMode != TRANSPARENT && nMode != OPAQUE) return 0;
  const int nOld = m_nBkMode;
  m_nBkMode = nMode;
  return nOld;
}

CFont* CDC::SelectObject(CFont* pFont) {
  if (!pFont || !pFont->IsCreated()) return nullptr;
  CFont* pOld = m_pFont;
  m_pFont = pFont;
  return pOld;
}

// Unlike GetTextExtentPoint32, a count that is not negative is taken as it is, so that many bytes
// must be readable.
SIZE CDC::GetOutputTextExtent(const char* pszText, int nCount) const {
  if (!m_pFont || !m_pFont->GetImpl() || !pszText) return SIZE{0, 0};
  return ExtentIn(*m_pFont->GetImpl(), pszText, nCount < 0 ? std::strlen(pszText) : static_cast<size_t>(nCount));
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const RECT* pRect, const char* pszText, UINT nCount,
                     const int* pDxWidths) {
  // This comes before the text checks, so a call with no text serves as a plain rectangle fill.
  if (pRect && (nOptions & ETO_OPAQUE)) FillSolidRect(pRect, m_crBk);
  if (!pszText || nCount == 0) return TRUE;
  if (!m_pFont || !m_pFont->GetImpl()) return FALSE;
  CFont::SImpl& font = *m_pFont->GetImpl();
  // ETO_CLIPPED narrows the clip for this call only; the saved state goes back after the last
  // glyph.
  const bool bOldClip = m_bClip;
  const RECT rcOldClip = m_rcClip;
  if (pRect && (nOptions & ETO_CLIPPED)) IntersectClipRect(pRect->left, pRect->top, pRect->right, pRect->bottom);
  if (m_nBkMode == OPAQUE) {
    const SIZE size = GetOutputTextExtent(pszText, static_cast<int>(nCount));
    FillSolidRect(x, y, size.cx, size.cy, m_crBk);
  }
  const DWORD dwText = CDib32::PixelFromColor(m_crText) & 0x00FFFFFF;
  int penX = x;
  // y is the top of the character cell, so the baseline lies one ascent below it.
  const int baseline = y + font.Ascent();
  UINT i = 0;
  ForEachCodePoint(pszText, nCount, [&](unsigned c) {
    const SGlyphMask& g = font.Glyph(c);
    const SDevicePoint d = ToDevice(penX + g.nLeft, baseline + g.nTop);
    ForEachRow(d.x, d.y, d.x + g.nWidth, d.y + g.nHeight, [&](DWORD* pRow, std::int64_t x0, std::int64_t x1, std::int64_t yDev) {
      // Mask offsets count from the uncut corner d: a glyph at d.x = -2 cut to x0 = 0 starts at
      // mask column 2. Empty glyphs never get here, as ForEachRow returns first.
      const std::uint8_t* pMask = &g.bits[static_cast<size_t>(yDev - d.y) * g.nWidth];
      for (std::int64_t px = x0; px < x1; ++px)
        if (pMask[px - d.x]) pRow[px] = (pRow[px] & ~0x00FFFFFFu) | dwText;
    });
    // pDxWidths has one entry per code point, not per byte, so a two-byte character uses up one.
    penX += pDxWidths ? pDxWidths[i] : g.nAdvance;
    ++i;
  });
  m_bClip = bOldClip;
  m_rcClip = rcOldClip;
  return TRUE;
}
