// Truevision pictures: colour-mapped (8-bit indices), true colour (15, 16, 24, 32 bits) and
// grey (8 bits), raw or run-length, in any of the four orientations. The alpha of true colour
// pictures whose descriptor gives it (8 bits of 32, 1 of 16) comes as a mask beside the
// picture, which the conduit flattens over white. Pixels are read a row at a time.

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "raster/fileformat/DecodeSupport_p.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

using kff::CByteReader;
using kff::CNewDib;
using kff::Require;

// Blue, green, red of a 15- to 32-bit colour as stored (little-endian, blue first).
void ReadColour(const std::uint8_t* p, int nBytes, std::uint8_t* pBgr) {
  if (nBytes == 2) {
    int v = p[0] | (p[1] << 8);
    pBgr[0] = static_cast<std::uint8_t>(((v & 31) * 255 + 15) / 31);
    pBgr[1] = static_cast<std::uint8_t>((((v >> 5) & 31) * 255 + 15) / 31);
    pBgr[2] = static_cast<std::uint8_t>((((v >> 10) & 31) * 255 + 15) / 31);
  } else {
    pBgr[0] = p[0];
    pBgr[1] = p[1];
    pBgr[2] = p[2];
  }
}

// The pixels of the file in order, raw or in run-length packets, which may run on from one
// row into the next.
class CPixelStream {
 public:
  CPixelStream(CByteReader& r, int nPixelBytes, bool bRunLength)
      : m_r(r), m_nBytes(static_cast<std::size_t>(nPixelBytes)), m_bRunLength(bRunLength) {}

  void Read(std::uint8_t* pOut, int nCount) {
    if (!m_bRunLength) {
      m_r.Read(pOut, static_cast<std::size_t>(nCount) * m_nBytes);
      return;
    }
    while (nCount > 0) {
      if (m_nLeft == 0) {
        const int nPacket = m_r.U8();
        m_nLeft = (nPacket & 0x7F) + 1;
        m_bRepeat = (nPacket & 0x80) != 0;
        if (m_bRepeat) m_r.Read(m_value, m_nBytes);
      }
      const int n = std::min(nCount, m_nLeft);
      if (m_bRepeat) {
        for (int i = 0; i < n; ++i) std::memcpy(pOut + static_cast<std::size_t>(i) * m_nBytes, m_value, m_nBytes);
      } else {
        m_r.Read(pOut, static_cast<std::size_t>(n) * m_nBytes);
      }
      pOut += static_cast<std::size_t>(n) * m_nBytes;
      nCount -= n;
      m_nLeft -= n;
    }
  }

 private:
  CByteReader& m_r;
  std::size_t m_nBytes;
  bool m_bRunLength;
  int m_nLeft = 0;  // pixels left in the current packet
  bool m_bRepeat = false;
  std::uint8_t m_value[4] = {};
};

}  // namespace

int DecodeTGA(tSFILEREQUEST* pRequest) {
  return kff::RunDecoder(pRequest, [&]() -> int {
    kff::CRequestFile file(pRequest);
    CByteReader r(file.File(), file.Size());
    const int nIdLength = r.U8();
    const int nMapType = r.U8();
    const int nType = r.U8();
    const int nMapFirst = r.U16LE();
    const int nMapLength = r.U16LE();
    const int nMapEntryBits = r.U8();
    r.Skip(4);  // origin
    const int nWidth = r.U16LE();
    const int nHeight = r.U16LE();
    const int nDepth = r.U8();
    const int nDescriptor = r.U8();

    const bool bRunLength = nType >= 9;
    const int nBaseType = bRunLength ? nType - 8 : nType;
    Require(nBaseType >= 1 && nBaseType <= 3 && (nMapType == 0 || nMapType == 1));
    const bool bMapped = nBaseType == 1;
    if (bMapped) Require(nMapType == 1 && nDepth == 8);
    if (nBaseType == 2) Require(nDepth == 15 || nDepth == 16 || nDepth == 24 || nDepth == 32);
    if (nBaseType == 3) Require(nDepth == 8);
    kff::CheckPictureSize(nWidth, nHeight, nBaseType == 2 ? 24 : 8);
    r.Skip(static_cast<std::uint64_t>(nIdLength));

    std::vector<RGBQUAD> palette(256, RGBQUAD{0, 0, 0, 0});
    if (nMapType == 1) {
      Require(nMapEntryBits == 15 || nMapEntryBits == 16 || nMapEntryBits == 24 || nMapEntryBits == 32);
      const int nEntryBytes = (nMapEntryBits + 7) / 8;
      Require(static_cast<std::uint64_t>(nMapLength) * nEntryBytes <= r.Remaining());
      for (int i = 0; i < nMapLength; ++i) {
        std::uint8_t entry[4], bgr[3];
        r.Read(entry, static_cast<std::size_t>(nEntryBytes));
        ReadColour(entry, nEntryBytes, bgr);
        if (nMapFirst + i < 256) palette[nMapFirst + i] = RGBQUAD{bgr[0], bgr[1], bgr[2], 0};
      }
    }

    const int nPixelBytes = (nDepth + 7) / 8;
    const std::uint64_t nPixels = static_cast<std::uint64_t>(nWidth) * nHeight;
    // Raw data must be all there; a run-length packet covers at most 128 pixels.
    Require(bRunLength ? nPixels <= r.Remaining() * 128 : nPixels * nPixelBytes <= r.Remaining());
    // The descriptor counts the attribute (alpha) bits of a pixel: 8 of a 32-bit one, 1 of a
    // 16-bit one.
    const int nAlphaBits = nDescriptor & 0x0F;
    const bool bAlpha = nBaseType == 2 && ((nDepth == 32 && nAlphaBits == 8) || (nDepth == 16 && nAlphaBits == 1));

    const SConduit* pConduit = pRequest->pConduit;
    const int nBits = nBaseType == 2 ? 24 : 8;
    kff::CheckPictureBytes(nWidth, nHeight, nBits, bAlpha);
    int nResult = kff::SendAttributes(pConduit, nWidth, nHeight, nBits, nBaseType == 3, 0.0, 0, file.Size());
    if (nResult != kResultOk || !kff::PixelsWanted(pConduit)) return nResult;

    CNewDib dib(nWidth, nHeight, nBits, nBaseType == 3, bMapped ? palette.data() : nullptr, 256);
    std::optional<CNewDib> mask;
    if (bAlpha) mask.emplace(nWidth, nHeight, 8, true);
    const bool bTopDown = (nDescriptor & 0x20) != 0;
    const bool bRightToLeft = (nDescriptor & 0x10) != 0;
    CPixelStream stream(r, nPixelBytes, bRunLength);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(nWidth) * nPixelBytes);
    bool bAllOpaque = true, bAllClear = true;
    for (int y = 0; y < nHeight; ++y) {
      stream.Read(row.data(), nWidth);
      const int yOut = bTopDown ? y : nHeight - 1 - y;
      std::uint8_t* pRow = dib.Row(yOut);
      std::uint8_t* pMask = bAlpha ? mask->Row(yOut) : nullptr;
      for (int x = 0; x < nWidth; ++x) {
        const std::uint8_t* p = &row[static_cast<std::size_t>(x) * nPixelBytes];
        const int xOut = bRightToLeft ? nWidth - 1 - x : x;
        if (nBits == 8)
          pRow[xOut] = p[0];
        else
          ReadColour(p, nPixelBytes, pRow + 3 * xOut);
        if (pMask) {
          const std::uint8_t a = nPixelBytes == 4 ? p[3] : ((p[1] & 0x80) ? 255 : 0);
          pMask[xOut] = a;
          bAllOpaque = bAllOpaque && a == 255;
          bAllClear = bAllClear && a == 0;
        }
      }
    }
    // Alpha that is 255 everywhere changes nothing; alpha that is 0 everywhere is a writer
    // that left the channel unset, and the colours are the picture.
    if (bAlpha && !bAllOpaque && !bAllClear) return kff::DeliverPicture(pConduit, dib, &*mask);
    return kff::DeliverPicture(pConduit, dib);
  });
}
