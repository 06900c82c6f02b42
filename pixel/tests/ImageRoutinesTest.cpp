/*
 * Tests whole-image operations: tiling, rectangle copies and fills, format conversion, merging
 * bitmaps and masks, compositing, and the lookup tables behind them. Images are reached a row at a
 * time: a test gets a row, reads or writes its bytes, and releases it. Expected values are literal
 * bytes in blue, green, red, alpha order, so they pin channel order and rounding together. Several
 * tests carry one image through successive steps, so their order matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/KResult.h"
#include "pixel/dib/KDibCore.h"
#include "pixel/rowops/ImageRoutines.h"

namespace {

// Writes a value per pixel into a grey image: 10 * column + row.
void FillGreyPattern(CRowIterator& it) {
  for (int y = 0; y < it.GetHeight(); ++y) {
    std::uint8_t* p = nullptr;
    // A fatal assertion here leaves only this helper, not the calling test. The pattern fits a
    // byte for the sizes used, the largest value being 10 * 9 + 5 = 95.
    ASSERT_EQ(kResultOk, it.GetRow(&p, y));
    for (int x = 0; x < it.GetWidth(); ++x) p[x] = static_cast<std::uint8_t>(10 * x + y);
    it.ReleaseRow(y);
  }
}

// Returns with the row still held, so releasing it is left to the test. The check is non-fatal
// because a fatal one cannot be used in a function that returns a value.
std::uint8_t* Row(CRowIterator& it, int y) {
  std::uint8_t* p = nullptr;
  EXPECT_EQ(kResultOk, it.GetRow(&p, y));
  return p;
}

}  // namespace

TEST(ImageRoutines, TileRepeatsColumnsAndRows) {
  CRowIterator src, dst;
  ASSERT_EQ(kResultOk, src.CreateGrey(3, 2));
  ASSERT_EQ(kResultOk, dst.CreateGrey(7, 5));
  FillGreyPattern(src);
  ASSERT_EQ(kResultOk, TileImage(dst, src));
  // The size is no multiple of the source, so the last column and row are partial tiles. Pixel (5,
  // 3) reads source (2, 1), which is 21.
  const int cols[7] = {0, 1, 2, 0, 1, 2, 0}, rows[5] = {0, 1, 0, 1, 0};
  for (int y = 0; y < 5; ++y) {
    std::uint8_t* p = Row(dst, y);
    for (int x = 0; x < 7; ++x) EXPECT_EQ(10 * cols[x] + rows[y], p[x]) << x << "," << y;
    dst.ReleaseRow(y);
  }
  CRowIterator colour;
  ASSERT_EQ(kResultOk, colour.CreateBGRA(2, 2));
  EXPECT_EQ(kResultBadArgument, TileImage(colour, src)) << "different pixel sizes";
}

TEST(ImageRoutines, ImageToImageNeedsEqualRectangles) {
  CRowIterator a, b;
  ASSERT_EQ(kResultOk, a.CreateGrey(10, 6));
  ASSERT_EQ(kResultOk, b.CreateGrey(10, 6));
  FillGreyPattern(b);
  CKRowOpCopy copy;
  const RECT r5{0, 0, 10, 5}, r6{0, 0, 10, 6};
  EXPECT_FALSE(ApplyRowOpImageToImage(copy, a, b, &r5, &r6));
  // The source holds 30 at this spot, so a 0 shows that the refused call wrote nothing.
  EXPECT_EQ(0, Row(a, 0)[3]);
  a.ReleaseRow(0);
  // Same size as the first rectangle, so only its reach past column 10 can cause the refusal.
  const RECT outside{5, 0, 15, 5};
  EXPECT_FALSE(ApplyRowOpImageToImage(copy, a, b, &r5, &outside));
  const RECT part{2, 1, 4, 3};
  EXPECT_TRUE(CopyImageRect(a, part, b, part));
  EXPECT_EQ(21, Row(a, 1)[2]);
  // Right and bottom edges are exclusive: columns 2 and 3 are copied and column 4 is not.
  EXPECT_EQ(0, Row(a, 1)[4]);
  a.ReleaseRow(1);
  // A rectangle reaching past the image is clipped, not run past its rows.
  const RECT big{-5, 4, 50, 50};
  CKRowOpFill fill(0xFFFFFFFFu);
  EXPECT_TRUE(ApplyRowOpToImage(fill, a, &big));
  EXPECT_EQ(255, Row(a, 5)[9]);
  // The rectangle starts at row 4, so clipping must leave row 3 unfilled.
  EXPECT_EQ(0, Row(a, 3)[9]);
}

TEST(ImageRoutines, ConvertImageFormat) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.CreateBGRA(1, 1));
  std::memcpy(Row(it, 0), "\xC8\x64\x32\x80", 4);
  it.ReleaseRow(0);
  HGLOBAL h = it.GetHandle();
  ASSERT_EQ(kResultOk, ConvertImageFormat(it, keFormatBGRxA));
  EXPECT_EQ(h, it.GetHandle()) << "in place";
  // Each colour is scaled by 128 / 255: 200 becomes 100, 100 becomes 50 and 50 becomes 25, while
  // alpha stays 128. Both formats use four bytes a pixel, which lets the block be reused.
  EXPECT_EQ(0, std::memcmp(Row(it, 0), "\x64\x32\x19\x80", 4));
  it.ReleaseRow(0);

  ASSERT_EQ(kResultOk, ConvertImageFormat(it, keFormatGrey));
  EXPECT_EQ(keFormatGrey, it.GetFormat());
  EXPECT_NE(h, it.GetHandle());

  CRowIterator pal;
  ASSERT_EQ(kResultOk, pal.CreateIndexed(2, 2, keFormatIndex8));
  EXPECT_EQ(kResultBadArgument, ConvertImageFormat(pal, keFormatIndex4));
  CRowIterator bgr;
  ASSERT_EQ(kResultOk, bgr.CreateBGR(2, 1));
  std::memcpy(Row(bgr, 0), "\0\0\xFF\0\xFF\0", 6);
  bgr.ReleaseRow(0);
  ASSERT_EQ(kResultOk, ConvertImageFormat(bgr, keFormatBGRA));
  EXPECT_EQ(0, std::memcmp(Row(bgr, 0), "\0\0\xFF\xFF\0\xFF\0\xFF", 8));
  bgr.ReleaseRow(0);
  // No converter joins these two directly: the copy runs through BGRA work rows.
  ASSERT_EQ(kResultOk, ConvertImageFormat(bgr, keFormatGreyA));
  // Red gives grey 76 (0x4C) and green gives 0.587 * 255 = 150 (0x96), both opaque.
  EXPECT_EQ(0, std::memcmp(Row(bgr, 0), "\x4C\xFF\x96\xFF", 4));
  bgr.ReleaseRow(0);
}

TEST(ImageRoutines, FilledImagesAndAlpha) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, CreateFilledImage(it, 3, 2, keFormatBGRxA, 0x800000FFu));
  EXPECT_EQ(0, std::memcmp(Row(it, 1) + 8, "\0\0\x80\x80", 4));
  it.ReleaseRow(1);
  std::uint32_t v = 0;
  ASSERT_TRUE(it.GetUniformChannelValue(2, &v));
  // The stored red byte is 0x80, premultiplied by alpha 0x80, yet the value reported is 0xFF: the
  // alpha has been divided out.
  EXPECT_EQ(0xFFu, v);
  KeepAlphaOnly(it);
  EXPECT_EQ(0, std::memcmp(Row(it, 0), "\0\0\0\x80", 4));
  it.ReleaseRow(0);

  CRowIterator idx;
  ASSERT_EQ(kResultOk, CreateFilledImage(idx, 9, 1, keFormatIndex1, 0xFFFFFFFFu));
  EXPECT_EQ(0xFF, Row(idx, 0)[0]);
  // The ninth pixel is the top bit of the second byte; the other bits are padding, so they are
  // masked off.
  EXPECT_EQ(0x80, Row(idx, 0)[1] & 0x80);
  idx.ReleaseRow(0);
}

TEST(ImageRoutines, DibAndMaskIntoImage) {
  HGLOBAL hDib = nullptr, hMask = nullptr;
  ASSERT_EQ(kResultOk, NewDib(&hDib, 2, 2, 24, false, 10, 20, 30, nullptr));
  ASSERT_EQ(kResultOk, NewDib(&hMask, 2, 2, 8, true, 0, 0, 0, nullptr));
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.CreateBGRA(4, 4));
  const RECT r{1, 1, 3, 3};
  ASSERT_EQ(kResultOk, CopyDibAndMaskToImage(it, hDib, nullptr, &r));
  // The bitmap was made from red 10, green 20, blue 30 and is stored blue first. The offset 4 is
  // column 1, the left edge of the rectangle.
  EXPECT_EQ(0, std::memcmp(Row(it, 1) + 4, "\x1E\x14\x0A\xFF", 4));
  EXPECT_EQ(0, std::memcmp(Row(it, 0), "\0\0\0\xFF", 4)) << "opaque outside the rectangle too";
  it.ReleaseRow(0);
  it.ReleaseRow(1);
  ASSERT_EQ(kResultOk, CopyDibAndMaskToImage(it, hDib, hMask, &r));
  // The mask is zero everywhere, so the pixel at (2, 2) gets alpha 0.
  EXPECT_EQ(0, Row(it, 2)[8 + 3]);
  it.ReleaseRow(2);
  const RECT wrong{0, 0, 3, 3};
  EXPECT_EQ(kResultBadArgument, CopyDibAndMaskToImage(it, hDib, nullptr, &wrong));
  const RECT none{9, 9, 12, 12};
  EXPECT_EQ(kResultBadArgument, CopyDibAndMaskToImage(it, hDib, nullptr, &none));
  EXPECT_EQ(0, KML_GetLockCount(hDib)) << "the bitmap stays the caller's, unlocked";
  KML_GlobalFree(hDib, __FILE__, __LINE__);
  KML_GlobalFree(hMask, __FILE__, __LINE__);
}

TEST(ImageRoutines, CompositeOverColour) {
  CRowIterator it;
  ASSERT_EQ(kResultOk, it.CreateBGRxA(2, 1));
  // One clear pixel, which must show the background alone, and one grey pixel at half cover,
  // already premultiplied.
  std::memcpy(Row(it, 0), "\0\0\0\0\x40\x40\x40\x80", 8);
  it.ReleaseRow(0);
  HGLOBAL h = nullptr;
  ASSERT_EQ(kResultOk, CompositeImageOverColorToDib(it, &h, 0x00FFFFFFu));
  CRowIterator out;
  ASSERT_EQ(kResultOk, out.AttachHandle(h, true));
  std::uint8_t* p = Row(out, 0);
  EXPECT_EQ(0, std::memcmp(p, "\xFF\xFF\xFF", 3));
  // Byte 3 is the second pixel, as the result has three bytes a pixel.
  EXPECT_EQ(191, p[3]);  // Q(255, 127) + 64
  out.ReleaseRow(0);
}

TEST(ImageRoutines, RowHelpersAndTables) {
  EXPECT_EQ(nullptr, GetOpacityRowFunc(keFormatBGR));
  std::uint8_t px[4] = {200, 100, 50, 128};
  GetOpacityRowFunc(keFormatBGRA)(px, 1, 128);
  // With straight alpha only the alpha byte changes: 128 * 128 / 255 = 64.
  EXPECT_EQ(0, std::memcmp(px, "\xC8\x64\x32\x40", 4));
  GetOpacityRowFunc(keFormatBGRxA)(px, 1, 128);
  // Runs on the result of the line above. Premultiplied pixels have all four bytes scaled, so 200
  // becomes 100 and alpha 64 becomes 32.
  EXPECT_EQ(0, std::memcmp(px, "\x64\x32\x19\x20", 4));

  const SBitmapInfo256* pInfo = MakeGreyBitmapInfo(nullptr);
  EXPECT_EQ(77, pInfo->bmiColors[77].rgbGreen);
  BITMAPINFOHEADER h{40, 3, 3, 1, 8, 0, 0, 0, 0, 256, 256};
  EXPECT_EQ(3, MakeGreyBitmapInfo(&h)->bmiHeader.biWidth);

  const std::uint8_t* toLinear = GetSrgbToLinearTable();
  EXPECT_EQ(0, toLinear[0]);
  // In the straight part of the sRGB curve, 10 / 12.92 = 0.77 rounds to 1.
  EXPECT_EQ(1, toLinear[10]);
  EXPECT_EQ(255, toLinear[255]);
  const std::uint8_t* toSrgb = GetLinearToSrgbTable();
  EXPECT_EQ(0, toSrgb[0]);
  EXPECT_EQ(13, toSrgb[1]);
  EXPECT_EQ(255, toSrgb[255]);
  // The block starting at 768, which is 3 * 256, repeats the plain table.
  EXPECT_EQ(toSrgb[100], GetLinearToSrgbTable4()[768 + 100]);
  std::uint8_t id[256];
  CopyIdentityTable(id);
  EXPECT_EQ(200, id[200]);
  EXPECT_EQ(GetIdentityTable()[17], 17);
}
