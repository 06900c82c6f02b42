#pragma once
// gzip (RFC 1952) coding of whole files and of memory buffers over zlib. Files are replaced
// whole: the destination is written beside itself and renamed into place, so a failure leaves
// an existing destination as it was.

#include <cstddef>
#include <vector>

#include "platform/WinTypes.h"

// Inflated documents larger than this are refused (1 GiB).
inline constexpr size_t kGzipMaxInflated = size_t(1) << 30;

// Results: 0 on success, -1 on any failure.
int GzipCompressFile(const char* pszSource, const char* pszDest);
// Results of inflating past the limit (a document too large, not damaged data).
inline constexpr int kGzipTooLarge = -2;

// Inflates every gzip member of the source in turn; anything that is not gzip data fails, and
// inflated data past nMaxOut bytes stops the inflating with kGzipTooLarge.
int GzipDecompressFile(const char* pszSource, const char* pszDest, size_t nMaxOut = kGzipMaxInflated);

// Deflates the buffer into one gzip member at zlib's default level, which costs a fraction of
// the best level's time for files a few per cent larger.
int KGzipCompressBuffer(const void* pData, size_t nSize, std::vector<BYTE>& out);
// kGzipTooLarge as soon as the inflated data would pass nMaxOut bytes.
int KGzipDecompressBuffer(const void* pData, size_t nSize, std::vector<BYTE>& out,
                          size_t nMaxOut = kGzipMaxInflated);

// Reads a whole file; -1 when it cannot be read or is larger than nMaxSize bytes.
int KReadWholeFile(const char* pszPath, std::vector<BYTE>& out, size_t nMaxSize);
