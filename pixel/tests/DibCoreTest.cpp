/*
 * Tests the routines that create, convert and inspect device-independent bitmaps held in global
 * memory blocks. Each bitmap sits in a small holder that locks it on first access and frees it
 * when the test ends. The tests write header fields, palette entries or pixel bytes straight into
 * the block, call a routine, then read the resulting bytes back. Rows are padded to four bytes and
 * the first row in memory is the bottom one, which explains the offsets used.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/KResult.h"
#include "pixel/dib/KDibCore.h"

namespace {

// Locks a bitmap for a test and frees it at the end.
struct SDib {
  // Filled in by the routine under test through its output pointer and freed by the destructor, so
  // each holder takes one bitmap and must not be copied.
  HGLOBAL h = nullptr;
  std::uint8_t* p = nullptr;
  // Unlocks before freeing, and does each step only if a lock was taken or a block exists, so a
  // holder left empty by a failed call is harmless.
  ~SDib() {
    if (p) KML_GlobalUnlock(h, __FILE__, __LINE__);
    if (h) KML_GlobalFree(h, __FILE__, __LINE__);
  }
  // Locks on the first call only and then reuses the pointer, which matches the single unlock in
  // the destructor.
  std::uint8_t* Lock() {
    if (!p) p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
    return p;
  }
  BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(Lock()); }
  RGBQUAD* Palette() { return reinterpret_cast<RGBQUAD*>(Lock() + 40); }
  // The offset is worked out from the header on each call because it depends on the depth and
  // palette. The layout result is not checked here, so the header must be valid when this is
  // called.
  std::uint8_t* Bits() {
    SDibLayout l;
    KReadDibLayout(Lock(), KML_GlobalSize(h, __FILE__, __LINE__), &l);
    return Lock() + l.nBitsOffset;
  }
};

}  // namespace

TEST(DibCore, NewDibFillsWithTheNearestEntry) {
  SDib cube;
  ASSERT_EQ(kResultOk, NewDib(&cube.h, 5, 2, 8, false, 51, 102, 153, nullptr));
  EXPECT_EQ(256u, cube.Header()->biClrUsed);
  // Five one-byte pixels are padded to a row of 8 bytes, so index 8 below is the first pixel of
  // the second row.
  EXPECT_EQ(8u * 2, cube.Header()->biSizeImage);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(81, cube.Bits()[i]);
  EXPECT_EQ(81, cube.Bits()[8]);
  EXPECT_EQ(153, cube.Palette()[81].rgbBlue);

  SDib one;
  ASSERT_EQ(kResultOk, NewDib(&one.h, 1, 1, 24, false, 0, 0, 0, nullptr));
  EXPECT_EQ(40u + 4u, KML_GlobalSize(one.h, __FILE__, __LINE__)) << "one pixel plus its padding byte";
  EXPECT_EQ(0, std::memcmp(one.Bits(), "\0\0\0\0", 4));

  SDib bits;
  ASSERT_EQ(kResultOk, NewDib(&bits.h, 10, 3, 1, false, 200, 200, 200, nullptr));
  EXPECT_EQ(0xFF, bits.Bits()[0]);
  // Second byte of the third row: it holds pixels 8 and 9 and six unused bits, which the fill sets
  // as well.
  EXPECT_EQ(0xFF, bits.Bits()[4 * 2 + 1]);
  EXPECT_EQ(255, bits.Palette()[1].rgbReserved);

  SDib nibble;
  ASSERT_EQ(kResultOk, NewDib(&nibble.h, 3, 1, 4, false, 0xC0, 0xC0, 0xC0, nullptr));
  EXPECT_EQ(0x77, nibble.Bits()[0]) << "silver is entry 7";

  SDib rgb;
  ASSERT_EQ(kResultOk, NewDib(&rgb.h, 2, 1, 24, false, 1, 2, 3, nullptr));
  EXPECT_EQ(0, std::memcmp(rgb.Bits(), "\3\2\1\3\2\1", 6));
}

TEST(DibCore, NewDibRefusesBadArguments) {
  HGLOBAL h = nullptr;
  EXPECT_EQ(kResultBadArgument, NewDib(&h, 0, 5, 8, false, 0, 0, 0, nullptr));
  EXPECT_EQ(kResultBadArgument, NewDib(&h, 5, 5, 16, false, 0, 0, 0, nullptr));
  EXPECT_EQ(kResultBadArgument, NewDib(&h, 5, 5, 4, true, 0, 0, 0, nullptr));
  // 70000 cut to 16 bits would be 4464, a width that could pass as valid.
  EXPECT_EQ(kResultBadArgument, NewDib(&h, 70000, 5, 8, false, 0, 0, 0, nullptr)) << "not truncated to 16 bits";
  EXPECT_EQ(nullptr, h);
}

TEST(DibCore, GreyDibs) {
  SDib grey;
  ASSERT_EQ(kResultOk, NewDib(&grey.h, 4, 4, 8, true, 0, 0, 0, nullptr));
  EXPECT_TRUE(IsGreyDib(grey.h));
  // 128 used entries, but all 256 slots read as a ramp: still grey.
  grey.Header()->biClrUsed = 128;
  EXPECT_TRUE(IsGreyDib(grey.h));
  grey.Header()->biClrUsed = 256;
  // One channel of one entry is enough to stop the palette being a grey ramp.
  grey.Palette()[9].rgbRed = 1;
  EXPECT_FALSE(IsGreyDib(grey.h));

  // A reversed ramp normalises to the identity with every pixel remapped.
  SDib rev;
  ASSERT_EQ(kResultOk, NewDib(&rev.h, 2, 1, 8, false, 0, 0, 0, nullptr));
  for (int i = 0; i < 256; ++i) rev.Palette()[i] = RGBQUAD{BYTE(255 - i), BYTE(255 - i), BYTE(255 - i), 0};
  rev.Bits()[0] = 10;
  rev.Bits()[1] = 200;
  EXPECT_TRUE(NormalizeGreyDib(rev.h));
  EXPECT_TRUE(IsGreyDib(rev.h));
  // Index 10 showed grey 245 in the reversed palette, so it must become index 245 to look the same
  // once the palette is the identity.
  EXPECT_EQ(245, rev.Bits()[0]);
  EXPECT_EQ(55, rev.Bits()[1]);

  SDib colour;
  ASSERT_EQ(kResultOk, NewDib(&colour.h, 2, 1, 8, false, 0, 0, 0, nullptr));
  EXPECT_FALSE(NormalizeGreyDib(colour.h));

  SDib red;
  ASSERT_EQ(kResultOk, NewDib(&red.h, 1, 1, 24, false, 255, 0, 0, nullptr));
  SDib g;
  ASSERT_EQ(kResultOk, GreyscaleDib(red.h, &g.h));
  EXPECT_TRUE(IsGreyDib(g.h));
  // Pure red has a luminance of 0.299 * 255 = 76.2, stored as 76.
  EXPECT_EQ(76, g.Bits()[0]);
  int w = 0, hgt = 0, b = 0;
  bool bGrey = false;
  ASSERT_EQ(kResultOk, DibStats(g.h, &w, &hgt, &b, &bGrey));
  EXPECT_EQ(1, w);
  EXPECT_EQ(8, b);
  EXPECT_TRUE(bGrey);

  // A palette bitmap keeps its indices; its palette turns grey.
  SDib pal;
  ASSERT_EQ(kResultOk, NewDib(&pal.h, 2, 1, 4, false, 255, 0, 0, nullptr));
  SDib pg;
  ASSERT_EQ(kResultOk, GreyscaleDib(pal.h, &pg.h));
  // Red is entry 9 of the 4-bit palette, and two pixels share the byte.
  EXPECT_EQ(0x99, pg.Bits()[0]);
  EXPECT_EQ(76, pg.Palette()[9].rgbGreen);
}

TEST(DibCore, IncreaseDibDepth) {
  SDib one;
  ASSERT_EQ(kResultOk, NewDib(&one.h, 9, 2, 1, false, 0, 0, 0, nullptr));
  one.Bits()[0] = 0xA0;  // pixels 0 and 2 of the bottom row
  one.Bits()[1] = 0x80;  // pixel 8
  SDib four;
  ASSERT_EQ(kResultOk, IncreaseDibDepth(one.h, &four.h, 4));
  EXPECT_EQ(16u, four.Header()->biClrUsed);
  EXPECT_EQ(255, four.Palette()[1].rgbRed);
  for (int i = 2; i < 16; ++i) EXPECT_EQ(0, four.Palette()[i].rgbRed + four.Palette()[i].rgbGreen);
  // 0xA0 is the bits 1010, so pixels 0 to 3 become the nibbles 1, 0, 1, 0, which is 0x10 twice.
  // Pixel 8 is the high nibble of byte 4.
  EXPECT_EQ(0x10, four.Bits()[0]);
  EXPECT_EQ(0x10, four.Bits()[1]);
  EXPECT_EQ(0x10, four.Bits()[4]);
  SDib rgb;
  ASSERT_EQ(kResultOk, IncreaseDibDepth(one.h, &rgb.h, 24));
  EXPECT_EQ(0, std::memcmp(rgb.Bits(), "\xFF\xFF\xFF\0\0\0\xFF\xFF\xFF", 9));
  HGLOBAL h = nullptr;
  // The new depth must be greater than the old one; the same depth is refused too.
  EXPECT_EQ(kResultBadArgument, IncreaseDibDepth(four.h, &h, 4));
  EXPECT_EQ(kResultBadArgument, IncreaseDibDepth(four.h, &h, 2));
}

TEST(DibCore, LocateColorInPal) {
  SDib cube;
  ASSERT_EQ(kResultOk, NewDib(&cube.h, 1, 1, 8, false, 0, 0, 0, nullptr));
  // Deliberately off the palette: the nearest entry is 51, 102, 153, and the call writes that
  // colour back into the variables.
  BYTE r = 50, g = 100, b = 160;
  EXPECT_EQ(81, LocateColorInPal(cube.h, &r, &g, &b, 1));
  EXPECT_EQ(51, r);
  EXPECT_EQ(153, b);
  SDib rgb;
  ASSERT_EQ(kResultOk, NewDib(&rgb.h, 1, 1, 24, false, 0, 0, 0, nullptr));
  // Without a palette there is no index to return, so the answer is -1.
  EXPECT_EQ(-1, LocateColorInPal(rgb.h, &r, &g, &b, 0));
  EXPECT_EQ(kResultBadArgument, LocateColorInPal(nullptr, &r, &g, &b, 0));
}

TEST(DibCore, HeadersThatDoNotFitTheirBlockAreRefused) {
  SDib dib;
  ASSERT_EQ(kResultOk, NewDib(&dib.h, 4, 4, 8, false, 0, 0, 0, nullptr));
  // Taken while the header is intact, so every changed header below is judged against the true
  // block size.
  std::uint32_t nSize = KML_GlobalSize(dib.h, __FILE__, __LINE__);
  SDibLayout l;
  ASSERT_EQ(kResultOk, KReadDibLayout(dib.Lock(), nSize, &l));
  EXPECT_EQ(40u + 1024u, l.nBitsOffset);
  struct SMutation { const char* pszWhat; void (*pfn)(BITMAPINFOHEADER*); };
  // Each case breaks one field. For example, 400 rows of 4 bytes need 1600 bytes where the block
  // has 16 for pixels.
  const SMutation cases[] = {
      {"colour count past the depth", [](BITMAPINFOHEADER* h) { h->biClrUsed = 300; }},
      {"rows past the block", [](BITMAPINFOHEADER* h) { h->biHeight = 400; }},
      {"larger header", [](BITMAPINFOHEADER* h) { h->biSize = 124; }},
      {"compressed", [](BITMAPINFOHEADER* h) { h->biCompression = 1; }},
      {"top-down", [](BITMAPINFOHEADER* h) { h->biHeight = -4; }},
      {"bit count", [](BITMAPINFOHEADER* h) { h->biBitCount = 32; }},
  };
  for (const SMutation& m : cases) {
    // The header is restored after each case, so the changes never add up and a refusal comes from
    // one field alone.
    BITMAPINFOHEADER saved = *dib.Header();
    m.pfn(dib.Header());
    EXPECT_EQ(kResultBadArgument, KReadDibLayout(dib.Lock(), nSize, &l)) << m.pszWhat;
    HGLOBAL h = nullptr;
    EXPECT_EQ(kResultBadArgument, IncreaseDibDepth(dib.h, &h, 24)) << m.pszWhat;
    *dib.Header() = saved;
  }
  // The pixels end exactly at the end of the block, 40 + 1024 + 16 = 1080 bytes, so one byte less
  // is already too small.
  EXPECT_EQ(kResultBadArgument, KReadDibLayout(dib.Lock(), nSize - 1, &l));
}
