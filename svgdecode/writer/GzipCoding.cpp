#include "svgdecode/writer/GzipCoding.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "svgdecode/writer/KReplaceFile.h"

namespace {

// zlib's window bits plus 16: a gzip header and trailer instead of a zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr size_t kChunk = 64 * 1024;

}  // namespace

int KReadWholeFile(const char* pszPath, std::vector<BYTE>& out, size_t nMaxSize) {
  out.clear();
  if (!pszPath) return -1;
  // Only a regular file is read: a FIFO or a device is refused without waiting in its open.
  std::FILE* pFile = KOpenRegularFileStream(pszPath);
  if (!pFile) return -1;
  // Room for the whole file at once when its size is known; a growing file still reads to its
  // end.
  if (std::fseek(pFile, 0, SEEK_END) == 0) {
    const long nSize = std::ftell(pFile);
    if (nSize > 0) out.reserve(std::min(static_cast<size_t>(nSize), nMaxSize));
    std::rewind(pFile);
  }
  int nResult = 0;
  BYTE buffer[kChunk];
  for (;;) {
    size_t n = std::fread(buffer, 1, sizeof(buffer), pFile);
    if (n > nMaxSize - out.size()) {
      nResult = -1;
      break;
    }
    out.insert(out.end(), buffer, buffer + n);
    if (n < sizeof(buffer)) {
      if (std::ferror(pFile)) nResult = -1;
      break;
    }
  }
  std::fclose(pFile);
  if (nResult != 0) out.clear();
  return nResult;
}

int KGzipCompressBuffer(const void* pData, size_t nSize, std::vector<BYTE>& out) {
  out.clear();
  if (nSize && !pData) return -1;
  z_stream zs;
  std::memset(&zs, 0, sizeof(zs));
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return -1;
  const BYTE* pIn = static_cast<const BYTE*>(pData);
  size_t nLeft = nSize;
  int nStatus = Z_OK;
  BYTE buffer[kChunk];
  do {
    // avail_in is 32 bits wide: feed large inputs in pieces.
    if (zs.avail_in == 0 && nLeft > 0) {
      uInt nPiece = nLeft > 0x40000000u ? 0x40000000u : static_cast<uInt>(nLeft);
      zs.next_in = const_cast<Bytef*>(pIn);
      zs.avail_in = nPiece;
      pIn += nPiece;
      nLeft -= nPiece;
    }
    zs.next_out = buffer;
    zs.avail_out = sizeof(buffer);
    nStatus = deflate(&zs, nLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
    if (nStatus == Z_STREAM_ERROR) break;
    out.insert(out.end(), buffer, buffer + (sizeof(buffer) - zs.avail_out));
  } while (nStatus != Z_STREAM_END);
  deflateEnd(&zs);
  if (nStatus != Z_STREAM_END) {
    out.clear();
    return -1;
  }
  return 0;
}

int KGzipDecompressBuffer(const void* pData, size_t nSize, std::vector<BYTE>& out, size_t nMaxOut) {
  out.clear();
  if (!pData || nSize < 2) return -1;
  const BYTE* pIn = static_cast<const BYTE*>(pData);
  // The last member's trailer tells its inflated size (modulo 2^32): room for that much, up to
  // the limit, spares growing the output step by step. The data may lie; the limit holds.
  if (nSize >= 18) {
    const size_t nHint = static_cast<size_t>(pIn[nSize - 4]) | static_cast<size_t>(pIn[nSize - 3]) << 8 |
                         static_cast<size_t>(pIn[nSize - 2]) << 16 | static_cast<size_t>(pIn[nSize - 1]) << 24;
    try {
      out.reserve(std::min(nHint, nMaxOut));
    } catch (const std::bad_alloc&) {
    }
  }
  size_t nPos = 0;
  BYTE buffer[kChunk];
  // One pass per gzip member: a file may hold several, one after the other.
  while (nPos < nSize) {
    if (nSize - nPos < 2 || pIn[nPos] != 0x1F || pIn[nPos + 1] != 0x8B) {
      // Only zero padding may follow the last member.
      for (size_t i = nPos; i < nSize; ++i)
        if (pIn[i] != 0) return out.clear(), -1;
      break;
    }
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) return out.clear(), -1;
    int nStatus = Z_OK;
    size_t nMemberStart = nPos;
    do {
      if (zs.avail_in == 0) {
        size_t nLeft = nSize - nPos;
        if (nLeft == 0) break;  // cut short
        uInt nPiece = nLeft > 0x40000000u ? 0x40000000u : static_cast<uInt>(nLeft);
        zs.next_in = const_cast<Bytef*>(pIn + nPos);
        zs.avail_in = nPiece;
        nPos += nPiece;
      }
      zs.next_out = buffer;
      zs.avail_out = sizeof(buffer);
      nStatus = inflate(&zs, Z_NO_FLUSH);
      if (nStatus != Z_OK && nStatus != Z_STREAM_END) break;
      size_t nProduced = sizeof(buffer) - zs.avail_out;
      if (nProduced > nMaxOut - out.size()) {
        inflateEnd(&zs);
        out.clear();
        return kGzipTooLarge;
      }
      out.insert(out.end(), buffer, buffer + nProduced);
    } while (nStatus != Z_STREAM_END);
    // Bytes handed to zlib but not used belong to the next member.
    nPos -= zs.avail_in;
    inflateEnd(&zs);
    if (nStatus != Z_STREAM_END || nPos == nMemberStart) return out.clear(), -1;
  }
  return 0;
}

int GzipCompressFile(const char* pszSource, const char* pszDest) {
  if (!pszSource || !pszDest) return -1;
  std::vector<BYTE> in, out;
  if (KReadWholeFile(pszSource, in, kGzipMaxInflated) != 0) return -1;
  if (KGzipCompressBuffer(in.data(), in.size(), out) != 0) return -1;
  return KReplaceFile(pszDest, out.data(), out.size()) == kResultOk ? 0 : -1;
}

int GzipDecompressFile(const char* pszSource, const char* pszDest, size_t nMaxOut) {
  if (!pszSource || !pszDest) return -1;
  std::vector<BYTE> in, out;
  if (KReadWholeFile(pszSource, in, kGzipMaxInflated) != 0) return -1;
  if (const int nResult = KGzipDecompressBuffer(in.data(), in.size(), out, nMaxOut); nResult != 0) return nResult;
  return KReplaceFile(pszDest, out.data(), out.size()) == kResultOk ? 0 : -1;
}
