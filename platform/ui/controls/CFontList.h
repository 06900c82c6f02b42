#pragma once
// The sorted list of installed fonts for font pickers: one entry per scalable face and script
// it covers (a face with Western and Cyrillic letters is listed twice), sorted by face name
// without regard to case. Faces come from fontconfig; bitmap-only faces are left out.

#include <memory>
#include <string>
#include <vector>

#include "platform/fonts/LogFont.h"

class CDC;

// Font type bits of an entry.
enum : DWORD { RASTER_FONTTYPE = 0x1, DEVICE_FONTTYPE = 0x2, TRUETYPE_FONTTYPE = 0x4 };
// Character sets (scripts) an entry can stand for.
enum : BYTE {
  ANSI_CHARSET = 0, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128, HANGUL_CHARSET = 129, GB2312_CHARSET = 134,
  CHINESEBIG5_CHARSET = 136, GREEK_CHARSET = 161, TURKISH_CHARSET = 162, VIETNAMESE_CHARSET = 163,
  HEBREW_CHARSET = 177, ARABIC_CHARSET = 178, BALTIC_CHARSET = 186, RUSSIAN_CHARSET = 204, THAI_CHARSET = 222,
  EASTEUROPE_CHARSET = 238,
};

struct CFontEntry {
  std::string strFaceName;    // at most 31 bytes, as a logical font holds it
  std::string strScriptName;  // "Western", "Cyrillic", ...
  DWORD dwFontType = 0;
  LOGFONTA logFont{};
};

// A face as fontconfig describes it: its family, whether it scales, the languages it covers
// (fontconfig's codes: "en", "ru", "zh-cn", ...), whether it is monospaced.
struct SFontFace {
  std::string strFamily;
  bool bScalable = true;
  std::vector<std::string> languages;
  bool bMonospace = false;
};

class CFontList {
 public:
  // Lists the installed faces (the context is only remembered).
  void Fill(CDC* pDC);
  // Lists the given faces.
  void Fill(const std::vector<SFontFace>& faces);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  const CFontEntry& GetAt(int nIndex) const { return *m_entries[nIndex]; }
  CDC* GetFillDC() const { return m_pDC; }

  // The installed faces, one per family (fontconfig).
  static std::vector<SFontFace> QueryInstalledFaces();

 private:
  std::vector<std::unique_ptr<CFontEntry>> m_entries;
  CDC* m_pDC = nullptr;
};
