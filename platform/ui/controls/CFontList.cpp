/*
 * Builds the font picker's list in two steps: fontconfig's font files are merged into one face per
 * family, then each scalable face is expanded into one entry per script it covers and the entries
 * are sorted. Both steps use the same script table, so the language codes gathered from fontconfig
 * are exactly those the expansion looks for. The second step also works alone on faces supplied by
 * the caller.
 */
#include "platform/ui/controls/CFontList.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/dc/CGdiObject.h"

namespace {

// The scripts a list tells apart, each with the language that stands for it.
struct SScript {
  const char* pszLanguage;
  const char* pszName;
  BYTE nCharSet;
};
// The order matters: a face's entries are added in this order and the stable sort keeps it, so a
// face with "ru" and "en" lists Western before Cyrillic.
constexpr SScript kScripts[] = {
    {"en", "Western", ANSI_CHARSET},        {"pl", "Central European", EASTEUROPE_CHARSET},
    {"ru", "Cyrillic", RUSSIAN_CHARSET},    {"el", "Greek", GREEK_CHARSET},
    {"tr", "Turkish", TURKISH_CHARSET},     {"he", "Hebrew", HEBREW_CHARSET},
    {"ar", "Arabic", ARABIC_CHARSET},       {"lt", "Baltic", BALTIC_CHARSET},
    {"vi", "Vietnamese", VIETNAMESE_CHARSET}, {"th", "Thai", THAI_CHARSET},
    {"ja", "Japanese", SHIFTJIS_CHARSET},   {"ko", "Hangul", HANGUL_CHARSET},
    {"zh-cn", "Chinese Simplified", GB2312_CHARSET}, {"zh-tw", "Chinese Traditional", CHINESEBIG5_CHARSET},
};

bool LessNoCase(const std::unique_ptr<CFontEntry>& a, const std::unique_ptr<CFontEntry>& b) {
  return strcasecmp(a->strFaceName.c_str(), b->strFaceName.c_str()) < 0;
}

}  // namespace

void CFontList::Fill(CDC* pDC) {
  m_pDC = pDC;
  Fill(QueryInstalledFaces());
}

// Replaces the whole list, so references obtained from GetAt before the call are no longer valid.
void CFontList::Fill(const std::vector<SFontFace>& faces) {
  m_entries.clear();
  for (const SFontFace& face : faces) {
    if (!face.bScalable || face.strFamily.empty()) continue;
    auto add = [&](const char* pszScript, BYTE nCharSet) {
      auto pEntry = std::make_unique<CFontEntry>();
      // Cut to leave room for the terminator in lfFaceName; the memcpy below copies size() + 1
      // bytes and relies on this. The sort sees the cut name as well.
      pEntry->strFaceName = face.strFamily.substr(0, sizeof pEntry->logFont.lfFaceName - 1);
      pEntry->strScriptName = pszScript;
      pEntry->dwFontType = TRUETYPE_FONTTYPE;
      pEntry->logFont.lfWeight = FW_NORMAL;
      pEntry->logFont.lfCharSet = nCharSet;
      pEntry->logFont.lfPitchAndFamily = face.bMonospace ? static_cast<BYTE>(1 | FF_MODERN) : static_cast<BYTE>(VARIABLE_PITCH);
      std::memcpy(pEntry->logFont.lfFaceName, pEntry->strFaceName.c_str(), pEntry->strFaceName.size() + 1);
      m_entries.push_back(std::move(pEntry));
    };
    bool bAny = false;
    for (const SScript& script : kScripts) {
      if (std::find(face.languages.begin(), face.languages.end(), script.pszLanguage) == face.languages.end()) continue;
      add(script.pszName, script.nCharSet);
      bAny = true;
    }
    if (!bAny) add("Symbol", SYMBOL_CHARSET);  // letters of no listed script: pictures, signs
  }
  std::stable_sort(m_entries.begin(), m_entries.end(), LessNoCase);
}

// Answers an empty list when fontconfig can't start. Faces come out in the map's byte order of
// family names; the order without regard to case is made in Fill.
std::vector<SFontFace> CFontList::QueryInstalledFaces() {
  std::vector<SFontFace> faces;
  if (FcInit() != FcTrue) return faces;
  // An empty pattern matches every font, and the object set names the properties to be returned.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SCALABLE, FC_LANG, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  // The files of one family share one entry: a script any of its styles covers counts.
  std::map<std::string, SFontFace> byFamily;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FcChar8* pszFamily = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &pszFamily) != FcResultMatch || !pszFamily) continue;
    auto [it, bNew] = byFamily.try_emplace(reinterpret_cast<const char*>(pszFamily));
    SFontFace& face = it->second;
    if (bNew) {
      face.strFamily = it->first;
      // SFontFace starts as scalable, which would make the "or" below true for every family.
      // Cleared here, it becomes true only if at least one file of the family scales.
      face.bScalable = false;
    }
    FcBool bScalable = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &bScalable);
    face.bScalable = face.bScalable || bScalable == FcTrue;
    int nSpacing = 0;
    face.bMonospace = FcPatternGetInteger(font, FC_SPACING, 0, &nSpacing) == FcResultMatch && nSpacing >= FC_MONO;
    FcLangSet* langs = nullptr;
    // A font without language data still leaves its family in the map. If no other file adds a
    // language, Fill lists it as "Symbol".
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch || !langs) continue;
    for (const SScript& script : kScripts) {
      const auto* pszLang = reinterpret_cast<const FcChar8*>(script.pszLanguage);
      // Only an exact match counts. fontconfig has a separate answer for the same language in
      // another territory, and accepting it would blur "zh-cn" and "zh-tw". The search keeps a
      // code from being added again by the family's next file.
      if (FcLangSetHasLang(langs, pszLang) == FcLangEqual &&
          std::find(face.languages.begin(), face.languages.end(), script.pszLanguage) == face.languages.end())
        face.languages.push_back(script.pszLanguage);
    }
  }
  // Destroying the set frees its patterns and the strings they own; the names were copied into the
  // map before this.
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  for (auto& [strFamily, face] : byFamily) faces.push_back(std::move(face));
  return faces;
}
