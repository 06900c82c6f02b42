/*
 * Feeds a few pixels at a time through the row kernels and compares the resulting bytes. RunRowOp
 * takes an operation with a destination and a source row; operations that need no source get
 * NoRow. The expected values separate premultiplied BGRxA rows from straight BGRA ones and show
 * the rounding in use, since some kernels truncate and others round.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pixel/tests/RowOpTestUtil.h"

TEST(RowKernels, ChannelGetAndSet) {
  std::uint8_t bgr[6] = {1, 2, 3, 4, 5, 6}, grey[2] = {};
  // The first argument asks for stored bytes: with false, red 100 at alpha 128 is unpremultiplied
  // to 199, with true it stays 100.
  CKRowOpChannelGet alpha(false, 3);
  RunRowOp(alpha, RowRef(keFormatGrey, grey), RowRef(keFormatBGR, bgr), 2);
  EXPECT_EQ(0, std::memcmp(grey, "\xFF\xFF", 2)) << "BGR alpha reads as opaque";
  CKRowOpChannelGet red(false, 2);
  RunRowOp(red, RowRef(keFormatGrey, grey), RowRef(keFormatBGR, bgr), 2);
  EXPECT_EQ(0, std::memcmp(grey, "\x03\x06", 2));

  std::uint8_t premul[4] = {50, 100, 100, 128};
  RunRowOp(red, RowRef(keFormatGrey, grey), RowRef(keFormatBGRxA, premul), 1);
  EXPECT_EQ(199, grey[0]);
  CKRowOpChannelGet raw(true, 2);
  RunRowOp(raw, RowRef(keFormatGrey, grey), RowRef(keFormatBGRxA, premul), 1);
  EXPECT_EQ(100, grey[0]);

  std::uint8_t src[2] = {77, 88};
  CKRowOpChannelSet setAlpha(3);
  RunRowOp(setAlpha, RowRef(keFormatBGR, bgr), RowRef(keFormatGrey, src), 2);
  EXPECT_EQ(0, std::memcmp(bgr, "\1\2\3\4\5\6", 6)) << "alpha into BGR changes nothing";
  std::uint8_t bgra[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  RunRowOp(setAlpha, RowRef(keFormatBGRA, bgra), RowRef(keFormatGrey, src), 2);
  EXPECT_EQ(0, std::memcmp(bgra, "\1\2\3\x4D\5\6\7\x58", 8));
  CKRowOpChannelConstant blue(9, 0);
  RunRowOp(blue, RowRef(keFormatBGRA, bgra), NoRow(), 2);
  EXPECT_EQ(0, std::memcmp(bgra, "\x09\2\3\x4D\x09\6\7\x58", 8));
  CKRowOpChannelConstant alphaOfBgr(9, 3);
  RunRowOp(alphaOfBgr, RowRef(keFormatBGR, bgr), NoRow(), 2);
  EXPECT_EQ(1, bgr[0]) << "BGR has no alpha byte to set";
}

TEST(RowKernels, ChannelCopyBetweenPremultipliedPixels) {
  std::uint8_t src[4] = {0, 0, 128, 128}, dst[4] = {10, 20, 30, 64};
  CKRowOpChannelCopy op(2, 1);
  RunRowOp(op, RowRef(keFormatBGRxA, dst), RowRef(keFormatBGRxA, src), 1);
  EXPECT_EQ(64, dst[1]);  // 255 unpremultiplied, then times the destination alpha
  EXPECT_EQ(10, dst[0]);
  std::uint8_t straight[8] = {1, 2, 3, 4, 5, 6, 7, 8}, grey[2] = {40, 50};
  // Grey has one channel to give, named here as source 0, and it is written to alpha.
  CKRowOpChannelCopy fromGrey(0, 3);
  RunRowOp(fromGrey, RowRef(keFormatBGRA, straight), RowRef(keFormatGrey, grey), 2);
  EXPECT_EQ(0, std::memcmp(straight, "\1\2\3\x28\5\6\7\x32", 8));
}

TEST(RowKernels, ChannelLinearForms) {
  // Fixed form truncates: (128 * 1 + 128 * 2 + 64) >> 8 = 1.
  std::uint8_t src[8] = {0, 2, 1, 255, 0, 0, 0, 255}, dst[8] = {};
  // The arguments are the destination channel, the factors, red first, and then the constant. 0.25
  // becomes 64 in the fixed form, which scales by 256.
  CKRowOpChannelLinear fixed(0, 0.5, 0.5, 0, 0, 0.25);
  RunRowOp(fixed, RowRef(keFormatBGRA, dst), RowRef(keFormatBGRA, src), 2);
  EXPECT_TRUE(fixed.m_bFixed);
  EXPECT_EQ(1, dst[0]);
  // Double form rounds half to even: 300 x 0 + 2.5 and 3.5.
  struct SCase { double dConst; int nWant; };
  for (SCase c : {SCase{2.5, 2}, SCase{3.5, 4}, SCase{-7, 0}}) {
    // A factor of 300 does not fit the fixed form, which forces the double form; -7 then clamps to
    // 0.
    CKRowOpChannelLinear dbl(0, 300, 0, 0, 0, c.dConst);
    std::uint8_t s[4] = {0, 0, 0, 255}, d[4] = {};
    RunRowOp(dbl, RowRef(keFormatBGRA, d), RowRef(keFormatBGRA, s), 1);
    EXPECT_FALSE(dbl.m_bFixed);
    EXPECT_EQ(c.nWant, d[0]) << c.dConst;
  }
  // Alpha 0 in BGRxA: the colour terms vanish, the constant stays.
  std::uint8_t clear[4] = {9, 9, 9, 0}, out[4] = {};
  CKRowOpChannelLinear withConst(1, 1, 1, 1, 0, 40);
  RunRowOp(withConst, RowRef(keFormatBGRxA, out), RowRef(keFormatBGRxA, clear), 1);
  EXPECT_EQ(40, out[1]);
  // A constant becomes a channel constant of 255.
  std::uint8_t c4[4] = {1, 2, 3, 4};
  // No factor is left, so the constant alone decides, and 300 clamps to 255.
  CKRowOpChannelLinear constant(0, 0, 0, 0, 0, 300);
  RunRowOp(constant, RowRef(keFormatBGRA, c4), RowRef(keFormatBGRA, src), 1);
  EXPECT_EQ(255, c4[0]);
}

TEST(RowKernels, Arithmetic) {
  struct SCase { double k[4]; int d, s, nWant; };
  // The result is k0 * d * s / 255 + k1 * d + k2 * s + k3, rounded and clamped to 0..255. With k0
  // = 1 and d = s = 128 that is 64.25, stored as 64.
  const SCase cases[] = {
      {{0.5, 0.5, 0.5, 0}, 255, 255, 255},  // 382.5 clamps
      {{0, 1, 1, 0}, 200, 100, 255},        // plus-equal saturates
      {{1, 0, 0, 0}, 255, 255, 255},        // mul-equal
      {{1, 0, 0, 0}, 128, 128, 64},
      {{0, 0.5, 0, 0.5}, 4, 0, 2},          // 2.5 rounds to even
      {{0, 0, 0, -3}, 9, 9, 0},
      // k near the double's range: inf - inf is NaN, which counts as nothing.
      {{1e308, 1e308, -1e308, -1e308}, 255, 255, 0},
      {{0, 1e308, -1e308, 0}, 200, 200, 0},
      {{0, 1e308, 0, 0}, 1, 0, 255},
  };
  for (const SCase& c : cases) {
    std::uint8_t d[3] = {std::uint8_t(c.d), std::uint8_t(c.d), std::uint8_t(c.d)};
    std::uint8_t s[3] = {std::uint8_t(c.s), std::uint8_t(c.s), std::uint8_t(c.s)};
    CKRowOpArithmetic op(c.k[0], c.k[1], c.k[2], c.k[3]);
    RunRowOp(op, RowRef(keFormatBGR, d), RowRef(keFormatBGR, s), 1);
    EXPECT_EQ(c.nWant, d[2]) << c.k[0] << " " << c.k[1] << " " << c.k[2] << " " << c.k[3];
  }
}

TEST(RowKernels, LookupTables) {
  std::uint8_t table[1024];
  // Table c holds 255 - value + c, so the result tells which of the four was read. The
  // single-channel operation uses the first 256 entries even for green: 10 gives 245, while the x4
  // form gives 246.
  for (int i = 0; i < 1024; ++i) table[i] = static_cast<std::uint8_t>(255 - (i & 255) + (i >> 8));
  std::uint8_t src[4] = {0, 10, 20, 30}, dst[4] = {5, 5, 5, 5};
  CKRowOpChannelLUT green(1, table);
  RunRowOp(green, RowRef(keFormatBGRA, dst), RowRef(keFormatBGRA, src), 1);
  EXPECT_EQ(0, std::memcmp(dst, "\5\xF5\5\5", 4));
  CKRowOpChannelLUT none(1, nullptr);
  RunRowOp(none, RowRef(keFormatBGRA, dst), RowRef(keFormatBGRA, src), 1);
  EXPECT_EQ(0xF5, dst[1]);
  CKRowOpChannelLUTx4 all(table);
  RunRowOp(all, RowRef(keFormatBGRA, dst), RowRef(keFormatBGRA, src), 1);
  EXPECT_EQ(0, std::memcmp(dst, "\xFF\xF6\xED\xE4", 4));
}

TEST(RowKernels, FillEveryFormat) {
  const RGBQUAD bw[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // 0x81 has its two end bits set. White over bits 2 to 5 adds 0x3C, giving 0xBD; black over 7
  // pixels then clears bits 2 to 7 and the top bit of the next byte.
  std::uint8_t bits[2] = {0x81, 0x81};
  CKRowOpFill white(0xFFFFFFFFu);
  RunRowOp(white, RowRef(keFormatIndex1, bits, 2, bw, 2), NoRow(), 4);
  EXPECT_EQ(0xBD, bits[0]);
  CKRowOpFill black(0xFF000000u);
  RunRowOp(black, RowRef(keFormatIndex1, bits, 2, bw, 2), NoRow(), 7);
  EXPECT_EQ(0x80, bits[0]);
  EXPECT_EQ(0x01, bits[1]) << "bits outside the run keep their values";

  std::uint8_t nib[2] = {0xAB, 0xCD};
  // An explicit index is stored as it is, so no palette is needed. Pixels 1 and 2 sit in different
  // bytes, and their neighbours A and D stay.
  CKRowOpFill idx(0, 6);
  RunRowOp(idx, RowRef(keFormatIndex4, nib, 1, nullptr, 16), NoRow(), 2);
  EXPECT_EQ(0xA6, nib[0]);
  EXPECT_EQ(0x6D, nib[1]);

  std::uint8_t ga[4] = {}, bgr[3] = {}, bgra[4] = {}, x4[4] = {};
  // Red 255 in the low byte with alpha 128. Its grey is 76, BGR drops the alpha, and BGRxA stores
  // the red premultiplied as 128.
  CKRowOpFill red(0x800000FFu);
  RunRowOp(red, RowRef(keFormatGreyA, ga), NoRow(), 2);
  EXPECT_EQ(0, std::memcmp(ga, "\x4C\x80\x4C\x80", 4));
  RunRowOp(red, RowRef(keFormatBGR, bgr), NoRow(), 1);
  EXPECT_EQ(0, std::memcmp(bgr, "\0\0\xFF", 3));
  RunRowOp(red, RowRef(keFormatBGRA, bgra), NoRow(), 1);
  EXPECT_EQ(0, std::memcmp(bgra, "\0\0\xFF\x80", 4));
  RunRowOp(red, RowRef(keFormatBGRxA, x4), NoRow(), 1);
  EXPECT_EQ(0, std::memcmp(x4, "\0\0\x80\x80", 4));
}

TEST(RowKernels, DematteMaskAndAdjust) {
  // Dematting unpremultiplies in place: 50, 100 and 128 at alpha 128 become 99, 199 and 255, with
  // alpha untouched.
  std::uint8_t px[4] = {50, 100, 128, 128};
  CKRowOpDematte op;
  RunRowOp(op, RowRef(keFormatBGRxA, px), NoRow(), 1);
  EXPECT_EQ(0, std::memcmp(px, "\x63\xC7\xFF\x80", 4));
  // Kinds without an operation class: their kernels read no parameters.
  std::uint8_t mask[1] = {128}, p2[4] = {200, 100, 50, 255};
  KRowArgs args{RowRef(keFormatBGRA, p2), RowRef(keFormatGrey, mask), 1};
  // The mask scales alpha alone, 255 * 128 / 255 = 128. This kind has no blend mode, hence the -1.
  SelectRowKernel(GetRowKernelTable(keRoRowMask, -1), keFormatBGRA, keFormatGrey, keKernelBest)(nullptr, args);
  EXPECT_EQ(0, std::memcmp(p2, "\xC8\x64\x32\x80", 4));
  // 255 - 128 = 127, and 200 * 127 / 255 = 99.6 is rounded to 100, not truncated.
  SelectRowKernel(GetRowKernelTable(keRoRowAdjustQrt, -1), keFormatBGRA, keFormatGrey, keKernelBest)(nullptr, args);
  EXPECT_EQ(0, std::memcmp(p2, "\x64\x32\x19\x80", 4)) << "colour times 255 - s, alpha kept";
  std::uint8_t noise[8] = {};
  KRowArgs n{RowRef(keFormatBGRA, noise), NoRow(), 2};
  SelectRowKernel(GetRowKernelTable(keRoRowNoise, -1), keFormatBGRA, keFormatNone, keKernelBest)(nullptr, n);
  EXPECT_NE(noise[0], noise[1]) << "the generator moves";
}
