// Portable bitmaps, greymaps and pixmaps (P1 to P6), plain and raw, samples up to 16 bits.
// Bitmaps become 1-bit pictures (white, black), greymaps grey 8-bit ones, pixmaps 24-bit ones.

#include <vector>

#include "raster/fileformat/DecodeSupport_p.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

using kff::CByteReader;
using kff::CNewDib;
using kff::Require;

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the file byte by byte for the header and the plain samples.
class CPxmText {
 public:
  explicit CPxmText(CByteReader& r) : m_r(r) {}

  // Skips blanks and comments, then reads a decimal number of at most nMax.
  std::uint32_t Number(std::uint32_t nMax) {
    int c = SkipBlanks();
    Require(c >= '0' && c <= '9');
    std::uint64_t n = 0;
    while (c >= '0' && c <= '9') {
      n = n * 10 + static_cast<std::uint64_t>(c - '0');
      Require(n <= nMax);
      c = m_r.Remaining() ? m_r.U8() : -1;
    }
    Require(c == -1 || IsBlank(c) || c == '#');
    if (c == '#') SkipComment();
    return static_cast<std::uint32_t>(n);
  }
  // A plain bitmap sample: one digit, separators optional.
  int Bit() {
    int c = SkipBlanks();
    Require(c == '0' || c == '1');
    return c - '0';
  }

 private:
  int SkipBlanks() {
    for (;;) {
      int c = m_r.U8();
      if (c == '#')
        SkipComment();
      else if (!IsBlank(c))
        return c;
    }
  }
  void SkipComment() {
    while (m_r.Remaining() && m_r.U8() != '\n') {
    }
  }
  CByteReader& m_r;
};

}  // namespace

int DecodePXM(tSFILEREQUEST* pRequest) {
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    CByteReader r(file.File(), file.Size());
    Require(r.U8() == 'P');
    const int nKind = r.U8() - '0';
    Require(nKind >= 1 && nKind <= 6);
    CPxmText text(r);
    const std::uint32_t nWidth = text.Number(0xFFFF), nHeight = text.Number(0xFFFF);
    kff::CheckPictureSize(nWidth, nHeight, nKind == 1 || nKind == 4 ? 1 : nKind == 3 || nKind == 6 ? 24 : 8);
    const bool bBitmap = nKind == 1 || nKind == 4;
    const bool bColour = nKind == 3 || nKind == 6;
    const bool bRaw = nKind >= 4;
    const std::uint32_t nMaxValue = bBitmap ? 1 : text.Number(0xFFFF);
    Require(nMaxValue >= 1);
    // The number() above consumed the one blank that ends the header.
    const int nChannels = bColour ? 3 : 1;
    const int nSampleBytes = nMaxValue > 255 ? 2 : 1;
    const std::uint64_t nSamples = static_cast<std::uint64_t>(nWidth) * nHeight * nChannels;
    if (bRaw)
      Require((bBitmap ? (nWidth + 7) / 8 * static_cast<std::uint64_t>(nHeight) : nSamples * nSampleBytes) <= r.Remaining());
    else
      Require(nSamples <= r.Remaining());  // every plain sample takes at least one byte

    const SConduit* pConduit = pRequest->pConduit;
    const int nBits = bBitmap ? 1 : bColour ? 24 : 8;
    int nResult = kff::SendAttributes(pConduit, static_cast<int>(nWidth), static_cast<int>(nHeight), nBits,
                                      !bBitmap && !bColour, 0.0, 0, file.Size());
    if (nResult != kResultOk || !kff::PixelsWanted(pConduit)) return nResult;

    const RGBQUAD whiteBlack[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    CNewDib dib(static_cast<int>(nWidth), static_cast<int>(nHeight), nBits, !bBitmap && !bColour,
                bBitmap ? whiteBlack : nullptr, 2);
    auto sample = [&]() -> std::uint32_t {
      std::uint32_t v = !bRaw ? text.Number(0xFFFF) : nSampleBytes == 2 ? r.U16BE() : r.U8();
      Require(v <= nMaxValue);
      return (v * 255 + nMaxValue / 2) / nMaxValue;
    };
    std::vector<std::uint8_t> rawRow;
    for (std::uint32_t y = 0; y < nHeight; ++y) {
      std::uint8_t* pRow = dib.Row(static_cast<int>(y));
      if (bBitmap && bRaw) {
        r.Read(pRow, (nWidth + 7) / 8);
        continue;
      }
      for (std::uint32_t x = 0; x < nWidth; ++x) {
        if (bBitmap) {
          if (text.Bit()) pRow[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        } else if (bColour) {
          BYTE red = static_cast<BYTE>(sample()), green = static_cast<BYTE>(sample()), blue = static_cast<BYTE>(sample());
          pRow[3 * x] = blue;
          pRow[3 * x + 1] = green;
          pRow[3 * x + 2] = red;
        } else {
          pRow[x] = static_cast<std::uint8_t>(sample());
        }
      }
    }
    return kff::DeliverPicture(pConduit, dib);
  });
}
