/*
 * Makes a reduced copy of a packed bitmap that fits a given size. StampDib locks the inverse map
 * and passes it to StampDibToSize, which works out the final size and picks the route: a source
 * that is too large goes through the box reduction, one that fits is only copied or raised to 24
 * bits. For 8 bits the 24-bit result then goes through the error diffusion. Each step builds its
 * block in a local CTempDib and releases it to the caller only at the end, so an early return
 * hands back nothing.
 */
#include "raster/layer/DibStamp.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pixel/dib/KDibCore.h"
#include "platform/KResult.h"
#include "raster/layer/LockedDib_p.h"

namespace {

// How many source columns (or rows) fall to each of nOut output columns: a whole part and a
// running remainder in percent that adds one more when it passes 100. The spans never run
// past the source.
std::vector<int> BoxSpans(int nSource, int nOut) {
  // The 64-bit product keeps nSource * 100 from overflowing int. Ten columns to four give 250
  // percent, so 2 whole and 50 over; the spans come out as 2, 2, 3, 2, because a remainder of
  // exactly 100 adds nothing yet. The tenth column then falls to no output.
  int nPercent = static_cast<int>(std::int64_t{nSource} * 100 / nOut);
  int nWhole = nPercent / 100, nFraction = nPercent % 100;
  std::vector<int> spans(nOut);
  int nRest = 0, nUsed = 0;
  for (int& n : spans) {
    nRest += nFraction;
    n = nWhole;
    if (nRest > 100) {
      ++n;
      nRest -= 100;
    }
    // Holds the running total within nSource, which is why ShrinkDibBox can step through rows and
    // pixels without a bounds check of its own.
    n = std::min(n, nSource - nUsed);
    nUsed += n;
  }
  return spans;
}

// One source row as blue, green, red; palette indices past the palette read as black.
void RowToBgr(const CLockedDib& src, const std::uint8_t* pRow, std::uint8_t* pOut) {
  int nBits = src.Bits();
  if (nBits == 24) {
    // A 24-bit row already has the wanted byte order; only the pixels are copied, not the row's
    // padding.
    std::memcpy(pOut, pRow, 3 * static_cast<std::size_t>(src.Width()));
    return;
  }
  const RGBQUAD* pPal = src.Palette();
  int nEntries = src.Layout().nPaletteEntries;
  for (int x = 0; x < src.Width(); ++x, pOut += 3) {
    int v = KDibIndexAt(pRow, x, nBits);
    RGBQUAD q = v < nEntries ? pPal[v] : RGBQUAD{0, 0, 0, 0};
    pOut[0] = q.rgbBlue, pOut[1] = q.rgbGreen, pOut[2] = q.rgbRed;
  }
}

// The four parts of an error e (1/16, 3/16, 5/16, 7/16 of it) that always add up to e.
struct SErrorSplit {
  // Each part is taken from what the parts before it left over, and the last is the plain
  // remainder, so rounding loses no error. For e = 16: a = 24 / 16 = 1, b = 35 / 10 = 3, c = 66 /
  // 12 = 5, and 7 remain.
  int e1[511], e2[511], e3[511], e4[511];  // indexed by e + 255
  SErrorSplit() {
    for (int e = -255; e <= 255; ++e) {
      int a = (e + 8) / 16;
      int b = (2 * (e - a) + 5) / 10;
      int c = (5 * (e - a - b) + 6) / 12;
      e1[e + 255] = a, e2[e + 255] = b, e3[e + 255] = c, e4[e + 255] = e - a - b - c;
    }
  }
};

}  // namespace

int ShrinkDibBox(HGLOBAL hSource, HGLOBAL* phShrunk, int nWidth, int nHeight) {
  if (!phShrunk) return KMakeError(kResultBadArgument);
  *phShrunk = nullptr;
  CLockedDib src(hSource);
  if (!src.Ok()) return KMakeError(kResultBadArgument);
  CTempDib out;
  int nResult = NewDib(out.Out(), nWidth, nHeight, 24, false, 0, 0, 0, nullptr);
  if (nResult != kResultOk) return nResult;
  {
    // The inner scope ends dst before the block is released to the caller.
    CLockedDib dst(out.Get());
    std::vector<int> cols = BoxSpans(src.Width(), nWidth), rows = BoxSpans(src.Height(), nHeight);
    std::vector<std::uint8_t> bgr(3 * static_cast<std::size_t>(src.Width()));
    std::vector<std::uint64_t> sums(3 * static_cast<std::size_t>(nWidth));
    int ySource = 0;
    // Output rows and source rows both run in storage order.
    for (int y = 0; y < nHeight; ++y) {
      std::fill(sums.begin(), sums.end(), 0ull);
      // ySource is not reset per output row: it runs on through the source, and rows[y] says how
      // many source rows are added up here.
      for (int r = 0; r < rows[y]; ++r, ++ySource) {
        RowToBgr(src, src.StoredRow(ySource), bgr.data());
        const std::uint8_t* p = bgr.data();
        std::uint64_t* pSum = sums.data();
        for (int x = 0; x < nWidth; ++x, pSum += 3)
          for (int k = 0; k < cols[x]; ++k, p += 3) pSum[0] += p[0], pSum[1] += p[1], pSum[2] += p[2];
      }
      std::uint8_t* pOut = dst.StoredRow(y);
      for (int x = 0; x < nWidth; ++x) {
        std::uint64_t nArea = static_cast<std::uint64_t>(cols[x]) * static_cast<std::uint64_t>(rows[y]);
        // A span is 0 only when the output is longer than the source on that axis. The sums are
        // then 0 too, and the pixel comes out black instead of dividing by zero.
        if (nArea == 0) nArea = 1;
        for (int ch = 0; ch < 3; ++ch) pOut[3 * x + ch] = static_cast<std::uint8_t>(sums[3 * x + ch] / nArea);
      }
    }
  }
  *phShrunk = out.Release();
  return kResultOk;
}

int DitherDibToPalette(HGLOBAL hSource, HGLOBAL* phDithered, const RGBQUAD* pPalette, const BYTE* pInverseMap) {
  if (!phDithered) return KMakeError(kResultBadArgument);
  *phDithered = nullptr;
  if (!pPalette || !pInverseMap) return KMakeError(kResultBadArgument);
  CLockedDib src(hSource);
  if (!src.Ok() || src.Bits() != 24) return KMakeError(kResultBadArgument);
  int nWidth = src.Width(), nHeight = src.Height();
  CTempDib out;
  int nResult = NewDib(out.Out(), nWidth, nHeight, 8, false, 0, 0, 0, pPalette);
  if (nResult != kResultOk) return nResult;
  {
    CLockedDib dst(out.Get());
    // Built on the first call and shared by later ones; it is only read after that.
    static const SErrorSplit split;
    // Errors for the next row, three per slot; slot 0 lies left of the first pixel and pixel x
    // uses slot x + 1. The buffers follow the width, however wide the stamp is.
    std::size_t nSlots = static_cast<std::size_t>(nWidth) + 2;
    std::vector<std::int16_t> store(3 * nSlots, 0), incoming(3 * nSlots);
    // Sized to the full stride and zeroed, so the padding bytes copied with each row are 0.
    std::vector<std::uint8_t> indices(dst.Layout().nStride, 0);
    for (int y = 0; y < nHeight; ++y) {
      // incoming keeps the errors meant for this row while store is refilled for the next one.
      incoming = store;
      // Slot 1 is only ever added to within a row, so it must start at 0. The later slots need no
      // clearing, since pixel x assigns slot x + 2 before the next pixels add to it.
      store[3] = store[4] = store[5] = 0;
      int carried[3] = {0, 0, 0};
      const std::uint8_t* pSrc = src.RowFromTop(y);
      for (int x = 0; x < nWidth; ++x) {
        int v[3];
        for (int ch = 0; ch < 3; ++ch) {
          auto nSum = static_cast<std::int16_t>(incoming[3 * (x + 1) + ch] + carried[ch]);
          // Only half of the gathered error is applied, rounded down: 7 adds 3, -7 adds -4. The
          // clamp keeps both the map index below and the error index e within their tables.
          v[ch] = std::clamp(pSrc[3 * x + ch] + (nSum >> 1), 0, 255);
        }
        // v is in blue, green, red order, so v[2] is red. Red 255, green 128, blue 8 give 31 *
        // 1024 + 16 * 32 + 1 = 32257; the largest index is 32767.
        int nIndex = pInverseMap[(v[2] >> 3) * 1024 + (v[1] >> 3) * 32 + (v[0] >> 3)];
        indices[x] = static_cast<std::uint8_t>(nIndex);
        const RGBQUAD& q = pPalette[nIndex];
        int nPal[3] = {q.rgbBlue, q.rgbGreen, q.rgbRed};
        for (int ch = 0; ch < 3; ++ch) {
          int e = v[ch] - nPal[ch] + 255;
          std::int16_t* pSlot = &store[3 * x + ch];  // lower left; below and lower right follow
          pSlot[0] = static_cast<std::int16_t>(pSlot[0] + split.e2[e]);
          pSlot[3] = static_cast<std::int16_t>(pSlot[3] + split.e3[e]);
          pSlot[6] = static_cast<std::int16_t>(split.e1[e]);
          carried[ch] = split.e4[e];
        }
      }
      std::memcpy(dst.RowFromTop(y), indices.data(), indices.size());
    }
  }
  *phDithered = out.Release();
  return kResultOk;
}

int StampDibToSize(HGLOBAL* phStamp, HGLOBAL hSource, int nBits, int nMaxWidth, int nMaxHeight,
                   const RGBQUAD* pPalette, const BYTE* pInverseMap) {
  if (!phStamp) return KMakeError(kResultBadArgument);
  *phStamp = nullptr;
  if (!hSource || (nBits != 8 && nBits != 24) || nMaxWidth <= 0 || nMaxHeight <= 0)
    return KMakeError(kResultBadArgument);
  if (nBits == 8 && (!pPalette || !pInverseMap)) return KMakeError(kResultBadArgument);
  int nWidth = 0, nHeight = 0, nSourceBits = 0;
  if (DibStats(hSource, &nWidth, &nHeight, &nSourceBits, nullptr) != kResultOk) return KMakeError(kResultBadArgument);
  std::uint64_t w = static_cast<std::uint64_t>(nWidth), h = static_cast<std::uint64_t>(nHeight);
  std::uint64_t nMaxW = static_cast<std::uint64_t>(nMaxWidth), nMaxH = static_cast<std::uint64_t>(nMaxHeight);
  // The height must be computed before w is overwritten. The second test works on the already
  // reduced size: 400 x 300 into 100 x 50 becomes 100 x 75, then 66 x 50.
  if (w > nMaxW) h = h * nMaxW / w, w = nMaxW;
  if (h > nMaxH) w = w * nMaxH / h, h = nMaxH;
  // A very flat source can scale to 0: 1000 x 1 into 100 x 100 gives a height of 0, raised here to
  // 1.
  w = std::max<std::uint64_t>(w, 1), h = std::max<std::uint64_t>(h, 1);

  CTempDib result;
  int nResult = kResultOk;
  if (w != static_cast<std::uint64_t>(nWidth) || h != static_cast<std::uint64_t>(nHeight)) {
    CTempDib shrunk;
    nResult = ShrinkDibBox(hSource, shrunk.Out(), static_cast<int>(w), static_cast<int>(h));
    if (nResult != kResultOk) return nResult;
    if (nBits == 8)
      nResult = DitherDibToPalette(shrunk.Get(), result.Out(), pPalette, pInverseMap);
    else
      *result.Out() = shrunk.Release();
  } else {
    CTempDib deeper;
    HGLOBAL h24 = hSource;
    // The dithering takes 24 bits only, and a 24-bit stamp needs them as well, so both routes
    // share this conversion.
    if (nSourceBits != 24) {
      nResult = IncreaseDibDepth(hSource, deeper.Out(), 24);
      if (nResult != kResultOk) return nResult;
      h24 = deeper.Get();
    }
    if (nBits == 8)
      nResult = DitherDibToPalette(h24, result.Out(), pPalette, pInverseMap);
    else if (deeper.Get())
      *result.Out() = deeper.Release();
    else
      nResult = CopyDib(hSource, result.Out());
  }
  if (nResult != kResultOk) return nResult;
  *phStamp = result.Release();
  return kResultOk;
}

int StampDib(HGLOBAL hSource, HGLOBAL* phStamp, WORD* pnBits, WORD* pnWidth, WORD* pnHeight, HGLOBAL hInverseMap,
             const RGBQUAD* pPalette) {
  if (!hSource || !phStamp || !pnBits || !pnWidth || !pnHeight || !*pnBits || !*pnWidth || !*pnHeight)
    return KMakeError(kResultBadArgument);
  const BYTE* pMap = nullptr;
  if (hInverseMap) {
    // The dithering indexes the map without checking, so a block too small for every 5-5-5 colour
    // is refused here.
    if (KML_GlobalSize(hInverseMap, __FILE__, __LINE__) < static_cast<std::uint32_t>(kInverseColorMapSize))
      return KMakeError(kResultBadArgument);
    pMap = static_cast<const BYTE*>(KML_GlobalLock(hInverseMap, __FILE__, __LINE__));
    if (!pMap) return KMakeError(kResultBadArgument);
  }
  int nResult = StampDibToSize(phStamp, hSource, *pnBits, *pnWidth, *pnHeight, pPalette, pMap);
  // Unlocked before the result is looked at, so failure and success both pass through it.
  if (pMap) KML_GlobalUnlock(hInverseMap, __FILE__, __LINE__);
  if (nResult != kResultOk) return nResult;
  // The three values are rewritten only on success, with the size really made. It never exceeds
  // the WORD limits passed in, so the casts lose nothing.
  int nWidth = 0, nHeight = 0, nBits = 0;
  DibStats(*phStamp, &nWidth, &nHeight, &nBits, nullptr);
  *pnBits = static_cast<WORD>(nBits);
  *pnWidth = static_cast<WORD>(nWidth);
  *pnHeight = static_cast<WORD>(nHeight);
  return kResultOk;
}
