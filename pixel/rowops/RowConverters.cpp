/*
 * Copies a row of pixels from one format to another, with one small kernel for each supported pair
 * of formats. The table at the end maps destination and source format to the kernel, and
 * CopyKernelTable hands it out. Each kernel takes pixel pointers, first column, palette and count
 * from the KRowArgs. Kernels writing palette indices search the destination palette for the
 * nearest colour, while those reading indices look them up in the source palette.
 */
#include "pixel/rowops/RowConverters.h"

#include <cstring>

#include "pixel/PixelFormat.h"
#include "pixel/rowops/BitRun.h"
#include "pixel/rowops/RowKernels_p.h"

int NearestPaletteIndex(int red, int green, int blue, const RGBQUAD* pPalette, int nCount) {
  // The starting distance is 3 * 255 * 255, the largest possible. Only a smaller distance replaces
  // the best, so the first of equally near entries wins, and a null or empty palette gives 0.
  int nBest = 0, nBestDist = 195075;
  for (int i = 0; pPalette && i < nCount; ++i) {
    int db = pPalette[i].rgbBlue - blue, dg = pPalette[i].rgbGreen - green, dr = pPalette[i].rgbRed - red;
    int d = db * db + dg * dg + dr * dr;
    if (d == 0) return i;
    if (d < nBestDist) {
      nBestDist = d;
      nBest = i;
    }
  }
  return nBest;
}

// Pixels store blue first, hence the reversed order of the arguments.
int NearestPaletteIndexOfPixel(const std::uint8_t* p, const RGBQUAD* pPalette, int nCount) {
  return NearestPaletteIndex(p[2], p[1], p[0], pPalette, nCount);
}

// Here red is the lowest byte: 0x00FF0000 searches for pure blue. The top byte is ignored.
int FindNearestPaletteIndex(std::uint32_t color, const RGBQUAD* pPalette, int nCount) {
  return NearestPaletteIndex(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, pPalette, nCount);
}

void CopyStridedBytes(std::uint8_t* d, int nDstStep, const std::uint8_t* s, int nSrcStep, int nCount) {
  if (nDstStep == 1 && nSrcStep == 1) {
    // The two runs may overlap. A negative count is turned into 0, since as a size it would become
    // huge.
    std::memmove(d, s, static_cast<std::size_t>(nCount > 0 ? nCount : 0));
    return;
  }
  for (int i = 0; i < nCount; ++i, d += nDstStep, s += nSrcStep) *d = *s;
}

namespace {

using KArgs = const KRowArgs&;

void BlockCopy(KArgs a, int nBytesPerPixel) {
  if (a.count > 0) std::memmove(a.dst.pixels, a.src.pixels, static_cast<std::size_t>(a.count) * nBytesPerPixel);
}

// Palette indices from direct pixels; the search runs again only when the colour changes.
template <int kSrcBytes, typename FWrite>
void ToIndex(KArgs a, FWrite write) {
  const std::uint8_t* s = a.src.pixels;
  int nIndex = 0;
  for (int k = 0; k < a.count; ++k, s += kSrcBytes) {
    // Testing k first keeps the look back from reading before the row. Only the three colour bytes
    // are compared, so a change of alpha alone does not start a new search.
    if (k == 0 || s[0] != s[-kSrcBytes] || s[1] != s[1 - kSrcBytes] || s[2] != s[2 - kSrcBytes])
      nIndex = NearestPaletteIndexOfPixel(s, a.dst.palette, a.dst.paletteCount);
    write(k, nIndex);
  }
}

template <int kSrcBytes>
void Index1FromDirect(const CKRowOp*, KArgs a) {
  ToIndex<kSrcBytes>(a, [&](int k, int v) {
    // The pixel pointer refers to the byte holding the first pixel, and x & 7 is the place inside
    // it. For x 13 and k 4, b is 9: byte 1, mask 0x40. Other bits of the byte are kept.
    int b = (a.dst.x & 7) + k;
    std::uint8_t m = static_cast<std::uint8_t>(0x80 >> (b & 7));
    if (v & 1) a.dst.pixels[b >> 3] |= m;
    else a.dst.pixels[b >> 3] &= static_cast<std::uint8_t>(~m);
  });
}

template <int kSrcBytes>
void Index4FromDirect(const CKRowOp*, KArgs a) {
  ToIndex<kSrcBytes>(a, [&](int k, int v) {
    // Even positions use the high half of the byte and odd ones the low half. For x 3 and k 1, n
    // is 2, the high half of byte 1; the other half is kept.
    int n = (a.dst.x & 1) + k;
    std::uint8_t& b = a.dst.pixels[n >> 1];
    if (n & 1) b = static_cast<std::uint8_t>((b & 0xF0) | (v & 0x0F));
    else b = static_cast<std::uint8_t>((b & 0x0F) | ((v & 0x0F) << 4));
  });
}

template <int kSrcBytes>
void Index8FromDirect(const CKRowOp*, KArgs a) {
  ToIndex<kSrcBytes>(a, [&](int k, int v) { a.dst.pixels[k] = static_cast<std::uint8_t>(v); });
}

void Index1FromIndex1(const CKRowOp*, KArgs a) {
  // Enough bytes for the worst start, bit 7: two pixels can then touch two bytes, and (2 + 14) / 8
  // is 2. Indices are copied unchanged, without matching one palette to the other.
  int nBytes = (a.count + 14) / 8;
  CopyBitRun(a.dst.pixels, a.dst.x & 7, nBytes, a.src.pixels, a.src.x & 7, nBytes, a.count);
}

void Index4FromIndex4(const CKRowOp*, KArgs a) {
  // The same for half bytes: two pixels starting in a low half touch two bytes, and (2 + 2) / 2 is
  // 2. Offsets and length are passed on in bits.
  int nBytes = (a.count + 2) / 2;
  CopyBitRun(a.dst.pixels, 4 * (a.dst.x & 1), nBytes, a.src.pixels, 4 * (a.src.x & 1), nBytes, 4 * a.count);
}

void Copy1(const CKRowOp*, KArgs a) { BlockCopy(a, 1); }
void Copy2(const CKRowOp*, KArgs a) { BlockCopy(a, 2); }
void Copy3(const CKRowOp*, KArgs a) { BlockCopy(a, 3); }
void Copy4(const CKRowOp*, KArgs a) { BlockCopy(a, 4); }

// A source step of 2 picks the grey bytes and drops alpha.
void GreyFromGreyA(const CKRowOp*, KArgs a) { CopyStridedBytes(a.dst.pixels, 1, a.src.pixels, 2, a.count); }

template <int kSrcBytes>
void GreyFromColor(const CKRowOp*, KArgs a) {
  const std::uint8_t* s = a.src.pixels;
  for (int k = 0; k < a.count; ++k, s += kSrcBytes) a.dst.pixels[k] = static_cast<std::uint8_t>(KGreyValue(s[2], s[1], s[0]));
}

void GreyAFromGrey(const CKRowOp*, KArgs a) {
  for (int k = 0; k < a.count; ++k) a.dst.pixels[2 * k] = a.src.pixels[k], a.dst.pixels[2 * k + 1] = 255;
}

void GreyAFromBGRA(const CKRowOp*, KArgs a) {
  const std::uint8_t* s = a.src.pixels;
  std::uint8_t* d = a.dst.pixels;
  for (int k = 0; k < a.count; ++k, s += 4, d += 2) d[0] = static_cast<std::uint8_t>(KGreyValue(s[2], s[1], s[0])), d[1] = s[3];
}

// Direct pixels of kDstBytes (3 or 4) from palette entries; four-byte pixels get alpha 255.
template <int kDstBytes>
void DirectFromIndexed(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  for (int k = 0; k < a.count; ++k, d += kDstBytes) {
    // The index is read according to the source format, so this one template serves 1-bit, 4-bit
    // and 8-bit sources.
    RGBQUAD q = PaletteEntry(a.src, IndexOfPixel(a.src, k));
    d[0] = q.rgbBlue, d[1] = q.rgbGreen, d[2] = q.rgbRed;
    if (kDstBytes == 4) d[3] = 255;
  }
}

// Grey (kSrcBytes 1) or grey with alpha (2) into three or four bytes.
template <int kDstBytes, int kSrcBytes>
void DirectFromGrey(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int k = 0; k < a.count; ++k, d += kDstBytes, s += kSrcBytes) {
    d[0] = d[1] = d[2] = s[0];
    if (kDstBytes == 4) d[3] = kSrcBytes == 2 ? s[1] : 255;
  }
}

// Also used for premultiplied sources, whose colours are taken as stored; the result looks like
// the image laid over black.
void BGRFromFour(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int k = 0; k < a.count; ++k, d += 3, s += 4) d[0] = s[0], d[1] = s[1], d[2] = s[2];
}

void FourFromBGR(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int k = 0; k < a.count; ++k, d += 4, s += 3) d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
}

void BGRAFromBGRxA(const CKRowOp*, KArgs a) {
  // The pixels are copied first and converted in the destination, so a separate source row is not
  // changed.
  BlockCopy(a, 4);
  UnpremultiplyRow(a.dst.pixels, a.count);
}

void BGRxAFromBGRA(const CKRowOp*, KArgs a) {
  BlockCopy(a, 4);
  PremultiplyRow(a.dst.pixels, a.count);
}

void BGRxAFromGreyA(const CKRowOp*, KArgs a) {
  std::uint8_t* d = a.dst.pixels;
  const std::uint8_t* s = a.src.pixels;
  for (int k = 0; k < a.count; ++k, d += 4, s += 2) {
    // Premultiplied pixels need the grey scaled by alpha: with alpha 0 all four bytes become 0.
    d[0] = d[1] = d[2] = static_cast<std::uint8_t>(KMulDiv255(s[0], s[1]));
    d[3] = s[1];
  }
}

constexpr int I1 = keFormatIndex1, I4 = keFormatIndex4, I8 = keFormatIndex8, G = keFormatGrey, GA = keFormatGreyA,
              C3 = keFormatBGR, C4 = keFormatBGRA, X4 = keFormatBGRxA;

// Each entry gives the destination format, then the source format. Sources without alpha share a
// kernel for both four-byte targets, because at alpha 255 straight and premultiplied pixels are
// the same. Pairs such as grey to palette indices have no entry. New entries belong before the
// last one, whose null kernel ends the table.
const KRowKernelEntry kCopyKernels[] = {
    {I1, I1, 0, Index1FromIndex1},        {I1, C3, 0, Index1FromDirect<3>},     {I1, C4, 0, Index1FromDirect<4>},
    {I4, I4, 0, Index4FromIndex4},        {I4, C3, 0, Index4FromDirect<3>},     {I4, C4, 0, Index4FromDirect<4>},
    {I8, I8, 0, Copy1},                   {I8, C3, 0, Index8FromDirect<3>},     {I8, C4, 0, Index8FromDirect<4>},
    {G, G, 0, Copy1},                     {G, GA, 0, GreyFromGreyA},            {G, C3, 0, GreyFromColor<3>},
    {G, C4, 0, GreyFromColor<4>},         {GA, G, 0, GreyAFromGrey},            {GA, GA, 0, Copy2},
    {GA, C4, 0, GreyAFromBGRA},           {C3, I1, 0, DirectFromIndexed<3>},    {C3, I4, 0, DirectFromIndexed<3>},
    {C3, I8, 0, DirectFromIndexed<3>},    {C3, G, 0, DirectFromGrey<3, 1>},     {C3, GA, 0, DirectFromGrey<3, 2>},
    {C3, C3, 0, Copy3},                   {C3, C4, 0, BGRFromFour},             {C3, X4, 0, BGRFromFour},
    {C4, I1, 0, DirectFromIndexed<4>},    {C4, I4, 0, DirectFromIndexed<4>},    {C4, I8, 0, DirectFromIndexed<4>},
    {C4, G, 0, DirectFromGrey<4, 1>},     {C4, GA, 0, DirectFromGrey<4, 2>},    {C4, C3, 0, FourFromBGR},
    {C4, C4, 0, Copy4},                   {C4, X4, 0, BGRAFromBGRxA},           {X4, G, 0, DirectFromGrey<4, 1>},
    {X4, GA, 0, BGRxAFromGreyA},          {X4, C3, 0, FourFromBGR},             {X4, C4, 0, BGRxAFromBGRA},
    {X4, X4, 0, Copy4},                   {0, 0, 0, nullptr},
};

}  // namespace

// No length is returned, so a reader has to stop at the entry with the null kernel.
const KRowKernelEntry* CopyKernelTable() { return kCopyKernels; }
