/*
 * Checks the bit-run, nibble, float truncation, lookup table and bitmap size helpers against small
 * results worked out by hand or bit by bit. Each test builds its own data, so they can run in any
 * order. Bits are counted from the high end of each byte.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/KResult.h"
#include "pixel/dib/KDibCore.h"
#include "pixel/rowops/BitRun.h"
#include "pixel/rowops/DibMemory.h"
#include "pixel/rowops/LookupTable.h"

TEST(BitRun, ClearAndSetRuns) {
  std::uint8_t row[3] = {0xFF, 0xFF, 0xFF};
  // Clears bits 5 to 12 of a two-byte row: the low three bits of the first byte and the high five
  // of the second.
  EXPECT_EQ(0, ClearBitRun(row, 5, 2, 8));
  EXPECT_EQ(0xF8, row[0]);
  EXPECT_EQ(0x07, row[1]);
  EXPECT_EQ(0xFF, row[2]);
  std::uint8_t one[1] = {0xFF};
  // The same run needs two bytes but the row has one, so the required length is answered and
  // nothing is written.
  EXPECT_EQ(2, ClearBitRun(one, 5, 1, 8));
  EXPECT_EQ(0xFF, one[0]);
  EXPECT_EQ(0, ClearBitRun(one, 0, 1, 0));
  EXPECT_EQ(0, ClearBitRun(nullptr, 0, 1, 3));

  std::uint8_t s[3] = {0, 0, 0};
  EXPECT_EQ(0, SetBitRun(s, 8, 3, 8));
  EXPECT_EQ(0, s[0]);
  EXPECT_EQ(0xFF, s[1]);
  EXPECT_EQ(0, s[2]);
  // Bits 3 to 17 cover a partial byte, a full one and another partial one.
  EXPECT_EQ(0, SetBitRun(s, 3, 3, 15));
  EXPECT_EQ(0x1F, s[0]);
  EXPECT_EQ(0xC0, s[2]);
}

TEST(BitRun, CopyBitRunKeepsTheBitsAround) {
  struct SCase { int nSrcBit, nDstBit, nCount; };
  // The cases mix shifted and equal bit offsets, whole bytes, a single bit and runs across several
  // bytes.
  const SCase cases[] = {{3, 6, 10}, {0, 0, 13}, {8, 0, 16}, {7, 1, 1}, {5, 5, 17}};
  const std::uint8_t src[4] = {0xB5, 0x3C, 0xE1, 0x5A};
  for (const SCase& c : cases) {
    std::uint8_t dst[4] = {0x96, 0x69, 0xC3, 0x0F};
    const std::uint8_t before[4] = {0x96, 0x69, 0xC3, 0x0F};
    CopyBitRun(dst, c.nDstBit, 4, src, c.nSrcBit, 4, c.nCount);
    for (int b = 0; b < 32; ++b) {
      // The expected bit comes from the old destination unless it lies inside the run, so damage
      // to neighbouring bits shows up too.
      int want = (before[b >> 3] >> (7 - (b & 7))) & 1;
      if (b >= c.nDstBit && b < c.nDstBit + c.nCount) {
        int sb = c.nSrcBit + b - c.nDstBit;
        want = (src[sb >> 3] >> (7 - (sb & 7))) & 1;
      }
      EXPECT_EQ(want, (dst[b >> 3] >> (7 - (b & 7))) & 1) << "case " << c.nSrcBit << "," << c.nDstBit << " bit " << b;
    }
  }
  std::uint8_t dst[1] = {0x55};
  CopyBitRun(dst, 4, 1, src, 0, 4, 8);  // the destination is too short
  EXPECT_EQ(0x55, dst[0]);
}

TEST(BitRun, FillNibbleRow) {
  std::uint8_t row[3] = {0xA0, 0x00, 0x0B};
  // Nibbles 1 to 4 are filled; the outer ones, A and B, must survive.
  FillNibbleRow(7, row, 1, 3, 4);
  EXPECT_EQ(0xA7, row[0]);
  EXPECT_EQ(0x77, row[1]);
  EXPECT_EQ(0x7B, row[2]);
  FillNibbleRow(0x1F, row, 0, 3, 0);
  EXPECT_EQ(0xA7, row[0]);
}

TEST(BitRun, FastFloatToIntTruncates) {
  struct SCase { float f; int n; };
  // The negative values tell truncation from rounding down, and 2.7 and 3.5 tell it from rounding
  // to nearest.
  const SCase cases[] = {{2.7f, 2}, {-2.7f, -2}, {3.5f, 3}, {2.5f, 2}, {-0.5f, 0}, {-3.0f, -3}, {1e6f, 1000000}};
  for (const SCase& c : cases) EXPECT_EQ(c.n, FastFloatToInt(c.f)) << c.f;
}

TEST(BitRun, LookupTables) {
  auto pfn = [](double x, double a, double b) { return a * x + b; };
  // Four steps over 0..1 give five entries, both ends included, and 4 steps per unit of x.
  CIntLookupTable t(pfn, 0.0, 1.0, 2.0, 0.25, true, 4, 10.0);
  ASSERT_EQ(5, t.Count());
  const int want[] = {3, 8, 13, 18, 23};  // (2x + 0.25) * 10 + 0.5, truncated
  for (int i = 0; i < 5; ++i) EXPECT_EQ(want[i], t.Entries()[i]) << i;
  EXPECT_DOUBLE_EQ(4.0, t.StepFactor());
  // Without the flag the variable is the third argument.
  CDoubleLookupTable d(pfn, 1.0, 3.0, 5.0, 7.0, false, 2, 0.5);
  ASSERT_EQ(3, d.Count());
  // Entry 1 is the midpoint 2 of the range 1..3, passed as b, with x = 5 and a = 7: 0.5 * 37 =
  // 18.5.
  EXPECT_DOUBLE_EQ(0.5 * (5.0 * 7.0 + 2.0), d.Entries()[1]);
}

TEST(BitRun, GetDibSize) {
  HGLOBAL h = nullptr;
  ASSERT_EQ(kResultOk, NewDib(&h, 7, 3, 24, false, 0, 0, 0, nullptr));
  int w = 0, hgt = 0;
  EXPECT_EQ(kResultOk, GetDibSize(h, &w, &hgt));
  EXPECT_EQ(7, w);
  EXPECT_EQ(3, hgt);
  // Reading the size must leave no lock on the handle.
  EXPECT_EQ(0, KML_GetLockCount(h));
  EXPECT_EQ(kResultOk, GetDibSize(h, nullptr, nullptr));
  KML_GlobalFree(h, __FILE__, __LINE__);
  // A freed handle must be refused just like a null one.
  EXPECT_EQ(kResultBadArgument, GetDibSize(h, &w, &hgt));
  EXPECT_EQ(kResultBadArgument, GetDibSize(nullptr, &w, &hgt));
}
