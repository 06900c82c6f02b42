/*
 * Checks the lookup tables behind the layer arithmetic and the ramps that hide pixels by their
 * brightness. Four corners are turned into a table of 256 weights, a block of ten such groups into
 * a set of tables, and the weight functions multiply the entries found for a layer pixel and the
 * pixel under it. Expected values are worked out from the formulas or compared with a direct
 * calculation. The tables are shared by the process, so the test that frees them must leave them
 * built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "raster/layer/BlendRange.h"
#include "raster/layer/LayerTables.h"

TEST(LayerTables, DivisionSquareRootAndReciprocals) {
  const BYTE* T = GetDivTable();
  ASSERT_NE(nullptr, T);
  // Entry n holds (n + 128) / 255 cut to a whole number: 126 gives 254 / 255 = 0 and 127 gives 255
  // / 255 = 1. The last index, 65025, is 255 x 255.
  EXPECT_EQ(0, T[126]);
  EXPECT_EQ(1, T[127]);
  EXPECT_EQ(128, T[255 * 128]);
  EXPECT_EQ(255, T[65025]);
  const BYTE* Q = GetSqrtTable();
  // Entry n is the square root of n x 255 rounded down: for 1 it is 15.97, stored as 15, and for 3
  // it is 27.66, stored as 27.
  EXPECT_EQ((std::vector<int>{0, 15, 22, 27}), (std::vector<int>{Q[0], Q[1], Q[2], Q[3]}));
  EXPECT_EQ((std::vector<int>{253, 254, 255}), (std::vector<int>{Q[253], Q[254], Q[255]}));
  const std::uint32_t* R = GetReciprocalTable();
  // The index is value x 255 + divisor - 1, and the entry is the quotient scaled by 65536. Code
  // that uses it must keep the divisor at 1 or more, since 0 would land in the previous row.
  EXPECT_EQ(65536u, R[255 * 255 + 254]) << "255 / 255";
  EXPECT_EQ(32897u, R[128 * 255 + 254]) << "128 / 255, rounded";
  EXPECT_EQ(32768u, R[1 * 255 + 1]) << "1 / 2";
}

TEST(LayerTables, DitherTableIsFixedAndRebuildsTheSame) {
  const BYTE* D = GetDitherTable();
  ASSERT_NE(nullptr, D);
  // A copy is needed because the table itself is freed further down and then compared with its
  // rebuilt form.
  std::vector<BYTE> first(D, D + 128 * 128);
  // The generator is ours, so the table is the same on every machine.
  EXPECT_EQ((std::vector<BYTE>{74, 170, 207, 243}), std::vector<BYTE>(first.begin(), first.begin() + 4));
  EXPECT_EQ(0, *std::min_element(first.begin(), first.end()));
  EXPECT_EQ(253, *std::max_element(first.begin(), first.end()));
  double dMean = 0;
  for (BYTE b : first) dMean += b;
  // 126.5 is the middle between the lowest value 0 and the highest 253, so a mean close to it
  // shows that the values are spread evenly.
  EXPECT_NEAR(126.5, dMean / first.size(), 3.0);

  FreeDivTables();
  EXPECT_EQ(nullptr, GetDivTable());
  EXPECT_EQ(nullptr, GetDitherTable());
  FreeDivTables();  // nothing left to free
  // The rebuild serves the comparison below and also the tests that run later in the same process.
  ASSERT_EQ(0, BuildDivTables());
  EXPECT_EQ(first, std::vector<BYTE>(GetDitherTable(), GetDitherTable() + 128 * 128));
}

TEST(BlendRangeRamp, SoftEdgesOfTwoRanges) {
  BYTE t[256];
  BuildBlendRangeRamp(t, 0, 0, 200, 255);
  for (int i = 0; i <= 200; ++i) ASSERT_EQ(255, t[i]) << i;
  // The falling edge has 256 - 200 = 56 steps. At 201 it is 55/56 of 255, cut to 250, and at 255
  // it is 1/56, cut to 4, so the last corner itself is not yet 0.
  EXPECT_EQ(250, t[201]);
  EXPECT_EQ(4, t[255]);
  for (int i = 201; i < 255; ++i) ASSERT_GE(t[i], t[i + 1]) << i;

  BuildBlendRangeRamp(t, 50, 100, 255, 255);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(0, t[i]) << i;
  // The rising edge has 51 steps, so corner 50 already gets 1/51 of 255 = 5 and 99 gets 50/51 =
  // 250.
  EXPECT_EQ(5, t[50]);
  EXPECT_EQ(250, t[99]);
  for (int i = 100; i < 256; ++i) ASSERT_EQ(255, t[i]) << i;
}

// For a <= b < c <= d the table is 0 below a, rises over a..b, is full over b..c, falls over
// c..d and is 0 above d.
TEST(BlendRangeRamp, TrapezoidsFollowTheirCorners) {
  BYTE t[256];
  for (int a = 0; a < 256; a += 37)
    for (int b = a; b < 256; b += 41)
      for (int c = b + 1; c < 256; c += 43)
        for (int d = c; d < 256; d += 29) {
          BuildBlendRangeRamp(t, a, b, c, d);
          for (int v = 0; v < 256; ++v) {
            double p = 100;
            // The percentage is calculated straight from the corners. Adding 1 to both parts of
            // each fraction keeps the outer corner above 0 and the divisor above 0 when two
            // corners coincide.
            if (v < a || v > d) p = 0;
            else if (v < b) p = 100.0 * (v - a + 1) / (b - a + 1);
            else if (v > c) p = 100.0 * (d + 1 - v) / (d + 1 - c);
            // The tolerance of one level allows for the table holding whole numbers while the
            // calculation here does not round.
            ASSERT_NEAR(p * 2.55, t[v], 1.0) << a << " " << b << " " << c << " " << d << " at " << v;
          }
        }
}

TEST(BlendRangeRamp, AnyCornersStayInTheTable) {
  // Crossed and reversed corners from a file must neither write outside the table nor hang.
  std::vector<BYTE> guard(256 + 64, 0xAB);
  for (int a = 0; a < 256; a += 51)
    for (int b = 0; b < 256; b += 51)
      for (int c = 0; c < 256; c += 51)
        for (int d = 0; d < 256; d += 51) {
          // The ramp is written 32 bytes into the buffer, so entries 0 to 255 fall on 32 to 287
          // and the bytes on either side must keep their pattern.
          BuildBlendRangeRamp(guard.data() + 32, a, b, c, d);
          for (int i = 0; i < 32; ++i) ASSERT_EQ(0xAB, guard[i]);
          for (int i = 288; i < 320; ++i) ASSERT_EQ(0xAB, guard[i]);
        }
}

TEST(BlendRangeTables, CountsWhatImposes) {
  BYTE block[40];
  for (int k = 0; k < 10; ++k) block[4 * k] = 0, block[4 * k + 1] = 0, block[4 * k + 2] = 255, block[4 * k + 3] = 255;
  SBlendRangeTables tables;
  BuildBlendRangeTables(block, &tables);
  // The count covers only tables that can lower a weight, so a block of full ranges gives 0
  // although ten tables are built.
  EXPECT_EQ(0, tables.nCount);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(1, tables.bIdentity[k]);
    EXPECT_EQ(255, *std::min_element(tables.table[k], tables.table[k] + 256));
  }
  // The underlying picture's red channel (the fourth group of 4 bytes) is (50, 100, 255, 255).
  block[12] = 50, block[13] = 100;
  BuildBlendRangeTables(block, &tables);
  EXPECT_EQ(1, tables.nCount);
  // The change reaches only the underlying picture's red table, found by adding keRangeChannels.
  // The layer's own red table stays an identity.
  EXPECT_EQ(0, tables.bIdentity[keRangeChannels + keRangeRed]);
  EXPECT_EQ(1, tables.bIdentity[keRangeRed]);
  EXPECT_EQ(5, tables.table[keRangeChannels + keRangeRed][50]);
}

TEST(BlendRangeWeight, LayerAndUnderlyingTablesMultiply) {
  SBlendRangeTables r;
  // The structure starts as ten tables without effect, so each result below comes only from the
  // two ramps that are then put in.
  std::fill(&r.bIdentity[0], &r.bIdentity[0] + 10, BYTE(1));
  std::fill(&r.table[0][0], &r.table[0][0] + 10 * 256, BYTE(255));
  r.nCount = 2;
  BuildBlendRangeRamp(r.table[keRangeRed], 50, 100, 255, 255);                    // 50 -> 5
  BuildBlendRangeRamp(r.table[keRangeChannels + keRangeRed], 0, 0, 200, 255);   // 201 -> 250
  r.bIdentity[keRangeRed] = r.bIdentity[keRangeChannels + keRangeRed] = 0;
  BYTE layer = 50, dest = 201;
  EXPECT_EQ(5, BlendRangeWeightGrey(&layer, &dest, 255, 0, &r, 255)) << "a clear destination imposes nothing";
  // The two weights are 250 and 5. Their product 1250 goes through the division table, (1250 +
  // 128) / 255, and gives 5; at opacity 128 the next line gets (640 + 128) / 255 = 3.
  EXPECT_EQ(5, BlendRangeWeightGrey(&layer, &dest, 255, 9, &r, 255)) << "T[250 x 5]";
  EXPECT_EQ(3, BlendRangeWeightGrey(&layer, &dest, 255, 9, &r, 128)) << "T[5 x 128]";
  EXPECT_EQ(250, BlendRangeWeightGrey(&layer, &dest, 0, 9, &r, 255)) << "no layer range where the mask is 0";

  // Colour pixels: red goes through table 1, and the composite through the luminance.
  BYTE layerRgb[3] = {0, 0, 50}, destRgb[3] = {255, 255, 100};  // blue, green, red
  // The underlying red is 100, which is inside its full range, so only the layer's red of 50
  // lowers the weight.
  EXPECT_EQ(5, BlendRangeWeightRgb(layerRgb, destRgb, 255, 255, &r, 255));
  r.bIdentity[keRangeComposite] = 0;
  BuildBlendRangeRamp(r.table[keRangeComposite], 50, 100, 255, 255);
  BYTE grey[3] = {100, 100, 100};
  EXPECT_EQ(255, BlendRangeWeightRgb(grey, destRgb, 255, 0, &r, 255));
  BYTE dark[3] = {0, 0, 200};  // luminance 60: composite weight 55; red 200 is inside its range
  // 0.299 x 200 is about 60, the eleventh of the 51 steps from 50 to 100, and 11/51 of 255 is 55.
  EXPECT_EQ(55, BlendRangeWeightRgb(dark, destRgb, 255, 0, &r, 255));
  // With mask and coverage both 0 the ranges have no say, and the opacity of 77 comes back
  // unchanged.
  EXPECT_EQ(77, OpacityWeight(dark, destRgb, 0, 0, &r, 77));
}
