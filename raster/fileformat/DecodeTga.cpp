// Truevision pictures: colour-mapped (8-bit indices), true colour (15, 16, 24, 32 bits) and
// grey (8 bits), raw or run-length, in any of the four orientations. Alpha is not read.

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
    kff::CheckPictureSize(nWidth, nHeight);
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

    const SConduit* pConduit = pRequest->pConduit;
    const int nBits = nBaseType == 2 ? 24 : 8;
    int nResult = kff::SendAttributes(pConduit, nWidth, nHeight, nBits, nBaseType == 3, 0.0, 0, file.Size());
    if (nResult != kResultOk || !kff::PixelsWanted(pConduit)) return nResult;

    CNewDib dib(nWidth, nHeight, nBits, nBaseType == 3, bMapped ? palette.data() : nullptr, 256);
    const bool bTopDown = (nDescriptor & 0x20) != 0;
    const bool bRightToLeft = (nDescriptor & 0x10) != 0;
    std::vector<std::uint8_t> pixels(nPixels * nPixelBytes);
    if (!bRunLength) {
      r.Read(pixels.data(), pixels.size());
    } else {
      std::uint64_t n = 0;
      std::uint8_t value[4];
      while (n < nPixels) {
        int nPacket = r.U8();
        std::uint64_t nCount = static_cast<std::uint64_t>((nPacket & 0x7F) + 1);
        if (nCount > nPixels - n) nCount = nPixels - n;
        if (nPacket & 0x80) {
          r.Read(value, static_cast<std::size_t>(nPixelBytes));
          for (std::uint64_t i = 0; i < nCount; ++i, ++n)
            for (int b = 0; b < nPixelBytes; ++b) pixels[n * nPixelBytes + b] = value[b];
        } else {
          r.Read(&pixels[n * nPixelBytes], nCount * nPixelBytes);
          n += nCount;
        }
      }
    }
    for (int y = 0; y < nHeight; ++y) {
      std::uint8_t* pRow = dib.Row(bTopDown ? y : nHeight - 1 - y);
      for (int x = 0; x < nWidth; ++x) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * nWidth + x) * nPixelBytes];
        int xOut = bRightToLeft ? nWidth - 1 - x : x;
        if (nBits == 8)
          pRow[xOut] = p[0];
        else
          ReadColour(p, nPixelBytes, pRow + 3 * xOut);
      }
    }
    return kff::DeliverPicture(pConduit, dib);
  });
}
