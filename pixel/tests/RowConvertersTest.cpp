/*
 * Checks the row copy between pixel formats, along with the palette search used to turn colours
 * into indices. Copy runs a CKRowOpCopy over two row references, each giving a format, a pointer,
 * a starting pixel and, for indexed rows, a palette with its size. The expected bytes fix the
 * truncation, the nearest-colour choice and which bits of a shared byte may change.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "pixel/tests/RowOpTestUtil.h"
#include "pixel/rowops/RowConverters.h"

namespace {

// RGBQUAD stores blue first, so entry 1 is red, 2 green and 3 blue. The entries all differ, which
// lets an index survive a trip through colour.
const RGBQUAD kPalette4[16] = {{0, 0, 0, 0},       {0, 0, 255, 0},   {0, 255, 0, 0},   {255, 0, 0, 0},
                               {255, 255, 255, 0}, {10, 20, 30, 0},  {40, 50, 60, 0},  {70, 80, 90, 0},
                               {1, 1, 1, 0},       {2, 2, 2, 0},     {3, 3, 3, 0},     {4, 4, 4, 0},
                               {5, 5, 5, 0},       {6, 6, 6, 0},     {7, 7, 7, 0},     {8, 8, 8, 0}};

void Copy(const KRowRef& dst, const KRowRef& src, int n) {
  CKRowOpCopy op;
  RunRowOp(op, dst, src, n);
}

}  // namespace

TEST(RowConverters, NearestPaletteEntry) {
  const RGBQUAD white[1] = {{255, 255, 255, 0}};
  EXPECT_EQ(0, NearestPaletteIndex(0, 0, 0, white, 1)) << "no entry beats the starting distance";
  EXPECT_EQ(5, NearestPaletteIndex(30, 20, 10, kPalette4, 16));
  EXPECT_EQ(1, NearestPaletteIndex(200, 0, 0, kPalette4, 16));
  EXPECT_EQ(1, FindNearestPaletteIndex(0x000000C8u, kPalette4, 16)) << "red in the low byte";
  // Pixel bytes come blue first, while NearestPaletteIndex takes red first.
  const std::uint8_t px[3] = {250, 5, 5};
  EXPECT_EQ(3, NearestPaletteIndexOfPixel(px, kPalette4, 16));
  // 20 lies 10 away from both entries; a later one has to be strictly nearer to win.
  const RGBQUAD tie[2] = {{0, 0, 10, 0}, {0, 0, 30, 0}};
  EXPECT_EQ(0, NearestPaletteIndex(20, 0, 0, tie, 2)) << "ties go to the lower index";
}

TEST(RowConverters, RoundTripsThroughBGRA) {
  // Every format converts to BGRA and back without loss for values it can hold.
  std::mt19937 rng(7);
  // 13 pixels leave the last byte partly used: 7 bytes at four bits with one spare nibble, 2 bytes
  // at one bit with three spare bits.
  const int n = 13;
  struct SCase { int nFormat; int nBytes; };
  const SCase cases[] = {{keFormatGrey, n}, {keFormatGreyA, 2 * n}, {keFormatBGR, 3 * n},
                         {keFormatIndex8, n}, {keFormatIndex4, (n + 1) / 2}, {keFormatIndex1, (n + 7) / 8}};
  std::vector<RGBQUAD> pal256(256);
  // Blue equals the index, so each entry is unique and the nearest-colour search has one exact
  // match.
  for (int i = 0; i < 256; ++i) pal256[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
  for (const SCase& c : cases) {
    std::vector<std::uint8_t> src(c.nBytes), back(c.nBytes, 0), bgra(4 * n);
    for (auto& b : src) b = static_cast<std::uint8_t>(rng());
    // Copy writes n pixels only and back starts at zero, so random padding bits in src would make
    // the whole-vector comparison fail.
    if (c.nFormat == keFormatIndex4) src.back() &= 0xF0;
    if (c.nFormat == keFormatIndex1) src.back() &= 0xF8;
    const RGBQUAD* pal = c.nFormat == keFormatIndex8 ? pal256.data() : kPalette4;
    int nPal = c.nFormat == keFormatIndex8 ? 256 : c.nFormat == keFormatIndex4 ? 16 : 2;
    if (c.nFormat == keFormatIndex1) pal = kPalette4 + 3;  // blue and white
    bool bIndexed = c.nFormat >= keFormatIndex1;
    Copy(RowRef(keFormatBGRA, bgra.data()), RowRef(c.nFormat, src.data(), 0, bIndexed ? pal : nullptr, nPal), n);
    Copy(RowRef(c.nFormat, back.data(), 0, bIndexed ? pal : nullptr, nPal), RowRef(keFormatBGRA, bgra.data()), n);
    if (c.nFormat == keFormatGrey || c.nFormat == keFormatGreyA) {
      // Grey comes back through the weights: exact only for grey colour, which this is.
      EXPECT_EQ(src[0], back[0]) << c.nFormat;
    } else {
      EXPECT_EQ(src, back) << KFormatName(static_cast<KPixelFormat>(c.nFormat));
    }
  }
}

TEST(RowConverters, PremultiplicationBetweenBGRAAndBGRxA) {
  // 200 * 128 / 255 gives 100, and 100 * 255 / 128 gives 199, so a trip through premultiplied form
  // can lose one step.
  std::uint8_t straight[4] = {200, 100, 50, 128}, premul[4] = {}, again[4] = {};
  Copy(RowRef(keFormatBGRxA, premul), RowRef(keFormatBGRA, straight), 1);
  EXPECT_EQ(0, std::memcmp(premul, "\x64\x32\x19\x80", 4));  // 100, 50, 25, 128
  Copy(RowRef(keFormatBGRA, again), RowRef(keFormatBGRxA, premul), 1);
  EXPECT_EQ(0, std::memcmp(again, "\xC7\x63\x31\x80", 4));  // 199, 99, 49, 128

  std::uint8_t clear[4] = {9, 9, 9, 0}, out[4] = {1, 1, 1, 1};
  Copy(RowRef(keFormatBGRxA, out), RowRef(keFormatBGRA, clear), 1);
  EXPECT_EQ(0, std::memcmp(out, "\0\0\0\0", 4));

  // Grey-alpha is straight: 200 is spread to the colours, then scaled by alpha 128 to 100.
  std::uint8_t greyA[2] = {200, 128}, px[4] = {};
  Copy(RowRef(keFormatBGRxA, px), RowRef(keFormatGreyA, greyA), 1);
  EXPECT_EQ(100, px[0]);
  EXPECT_EQ(128, px[3]);
  // BGR from premultiplied pixels keeps the stored colour: the image over black.
  std::uint8_t bgr[3] = {};
  Copy(RowRef(keFormatBGR, bgr), RowRef(keFormatBGRxA, premul), 1);
  EXPECT_EQ(100, bgr[0]);
}

TEST(RowConverters, GreyValues) {
  std::uint8_t px[12] = {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9}, grey[3] = {};
  Copy(RowRef(keFormatGrey, grey), RowRef(keFormatBGRA, px), 3);
  EXPECT_EQ(76, grey[0]);
  EXPECT_EQ(150, grey[1]);
  EXPECT_EQ(27, grey[2]);
  std::uint8_t ga[6] = {};
  Copy(RowRef(keFormatGreyA, ga), RowRef(keFormatBGRA, px), 3);
  EXPECT_EQ(9, ga[1]);
  // Grey has no alpha, so the copy supplies 255.
  std::uint8_t ga2[4] = {}, g2[2] = {33, 44};
  Copy(RowRef(keFormatGreyA, ga2), RowRef(keFormatGrey, g2), 2);
  EXPECT_EQ(0, std::memcmp(ga2, "\x21\xFF\x2C\xFF", 4));
}

TEST(RowConverters, SubBytePositions) {
  // Four-bit row copied from x = 3 to x = 1: the first nibble lands in the low nibble of byte 0.
  std::uint8_t src[3] = {0x12, 0x34, 0x56}, dst[3] = {0xAA, 0xAA, 0xAA};
  Copy(RowRef(keFormatIndex4, dst, 1), RowRef(keFormatIndex4, src + 1, 3), 3);  // the byte holding pixel 3
  EXPECT_EQ(0xA4, dst[0]);
  EXPECT_EQ(0x56, dst[1]);
  EXPECT_EQ(0xAA, dst[2]);
  // One-bit row written from bit 5 on keeps the other bits.
  std::uint8_t px[9] = {255, 255, 255, 0, 0, 0, 255, 255, 255}, bits[2] = {0x00, 0xFF};
  const RGBQUAD bw[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // Bit 0 is the top bit, so white, black, white from bit 5 on is binary 101, and bits[0] becomes
  // 0x05.
  Copy(RowRef(keFormatIndex1, bits, 5, bw, 2), RowRef(keFormatBGR, px), 3);
  EXPECT_EQ(0x05, bits[0]);
  EXPECT_EQ(0xFF, bits[1]);
  // And read back from bit 5.
  std::uint8_t out[9] = {};
  Copy(RowRef(keFormatBGR, out), RowRef(keFormatIndex1, bits, 5, bw, 2), 3);
  EXPECT_EQ(0, std::memcmp(px, out, 9));
}

TEST(RowConverters, IndicesPastThePaletteReadAsBlack) {
  std::uint8_t idx[2] = {1, 200}, out[8] = {};
  // Index 200 is beyond the two entries and yields opaque black; index 1 yields 50, 60, 70.
  const RGBQUAD pal[2] = {{9, 9, 9, 0}, {50, 60, 70, 0}};
  Copy(RowRef(keFormatBGRA, out), RowRef(keFormatIndex8, idx, 0, pal, 2), 2);
  EXPECT_EQ(0, std::memcmp(out, "\x32\x3C\x46\xFF\0\0\0\xFF", 8));
}

TEST(RowConverters, IndexRowFromAlternatingColours) {
  // Red and green alternate, so an index carried over from the pixel before would show up as
  // wrong.
  std::uint8_t px[16] = {0, 0, 255, 1, 0, 255, 0, 2, 0, 0, 255, 3, 0, 255, 0, 4}, idx[4] = {};
  Copy(RowRef(keFormatIndex8, idx, 0, kPalette4, 16), RowRef(keFormatBGRA, px), 4);
  EXPECT_EQ(0, std::memcmp(idx, "\x01\x02\x01\x02", 4)) << "alpha does not matter";
  std::uint8_t none[1] = {0x7E};
  Copy(RowRef(keFormatIndex8, none, 0, kPalette4, 16), RowRef(keFormatBGRA, px), 0);
  EXPECT_EQ(0x7E, none[0]) << "a count of 0 writes nothing";
}
