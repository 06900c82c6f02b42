#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "raster/layer/DibStamp.h"
#include "raster/tests/LayerTestUtil.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 6 x 6 x 6 colour cube of an 8-bit bitmap's default palette (green slowest, then red,
// blue fastest) and the inverse map that picks its nearest entry for each 5-5-5 colour.
struct SCube {
  RGBQUAD palette[256] = {};
  HGLOBAL hMap = nullptr;
  SCube() {
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r)
        for (int b = 0; b < 6; ++b) palette[Index(r, g, b)] = RGBQUAD{BYTE(51 * b), BYTE(51 * g), BYTE(51 * r), 0};
    hMap = KML_GlobalAlloc(GHND, kInverseColorMapSize, __FILE__, __LINE__);
    auto* p = static_cast<BYTE*>(KML_GlobalLock(hMap, __FILE__, __LINE__));
    auto step = [](int v5) { return static_cast<int>(std::lround((v5 * 8 + 4) / 51.0)); };
    for (int r = 0; r < 32; ++r)
      for (int g = 0; g < 32; ++g)
        for (int b = 0; b < 32; ++b) p[r * 1024 + g * 32 + b] = static_cast<BYTE>(Index(step(r), step(g), step(b)));
    KML_GlobalUnlock(hMap, __FILE__, __LINE__);
  }
  ~SCube() { KML_GlobalFree(hMap, __FILE__, __LINE__); }
  static int Index(int r, int g, int b) { return 36 * g + 6 * r + b; }
  const BYTE* Map() const {
    auto* p = static_cast<const BYTE*>(KML_GlobalLock(hMap, __FILE__, __LINE__));
    KML_GlobalUnlock(hMap, __FILE__, __LINE__);
    return p;
  }
};

void Fill(CTestDib& dib, int nRowBytes, int nHeight, unsigned nSeed) {
  std::mt19937 rng(nSeed);
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nRowBytes; ++x) dib.Row(y)[x] = static_cast<std::uint8_t>(rng());
}

void FillColour(CTestDib& dib, int nWidth, int nHeight, Bytes bgr) {
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x)
      for (int ch = 0; ch < 3; ++ch) dib.Row(y)[3 * x + ch] = bgr[ch];
}

}  // namespace

TEST(DibStamp, ShrinksByAveragingBlocks) {
  CTestDib src(300, 100, 24);
  Fill(src, 900, 100, 7);
  CTestDib stamp;
  WORD nBits = 24, w = 150, h = 150;
  ASSERT_EQ(kResultOk, StampDib(src.h(), stamp.Out(), &nBits, &w, &h, nullptr, nullptr));
  EXPECT_EQ(24, nBits);
  EXPECT_EQ(150, w);
  EXPECT_EQ(50, h);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 150; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        int nSum = src.Row(2 * y)[6 * x + ch] + src.Row(2 * y)[6 * x + 3 + ch] + src.Row(2 * y + 1)[6 * x + ch] +
                   src.Row(2 * y + 1)[6 * x + 3 + ch];
        ASSERT_EQ(nSum / 4, stamp.Row(y)[3 * x + ch]) << x << "," << y;
      }
}

TEST(DibStamp, FittingSourcesAreCopied) {
  CTestDib src(20, 10, 24);
  Fill(src, 60, 10, 3);
  CTestDib stamp;
  WORD nBits = 24, w = 20, h = 30;
  ASSERT_EQ(kResultOk, StampDib(src.h(), stamp.Out(), &nBits, &w, &h, nullptr, nullptr));
  EXPECT_NE(src.h(), stamp.h());
  EXPECT_EQ(src.Snapshot(), stamp.Snapshot());
  EXPECT_EQ(10, h);

  // A palette source that fits is raised to 24 bits.
  CTestDib pal(2, 1, 8);
  pal.SetRows({{81, 215}});
  CTestDib deep;
  nBits = 24, w = 5, h = 5;
  ASSERT_EQ(kResultOk, StampDib(pal.h(), deep.Out(), &nBits, &w, &h, nullptr, nullptr));
  EXPECT_EQ((Bytes{153, 102, 51, 255, 255, 255}), deep.RowBytes(0, 6));
}

TEST(DibStamp, Refusals) {
  CTestDib src(4, 4, 24);
  SCube cube;
  HGLOBAL h = nullptr;
  WORD nBits = 4, w = 2, hh = 2;
  EXPECT_EQ(kResultBadArgument, StampDib(src.h(), &h, &nBits, &w, &hh, cube.hMap, cube.palette));
  nBits = 24, w = 0;
  EXPECT_EQ(kResultBadArgument, StampDib(src.h(), &h, &nBits, &w, &hh, nullptr, nullptr));
  nBits = 8, w = 2;
  EXPECT_EQ(kResultBadArgument, StampDib(src.h(), &h, &nBits, &w, &hh, nullptr, cube.palette)) << "no inverse map";
  HGLOBAL hShort = KML_GlobalAlloc(GHND, 1024, __FILE__, __LINE__);
  EXPECT_EQ(kResultBadArgument, StampDib(src.h(), &h, &nBits, &w, &hh, hShort, cube.palette)) << "map too small";
  KML_GlobalFree(hShort, __FILE__, __LINE__);
  EXPECT_EQ(kResultBadArgument, StampDib(nullptr, &h, &nBits, &w, &hh, cube.hMap, cube.palette));
  EXPECT_EQ(nullptr, h);
  EXPECT_EQ(8, nBits) << "the in/out values change only on success";
}

TEST(DibStamp, ShrinkSpansAndPaletteSources) {
  // 3 columns to 2: 150 %, so both take one column (the remainder reaches exactly 100, which is
  // not above it) and the third is unused.
  CTestDib three(3, 1, 24);
  three.SetRows({{10, 10, 10, 20, 20, 20, 90, 90, 90}});
  CTestDib two;
  ASSERT_EQ(kResultOk, ShrinkDibBox(three.h(), two.Out(), 2, 1));
  EXPECT_EQ((Bytes{10, 10, 10, 20, 20, 20}), two.RowBytes(0, 6));

  // 5 to 3: 166 %, spans 1, 2, 1.
  CTestDib five(5, 1, 24);
  five.SetRows({{10, 10, 10, 20, 20, 20, 40, 40, 40, 80, 80, 80, 100, 100, 100}});
  CTestDib out3;
  ASSERT_EQ(kResultOk, ShrinkDibBox(five.h(), out3.Out(), 3, 1));
  EXPECT_EQ((Bytes{10, 10, 10, 30, 30, 30, 80, 80, 80}), out3.RowBytes(0, 9));

  // A 1-bit source reads its palette, most significant bit first.
  CTestDib bits(4, 1, 1);
  bits.SetRows({{0xA0}});  // white, black, white, black
  CTestDib grey;
  ASSERT_EQ(kResultOk, ShrinkDibBox(bits.h(), grey.Out(), 2, 1));
  EXPECT_EQ((Bytes{127, 127, 127, 127, 127, 127}), grey.RowBytes(0, 6));

  // A 4-bit source: entries 9 (red) and 12 (blue) of the standard 16 colours.
  CTestDib nib(2, 1, 4);
  nib.SetRows({{0x9C}});
  CTestDib one;
  ASSERT_EQ(kResultOk, ShrinkDibBox(nib.h(), one.Out(), 1, 1));
  EXPECT_EQ((Bytes{127, 0, 127}), one.RowBytes(0, 3));
}

TEST(DibStamp, DitherCarriesTheErrorRightAndDown) {
  SCube cube;
  const int nLight = SCube::Index(3, 3, 3), nDark = SCube::Index(2, 2, 2);  // greys 153 and 102
  // Grey 128 maps to 153; its error of -25 splits into -1, -4, -7 and -13. Half the -13 carried
  // right makes the next pixel 121, which maps to 102; half the -7 below makes 124.
  CTestDib wide(2, 1, 24), tall(1, 2, 24);
  FillColour(wide, 2, 1, {128, 128, 128});
  FillColour(tall, 1, 2, {128, 128, 128});
  CTestDib a, b;
  ASSERT_EQ(kResultOk, DitherDibToPalette(wide.h(), a.Out(), cube.palette, cube.Map()));
  EXPECT_EQ((Bytes{BYTE(nLight), BYTE(nDark)}), a.RowBytes(0, 2));
  ASSERT_EQ(kResultOk, DitherDibToPalette(tall.h(), b.Out(), cube.palette, cube.Map()));
  EXPECT_EQ(nLight, b.Row(0)[0]);
  EXPECT_EQ(nDark, b.Row(1)[0]);
  EXPECT_EQ(0, std::memcmp(b.Palette(), cube.palette, sizeof(cube.palette)));

  // A palette colour has no error to spread.
  CTestDib exact(7, 3, 24);
  FillColour(exact, 7, 3, {153, 102, 51});
  CTestDib c;
  ASSERT_EQ(kResultOk, DitherDibToPalette(exact.h(), c.Out(), cube.palette, cube.Map()));
  for (int y = 0; y < 3; ++y) EXPECT_EQ(Bytes(7, 81), c.RowBytes(y, 7));
  EXPECT_EQ(kResultBadArgument, DitherDibToPalette(c.h(), a.Out(), cube.palette, cube.Map())) << "8-bit source";
}

TEST(DibStamp, WideEightBitStampsAreServed) {
  SCube cube;
  // Shrunk to 201 wide, and already 300 wide: both dithered across the whole width.
  CTestDib src(402, 4, 24), fits(300, 2, 24);
  Fill(src, 3 * 402, 4, 11);
  Fill(fits, 3 * 300, 2, 12);
  CTestDib s1, s2;
  WORD nBits = 8, w = 201, h = 201;
  ASSERT_EQ(kResultOk, StampDib(src.h(), s1.Out(), &nBits, &w, &h, cube.hMap, cube.palette));
  EXPECT_EQ(8, nBits);
  EXPECT_EQ(201, w);
  EXPECT_EQ(2, h);
  nBits = 8, w = 300, h = 300;
  ASSERT_EQ(kResultOk, StampDib(fits.h(), s2.Out(), &nBits, &w, &h, cube.hMap, cube.palette));
  EXPECT_EQ(300, w);
  // The last pixels are dithered like the first: each stays near its source colour.
  for (int x : {0, 250, 299}) {
    const RGBQUAD& q = cube.palette[s2.Row(0)[x]];
    EXPECT_NEAR(fits.Row(0)[3 * x + 2], q.rgbRed, 60) << x;
  }
}
