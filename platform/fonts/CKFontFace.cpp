/*
 * Turns a family name, weight and slant into an open font face and delivers its glyphs scaled to a
 * 1000-unit em. Opening asks fontconfig for a file, remembering each answer, then takes a matching
 * open face from a small shared holdover or opens the file with FreeType. Destroying a face passes
 * its FreeType state back to that holdover, which closes the oldest when it is full. Glyph loading
 * reads metrics from the face and streams the outline through callbacks to the caller's sink.
 */
#include "platform/fonts/CKFontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <mutex>
#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Each face carries its own FreeType library, so the pair moves between owners as one unit and is
// freed together, the face before its library.
struct CKFontFace::SImpl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  double dScale = 1.0;  // font units to the 1000-unit em
  int index = 0;        // of the face in its file
};

namespace {

// fontconfig keeps its configuration for the process. It is not finalised at exit: the toolkit
// in the same process (pango) may still hold fontconfig caches then, and finalising under them
// aborts the program.
struct SFontconfigSession {
  bool bReady = FcInit() == FcTrue;
};

bool FontconfigReady() {
  // A function-local static initialises once, even when several threads arrive together; a failed
  // FcInit is remembered and not tried again.
  static SFontconfigSession session;
  return session.bReady;
}

// Declared early because the holdover below calls it.
void FreeImpl(CKFontFace::SImpl* pImpl);

// Faces closed lately, kept open for the next request of the same file: opening a face reads
// and checks the file's tables, which costs far more than a glyph. Each open face belongs to
// one CKFontFace at a time; the list is shared by every thread.
class CFaceHoldover {
 public:
  static constexpr size_t kFaces = 4;
  ~CFaceHoldover() {
    for (auto& [key, pImpl] : m_faces) FreeImpl(pImpl);
  }
  // Hands ownership to the caller: the entry leaves the list, so a second request for the same
  // file and index gets null and opens its own face.
  CKFontFace::SImpl* Take(const std::string& file, int index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < m_faces.size(); ++i) {
      if (m_faces[i].first.first == file && m_faces[i].first.second == index) {
        CKFontFace::SImpl* pImpl = m_faces[i].second;
        m_faces.erase(m_faces.begin() + static_cast<std::ptrdiff_t>(i));
        return pImpl;
      }
    }
    return nullptr;
  }
  // Keeps the face, closing the oldest beyond kFaces; closes it when it cannot be kept.
  void Give(const std::string& file, int index, CKFontFace::SImpl* pImpl) {
    // The face to close, if there is one: the oldest, or the given face itself when the list could
    // not grow. It is freed after the lock is released, so other threads do not wait for FreeType.
    CKFontFace::SImpl* pOldest = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // This is reached from a destructor, so running out of memory must not escape as an
      // exception.
      try {
        m_faces.emplace_back(std::make_pair(file, index), pImpl);
      } catch (const std::bad_alloc&) {
        pOldest = pImpl;
      }
      // The new face is already in the list: with four kept, a fifth makes the size 5 and the
      // front one goes.
      if (!pOldest && m_faces.size() > kFaces) {
        pOldest = m_faces.front().second;
        m_faces.erase(m_faces.begin());
      }
    }
    FreeImpl(pOldest);
  }

 private:
  std::mutex m_mutex;
  std::vector<std::pair<std::pair<std::string, int>, CKFontFace::SImpl*>> m_faces;  // oldest first
};

CFaceHoldover& Holdover() {
  static CFaceHoldover holdover;
  return holdover;
}

// State passed through FreeType's user pointer during one outline: where to send it, the scale,
// and whether a contour still awaits its Close.
struct SDecompose {
  VGlyphOutlineSink* pSink;
  double dScale;
  bool bOpen;
};

SDecompose* Ctx(void* p) { return static_cast<SDecompose*>(p); }

int MoveToCb(const FT_Vector* to, void* user) {
  SDecompose* c = Ctx(user);
  // FreeType reports no end of a contour, so the next start closes the previous one. The last
  // contour is closed in GetGlyph.
  if (c->bOpen) c->pSink->Close();
  c->pSink->MoveTo(to->x * c->dScale, to->y * c->dScale);
  c->bOpen = true;
  // Zero tells FreeType to go on; another value would stop the decomposition.
  return 0;
}

int LineToCb(const FT_Vector* to, void* user) {
  Ctx(user)->pSink->LineTo(to->x * Ctx(user)->dScale, to->y * Ctx(user)->dScale);
  return 0;
}

int ConicToCb(const FT_Vector* control, const FT_Vector* to, void* user) {
  const double s = Ctx(user)->dScale;
  Ctx(user)->pSink->QuadTo(control->x * s, control->y * s, to->x * s, to->y * s);
  return 0;
}

int CubicToCb(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  const double s = Ctx(user)->dScale;
  Ctx(user)->pSink->CubicTo(c1->x * s, c1->y * s, c2->x * s, c2->y * s, to->x * s, to->y * s);
  return 0;
}

// What fontconfig chose for one request: matching is far slower than opening the file, and the
// configuration does not change while the program runs.
struct SMatch {
  bool bFound = false;
  std::string file;
  std::string family;
  int index = 0;
};

SMatch MatchFace(const char* pszFamily, int weight, bool bItalic) {
  SMatch out;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return out;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(pszFamily ? pszFamily : ""));
  // fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200. A weight of zero or
  // less is taken as regular.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : 400));
  FcPatternAddInteger(pattern, FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The configuration's aliases and then the defaults must be filled in before matching; this is
  // how a family that is not installed finds its substitute.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return out;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    out.bFound = true;
    // The strings belong to the match pattern, so they are copied before it is destroyed.
    out.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
      out.family = reinterpret_cast<const char*>(family);
  }
  FcPatternDestroy(match);
  return out;
}

}  // namespace

CKFontFace* CKFontFace::Open(const char* pszFamily, int weight, bool bItalic) {
  if (!FontconfigReady()) return nullptr;
  static std::map<std::tuple<std::string, int, bool>, SMatch> s_matches;
  const auto key = std::make_tuple(std::string(pszFamily ? pszFamily : ""), weight, bItalic);
  auto it = s_matches.find(key);
  // A request without a match is stored as well, so repeating it fails without another search.
  if (it == s_matches.end()) it = s_matches.emplace(key, MatchFace(pszFamily, weight, bItalic)).first;
  const SMatch& match = it->second;
  CKFontFace* pFace = nullptr;
  if (match.bFound) {
    pFace = new (std::nothrow) CKFontFace;
    if (!pFace) return nullptr;
    // A kept face already has its library, scale and index; only the names need setting. The
    // family is the matched one, which may differ from the one requested.
    if (SImpl* pKept = Holdover().Take(match.file, match.index)) {
      pFace->m_pImpl = pKept;
      pFace->m_file = match.file;
      pFace->m_family = match.family;
      return pFace;
    }
    SImpl* pImpl = new (std::nothrow) SImpl;
    // The order matters: the library must exist before the face, and the em size is read from the
    // opened face. An em of zero is refused because the scale divides by it.
    if (pImpl && FT_Init_FreeType(&pImpl->library) == 0 &&
        FT_New_Face(pImpl->library, match.file.c_str(), match.index, &pImpl->face) == 0 &&
        pImpl->face->units_per_EM > 0) {
      // A 2048-unit em gives 1000 / 2048 = 0.48828125, so an advance of 1139 units becomes about
      // 556.15.
      pImpl->dScale = 1000.0 / pImpl->face->units_per_EM;
      pImpl->index = match.index;
      pFace->m_pImpl = pImpl;
      pFace->m_file = match.file;
      pFace->m_family = match.family;
    } else {
      // Any step may have failed, so only what was made is undone.
      if (pImpl) {
        if (pImpl->face) FT_Done_Face(pImpl->face);
        if (pImpl->library) FT_Done_FreeType(pImpl->library);
        delete pImpl;
      }
      delete pFace;
      pFace = nullptr;
    }
  }
  return pFace;
}

CKFontFace::~CKFontFace() {
  // The index comes from the state itself, so file and index form the same key that Take looks
  // for.
  if (m_pImpl) Holdover().Give(m_file, m_pImpl->index, m_pImpl);
}

namespace {

void FreeImpl(CKFontFace::SImpl* pImpl) {
  if (!pImpl) return;
  if (pImpl->face) FT_Done_Face(pImpl->face);
  if (pImpl->library) FT_Done_FreeType(pImpl->library);
  delete pImpl;
}

}  // namespace

bool CKFontFace::GetGlyph(unsigned codePoint, SFontGlyphMetrics* pMetrics, VGlyphOutlineSink* pSink) const {
  // Cleared first, so a failure leaves zeros and not the values of an earlier glyph.
  if (pMetrics) *pMetrics = SFontGlyphMetrics{};
  if (!m_pImpl || !m_pImpl->face) return false;
  FT_Face face = m_pImpl->face;
  // A character the font lacks gives index 0, the font's missing-glyph shape, which is then loaded
  // like any other.
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  // Without scaling, coordinates and advances stay in font units, which s converts. The load
  // overwrites the face's single glyph slot, so everything is read from it before the next call.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  const double s = m_pImpl->dScale;
  FT_GlyphSlot slot = face->glyph;
  FT_BBox box{0, 0, 0, 0};
  const bool bOutline = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0;
  // The control box also encloses off-curve control points, so it can be larger than the drawn
  // shape.
  if (bOutline) FT_Outline_Get_CBox(&slot->outline, &box);
  if (pMetrics) {
    pMetrics->originX = box.xMin * s;
    pMetrics->originY = box.yMax * s;
    pMetrics->blackBoxWidth = (box.xMax - box.xMin) * s;
    pMetrics->blackBoxHeight = (box.yMax - box.yMin) * s;
    pMetrics->cellIncX = slot->advance.x * s;
    pMetrics->cellIncY = slot->advance.y * s;
  }
  // A space ends here: its box is zero, its advance is already filled in, and the answer is false.
  if (!bOutline) return false;
  if (pSink) {
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveToCb;
    funcs.line_to = LineToCb;
    funcs.conic_to = ConicToCb;
    funcs.cubic_to = CubicToCb;
    SDecompose ctx{pSink, s, false};
    if (FT_Outline_Decompose(&slot->outline, &funcs, &ctx) != 0) return false;
    if (ctx.bOpen) pSink->Close();
  }
  return true;
}
