/*
 * Exercises a row iterator over its own buffers, bitmaps in global memory blocks and memory lent
 * by the caller. A row is borrowed with GetRow and given back with ReleaseRow. With a conversion
 * set, GetRow hands out converted pixels and ReleaseRow stores them back when the mode allows
 * writing, so results are checked after the release, through an unconverted row. The lock count of
 * a block shows whether an iterator still holds it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pixel/CRowIterator.h"
#include "platform/KResult.h"
#include "pixel/dib/KDibCore.h"

namespace {

// Borrows n pixels from column x; the default -1 asks for the rest of the row. ASSERT_ macros need
// a void function, so a failed GetRow is only recorded and the caller carries on with p as it is.
// The caller must release the row.
std::uint8_t* Row(CRowIterator& it, int y, int x = 0, int n = -1) {
  std::uint8_t* p = nullptr;
  EXPECT_EQ(kResultOk, it.GetRow(&p, y, x, n));
  return p;
}

}  // namespace

TEST(RowIterator, CreateBareBuffersKeepsAMatchingOne) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.Create(3, 2, keFormatBGRA));
  EXPECT_EQ(12, it.GetStride());
  std::uint8_t* p = Row(it, 1);
  EXPECT_EQ(0, p[11]);
  p[11] = 9;
  it.ReleaseRow(1);
  ASSERT_EQ(kResultOk, it.CreateBGRA(3, 2));
  EXPECT_EQ(9, Row(it, 1)[11]) << "same size and format keeps the buffer";
  it.ReleaseRow(1);
  // BGRxA has the same 32 bits per pixel, yet a different format still means a new, zeroed buffer.
  ASSERT_EQ(kResultOk, it.CreateBGRxA(3, 2));
  EXPECT_EQ(0, Row(it, 1)[11]);
  it.ReleaseRow(1);
  EXPECT_EQ(kResultBadArgument, it.Create(3, 2, keFormatCustom));
}

TEST(RowIterator, BitmapsAttachBottomUp) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.Create(10, 3, keFormatBGR));
  BITMAPINFOHEADER bih;
  it.GetBitmapInfoHeader(&bih);
  // Ten BGR pixels take 30 bytes, padded to 32, times 3 rows. The stride is -32 since row 0 is
  // stored last.
  EXPECT_EQ(96u, bih.biSizeImage);
  EXPECT_EQ(24, bih.biBitCount);
  EXPECT_EQ(10, bih.biWidth);
  EXPECT_EQ(-32, it.GetStride());
  Row(it, 0)[0] = 77;  // the top row is the last one stored
  it.ReleaseRow(0);
  HGLOBAL h = nullptr;
  bool bOwns = false;
  ASSERT_EQ(kResultOk, it.Detach(&h, nullptr, &bOwns));
  EXPECT_TRUE(bOwns);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(0, KML_GetLockCount(h)) << "detaching hands the block back unlocked";
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  EXPECT_EQ(77, p[40 + 2 * 32]);
  KML_GlobalUnlock(h, __FILE__, __LINE__);

  CRowIterator a;
  ASSERT_EQ(kResultOk, a.AttachHandle(h, true));
  EXPECT_EQ(keFormatBGR, a.GetFormat());
  // BGR stores no alpha, so channel 3 counts as uniform and opaque; the value comes in alpha's
  // place in the colour word.
  std::uint32_t v = 0;
  EXPECT_TRUE(a.GetUniformChannelValue(3, &v));
  EXPECT_EQ(0xFF000000u, v);
  EXPECT_FALSE(a.GetUniformChannelValue(0, &v));
  EXPECT_EQ(kResultBadArgument, a.AttachHandle(h, false)) << "already holds a handle";
  const RECT outside{0, 0, 11, 3};
  CRowIterator b;
  EXPECT_EQ(kResultBadArgument, b.AttachHandle(h, false, &outside));
  EXPECT_EQ(1, KML_GetLockCount(h)) << "a failed attach unlocks again";
}

TEST(RowIterator, SubByteOffsetOfOneBitBitmaps) {
  HGLOBAL h = nullptr;
  ASSERT_EQ(kResultOk, NewDib(&h, 16, 2, 1, false, 0, 0, 0, nullptr));
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  // 40 header bytes, 8 for two palette entries, then the 4-byte bottom row. 0x10 is the fourth bit
  // from the top, pixel 3.
  p[40 + 8 + 4] = 0x10;  // top row (stored last): pixel 3
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  CRowIterator it;
  // Columns 3 to 9, seven pixels. Column 3 is not on a byte boundary, so the iterator keeps 3 as
  // an offset, and the header width becomes 3 + 7 = 10.
  const RECT r{3, 0, 10, 2};
  ASSERT_EQ(kResultOk, it.AttachHandle(h, true, &r));
  EXPECT_EQ(3, it.GetSubByteOffset());
  EXPECT_EQ(7, it.GetWidth());
  EXPECT_EQ(keFormatIndex1, it.GetFormat());
  std::uint8_t* pRow = Row(it, 0);
  EXPECT_EQ(0x10, pRow[0]) << "column 0 is the byte that holds bitmap pixel 3";
  it.ReleaseRow(0);
  BITMAPINFOHEADER bih;
  it.GetBitmapInfoHeader(&bih);
  EXPECT_EQ(10, bih.biWidth);
  // Presented as index bytes, column 0 is pixel 3.
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatIndex8, 2, -3));
  pRow = Row(it, 0, 0, 7);
  EXPECT_EQ(1, pRow[0]);
  EXPECT_EQ(0, pRow[1]);
  pRow[6] = 1;  // bitmap pixel 9
  it.ReleaseRow(0);
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatNone, 2, -3));
  pRow = Row(it, 0);
  EXPECT_EQ(0x10, pRow[0]);
  // Pixel 9 is the second bit from the top of byte 1, so the index 1 written above shows as 0x40.
  EXPECT_EQ(0x40, pRow[1]);
  it.ReleaseRow(0);
}

TEST(RowIterator, EightBitFormatFollowsThePalette) {
  HGLOBAL h = nullptr;
  ASSERT_EQ(kResultOk, NewDib(&h, 4, 1, 8, true, 0, 0, 0, nullptr));
  {
    // Attached with false, the block outlives this iterator and is used again below. Its palette
    // is a grey ramp, so the format is plain grey and no palette is reported.
    CRowIterator it;
    ASSERT_EQ(kResultOk, it.AttachHandle(h, false));
    EXPECT_EQ(keFormatGrey, it.GetFormat());
    EXPECT_EQ(0, it.GetPaletteSize());
  }
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  // One coloured entry breaks the grey ramp, so the next attach reports an indexed format.
  reinterpret_cast<RGBQUAD*>(p + 40)[17].rgbGreen = 99;
  p[40 + 1024 + 2] = 17;
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.AttachHandle(h, true));
  EXPECT_EQ(keFormatIndex8, it.GetFormat());
  EXPECT_EQ(256, it.GetPaletteSize());
  // Mode 2 reads and writes, and a BGR view of an indexed image is refused for that; mode 0 only
  // reads and is accepted.
  EXPECT_EQ(kResultBadArgument, it.SetConversion(keFormatBGR, 2, -3));
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatBGR, 0, -3));
  std::uint8_t* pRow = Row(it, 0);
  EXPECT_EQ(17, pRow[6]);
  EXPECT_EQ(99, pRow[7]);
  it.ReleaseRow(0);
}

TEST(RowIterator, ShortColourTablesReadAsBlackPastTheirEnd) {
  // A 4-entry 8-bit bitmap whose pixel names entry 200.
  HGLOBAL h = KML_GlobalAlloc(GHND, 40 + 16 + 4, __FILE__, __LINE__);
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  *reinterpret_cast<BITMAPINFOHEADER*>(p) = BITMAPINFOHEADER{40, 1, 1, 1, 8, 0, 4, 0, 0, 4, 4};
  // Non-zero bytes in the table make a wrong lookup visible, since entry 200 must read as black.
  // The pixel follows at 40 + 16 = 56.
  std::memset(p + 40, 0xEE, 16);
  p[56] = 200;
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.AttachHandle(h, true));
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatBGR, 0, -3));
  std::uint8_t* pRow = Row(it, 0);
  EXPECT_EQ(0, pRow[0] | pRow[1] | pRow[2]);
  it.ReleaseRow(0);
  EXPECT_EQ(0xEE, it.GetPalette()[3].rgbRed);

  CRowIterator bad;
  auto* q = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  // 255 entries need 1020 bytes, while the block has 60 in all.
  reinterpret_cast<BITMAPINFOHEADER*>(q)->biClrUsed = 255;  // table and rows past the block
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  // The block leaves the first iterator here, and the refused attach does not claim it, so the
  // test frees it.
  it.Detach(&h);
  EXPECT_EQ(kResultBadArgument, bad.AttachHandle(h, true));
  KML_GlobalFree(h, __FILE__, __LINE__);
}

TEST(RowIterator, PremultiplyingConversionWritesBack) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.CreateBGRA(2, 2));
  std::uint8_t* p = Row(it, 1);
  const std::uint8_t px[] = {200, 100, 50, 128, 1, 2, 3, 255};
  std::memcpy(p, px, 8);
  it.ReleaseRow(1);
  // 200 * 128 / 255 is handed out as 100. Releasing turns 100 back into 199 even though the caller
  // changed nothing, because mode 2 writes the span back.
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatBGRxA, 2, -3));
  EXPECT_EQ(keFormatBGRxA, it.GetFormat());
  p = Row(it, 1);
  EXPECT_EQ(100, p[0]);
  EXPECT_EQ(25, p[2]);
  std::uint8_t* again = nullptr;
  EXPECT_EQ(kResultOk, it.GetRow(&again, 1)) << "the same span hands out the same buffer";
  EXPECT_EQ(p, again);
  EXPECT_EQ(kResultBadArgument, it.GetRow(&again, 1, 1, 1)) << "another span of a held row";
  it.ReleaseRow(1);
  it.ReleaseRow(1);  // not held any more: nothing happens
  it.ReleaseRow(7);
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatNone, 2, -3));
  p = Row(it, 1);
  EXPECT_EQ(199, p[0]);
  EXPECT_EQ(49, p[2]);
  EXPECT_EQ(3, p[6]);
  it.ReleaseRow(1);
}

TEST(RowIterator, ChannelAndFormatConversions) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.CreateBGRA(2, 1));
  std::uint8_t* p = Row(it, 0);
  const std::uint8_t px[] = {0, 0, 255, 10, 0, 255, 0, 20};
  std::memcpy(p, px, 8);
  it.ReleaseRow(0);

  ASSERT_EQ(kResultOk, it.SetConversion(keFormatNone, 2, 3));
  EXPECT_EQ(keFormatGrey, it.GetFormat());
  p = Row(it, 0);
  EXPECT_EQ(10, p[0]);
  p[1] = 99;
  it.ReleaseRow(0);
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatGreyA, 0, -3));
  p = Row(it, 0);
  EXPECT_EQ(76, p[0]);  // grey of pure red, truncated
  EXPECT_EQ(150, p[2]);
  EXPECT_EQ(99, p[3]);
  p[0] = 1;  // read only: not written back
  it.ReleaseRow(0);
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatNone, 2, -2));
  EXPECT_EQ(keFormatBGR, it.GetFormat());
  p = Row(it, 0);
  p[0] = 5;
  it.ReleaseRow(0);
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatNone, 2, -3));
  p = Row(it, 0);
  // Blue 5 came through the BGR row and alpha 99 through the single-channel row; the 1 put into
  // the read-only row is gone.
  const std::uint8_t expect[] = {5, 0, 255, 10, 0, 255, 0, 99};
  EXPECT_EQ(0, std::memcmp(expect, p, 8));
  it.ReleaseRow(0);

  // Refused are writing through an indexed view of a colour image, a channel that does not exist,
  // and a format change combined with a single channel.
  EXPECT_EQ(kResultBadArgument, it.SetConversion(keFormatIndex8, 2, -3));
  EXPECT_EQ(kResultBadArgument, it.SetConversion(keFormatNone, 2, 7));
  EXPECT_EQ(kResultBadArgument, it.SetConversion(keFormatBGRxA, 2, 1));
  EXPECT_EQ(keFormatBGRA, it.GetFormat()) << "a refused conversion leaves none in force";
}

TEST(RowIterator, FourBitRowsPresentedAsIndexBytes) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.CreateIndexed(5, 1, keFormatIndex4));
  std::uint8_t* p = Row(it, 0);
  p[0] = 0x12;
  p[1] = 0x34;
  p[2] = 0x5F;  // low nibble is padding
  it.ReleaseRow(0);
  ASSERT_EQ(kResultOk, it.SetConversion(keFormatIndex8, 1, -3));
  // Pixels 1 to 3 touch two bytes: 9 goes into the low nibble of byte 0, keeping pixel 0, and 10
  // and 11 fill byte 1 as 0xAB.
  p = Row(it, 0, 1, 3);
  p[0] = 9;  // write-only: the caller fills its own run
  p[1] = 10;
  p[2] = 11;
  it.ReleaseRow(0);
  it.SetConversion(keFormatNone, 2, -3);
  p = Row(it, 0);
  EXPECT_EQ(0x19, p[0]);
  EXPECT_EQ(0xAB, p[1]);
  EXPECT_EQ(0x5F, p[2]);
  it.ReleaseRow(0);
}

TEST(RowIterator, SharingTakingAndCopying) {
  CRowIterator a;
  ASSERT_EQ(kResultOk, a.CreateIndexed(3, 2, keFormatIndex8));
  Row(a, 1)[2] = 42;
  a.ReleaseRow(1);
  a.SetChannelUniform(0, true, 0x00AB0000u);
  {
    CRowIterator s;
    ASSERT_EQ(kResultOk, s.ShareImageOf(a));
    // Sharing adds a lock on the same block, and the end of this scope takes it off again.
    EXPECT_EQ(2, KML_GetLockCount(a.GetHandle()));
    EXPECT_EQ(42, Row(s, 1)[2]);
    s.ReleaseRow(1);
    EXPECT_TRUE(s.IsChannelUniform(0));
  }
  EXPECT_EQ(1, KML_GetLockCount(a.GetHandle()));

  CRowIterator c;
  ASSERT_EQ(kResultOk, c.CreateCopy(a));
  EXPECT_NE(a.GetHandle(), c.GetHandle());
  EXPECT_EQ(42, Row(c, 1)[2]);
  c.ReleaseRow(1);
  EXPECT_EQ(0x00AB0000u, c.GetUniformValues() & 0x00FF0000u);

  CRowIterator t;
  HGLOBAL h = a.GetHandle();
  ASSERT_EQ(kResultOk, t.TakeImageFrom(a));
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(h, t.GetHandle());
  EXPECT_EQ(1, KML_GetLockCount(h));
  EXPECT_EQ(kResultBadArgument, t.TakeImageFrom(c)) << "must be empty first";

  CRowIterator w;
  ASSERT_EQ(kResultOk, w.CreateWithFormatOf(4, 4, t));
  EXPECT_EQ(keFormatIndex8, w.GetFormat());
  EXPECT_FALSE(w.CopyPixels(t));
}

TEST(RowIterator, UniformChannels) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.CreateBGRxA(1, 1));
  std::uint8_t* p = Row(it, 0);
  const std::uint8_t px[] = {25, 50, 100, 128};
  std::memcpy(p, px, 4);
  it.ReleaseRow(0);
  // The return value is the previous state, hence false and then true.
  EXPECT_FALSE(it.SetChannelUniform(2, true, 0));
  EXPECT_TRUE(it.SetChannelUniform(2, true, 0));
  // The 0 passed above is not what comes back: the value is taken from the pixel, 100 * 255 / 128
  // = 199.
  std::uint32_t v = 0;
  ASSERT_TRUE(it.GetUniformChannelValue(2, &v));
  EXPECT_EQ(199u, v) << "unpremultiplied red in the low byte";
  EXPECT_FALSE(it.GetUniformChannelValue(1, &v));
  it.SetChannelUniform(2, false, 0);
  EXPECT_FALSE(it.IsChannelUniform(2));
}

TEST(RowIterator, AttachBufferAndReset) {
  std::uint8_t mem[2 * 8] = {};
  mem[8] = 200;
  mem[11] = 128;
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.AttachBuffer(SRowImage{keFormatBGRA, 2, 2, mem, 8}));
  // The rows are the caller's memory itself, so this changes mem. Reset then only relabels the
  // format: the bytes stay premultiplied.
  PremultiplyRow(Row(it, 1), 2);
  it.ReleaseRow(1);
  it.Reset(keFormatBGRxA);
  EXPECT_EQ(keFormatBGRxA, it.GetImageFormat());
  EXPECT_EQ(100, mem[8]);
  it.Detach();
  EXPECT_EQ(100, mem[8]) << "bare memory is the caller's";
}

TEST(RowIteratorDeathTest, RowsOutsideTheImageAreCaught) {
#if defined(SORVALE_NO_CHECKS)
  GTEST_SKIP() << "checks compiled out";
#else
  // The threadsafe style runs the test program anew for each death statement, which is slower but
  // does not depend on the state of other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.CreateBGRA(4, 4));
  std::uint8_t* p = nullptr;
  EXPECT_DEATH(it.GetRow(&p, 4), "check failed");
  EXPECT_DEATH(it.GetRow(&p, 0, 2, 3), "check failed");
#endif
}
