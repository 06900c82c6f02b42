/*
 * Checks the blend row operations byte by byte on small hand-worked rows, so rounding is pinned as
 * well as the formula. Most tests go through one helper that runs a mode over a copy of the
 * destination row and returns the result. The solid colour test drives its own operation with no
 * source row, and one test inspects the pipeline to see which working format it picks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "pixel/tests/RowOpTestUtil.h"

namespace {

// The destination comes in by value, so the operation writes into a local copy that is then
// returned. Both vectors must hold at least n pixels of their format.
std::vector<std::uint8_t> Blend(int mode, int dstFormat, std::vector<std::uint8_t> dst, int srcFormat,
                                std::vector<std::uint8_t> src, int n) {
  CKRowOpBlend op(mode);
  RunRowOp(op, RowRef(dstFormat, dst.data()), RowRef(srcFormat, src.data()), n);
  return dst;
}

}  // namespace

TEST(BlendKernels, OverStraightPixels) {
  auto out = Blend(0, keFormatBGRA, {10, 20, 30, 0}, keFormatBGRA, {100, 100, 100, 128}, 1);
  // The colour comes back as 99, not 100: 100 * 128 / 255 is about 50, and 50 * 255 / 128 is 99.6,
  // cut to 99.
  EXPECT_EQ((std::vector<std::uint8_t>{99, 99, 99, 128}), out);
  out = Blend(0, keFormatBGRxA, {10, 20, 30, 40}, keFormatBGRxA, {0, 0, 0, 0}, 1);
  EXPECT_EQ((std::vector<std::uint8_t>{10, 20, 30, 40}), out) << "a clear source leaves the destination";
}

TEST(BlendKernels, PorterDuffModes) {
  struct SCase { int nMode; std::vector<std::uint8_t> dst, src, want; };
  // The last two rows follow from the channel values: mode 1 gives 128 * 128 / 255 = 64, and mode
  // 2 gives 128 + 128 - 64 = 192.
  const SCase cases[] = {
      {6, {50, 50, 50, 0}, {90, 90, 90, 200}, {0, 0, 0, 0}},          // in, clear destination
      {7, {50, 50, 50, 255}, {90, 90, 90, 200}, {0, 0, 0, 0}},        // out, opaque destination
      {5, {50, 60, 70, 255}, {100, 0, 0, 255}, {100, 0, 0, 255}},     // atop, opaque over opaque
      {9, {50, 60, 70, 255}, {100, 0, 0, 255}, {0, 0, 0, 0}},         // xor of two opaque pixels
      {3, {50, 60, 70, 255}, {100, 10, 200, 255}, {50, 10, 70, 255}}, // darken
      {4, {50, 60, 70, 255}, {100, 10, 200, 255}, {100, 60, 200, 255}},
      {1, {255, 128, 0, 255}, {128, 128, 128, 255}, {128, 64, 0, 255}},
      {2, {255, 128, 0, 255}, {128, 128, 128, 255}, {255, 192, 128, 255}},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(c.want, Blend(c.nMode, keFormatBGRxA, c.dst, keFormatBGRxA, c.src, 1)) << "mode " << c.nMode;
  }
}

TEST(BlendKernels, ModeEightIsModeZero) {
  // The fixed seed keeps the rows repeatable. Random bytes also give premultiplied pixels whose
  // colour exceeds their alpha, and the two modes must agree on those too.
  std::mt19937 rng(3);
  std::vector<std::uint8_t> dst(4 * 64), src(4 * 64);
  for (auto& b : dst) b = static_cast<std::uint8_t>(rng());
  for (auto& b : src) b = static_cast<std::uint8_t>(rng());
  for (int f : {keFormatBGRA, keFormatBGRxA})
    EXPECT_EQ(Blend(0, f, dst, keFormatBGRA, src, 64), Blend(8, f, dst, keFormatBGRA, src, 64));
}

TEST(BlendKernels, OverIntoGreyAndBGR) {
  // A clear grey-alpha destination takes the source grey (within rounding) and alpha.
  auto ga = Blend(0, keFormatGreyA, {0, 0}, keFormatBGRA, {200, 200, 200, 100}, 1);
  EXPECT_NEAR(200, ga[0], 2);
  EXPECT_EQ(100, ga[1]);
  // Black at alpha 128 leaves 100 * 127 / 255 = 49.8, expected here as 50. The premultiplied BGR
  // case below expects 49 from the same product, so the two roundings differ.
  auto g = Blend(0, keFormatGrey, {100, 100, 100}, keFormatBGRA, {0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 128}, 3);
  EXPECT_EQ((std::vector<std::uint8_t>{100, 0, 50}), g);
  auto bgr = Blend(0, keFormatBGR, {100, 100, 100, 100, 100, 100}, keFormatBGRxA,
                   {50, 50, 50, 255, 25, 25, 25, 128}, 2);
  // Half-covered: Q(100, 127) + 25 = 49 + 25.
  EXPECT_EQ((std::vector<std::uint8_t>{50, 50, 50, 74, 74, 74}), bgr);
  auto fromGreyA = Blend(0, keFormatBGR, {0, 0, 0}, keFormatGreyA, {255, 255}, 1);
  EXPECT_EQ((std::vector<std::uint8_t>{255, 255, 255}), fromGreyA);
  // Multiply into BGR runs directly (opaque destination, alpha never written).
  auto mul = Blend(1, keFormatBGR, {255, 128, 0}, keFormatBGRA, {128, 128, 128, 255}, 1);
  EXPECT_EQ((std::vector<std::uint8_t>{128, 64, 0}), mul);
}

TEST(BlendKernels, ModeFiveBetweenBGRRowsGoesThroughBGRA) {
  std::uint8_t row[3] = {0, 0, 0};
  CKRowOpBlend atop(5);
  KRowArgs args{RowRef(keFormatBGR, row), RowRef(keFormatBGR, row), 1};
  // The pipeline is built only to read its choice of format, so one buffer can stand for both
  // rows.
  CKRowOpPipeline p(atop, args, keKernelBest, false);
  EXPECT_TRUE(p.IsConverting());
  EXPECT_EQ(keFormatBGRA, p.GetWorkFormat());
  auto out = Blend(5, keFormatBGR, {10, 20, 30}, keFormatBGR, {200, 100, 50}, 1);
  EXPECT_EQ((std::vector<std::uint8_t>{200, 100, 50}), out) << "opaque atop opaque is the source";
}

TEST(BlendKernels, SolidColour) {
  struct SCase { int nFormat; std::uint32_t color; std::vector<std::uint8_t> dst, want; };
  // The low byte of the colour is red, which lands in the third byte of a BGR pixel. Over opaque
  // 40, red 200 at alpha 128 gives 100 + 40 * 127 / 255 = 120. Opaque red becomes grey 76, which
  // is 0.299 * 255.
  const SCase cases[] = {
      {keFormatBGRA, 0x800000C8u, {9, 9, 9, 0}, {0, 0, 199, 128}},
      {keFormatBGRxA, 0x800000C8u, {0, 0, 0, 0}, {0, 0, 100, 128}},
      {keFormatBGRxA, 0x800000C8u, {40, 40, 40, 255}, {20, 20, 120, 255}},
      {keFormatBGR, 0x00FFFFFFu, {1, 2, 3}, {1, 2, 3}},  // alpha 0: nothing
      {keFormatBGR, 0xFF0000FFu, {1, 2, 3}, {0, 0, 255}},
      {keFormatGrey, 0xFF0000FFu, {1}, {76}},
      {keFormatGreyA, 0xFFFFFFFFu, {1, 2}, {255, 255}},
      {keFormatGrey, 0x80FFFFFFu, {0}, {128}},
  };
  for (const SCase& c : cases) {
    std::vector<std::uint8_t> d = c.dst;
    CKRowOpBlendSolid op(c.color);
    RunRowOp(op, RowRef(c.nFormat, d.data()), NoRow(), 1);
    EXPECT_EQ(c.want, d) << KFormatName(static_cast<KPixelFormat>(c.nFormat)) << " " << std::hex << c.color;
  }
}
