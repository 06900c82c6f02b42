#include "tools/PngWrite.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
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

// Rows of one band: each its filter byte and the row's pixels, read as premultiplied BGRA
// and turned in place into Sub-filtered RGBA; then the band's raw deflate data.
struct SBand {
  std::vector<unsigned char> rows;
  std::vector<unsigned char> deflated;
  uLong adler = 0;
  uLong rawBytes = 0;
  bool ok = false;
};

void FilterRows(SBand& band, size_t rowBytes) {
  const auto& table = UnpremultiplyTable();
  for (size_t start = 0; start < band.rows.size(); start += rowBytes) {
    unsigned char* pRow = band.rows.data() + start;
    pRow[0] = 1;  // Sub
    unsigned char* p = pRow + 1;
    unsigned char* pEnd = pRow + rowBytes;
    for (unsigned char* q = p; q < pEnd; q += 4) {
      const std::array<unsigned char, 256>& scale = table[q[3]];
      const unsigned char b = q[0];
      q[0] = scale[q[2]];
      q[1] = scale[q[1]];
      q[2] = scale[b];
    }
    // Right to left, so each byte's left neighbour is still the unfiltered value.
    for (unsigned char* q = pEnd - 1; q >= p + 4; --q) *q = static_cast<unsigned char>(*q - q[-4]);
  }
}

// Filters the band and deflates it as a part of one stream: a sync flush ends every band but
// the last, so the parts join byte to byte. Run-length matching suits Sub-filtered pictures:
// flat colour becomes runs of zeros; it takes about half the time of level 1's hashing at
// about the same size.
void CompressBand(SBand& band, size_t rowBytes, bool bLast) {
  FilterRows(band, rowBytes);
  band.rawBytes = static_cast<uLong>(band.rows.size());
  band.adler = adler32(adler32(0, nullptr, 0), band.rows.data(), static_cast<uInt>(band.rows.size()));
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
  band.deflated.resize(deflateBound(&z, band.rawBytes) + 16);
  z.next_in = band.rows.data();
  z.avail_in = static_cast<uInt>(band.rows.size());
  z.next_out = band.deflated.data();
  z.avail_out = static_cast<uInt>(band.deflated.size());
  const int nResult = deflate(&z, bLast ? Z_FINISH : Z_SYNC_FLUSH);
  band.ok = (bLast ? nResult == Z_STREAM_END : nResult == Z_OK) && z.avail_in == 0;
  band.deflated.resize(band.deflated.size() - z.avail_out);
  deflateEnd(&z);
  band.rows = std::vector<unsigned char>();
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

bool WriteImageData(std::FILE* pFile, int nWidth, int nHeight, const KPngRowReader& readRow) {
  const size_t rowBytes = 1 + static_cast<size_t>(nWidth) * 4;
  const int nThreads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  const int nMaxRows = static_cast<int>(std::max<size_t>(1, kMaxBandBytes / rowBytes));
  const int nBandRows = std::clamp((nHeight + nThreads - 1) / nThreads, std::min(64, nMaxRows), nMaxRows);
  static const unsigned char kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KB window
  bool bOk = WriteChunk(pFile, "IDAT", kZlibHeader, 2);
  uLong adler = adler32(0, nullptr, 0);
  for (int y = 0; y < nHeight && bOk;) {
    std::vector<SBand> bands;
    std::vector<std::thread> workers;
    bands.reserve(static_cast<size_t>(nThreads));
    while (static_cast<int>(bands.size()) < nThreads && y < nHeight && bOk) {
      const int nRows = std::min(nBandRows, nHeight - y);
      SBand& band = bands.emplace_back();
      band.rows.resize(rowBytes * static_cast<size_t>(nRows));
      for (int i = 0; i < nRows && bOk; ++i) bOk = readRow(y + i, band.rows.data() + rowBytes * i + 1);
      y += nRows;
      if (!bOk) break;
      try {
        workers.emplace_back(CompressBand, std::ref(band), rowBytes, y == nHeight);
      } catch (const std::system_error&) {
        CompressBand(band, rowBytes, y == nHeight);  // no thread to spare: on this one
      }
    }
    for (std::thread& worker : workers) worker.join();
    for (SBand& band : bands) {
      bOk = bOk && band.ok && WriteChunk(pFile, "IDAT", band.deflated.data(), band.deflated.size());
      adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawBytes));
    }
  }
  unsigned char trailer[4];
  PutBigEndian(trailer, static_cast<std::uint32_t>(adler));
  return bOk && WriteChunk(pFile, "IDAT", trailer, 4);
}

}  // namespace

bool KWritePremultipliedPng(const char* pszPath, int nWidth, int nHeight, const KPngRowReader& readRow) {
  if (nWidth <= 0 || nHeight <= 0) return false;
  std::FILE* pFile = std::fopen(pszPath, "wb");
  if (!pFile) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char header[13];
  PutBigEndian(header, static_cast<std::uint32_t>(nWidth));
  PutBigEndian(header + 4, static_cast<std::uint32_t>(nHeight));
  header[8] = 8;   // bits per channel
  header[9] = 6;   // RGBA
  header[10] = 0;  // deflate
  header[11] = 0;  // adaptive filtering
  header[12] = 0;  // no interlace
  const bool bWritten = std::fwrite(kSignature, 1, 8, pFile) == 8 && WriteChunk(pFile, "IHDR", header, 13) &&
                        WriteImageData(pFile, nWidth, nHeight, readRow) && WriteChunk(pFile, "IEND", nullptr, 0);
  return std::fclose(pFile) == 0 && bWritten;
}
