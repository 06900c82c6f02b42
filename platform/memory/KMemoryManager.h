#pragma once
// Movable global-memory blocks addressed by handle: images, bitmaps, tables and other large
// buffers. One handle table over the C++ heap; every call names the caller's file and line,
// which the table keeps for its usage report.

#include <cstddef>
#include <cstdint>

// Opaque block handle; null means no block. A freed handle is never valid again.
struct KMemHandle_;
using HGLOBAL = KMemHandle_*;

constexpr unsigned GMEM_MOVEABLE = 0x0002;
constexpr unsigned GMEM_ZEROINIT = 0x0040;
constexpr unsigned GMEM_SHARE = 0x2000;
constexpr unsigned GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;  // 0x42: images and bitmaps

// Start-up and exit. Blocks still allocated at shut-down are freed.
void KML_Initialize(int nReserved, int nMode, unsigned nThreshold);
void KML_ShutDown();
// True when this manager is at least the version asked for.
bool KMemCheckVersion(int nMajor, int nMinor, int nRelease, int nBuild, bool bExact);

// A new block, zero-filled when flags hold GMEM_ZEROINIT; null when memory runs out.
HGLOBAL KML_GlobalAlloc(unsigned nFlags, std::uint32_t nSize, const char* pszFile, int nLine);
// The block's first byte; locks nest, each lock pairs with one unlock. Null for a bad handle.
void* KML_GlobalLock(HGLOBAL h, const char* pszFile, int nLine);
// False when the handle is bad or the block is not locked.
bool KML_GlobalUnlock(HGLOBAL h, const char* pszFile, int nLine);
// Frees the block (whatever its lock count); null on success, the handle when it was bad.
HGLOBAL KML_GlobalFree(HGLOBAL h, const char* pszFile, int nLine);
// Size in bytes; 0 for a bad handle.
std::uint32_t KML_GlobalSize(HGLOBAL h, const char* pszFile, int nLine);
// Lock count of a block; -1 for a bad handle.
int KML_GetLockCount(HGLOBAL h);

// Total bytes and number of blocks currently allocated.
std::size_t KML_Report_Usage(std::size_t* pnBlocks = nullptr);

// The file and line that allocated a live block; false for a bad handle.
bool KML_GetBlockOrigin(HGLOBAL h, const char** ppszFile, int* pnLine);
