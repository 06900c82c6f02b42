#include "tools/PngWrite.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// c * 255 / a rounded, for every alpha a and premultiplied channel c: three divisions per
// pixel were most of the conversion. Channels above their alpha give 255.
const std::array<std::array<unsigned char, 256>, 256>& UnpremultiplyTable() {
  static const auto s_table = [] {
    std::array<std::array<unsigned char, 256>, 256> table{};
    for (int a = 1; a < 256; ++a)
      for (int c = 0; c < 256; ++c) table[a][c] = static_cast<unsigned char>(std::min(255, (c * 255 + a / 2) / a));
    return table;
  }();
  return s_table;
}

// One band of rows: the rows' addresses, then the band's raw deflate data and the Adler-32
// sum of the filtered rows it holds.
struct SBand {
  const std::uint8_t* const* ppRows = nullptr;
  int nRows = 0;
  std::unique_ptr<unsigned char[]> deflated;  // left uncleared: only what deflate writes is touched
  size_t nDeflated = 0;
  uLong adler = 0;
  uLong rawBytes = 0;
  bool ok = false;
};

// Un-premultiplies a row of BGRA into RGBA after the filter byte, and applies the Sub filter.
void FilterRow(const std::uint8_t* pBgra, unsigned char* pOut, int nWidth) {
  const auto& table = UnpremultiplyTable();
  pOut[0] = 1;  // Sub
  unsigned char* p = pOut + 1;
  unsigned char* pEnd = p + static_cast<size_t>(nWidth) * 4;
  for (unsigned char* q = p; q < pEnd; q += 4, pBgra += 4) {
    const std::array<unsigned char, 256>& scale = table[pBgra[3]];
    q[0] = scale[pBgra[2]];
    q[1] = scale[pBgra[1]];
    q[2] = scale[pBgra[0]];
    q[3] = pBgra[3];
  }
  // Right to left, so each byte's left neighbour is still the unfiltered value.
  for (unsigned char* q = pEnd - 1; q >= p + 4; --q) *q = static_cast<unsigned char>(*q - q[-4]);
}

// Filters the band's rows and deflates them as a part of one stream: a sync flush ends every
// band but the last, so the parts join byte to byte. Level 1: the file is a scratch output.
// (Run-length matching alone was no faster on renders of many shapes and made pictures of
// flat areas 2.5 times larger: it cannot reach the row above.)
void CompressBand(SBand& band, int nWidth, bool bLast) {
  const size_t rowBytes = 1 + static_cast<size_t>(nWidth) * 4;
  std::vector<unsigned char> row(rowBytes);
  band.rawBytes = static_cast<uLong>(rowBytes * static_cast<size_t>(band.nRows));
  band.adler = adler32(0, nullptr, 0);
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const size_t nRoom = deflateBound(&z, band.rawBytes) + 16;
  band.deflated.reset(new (std::nothrow) unsigned char[nRoom]);
  if (!band.deflated) {
    deflateEnd(&z);
    return;
  }
  z.next_out = band.deflated.get();
  z.avail_out = static_cast<uInt>(nRoom);
  bool bOk = true;
  for (int i = 0; i < band.nRows && bOk; ++i) {
    FilterRow(band.ppRows[i], row.data(), nWidth);
    band.adler = adler32(band.adler, row.data(), static_cast<uInt>(rowBytes));
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(rowBytes);
    const bool bEnd = i + 1 == band.nRows;
    const int nResult = deflate(&z, !bEnd ? Z_NO_FLUSH : bLast ? Z_FINISH : Z_SYNC_FLUSH);
    bOk = (bEnd && bLast ? nResult == Z_STREAM_END : nResult == Z_OK) && z.avail_in == 0;
  }
  band.ok = bOk;
  band.nDeflated = nRoom - z.avail_out;
  deflateEnd(&z);
}

void PutBigEndian(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

bool WriteChunk(std::FILE* pFile, const char* pszType, const unsigned char* pData, size_t nBytes) {
  unsigned char head[8];
  PutBigEndian(head, static_cast<std::uint32_t>(nBytes));
  std::memcpy(head + 4, pszType, 4);
  uLong crc = crc32(crc32(0, nullptr, 0), head + 4, 4);
  if (nBytes) crc = crc32(crc, pData, static_cast<uInt>(nBytes));
  unsigned char tail[4];
  PutBigEndian(tail, static_cast<std::uint32_t>(crc));
  return std::fwrite(head, 1, 8, pFile) == 8 && (nBytes == 0 || std::fwrite(pData, 1, nBytes, pFile) == nBytes) &&
         std::fwrite(tail, 1, 4, pFile) == 4;
}

// Bands hold at most this many bytes of rows, so a large picture is written in rounds of
// bounded memory.
constexpr size_t kMaxBandBytes = size_t(4) << 20;

bool WriteImageData(std::FILE* pFile, int nWidth, const std::vector<const std::uint8_t*>& rows) {
  const int nHeight = static_cast<int>(rows.size());
  const size_t rowBytes = 1 + static_cast<size_t>(nWidth) * 4;
  const int nThreads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  const int nMaxRows = static_cast<int>(std::max<size_t>(1, kMaxBandBytes / rowBytes));
  const int nBandRows = std::clamp((nHeight + nThreads - 1) / nThreads, std::min(64, nMaxRows), nMaxRows);
  static const unsigned char kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KB window
  bool bOk = WriteChunk(pFile, "IDAT", kZlibHeader, 2);
  uLong adler = adler32(0, nullptr, 0);
  for (int y = 0; y < nHeight && bOk;) {
    std::vector<SBand> bands(static_cast<size_t>(std::min(nThreads, (nHeight - y + nBandRows - 1) / nBandRows)));
    std::vector<std::thread> workers;
    for (SBand& band : bands) {
      band.ppRows = rows.data() + y;
      band.nRows = std::min(nBandRows, nHeight - y);
      y += band.nRows;
      try {
        workers.emplace_back(CompressBand, std::ref(band), nWidth, y == nHeight);
      } catch (const std::system_error&) {
        CompressBand(band, nWidth, y == nHeight);  // no thread to spare: on this one
      }
    }
    for (std::thread& worker : workers) worker.join();
    for (SBand& band : bands) {
      bOk = bOk && band.ok && WriteChunk(pFile, "IDAT", band.deflated.get(), band.nDeflated);
      adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawBytes));
    }
  }
  unsigned char trailer[4];
  PutBigEndian(trailer, static_cast<std::uint32_t>(adler));
  return bOk && WriteChunk(pFile, "IDAT", trailer, 4);
}

}  // namespace

bool KWritePremultipliedPng(const char* pszPath, int nWidth, int nHeight, const VPngRowSource& rowSource) {
  if (nWidth <= 0 || nHeight <= 0) return false;
  // Every row is taken before the threads start and handed back once they are done.
  std::vector<const std::uint8_t*> rows(static_cast<size_t>(nHeight));
  int nTaken = 0;
  while (nTaken < nHeight && (rows[nTaken] = rowSource.GetRow(nTaken))) ++nTaken;
  bool bWritten = false;
  std::FILE* pFile = nTaken == nHeight ? std::fopen(pszPath, "wb") : nullptr;
  if (pFile) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13];
    PutBigEndian(header, static_cast<std::uint32_t>(nWidth));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(nHeight));
    header[8] = 8;   // bits per channel
    header[9] = 6;   // RGBA
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering
    header[12] = 0;  // no interlace
    bWritten = std::fwrite(kSignature, 1, 8, pFile) == 8 && WriteChunk(pFile, "IHDR", header, 13) &&
               WriteImageData(pFile, nWidth, rows) && WriteChunk(pFile, "IEND", nullptr, 0);
    bWritten = std::fclose(pFile) == 0 && bWritten;
  }
  for (int y = 0; y < nTaken; ++y) rowSource.ReleaseRow(y);
  return bWritten;
}
