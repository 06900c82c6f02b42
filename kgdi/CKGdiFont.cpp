/*
 * Builds glyph outlines and metrics from a font face on first request and keeps them per
 * character, together with the coverage masks made from them. Requests go down a chain: a mask
 * asks for the outline, and the outline or the metrics call Build, which asks the face for both at
 * once and scales them by m_dScale. Because what is cached depends on that scale, changing it
 * empties the cache, and the scale has to be set before the first glyph is asked for. CKGdiFontRef
 * at the end holds one counted reference to such a font.
 */
#include "kgdi/CKGdiFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

#include "kgdi/CKGdiPath.h"
#include "kgdi/CKMask.h"
#include "kgdi/CKStrokeIterator.h"
#include "platform/Utf.h"
#include "platform/fonts/CKFontFace.h"

namespace {

// Builds a path from an outline in em space (y up), scaled to output units (y down).
class CPathSink : public VGlyphOutlineSink {
 public:
  CPathSink(CKGdiPath* pPath, double scale) : m_pPath(pPath), m_k(scale * 0.001) {}
  void MoveTo(double x, double y) override { m_pPath->MoveTo(P(x, y), nullptr); }
  void LineTo(double x, double y) override { m_pPath->LineTo(P(x, y), nullptr); }
  void QuadTo(double cx, double cy, double x, double y) override { m_pPath->QuadTo(P(cx, cy), P(x, y), nullptr); }
  void CubicTo(double ax, double ay, double bx, double by, double x, double y) override {
    m_pPath->CubicTo(P(ax, ay), P(bx, by), P(x, y), nullptr);
  }
  void Close() override { m_pPath->Close(nullptr); }

 private:
  // Em units become output units and y is turned over: at scale 12 m_k is 0.012, so (500, 700)
  // gives (6, -8.4).
  CKPoint P(double x, double y) const { return CKPoint{x * m_k, -y * m_k}; }
  CKGdiPath* m_pPath;
  double m_k;
};

}  // namespace

CKGdiFont::CKGdiFont(CKFontFace* pFace, const LOGFONTA& logFont) : m_pFace(pFace), m_logFont(logFont) {
  m_logFont.lfHeight = -1000;
}

// Asking for a code of 256 or more adds an empty entry if there is none. References into an
// unordered_map stay valid when it grows, so metrics pointers handed out earlier still point at
// their entry.
KGlyphEntry& CKGdiFont::Entry(char32_t code) { return code < 256 ? m_entries[code] : m_others[code]; }

template <class F>
void CKGdiFont::ForEachEntry(F f) {
  // The callback must not call Entry: a new element in m_others could rehash the map under this
  // loop.
  for (KGlyphEntry& e : m_entries) f(e);
  for (auto& [code, e] : m_others) f(e);
}

CKGdiFont::~CKGdiFont() {
  ForEachEntry([this](KGlyphEntry& e) { ClearEntry(e, false); });
  delete m_pFace;
}

// Gives up the entry's own references, so an outline held elsewhere lives on. The metrics numbers
// stay in place, and bMetrics alone marks them as stale.
void CKGdiFont::ClearEntry(KGlyphEntry& e, bool bKeepNoBuild) {
  if (e.pFillMask) e.pFillMask->Release();
  if (e.pPenMask) e.pPenMask->Release();
  if (e.pOutline) e.pOutline->Release();
  e.pFillMask = e.pPenMask = nullptr;
  e.pOutline = nullptr;
  e.bMetrics = false;
  if (!bKeepNoBuild) e.bNoBuild = false;
}

void CKGdiFont::Reset() {
  m_penKey.Init();
  delete m_pFace;
  m_pFace = nullptr;
  m_dScale = 0.0;
  m_edgeCache.Clear();
  ForEachEntry([this](KGlyphEntry& e) { ClearEntry(e, false); });
}

bool CKGdiFont::Build(char32_t code) {
  KGlyphEntry& e = Entry(code);
  if (!m_pFace) return false;
  CKGdiPath* pPath = KNewPath();
  if (!pPath) return false;
  CPathSink sink(pPath, m_dScale);
  SFontGlyphMetrics raw;
  pPath->Begin();
  const bool bOutline = m_pFace->GetGlyph(code, &raw, &sink);
  pPath->End();
  const double k = m_dScale * 0.001;
  e.metrics = KGlyphMetrics{raw.originX * k, -raw.originY * k, raw.blackBoxWidth * k, raw.blackBoxHeight * k,
                            raw.cellIncX * k, raw.cellIncY * k};
  e.bMetrics = true;
  if (!bOutline) {
    pPath->Release();
    e.bNoBuild = true;  // a space: metrics, no outline
    return false;
  }
  e.pOutline = pPath;
  return true;
}

const KGlyphMetrics* CKGdiFont::GetGlyphMetrics(char32_t code) {
  KGlyphEntry& e = Entry(code);
  // Build would overwrite a supplied outline, so with such an outline and no metrics the answer is
  // null.
  if (!e.bMetrics && !e.pOutline) Build(code);
  return e.bMetrics ? &e.metrics : nullptr;
}

CKGdiPath* CKGdiFont::GetGlyphOutline(char32_t code) {
  KGlyphEntry& e = Entry(code);
  // bNoBuild spares characters without an outline, such as spaces, a new trip to the face on later
  // calls.
  if (!e.pOutline && !e.bNoBuild) Build(code);
  return e.pOutline;
}

void CKGdiFont::SetGlyphOutline(char32_t code, CKGdiPath* pPath) {
  KGlyphEntry& e = Entry(code);
  const KGlyphMetrics metrics = e.metrics;
  const bool bMetrics = e.bMetrics;
  // ClearEntry marks the metrics as missing, so they are saved around it: a new outline leaves the
  // advances, and with them the text layout, as they were.
  ClearEntry(e, false);
  m_edgeCache.Clear();
  e.metrics = metrics;
  e.bMetrics = bMetrics;
  if (pPath) {
    pPath->AddRef();
    e.pOutline = pPath;
    e.bNoBuild = true;
  }
}

// The entry owns the mask and no reference is added for the caller; SetScale, Reset or a
// SetGlyphOutline for this character gives it up.
CKMask* CKGdiFont::GetGlyphFillMask(char32_t code) {
  KGlyphEntry& e = Entry(code);
  if (!e.pFillMask) {
    CKGdiPath* pOutline = GetGlyphOutline(code);
    if (!pOutline) return nullptr;
    VPathIterator* it = KMakePathIterator(pOutline);
    if (!it) return nullptr;
    e.pFillMask = KRasterizePath(it, false, nullptr, nullptr, nullptr, 3, false);
    KReleaseIterator(it);
  }
  return e.pFillMask;
}

CKMask* CKGdiFont::GetGlyphPenMask(char32_t code, const KPenStyle& pen, const double* pMatrix) {
  // Pen masks are kept for one pen at a time, so drawing with two pens in turn rebuilds them at
  // each change.
  if (!pen.IsEqual(m_penKey)) {
    ForEachEntry([](KGlyphEntry& e) {
      if (e.pPenMask) e.pPenMask->Release();
      e.pPenMask = nullptr;
    });
    m_penKey.CopyFrom(pen);
  }
  KGlyphEntry& e = Entry(code);
  if (!e.pPenMask) {
    CKGdiPath* pOutline = GetGlyphOutline(code);
    if (!pOutline) return nullptr;
    VPathIterator* it = KStrokePath(pOutline, m_penKey, pMatrix);
    if (!it) return nullptr;
    e.pPenMask = KRasterizePath(it, false, nullptr, pMatrix, nullptr, 3, false);
    KReleaseIterator(it);
  }
  return e.pPenMask;
}

bool CKGdiFont::GetGlyphAdvances(CKPoint* pAdvances, int capacity, const char* pszText) {
  const std::string_view text = pszText ? pszText : "";
  int length = 0;
  // Characters are counted before the first write: a two-byte UTF-8 letter followed by an ASCII
  // one is 3 bytes but needs a capacity of 2.
  for (size_t i = 0; i < text.size(); ++length) KUtf8Next(text, i);
  if (length == 0 || capacity < length || !pAdvances) return false;
  int n = 0;
  for (size_t i = 0; i < text.size(); ++n) {
    const KGlyphMetrics* m = GetGlyphMetrics(KUtf8Next(text, i));
    pAdvances[n] = m ? CKPoint{m->advanceX, m->advanceY} : CKPoint{0, 0};
  }
  return true;
}

bool CKGdiFont::GetTextBounds(CKRect& out, const char* pszText) {
  out = CKRect();
  if (!pszText || !*pszText) return false;
  double px = 0, py = 0;
  bool bFirst = true;
  const std::string_view text = pszText;
  for (size_t i = 0; i < text.size();) {
    const KGlyphMetrics* m = GetGlyphMetrics(KUtf8Next(text, i));
    if (!m) continue;
    SKRECT box;
    box.top = m->originY + py;
    box.left = m->originX + px;
    box.right = box.left + m->advanceX;
    box.bottom = box.top + m->advanceY;
    // The first box is copied, since a union with the fresh rectangle in out could pull in the
    // point (0, 0).
    if (bFirst) out = box;
    else KDRectUnion(out, out, box);
    bFirst = false;
    px += m->advanceX;
    py += m->advanceY;
  }
  return true;
}

void CKGdiFont::SetScale(double scale) {
  // The comparison is with the scale in use, so 12.0000005 after 12 keeps both the cache and the
  // scale 12.
  if (std::fabs(scale - m_dScale) < 1e-6) return;
  m_dScale = scale;
  m_edgeCache.Clear();
  ForEachEntry([this](KGlyphEntry& e) { ClearEntry(e, false); });
}

bool CKGdiFont::GetLogFont(LOGFONTA* pOut) const {
  if (!pOut) return false;
  std::memset(pOut, 0, sizeof *pOut);
  if (!m_pFace) return false;
  *pOut = m_logFont;
  pOut->lfHeight = -1000;
  return true;
}

CKGdiFont* KNewGdiFontFromLogFont(const LOGFONTA& logFont) {
  char face[32];
  std::memcpy(face, logFont.lfFaceName, sizeof face);
  // lfFaceName may fill its 32 bytes without a terminator.
  face[31] = 0;
  CKFontFace* pFace = CKFontFace::Open(face, logFont.lfWeight, logFont.lfItalic != 0);
  if (!pFace) return nullptr;
  CKGdiFont* p = new (std::nothrow) CKGdiFont(pFace, logFont);
  if (!p) {
    delete pFace;
    return nullptr;
  }
  p->SetScale(logFont.lfHeight);
  return p;
}

CKGdiFont* KNewGdiFont(const char* pszFaceName, double scale) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = -1000;
  lf.lfWeight = 400;
  lf.lfCharSet = 1;
  lf.lfOutPrecision = 4;
  lf.lfClipPrecision = 16;
  lf.lfQuality = 1;
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, 31);
  CKGdiFont* p = KNewGdiFontFromLogFont(lf);
  if (p) p->SetScale(scale);
  return p;
}

// ---------------------------------------------------------------------------------------------
// CKGdiFontRef
// =============================================================================================

CKGdiFontRef::CKGdiFontRef(const char* pszFaceName, double scale) : m_pFont(KNewGdiFont(pszFaceName, scale)) {}

CKGdiFontRef::CKGdiFontRef(const LOGFONTA* pLogFont)
    : m_pFont(pLogFont ? KNewGdiFontFromLogFont(*pLogFont) : nullptr) {}

CKGdiFontRef::CKGdiFontRef(const CKGdiFontRef& other) { Attach(other.m_pFont); }

CKGdiFontRef& CKGdiFontRef::operator=(const CKGdiFontRef& other) {
  if (this != &other) Attach(other.m_pFont);
  return *this;
}

CKGdiFontRef::~CKGdiFontRef() { Release(); }

void CKGdiFontRef::Attach(CKGdiFont* pFont) {
  // The new reference comes first, so attaching the font already held cannot free it.
  if (pFont) pFont->AddRef();
  Release();
  m_pFont = pFont;
}

void CKGdiFontRef::Release() {
  if (m_pFont) m_pFont->Release();
  m_pFont = nullptr;
}

CKGdiPath* CKGdiFontRef::GetGlyphOutline(char32_t code) const {
  CKGdiPath* p = m_pFont ? m_pFont->GetGlyphOutline(code) : nullptr;
  if (p) {
    p->AddRef();
    return p;
  }
  return m_pFont ? nullptr : KNewPath();
}

const KGlyphMetrics* CKGdiFontRef::GetGlyphMetrics(char32_t code) const {
  return m_pFont ? m_pFont->GetGlyphMetrics(code) : nullptr;
}

void CKGdiFontRef::GetTextBounds(CKRect& out, const char* pszText) const {
  out = CKRect();
  if (m_pFont) m_pFont->GetTextBounds(out, pszText);
}

void CKGdiFontRef::SetScale(double scale) {
  if (m_pFont) m_pFont->SetScale(scale);
}
