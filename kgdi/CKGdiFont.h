#pragma once
// Glyph outlines and metrics of one font face at one size, cached per character (a Unicode
// code point). Narrow text is UTF-8: one glyph per character, a malformed byte is U+FFFD.
// Outlines come at the
// 1000-unit em and are scaled to the font's scale (the em size in output units); y points down
// and the baseline is at 0, so glyphs lie above it.

#include <unordered_map>

#include "kgdi/CKGlyphEdgeCache.h"
#include "kgdi/CKRefCounted.h"
#include "kgdi/KGeometry.h"
#include "kgdi/KPenStyle.h"
#include "platform/fonts/LogFont.h"

class CKFontFace;
class CKGdiPath;
class CKMask;

// Output units, y down.
struct KGlyphMetrics {
  double originX;
  double originY;
  double blackBoxWidth;
  double blackBoxHeight;
  double advanceX;
  double advanceY;
};

struct KGlyphEntry {
  CKMask* pFillMask = nullptr;
  CKMask* pPenMask = nullptr;
  CKGdiPath* pOutline = nullptr;
  KGlyphMetrics metrics{};
  bool bMetrics = false;
  bool bNoBuild = false;  // building failed, or the outline was supplied from outside
};

class CKGdiFont : public CKRefCounted {
 public:
  CKGdiFont(CKFontFace* pFace, const LOGFONTA& logFont);  // takes the face
  ~CKGdiFont() override;

  // Forgets the face and every cached glyph; the scale becomes 0.
  void Reset();
  // The glyph's metrics (built first when needed); null when there is no face.
  const KGlyphMetrics* GetGlyphMetrics(char32_t code);
  // The cached outline, built on first use; null when the character has none. No reference
  // is added for the caller.
  CKGdiPath* GetGlyphOutline(char32_t code);
  // Holds the given outline instead of the face's (null: rebuild from the face next time).
  void SetGlyphOutline(char32_t code, CKGdiPath* pPath);
  // Cached coverage masks of the outline (non-zero rule, no clip); null without an outline.
  CKMask* GetGlyphFillMask(char32_t code);
  CKMask* GetGlyphPenMask(char32_t code, const KPenStyle& pen, const double* pMatrix);
  // Recorded glyph edges of drawn text (see CKGlyphEdgeCache); emptied whenever an outline
  // or the scale changes, freed with the font.
  CKGlyphEdgeCache& GetEdgeCache() { return m_edgeCache; }
  // (advance x, advance y) per character; false for an empty text or a capacity smaller
  // than its number of characters, and nothing is written then.
  bool GetGlyphAdvances(CKPoint* pAdvances, int capacity, const char* pszText);
  // Union of the character boxes laid out by the advances; false for an empty text.
  bool GetTextBounds(CKRect& out, const char* pszText);
  // A change of 1e-6 or more drops every cached glyph.
  void SetScale(double scale);
  double GetScale() const { return m_dScale; }
  // The record the font was made from, with the em height -1000; false without a face.
  bool GetLogFont(LOGFONTA* pOut) const;

 private:
  bool Build(char32_t code);
  KGlyphEntry& Entry(char32_t code);
  template <class F> void ForEachEntry(F f);
  void ClearEntry(KGlyphEntry& e, bool bKeepNoBuild);

  CKFontFace* m_pFace;
  LOGFONTA m_logFont;
  double m_dScale = 0.0;
  KGlyphEntry m_entries[256];  // Latin-1, the rest in m_others
  std::unordered_map<char32_t, KGlyphEntry> m_others;
  KPenStyle m_penKey;
  CKGlyphEdgeCache m_edgeCache;
};

// A font of the face (found through the system's font configuration) at the scale; null when
// no face can be opened.
CKGdiFont* KNewGdiFont(const char* pszFaceName, double scale);
// The record's face and style; the scale becomes the record's lfHeight as passed.
CKGdiFont* KNewGdiFontFromLogFont(const LOGFONTA& logFont);

// Holder of one font reference.
class CKGdiFontRef {
 public:
  CKGdiFontRef() = default;
  CKGdiFontRef(const char* pszFaceName, double scale);
  explicit CKGdiFontRef(const LOGFONTA* pLogFont);
  CKGdiFontRef(const CKGdiFontRef& other);
  CKGdiFontRef& operator=(const CKGdiFontRef& other);
  ~CKGdiFontRef();

  CKGdiFont* Get() const { return m_pFont; }
  void Attach(CKGdiFont* pFont);
  void Release();
  // The glyph's outline with a reference added; a new empty path when no font is held.
  CKGdiPath* GetGlyphOutline(char32_t code) const;
  const KGlyphMetrics* GetGlyphMetrics(char32_t code) const;
  // All zero when no font is held.
  void GetTextBounds(CKRect& out, const char* pszText) const;
  void SetScale(double scale);

 private:
  CKGdiFont* m_pFont = nullptr;
};
