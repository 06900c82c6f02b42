/*
 * Checks the row arithmetic for several sample types on short arrays whose results can be worked
 * out by hand. Getter functions supply a table of operations, or a Sobel kernel, and the test
 * calls them directly. Several operations work in place, so later checks often start from what
 * earlier calls left in the row, and reordering them changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pixel/rowops/SampleRowOps.h"

// Dividing -3 by 2 as a shift gives -2, while -3 / 3 gives -1. A divisor of 0 leaves the row as it
// was, so q[0] is still -1. Unsigned 65535 shifted by 2 gives 16383.
TEST(SampleRowOps, DivisionShiftsPowersOfTwo) {
  const KSampleRowOps16* ops = GetSampleOps16();
  std::int16_t r[3] = {-3, 7, -8};
  ops->DivideByConstant(r, 2, 3);
  EXPECT_EQ(-2, r[0]) << "a shift rounds toward minus infinity";
  EXPECT_EQ(3, r[1]);
  std::int16_t q[2] = {-3, 7};
  ops->DivideByConstant(q, 3, 2);
  EXPECT_EQ(-1, q[0]) << "a division rounds toward zero";
  EXPECT_EQ(2, q[1]);
  ops->DivideByConstant(q, 0, 2);
  EXPECT_EQ(-1, q[0]);
  std::uint16_t u[1] = {65535};
  GetSampleOpsU16()->DivideByConstant(u, 4, 1);
  EXPECT_EQ(16383, u[0]) << "unsigned samples shift logically";
}

TEST(SampleRowOps, PackClampsAndWrapsAdd) {
  std::int16_t r[3] = {-5, 300, 128};
  std::uint8_t b[3];
  GetSampleOps16()->PackToBytes(b, r, 3);
  EXPECT_EQ(0, b[0]);
  EXPECT_EQ(255, b[1]);
  EXPECT_EQ(128, b[2]);
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  double d[3] = {2.5, 3.5, -1};
  GetSampleOpsDouble()->PackToBytes(b, d, 3);
  EXPECT_EQ(2, b[0]);
  EXPECT_EQ(4, b[1]);
  EXPECT_EQ(0, b[2]);
  std::int16_t s[1] = {30000}, t[1] = {10000};
  GetSampleOps16()->AddInPlace(s, t, 1);
  // 30000 + 10000 = 40000, less 65536.
  EXPECT_EQ(-25536, s[0]) << "plain sums wrap";
  std::uint8_t bytes[2] = {7, 200};
  std::int32_t w[2];
  GetSampleOps32()->UnpackBytes(w, bytes, 2);
  GetSampleOps32()->AddConstant(w, 100, 2);
  EXPECT_EQ(300, w[1]);
}

TEST(SampleRowOps, ScaledAddsAndMinMax) {
  const KSampleRowOps32* ops = GetSampleOps32();
  std::int32_t r[3] = {1, 2, 3}, o[3] = {10, 20, 30};
  ops->AddScaled(r, o, 0, 3);
  EXPECT_EQ(1, r[0]);
  ops->AddScaled(r, o, 1, 3);
  EXPECT_EQ(11, r[0]);
  // Row r is now {11, 22, 33}; subtracting twice o leaves {-9, -18, -27}, which MinMax reads next.
  ops->AddScaled(r, o, -2, 3);
  EXPECT_EQ(-9, r[0]);
  std::int32_t lo = 0, hi = 0;
  ops->MinMax(&lo, &hi, r, 3);
  EXPECT_EQ(-27, lo);
  EXPECT_EQ(-9, hi);
  std::int32_t out[3];
  ops->OrRows(out, r, o, 3);
  EXPECT_EQ(-9 | 10, out[0]);
  ops->ShiftLeft(o, 2, 3);
  EXPECT_EQ(40, o[0]);
  ops->MultiplyAdd(out, o, o, 1);
  EXPECT_EQ((-9 | 10) + 1600, out[0]);
}

TEST(SampleRowOps, CorrelateNeedsTheMatchingLength) {
  std::vector<std::int16_t> in = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::int16_t kernel[3] = {1, 0, -1};
  std::vector<std::int16_t> out(8, 99);
  // Ten inputs and a kernel of three give 10 - 3 + 1 = 8 outputs; a wrong m returns that length, a
  // right one returns 0.
  EXPECT_EQ(8, GetSampleOps16()->Correlate(out.data(), 7, in.data(), 10, kernel, 3));
  EXPECT_EQ(99, out[0]) << "a wrong m computes nothing";
  EXPECT_EQ(0, GetSampleOps16()->Correlate(out.data(), 8, in.data(), 10, kernel, 3));
  for (int j = 0; j < 8; ++j) EXPECT_EQ(-2, out[j]);
  double din[4] = {1, 2, 3, 4}, dk[2] = {0.5, 0.5}, dout[3];
  EXPECT_EQ(0, GetSampleOpsDouble()->Correlate(dout, 3, din, 4, dk, 2));
  EXPECT_DOUBLE_EQ(3.5, dout[2]);
}

TEST(SampleRowOps, SobelRows) {
  std::int16_t row[5] = {0, 0, 10, 10, 10}, out[5];
  GetSobelRowKernelX()(out, row, row, row, 5);
  // Inside the row a step of 10 weighs 1 + 2 + 1, hence 40; each end is expected to equal its
  // inner neighbour.
  const std::int16_t want[5] = {40, 40, 40, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(want[i], out[i]) << i;
  std::int16_t prev[3] = {0, 0, 0}, next[3] = {1, 2, 3};
  GetSobelRowKernelY()(out, prev, prev, next, 3);
  EXPECT_EQ(8, out[0]);
  EXPECT_EQ(8, out[1]);
  EXPECT_EQ(8, out[2]);
}
