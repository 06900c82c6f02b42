/*
 * Exercises a global-handle allocator in the Win32 style: a block is allocated, locked to get its
 * address, unlocked and freed, each call passing its source position. The usage totals are shared
 * by the whole process, so tests compare them with a baseline taken beforehand, except after a
 * shutdown, when they must be zero. Handles and addresses are separate matters here: an address
 * may come back for a later block, while a freed handle must stay refused.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory/KMemoryManager.h"

TEST(MemoryManager, ZeroFilledBlockHasItsSizeAndOrigin) {
  std::size_t nBlocksBefore = 0;
  std::size_t nBytesBefore = KML_Report_Usage(&nBlocksBefore);
  HGLOBAL h = KML_GlobalAlloc(GHND, 1000, __FILE__, __LINE__);
  // Must stay directly below the allocation, because the expected origin is the line before this
  // one.
  int nLine = __LINE__ - 1;
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(1000u, KML_GlobalSize(h, __FILE__, __LINE__));
  auto* p = static_cast<unsigned char*>(KML_GlobalLock(h, __FILE__, __LINE__));
  ASSERT_NE(nullptr, p);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(0, p[i]) << i;
  std::size_t nBlocks = 0;
  // The total counts the bytes asked for, with no bookkeeping or rounding added.
  EXPECT_EQ(nBytesBefore + 1000, KML_Report_Usage(&nBlocks));
  EXPECT_EQ(nBlocksBefore + 1, nBlocks);
  const char* pszFile = nullptr;
  int nOrigin = 0;
  ASSERT_TRUE(KML_GetBlockOrigin(h, &pszFile, &nOrigin));
  EXPECT_STREQ(__FILE__, pszFile);
  EXPECT_EQ(nLine, nOrigin);
  EXPECT_TRUE(KML_GlobalUnlock(h, __FILE__, __LINE__));
  // Null means the block was freed; a refused handle is returned unchanged.
  EXPECT_EQ(nullptr, KML_GlobalFree(h, __FILE__, __LINE__));
  EXPECT_EQ(nBytesBefore, KML_Report_Usage());
}

TEST(MemoryManager, LocksNestAndKeepTheSameAddress) {
  HGLOBAL h = KML_GlobalAlloc(GMEM_MOVEABLE, 16, __FILE__, __LINE__);
  ASSERT_NE(nullptr, h);
  void* a = KML_GlobalLock(h, __FILE__, __LINE__);
  void* b = KML_GlobalLock(h, __FILE__, __LINE__);
  EXPECT_EQ(a, b);
  EXPECT_EQ(2, KML_GetLockCount(h));
  std::memset(a, 7, 16);
  EXPECT_TRUE(KML_GlobalUnlock(h, __FILE__, __LINE__));
  EXPECT_TRUE(KML_GlobalUnlock(h, __FILE__, __LINE__));
  // The two unlocks before this one both succeed, including the one that brings the count to 0.
  // Win32's GlobalUnlock returns zero at that point, so callers ported from it must not read the
  // result the same way.
  EXPECT_FALSE(KML_GlobalUnlock(h, __FILE__, __LINE__)) << "more unlocks than locks";
  // A handle stays valid after its last unlock; the contents stay too.
  auto* p = static_cast<unsigned char*>(KML_GlobalLock(h, __FILE__, __LINE__));
  ASSERT_NE(nullptr, p);
  // The last of the 16 bytes set above, so the whole block has kept its contents.
  EXPECT_EQ(7, p[15]);
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  KML_GlobalFree(h, __FILE__, __LINE__);
}

TEST(MemoryManager, FreedAndForeignHandlesAreRefused) {
  HGLOBAL h = KML_GlobalAlloc(GHND, 8, __FILE__, __LINE__);
  ASSERT_NE(nullptr, h);
  KML_GlobalFree(h, __FILE__, __LINE__);
  // The slot is reused by the next block, but the old handle must not reach it.
  HGLOBAL h2 = KML_GlobalAlloc(GHND, 8, __FILE__, __LINE__);
  ASSERT_NE(nullptr, h2);
  EXPECT_NE(h, h2);
  EXPECT_EQ(nullptr, KML_GlobalLock(h, __FILE__, __LINE__));
  EXPECT_EQ(0u, KML_GlobalSize(h, __FILE__, __LINE__));
  // Freeing twice hands the stale handle back as the sign of failure, and h2 must survive it, as
  // its size below shows.
  EXPECT_EQ(h, KML_GlobalFree(h, __FILE__, __LINE__));
  // -1 marks an invalid handle and keeps it apart from 0, a valid block that is not locked.
  EXPECT_EQ(-1, KML_GetLockCount(h));
  EXPECT_EQ(8u, KML_GlobalSize(h2, __FILE__, __LINE__));
  EXPECT_EQ(nullptr, KML_GlobalLock(nullptr, __FILE__, __LINE__));
  EXPECT_EQ(nullptr, KML_GlobalLock(reinterpret_cast<HGLOBAL>(0x12345), __FILE__, __LINE__));
  KML_GlobalFree(h2, __FILE__, __LINE__);
}

TEST(MemoryManager, ShutDownFreesEveryBlock) {
  HGLOBAL h = KML_GlobalAlloc(GHND, 64, __FILE__, __LINE__);
  ASSERT_NE(nullptr, h);
  // Frees the blocks of the whole process, not just this test's, so no handle may be kept across
  // it.
  KML_ShutDown();
  // Starts at 1 so that a call which leaves the count unwritten is noticed.
  std::size_t nBlocks = 1;
  EXPECT_EQ(0u, KML_Report_Usage(&nBlocks));
  EXPECT_EQ(0u, nBlocks);
  EXPECT_EQ(nullptr, KML_GlobalLock(h, __FILE__, __LINE__));
  EXPECT_TRUE(KMemCheckVersion(3, 0, 0, 4, false));
  EXPECT_FALSE(KMemCheckVersion(4, 0, 0, 0, false));
}

// A large freed block is handed out again for the next block of about its size (same address):
// zero-filled again when asked, its size the new one, the old handle still refused.
TEST(MemoryManager, LargeFreedBlocksAreReusedAndZeroFilledAgain) {
  const std::uint32_t nSize = 3u << 20;
  HGLOBAL h = KML_GlobalAlloc(GHND, nSize, __FILE__, __LINE__);
  ASSERT_NE(nullptr, h);
  auto* p = static_cast<unsigned char*>(KML_GlobalLock(h, __FILE__, __LINE__));
  ASSERT_NE(nullptr, p);
  // Dirties every byte; without this, a reused block that was not cleared could still read as
  // zero.
  std::memset(p, 0xAB, nSize);
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  KML_GlobalFree(h, __FILE__, __LINE__);
  // Taken after the free, so the check below also shows that a block kept for reuse does not count
  // as used.
  const std::size_t nBytesBefore = KML_Report_Usage();
  HGLOBAL h2 = KML_GlobalAlloc(GHND, nSize - 100, __FILE__, __LINE__);
  ASSERT_NE(nullptr, h2);
  EXPECT_EQ(nullptr, KML_GlobalLock(h, __FILE__, __LINE__));
  EXPECT_EQ(nSize - 100, KML_GlobalSize(h2, __FILE__, __LINE__));
  EXPECT_EQ(nBytesBefore + nSize - 100, KML_Report_Usage());
  auto* q = static_cast<unsigned char*>(KML_GlobalLock(h2, __FILE__, __LINE__));
  ASSERT_NE(nullptr, q);
  EXPECT_EQ(p, q);
  int nNonZero = 0;
  // Counts first and checks once, which avoids about three million separate assertions.
  for (std::uint32_t i = 0; i < nSize - 100; ++i) nNonZero += q[i] != 0;
  EXPECT_EQ(0, nNonZero);
  KML_GlobalUnlock(h2, __FILE__, __LINE__);
  KML_GlobalFree(h2, __FILE__, __LINE__);
  // A block far smaller than any kept one is not carved out of it.
  HGLOBAL h3 = KML_GlobalAlloc(GHND, 1u << 20, __FILE__, __LINE__);
  ASSERT_NE(nullptr, h3);
  // 1 MiB is asked for while the kept block has 3 MiB, too far apart for it to be handed out.
  EXPECT_NE(p, KML_GlobalLock(h3, __FILE__, __LINE__));
  KML_GlobalUnlock(h3, __FILE__, __LINE__);
  KML_GlobalFree(h3, __FILE__, __LINE__);
}
