/*
 * Answers the file-format code's requests for settings, paths and colours. Profile calls go
 * straight to the store, and paths are joined to a folder whose separator the constructor has
 * ensured. The palette is built once at construction and the inverse map is derived from it on the
 * first request, then kept. Palette pointer and map handle are both lent: they belong to the hook
 * and end with it.
 */
#include "raster/fileformat/CStoreFileFmtHook.h"

#include <cstring>

#include "platform/KResult.h"
#include "platform/files/PathFunctions.h"

namespace {

constexpr const char kSource[] = "raster/fileformat/CStoreFileFmtHook";
constexpr std::uint32_t kInverseMapSize = 32768;

// The cube fills entries 0 to 215 at index g * 36 + r * 6 + b, so full red is entry 30 and white
// 215. The 40 greys complete the 256 entries that KBuildInverseColorMap reads.
std::vector<RGBQUAD> MakeStandardPalette() {
  std::vector<RGBQUAD> palette;
  palette.reserve(256);
  // The cube in the order of the drawing library's 8-bit default: green slowest, blue fastest.
  for (int g = 0; g < 6; ++g)
    for (int r = 0; r < 6; ++r)
      for (int b = 0; b < 6; ++b) palette.push_back(RGBQUAD{BYTE(51 * b), BYTE(51 * g), BYTE(51 * r), 0});
  // Greys between the cube's six.
  for (int k = 1; k <= 40; ++k) {
    // Rounds k * 255 / 41, the 20 being half the divisor: k = 1 gives 6 and k = 40 gives 249.
    // Black and white are left out because the cube has them.
    BYTE v = static_cast<BYTE>((k * 255 + 20) / 41);
    palette.push_back(RGBQUAD{v, v, v, 0});
  }
  return palette;
}

}  // namespace

CStoreFileFmtHook::CStoreFileFmtHook(CSettingsStore& store, const CString& strAppFolder, const CString& strCaption)
    : m_store(store), m_strAppFolder(strAppFolder), m_strCaption(strCaption), m_palette(MakeStandardPalette()) {
  // GetPathInAppFolder joins by plain concatenation and relies on this separator.
  PathAddTrailingBackslash(m_strAppFolder);
}

CStoreFileFmtHook::~CStoreFileFmtHook() {
  if (m_hInverseMap) KML_GlobalFree(m_hInverseMap, kSource, __LINE__);
}

bool CStoreFileFmtHook::GetPathInAppFolder(const char* pszName, CString* pstrPath) {
  // An empty name is refused like a null one, and the output string is left unchanged.
  if (!pszName || !*pszName || !pstrPath) return false;
  *pstrPath = m_strAppFolder + pszName;
  return true;
}

CString CStoreFileFmtHook::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) {
  return m_store.GetProfileString(pszSection, pszEntry, pszDefault);
}

void CStoreFileFmtHook::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) {
  m_store.WriteProfileString(pszSection, pszEntry, pszValue);
}

int CStoreFileFmtHook::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) {
  return m_store.GetProfileInt(pszSection, pszEntry, nDefault);
}

void CStoreFileFmtHook::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) {
  m_store.WriteProfileInt(pszSection, pszEntry, nValue);
}

int CStoreFileFmtHook::GetStandardPalette(const RGBQUAD** ppPalette) {
  if (!ppPalette) return KMakeError(kResultBadArgument);
  *ppPalette = m_palette.data();
  return kResultOk;
}

// Each 5-5-5 cell maps to the palette entry nearest to the cell's colour, its 5-bit values
// widened to 8 bits (so black and white cells are exactly black and white).
int KBuildInverseColorMap(const RGBQUAD* pPalette, HGLOBAL* phMap) {
  if (!pPalette || !phMap) return KMakeError(kResultBadArgument);
  HGLOBAL h = KML_GlobalAlloc(GHND, kInverseMapSize, kSource, __LINE__);
  auto* pMap = h ? static_cast<BYTE*>(KML_GlobalLock(h, kSource, __LINE__)) : nullptr;
  // Covers a failed allocation and a failed lock; in the second case the block must still be
  // freed.
  if (!pMap) {
    if (h) KML_GlobalFree(h, kSource, __LINE__);
    return KMakeError(kResultOutOfMemory);
  }
  for (int r = 0; r < 32; ++r) {
    for (int g = 0; g < 32; ++g) {
      for (int b = 0; b < 32; ++b) {
        // Repeating the top bits at the bottom stretches 0..31 over 0..255: 31 becomes 255 and 16
        // becomes 132.
        int cr = (r << 3) | (r >> 2), cg = (g << 3) | (g >> 2), cb = (b << 3) | (b >> 2);
        int nBest = 0, nBestDistance = 1 << 30;
        // Stops at an exact match. The strict comparison below keeps the lowest index on a tie,
        // and the largest possible distance, 195075, is far below the starting value, so some
        // entry is always chosen.
        for (int i = 0; i < 256 && nBestDistance; ++i) {
          const RGBQUAD& q = pPalette[i];
          int dr = q.rgbRed - cr, dg = q.rgbGreen - cg, db = q.rgbBlue - cb;
          int d = dr * dr + dg * dg + db * db;
          if (d < nBestDistance) {
            nBestDistance = d;
            nBest = i;
          }
        }
        pMap[r * 1024 + g * 32 + b] = static_cast<BYTE>(nBest);
      }
    }
  }
  KML_GlobalUnlock(h, kSource, __LINE__);
  *phMap = h;
  return kResultOk;
}

// The caller must not free the handle, as later calls return the same one and the destructor frees
// it.
int CStoreFileFmtHook::GetInverseColorMap(HGLOBAL* phMap) {
  if (!phMap) return KMakeError(kResultBadArgument);
  if (!m_hInverseMap) {
    HGLOBAL h = nullptr;
    if (int nResult = KBuildInverseColorMap(m_palette.data(), &h)) return nResult;
    // Stored only after success, so a failed build is tried again on the next call.
    m_hInverseMap = h;
  }
  *phMap = m_hInverseMap;
  return kResultOk;
}
