/*
 * Creates, copies, inspects and converts packed bitmaps: a 40-byte header, then the colour table,
 * then the pixel rows in one memory block. Operations that interpret an existing bitmap go through
 * a scoped lock, which runs KReadDibLayout first, so palette and pixel pointers are used only
 * after the sizes were found to fit. Conversions build a new block and hand over its handle only
 * when it is complete; the caller then owns it. Normalising a grey palette is the one operation
 * that rewrites its bitmap in place.
 */
#include "pixel/dib/KDibCore.h"

#include <cstring>
#include <vector>

#include "platform/KResult.h"

namespace {

// Locks a block for the length of one operation and checks its layout.
class CDibLock {
 public:
  // Stops at the first step that fails, leaving Ok() false. Test Ok() before using the palette,
  // bits or header, because those accessors do no checks of their own.
  explicit CDibLock(HGLOBAL h) : m_h(h) {
    if (!h) return;
    m_nSize = KML_GlobalSize(h, __FILE__, __LINE__);
    if (m_nSize == 0) return;
    m_p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
    if (m_p) m_nResult = KReadDibLayout(m_p, m_nSize, &m_layout);
  }
  // Unlocks only what the constructor locked, also when the layout was refused, so early returns
  // in the operations need no cleanup for this block.
  ~CDibLock() {
    if (m_p) KML_GlobalUnlock(m_h, __FILE__, __LINE__);
  }
  CDibLock(const CDibLock&) = delete;
  CDibLock& operator=(const CDibLock&) = delete;

  bool Ok() const { return m_p && m_nResult == kResultOk; }
  std::uint8_t* Block() const { return m_p; }
  std::uint32_t Size() const { return m_nSize; }
  BITMAPINFOHEADER* Header() const { return reinterpret_cast<BITMAPINFOHEADER*>(m_p); }
  RGBQUAD* Palette() const { return reinterpret_cast<RGBQUAD*>(m_p + sizeof(BITMAPINFOHEADER)); }
  std::uint8_t* Bits() const { return m_p + m_layout.nBitsOffset; }
  const SDibLayout& Layout() const { return m_layout; }

 private:
  HGLOBAL m_h;
  std::uint8_t* m_p = nullptr;
  std::uint32_t m_nSize = 0;
  // Starts as a failure so that a null handle, an empty block or a failed lock cannot pass Ok().
  int m_nResult = kResultBadArgument;
  SDibLayout m_layout;
};

// Gives 2, 16 or 256 entries, and 0 for 24 bits, where the pixel rows follow the header directly.
int PaletteEntriesOfDepth(int nBits) { return nBits <= 8 ? 1 << nBits : 0; }

constexpr BYTE kWindows16[16][3] = {  // red, green, blue
    {0, 0, 0},       {0x80, 0, 0},    {0, 0x80, 0},    {0x80, 0x80, 0},    {0, 0, 0x80},    {0x80, 0, 0x80},
    {0, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0x80, 0x80, 0x80}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

// Expects room for the full table of the depth. The colour cube puts a colour at 36 * g + 6 * r +
// b with steps of 51, so pure green (g = 5) is entry 180. Entries after the cube are not written
// and stay black only because NewDib allocates zeroed memory.
void FillDefaultPalette(RGBQUAD* pPal, int nBits, bool bGrey) {
  if (nBits == 1) {
    pPal[0] = RGBQUAD{0, 0, 0, 0};
    pPal[1] = RGBQUAD{255, 255, 255, 255};
  } else if (nBits == 4) {
    for (int i = 0; i < 16; ++i) pPal[i] = RGBQUAD{kWindows16[i][2], kWindows16[i][1], kWindows16[i][0], 0};
  } else if (bGrey) {
    for (int i = 0; i < 256; ++i) pPal[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  } else {
    // Colour cube: green slowest, then red, blue fastest; entries 216..255 stay black.
    int i = 0;
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r)
        for (int b = 0; b < 6; ++b) pPal[i++] = RGBQUAD{BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0};
  }
}

// Compares squared distances in red, green and blue. The first of several equally near entries
// wins, an exact match ends the search, and an empty table gives 0.
int NearestEntry(const RGBQUAD* pPal, int nCount, int r, int g, int b) {
  int nBest = 0;
  long nBestDist = -1;
  for (int i = 0; i < nCount; ++i) {
    long dr = pPal[i].rgbRed - r, dg = pPal[i].rgbGreen - g, db = pPal[i].rgbBlue - b;
    long d = dr * dr + dg * dg + db * db;
    if (nBestDist < 0 || d < nBestDist) {
      nBest = i;
      nBestDist = d;
      if (d == 0) break;
    }
  }
  return nBest;
}

// The weights sum to 100, so a colour that is already grey keeps its value. They differ slightly
// from KGreyValue: pure blue gives 28 here and 27 there.
int GreyOf(const RGBQUAD& q) { return (30 * q.rgbRed + 59 * q.rgbGreen + 11 * q.rgbBlue) / 100; }

// Palette index of pixel x of a 1-, 4- or 8-bit row.
int IndexAt(const std::uint8_t* pRow, int x, int nBits) {
  if (nBits == 8) return pRow[x];
  if (nBits == 4) return (x & 1) ? (pRow[x >> 1] & 0x0F) : (pRow[x >> 1] >> 4);
  // The leftmost pixel is the highest bit: pixel 10 is in byte 1, shifted right by 5.
  return (pRow[x >> 3] >> (7 - (x & 7))) & 1;
}

}  // namespace

// Fills the layout only on success, and a null pLayout makes this a pure check. A negative height,
// which would mean top-down rows, is refused, so the other operations can take rows as bottom-up.
int KReadDibLayout(const void* pBlock, std::uint32_t nBlockSize, SDibLayout* pLayout) {
  if (!pBlock || nBlockSize < sizeof(BITMAPINFOHEADER)) return KMakeError(kResultBadArgument);
  BITMAPINFOHEADER h;
  // The header is copied out, so the block needs no particular alignment for these reads.
  std::memcpy(&h, pBlock, sizeof(h));
  if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biCompression != 0) return KMakeError(kResultBadArgument);
  if (h.biWidth <= 0 || h.biHeight <= 0 || h.biWidth > 0xFFFF || h.biHeight > 0xFFFF)
    return KMakeError(kResultBadArgument);
  int nBits = h.biBitCount;
  if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24) return KMakeError(kResultBadArgument);
  int nFull = PaletteEntriesOfDepth(nBits);
  int nEntries = 0;
  if (nBits <= 8) {
    // A count of 0 means the full table of the depth. A larger count than the depth can index is
    // refused; a smaller one shortens the table and moves the pixel rows forward.
    if (h.biClrUsed > static_cast<DWORD>(nFull)) return KMakeError(kResultBadArgument);
    nEntries = h.biClrUsed ? static_cast<int>(h.biClrUsed) : nFull;
  }
  std::uint64_t nStride = static_cast<std::uint64_t>(KDibStride(h.biWidth, nBits));
  std::uint64_t nOffset = sizeof(BITMAPINFOHEADER) + 4ull * nEntries;
  // The sum is made in 64 bits because the accepted sizes can exceed 32: 65535 rows of 196608
  // bytes are about 12.9 billion.
  if (nOffset + nStride * static_cast<std::uint64_t>(h.biHeight) > nBlockSize) return KMakeError(kResultBadArgument);
  if (pLayout) {
    pLayout->nWidth = h.biWidth;
    pLayout->nHeight = h.biHeight;
    pLayout->nBits = nBits;
    pLayout->nStride = static_cast<int>(nStride);
    pLayout->nPaletteEntries = nEntries;
    pLayout->nBitsOffset = static_cast<std::uint32_t>(nOffset);
  }
  return kResultOk;
}

// Builds header, palette and fill colour in that order, since the fill index is searched in the
// finished palette. On failure *phDib is not touched, unlike in the copying operations, which null
// their output first.
int NewDib(HGLOBAL* phDib, int nWidth, int nHeight, int nBits, bool bGrey, int nRed, int nGreen, int nBlue,
           const RGBQUAD* pPalette) {
  if (!phDib) return KMakeError(kResultBadArgument);
  // Sizes are 16-bit in the header's consumers: larger ones are refused, not truncated.
  if (nWidth <= 0 || nHeight <= 0 || nWidth > 0xFFFF || nHeight > 0xFFFF) return KMakeError(kResultBadArgument);
  if (bGrey && nBits != 8) return KMakeError(kResultBadArgument);
  if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24) return KMakeError(kResultBadArgument);
  int nEntries = PaletteEntriesOfDepth(nBits);
  int nStride = KDibStride(nWidth, nBits);
  std::uint64_t nTotal = static_cast<std::uint64_t>(nStride) * nHeight + 4ull * nEntries + 40;
  if (nTotal > 0xFFFFFFFFull) return KMakeError(kResultOutOfMemory);
  // GHND gives zeroed memory. The fill below depends on it: index 0 and 24-bit black need no
  // writing at all.
  HGLOBAL h = KML_GlobalAlloc(GHND, static_cast<std::uint32_t>(nTotal), __FILE__, __LINE__);
  if (!h) return KMakeError(kResultOutOfMemory);
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  std::vector<std::uint8_t> row;
  try {
    row.resize(nStride);
  } catch (...) {
    p = nullptr;
  }
  if (!p) {
    KML_GlobalFree(h, __FILE__, __LINE__);
    return KMakeError(kResultOutOfMemory);
  }
  auto* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(p);
  *pHeader = BITMAPINFOHEADER{40, nWidth, nHeight, 1, static_cast<WORD>(nBits), 0,
                              static_cast<DWORD>(nStride) * nHeight, 0, 0, static_cast<DWORD>(nEntries),
                              static_cast<DWORD>(nEntries)};
  auto* pPal = reinterpret_cast<RGBQUAD*>(p + 40);
  if (nEntries) {
    // The caller's palette must hold the full count for the depth, as that many entries are
    // copied. With bGrey set it is ignored in favour of the ramp.
    if (pPalette && !bGrey)
      std::memcpy(pPal, pPalette, 4 * nEntries);
    else
      FillDefaultPalette(pPal, nBits, bGrey);
  }
  std::uint8_t* pBits = p + 40 + 4 * nEntries;
  bool bFill = false;
  if (nBits <= 8) {
    int nIndex = NearestEntry(pPal, nEntries, nRed, nGreen, nBlue);
    if (nIndex != 0) {
      bFill = true;
      // Repeats the index through the whole byte: index 1 of a 1-bit bitmap gives 0xFF, index 9 of
      // a 4-bit one gives 0x99, and 8 bits use the index itself.
      BYTE v = nBits == 1 ? 0xFF : nBits == 4 ? static_cast<BYTE>(nIndex * 0x11) : static_cast<BYTE>(nIndex);
      std::memset(row.data(), v, nStride);
    }
  } else if (nRed + nGreen + nBlue != 0) {
    bFill = true;
    for (int x = 0; x < nWidth; ++x) {
      row[3 * x] = static_cast<BYTE>(nBlue);
      row[3 * x + 1] = static_cast<BYTE>(nGreen);
      row[3 * x + 2] = static_cast<BYTE>(nRed);
    }
  }
  if (bFill)
    for (int y = 0; y < nHeight; ++y) std::memcpy(pBits + static_cast<std::size_t>(y) * nStride, row.data(), nStride);
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  *phDib = h;
  return kResultOk;
}

// Copies the block byte for byte by its size without reading the header, so the bitmap's layout is
// not checked here.
int CopyDib(HGLOBAL hDib, HGLOBAL* phCopy) {
  if (!phCopy) return KMakeError(kResultBadArgument);
  *phCopy = nullptr;
  if (!hDib) return KMakeError(kResultBadArgument);
  std::uint32_t nSize = KML_GlobalSize(hDib, __FILE__, __LINE__);
  if (nSize == 0) return KMakeError(kResultBadArgument);
  void* pSrc = KML_GlobalLock(hDib, __FILE__, __LINE__);
  if (!pSrc) return KMakeError(kResultBadArgument);
  // Zeroed memory is not needed, because the copy overwrites the whole requested size.
  HGLOBAL h = KML_GlobalAlloc(GMEM_MOVEABLE, nSize, __FILE__, __LINE__);
  void* pDst = h ? KML_GlobalLock(h, __FILE__, __LINE__) : nullptr;
  if (!pDst) {
    if (h) KML_GlobalFree(h, __FILE__, __LINE__);
    KML_GlobalUnlock(hDib, __FILE__, __LINE__);
    return KMakeError(kResultOutOfMemory);
  }
  std::memcpy(pDst, pSrc, nSize);
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  KML_GlobalUnlock(hDib, __FILE__, __LINE__);
  *phCopy = h;
  return kResultOk;
}

bool IsGreyDib(HGLOBAL hDib) {
  CDibLock lock(hDib);
  if (!lock.Ok() || lock.Layout().nBits != 8) return false;
  // All 256 slots are read whatever the colours-used count; they must lie inside the block.
  if (40u + 1024u > lock.Size()) return false;
  const RGBQUAD* pPal = lock.Palette();
  for (int i = 0; i < 256; ++i)
    if (pPal[i].rgbBlue != i || pPal[i].rgbGreen != i || pPal[i].rgbRed != i) return false;
  return true;
}

// Replaces each pixel index by the grey value it stood for and then installs the identity ramp, so
// the picture looks the same and IsGreyDib becomes true. A false answer means that the depth, the
// colour count or a coloured entry prevented it.
bool NormalizeGreyDib(HGLOBAL hDib) {
  CDibLock lock(hDib);
  if (!lock.Ok() || lock.Layout().nBits != 8) return false;
  BITMAPINFOHEADER* pHeader = lock.Header();
  // A count of 0 is written back as 256, and this stays in the header even when the palette turns
  // out not to be grey.
  if (pHeader->biClrUsed == 0) pHeader->biClrUsed = 256;
  int nColors = static_cast<int>(pHeader->biClrUsed);
  // Other counts leave the bitmap as it is.
  if (nColors != 16 && nColors != 256) return false;
  RGBQUAD* pPal = lock.Palette();
  for (int i = 0; i < nColors; ++i)
    if (pPal[i].rgbBlue != pPal[i].rgbGreen || pPal[i].rgbBlue != pPal[i].rgbRed) return false;
  // A 16-entry grey palette is accepted as it stands: neither pixels nor palette change, and
  // IsGreyDib does not follow from this true.
  if (nColors == 16) return true;
  BYTE map[256];
  for (int i = 0; i < 256; ++i) {
    // The old grey must be read before its slot is overwritten. If slot 3 held grey 200, pixels of
    // value 3 become 200 and slot 3 becomes grey 3.
    map[i] = pPal[i].rgbBlue;
    pPal[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  }
  std::uint8_t* pBits = lock.Bits();
  std::size_t n = static_cast<std::size_t>(lock.Layout().nStride) * lock.Layout().nHeight;
  // Row padding is mapped along with the pixels; the map has an entry for every byte value.
  for (std::size_t i = 0; i < n; ++i) pBits[i] = map[pBits[i]];
  return true;
}

// A 24-bit source is converted pixel by pixel to a new 8-bit bitmap. For lower depths the bitmap
// is copied and only its palette turned grey, so 1- and 4-bit sources keep their depth.
int GreyscaleDib(HGLOBAL hDib, HGLOBAL* phGrey) {
  if (!phGrey) return KMakeError(kResultBadArgument);
  *phGrey = nullptr;
  if (!hDib) return KMakeError(kResultBadArgument);
  int nBits = 0;
  {
    CDibLock src(hDib);
    if (!src.Ok()) return KMakeError(kResultBadArgument);
    nBits = src.Layout().nBits;
    if (nBits == 24) {
      const SDibLayout& l = src.Layout();
      int nStride8 = KDibStride(l.nWidth, 8);
      // The 1064 bytes are the 40-byte header and 256 palette entries of 4 bytes, which is also
      // where the rows start below.
      std::uint64_t nTotal = static_cast<std::uint64_t>(nStride8) * l.nHeight + 1064;
      HGLOBAL h = KML_GlobalAlloc(GHND, static_cast<std::uint32_t>(nTotal), __FILE__, __LINE__);
      auto* p = h ? static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__)) : nullptr;
      if (!p) {
        if (h) KML_GlobalFree(h, __FILE__, __LINE__);
        return KMakeError(kResultOutOfMemory);
      }
      auto* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(p);
      *pHeader = *src.Header();
      // The copied header still describes the source, so depth, colour counts and image size must
      // be replaced; width, height and resolution carry over.
      pHeader->biBitCount = 8;
      pHeader->biClrUsed = pHeader->biClrImportant = 256;
      pHeader->biSizeImage = static_cast<DWORD>(nStride8) * l.nHeight;
      auto* pPal = reinterpret_cast<RGBQUAD*>(p + 40);
      for (int i = 0; i < 256; ++i) pPal[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
      for (int y = 0; y < l.nHeight; ++y) {
        const std::uint8_t* s = src.Bits() + static_cast<std::size_t>(y) * l.nStride;
        std::uint8_t* d = p + 1064 + static_cast<std::size_t>(y) * nStride8;
        // Source bytes are blue, green, red, and the weights are those of GreyOf. The result
        // serves directly as index because the palette is the identity ramp.
        for (int x = 0; x < l.nWidth; ++x, s += 3) d[x] = static_cast<BYTE>((30 * s[2] + 59 * s[1] + 11 * s[0]) / 100);
      }
      KML_GlobalUnlock(h, __FILE__, __LINE__);
      NormalizeGreyDib(h);
      *phGrey = h;
      return kResultOk;
    }
  }
  HGLOBAL h = nullptr;
  int nResult = CopyDib(hDib, &h);
  if (nResult != kResultOk) return nResult;
  {
    CDibLock copy(h);
    RGBQUAD* pPal = copy.Palette();
    // Only entries stored in the block are changed; with a shortened table the bytes after it are
    // already pixels.
    for (int i = 0; i < copy.Layout().nPaletteEntries; ++i) {
      BYTE g = static_cast<BYTE>(GreyOf(pPal[i]));
      pPal[i].rgbBlue = pPal[i].rgbGreen = pPal[i].rgbRed = g;
    }
  }
  // The answer is not needed: a copy that cannot be normalised is still a valid bitmap with a grey
  // palette.
  NormalizeGreyDib(h);
  *phGrey = h;
  return kResultOk;
}

// Accepts only a real increase, so a 24-bit source is always refused. For 4 and 8 bits the pixel
// indices keep their values and the palette is copied to the same slots; for 24 bits each index is
// replaced by its colour.
int IncreaseDibDepth(HGLOBAL hDib, HGLOBAL* phNew, int nNewBits) {
  if (!phNew) return KMakeError(kResultBadArgument);
  *phNew = nullptr;
  if (!hDib || (nNewBits != 4 && nNewBits != 8 && nNewBits != 24)) return KMakeError(kResultBadArgument);
  CDibLock src(hDib);
  if (!src.Ok()) return KMakeError(kResultBadArgument);
  const SDibLayout& l = src.Layout();
  if (l.nBits >= nNewBits) return KMakeError(kResultBadArgument);
  int nNewEntries = PaletteEntriesOfDepth(nNewBits);
  int nNewStride = KDibStride(l.nWidth, nNewBits);
  std::uint64_t nTotal = static_cast<std::uint64_t>(nNewStride) * l.nHeight + 40 + 4ull * nNewEntries;
  if (nTotal > 0xFFFFFFFFull) return KMakeError(kResultOutOfMemory);
  HGLOBAL h = KML_GlobalAlloc(GHND, static_cast<std::uint32_t>(nTotal), __FILE__, __LINE__);
  auto* p = h ? static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__)) : nullptr;
  if (!p) {
    if (h) KML_GlobalFree(h, __FILE__, __LINE__);
    return KMakeError(kResultOutOfMemory);
  }
  auto* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(p);
  *pHeader = *src.Header();
  pHeader->biSizeImage = static_cast<DWORD>(nNewStride) * l.nHeight;
  pHeader->biBitCount = static_cast<WORD>(nNewBits);
  pHeader->biClrUsed = pHeader->biClrImportant = static_cast<DWORD>(nNewEntries);
  const RGBQUAD* pSrcPal = src.Palette();
  // The source table is at most as long as the new one because the depth grows. Slots beyond it
  // remain black from the zeroed allocation.
  if (nNewEntries) std::memcpy(p + 40, pSrcPal, 4 * l.nPaletteEntries);
  std::uint8_t* pDstBits = p + 40 + 4 * nNewEntries;
  // Rows keep their order; a pixel index past the source table reads as black.
  for (int y = 0; y < l.nHeight; ++y) {
    const std::uint8_t* s = src.Bits() + static_cast<std::size_t>(y) * l.nStride;
    std::uint8_t* d = pDstBits + static_cast<std::size_t>(y) * nNewStride;
    for (int x = 0; x < l.nWidth; ++x) {
      int v = IndexAt(s, x, l.nBits);
      if (nNewBits == 24) {
        RGBQUAD q = v < l.nPaletteEntries ? pSrcPal[v] : RGBQUAD{0, 0, 0, 0};
        d[3 * x] = q.rgbBlue;
        d[3 * x + 1] = q.rgbGreen;
        d[3 * x + 2] = q.rgbRed;
      } else if (nNewBits == 8) {
        d[x] = static_cast<BYTE>(v);
      } else if (x & 1) {
        // Two pixels share a byte, the even one in the high half, so each write keeps the other
        // half: indices 1 and then 0 give 0x10.
        d[x >> 1] = static_cast<BYTE>((d[x >> 1] & 0xF0) | v);
      } else {
        d[x >> 1] = static_cast<BYTE>((d[x >> 1] & 0x0F) | (v << 4));
      }
    }
  }
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  *phNew = h;
  return kResultOk;
}

int DibStats(HGLOBAL hDib, int* pnWidth, int* pnHeight, int* pnBits, bool* pbGrey) {
  if (!hDib) return KMakeError(kResultBadArgument);
  // Runs before the bitmap is checked, so *pbGrey is written, as false, for a bad bitmap too,
  // while the other outputs keep their values.
  if (pbGrey) *pbGrey = IsGreyDib(hDib);
  CDibLock lock(hDib);
  if (!lock.Ok()) return KMakeError(kResultBadArgument);
  if (pnWidth) *pnWidth = lock.Layout().nWidth;
  if (pnHeight) *pnHeight = lock.Layout().nHeight;
  if (pnBits) *pnBits = lock.Layout().nBits;
  return kResultOk;
}

int LocateColorInPal(HGLOBAL hDib, BYTE* pRed, BYTE* pGreen, BYTE* pBlue, int nSnap) {
  CDibLock lock(hDib);
  if (!lock.Ok() || !pRed || !pGreen || !pBlue) return KMakeError(kResultBadArgument);
  // There is no palette to search at 24 bits, and the caller's colour is left alone even with
  // nSnap 1.
  if (lock.Layout().nBits == 24) return -1;
  const RGBQUAD* pPal = lock.Palette();
  int nIndex = NearestEntry(pPal, lock.Layout().nPaletteEntries, *pRed, *pGreen, *pBlue);
  if (nSnap == 1 && lock.Layout().nPaletteEntries > 0) {
    *pRed = pPal[nIndex].rgbRed;
    *pGreen = pPal[nIndex].rgbGreen;
    *pBlue = pPal[nIndex].rgbBlue;
  }
  return nIndex;
}

bool IsMMXAvailable() { return false; }
