/*
 * Merges small layers into a composite that is kept as two images, the colours and an 8-bit
 * coverage, and checks the exact bytes of both. Each test builds its images from rows of bytes,
 * passes their handles to the merge and reads the rows back from the top. Further tests combine
 * two masks and flatten a composite over white by its coverage. The calculations need lookup
 * tables that are shared by the whole process, so the test that frees them has to build them again
 * before it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "raster/layer/LayerMerge.h"
#include "raster/layer/LayerTables.h"
#include "raster/tests/LayerTestUtil.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Only the corner is filled in. The merges below work with right and bottom at 0, because the
// extent comes from the size of the layer or its mask.
RECT At(int left, int top) { return RECT{left, top, 0, 0}; }

// A composite of w x h pixels at 24 bits (or grey) with its coverage, all 0.
struct SComposite {
  CTestDib dest, cov;
  SComposite(int w, int h, bool bGrey = false) : dest(w, h, bGrey ? 8 : 24, bGrey), cov(w, h, 8, true) {}
};

}  // namespace

TEST(LayerMerge, NormalOverClearCoverageTakesTheLayer) {
  for (bool bGrey : {false, true}) {
    SComposite c(2, 1, bGrey);
    CTestDib layer(2, 1, bGrey ? 8 : 24, bGrey);
    // The rows hold different values in each byte, so swapped channels or pixels would show.
    layer.SetRows({bGrey ? Bytes{10, 20} : Bytes{10, 20, 30, 40, 50, 60}});
    RECT r = At(0, 0);
    ASSERT_EQ(kResultOk, MergeLayerIntoDib(c.dest.h(), c.cov.h(), layer.h(), nullptr, 255, keLayerBlendNormal, &r, nullptr));
    // Just the pixel bytes are compared, 2 for grey and 2 x 3 for colour, because the rows of a
    // bitmap are padded to a multiple of 4 bytes.
    EXPECT_EQ(layer.RowBytes(0, bGrey ? 2 : 6), c.dest.RowBytes(0, bGrey ? 2 : 6));
    EXPECT_EQ((Bytes{255, 255}), c.cov.RowBytes(0, 2));
  }
}

TEST(LayerMerge, NormalMixesByOpacityAndMask) {
  SComposite c(3, 1, true);
  // The composite must count as fully covered black here. With the coverage left at 0 the layer's
  // colour would be taken whole and the opacity would show only in the coverage.
  c.cov.SetRows({{255, 255, 255}});
  CTestDib layer(3, 1, 8, true), mask(3, 1, 8, true);
  layer.SetRows({{255, 255, 255}});
  RECT r = At(0, 0);
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(c.dest.h(), c.cov.h(), layer.h(), nullptr, 128, keLayerBlendNormal, &r, nullptr));
  // White at opacity 128 over opaque black gives 255 x 128 / 255 = 128, while a coverage that is
  // already full stays at 255.
  EXPECT_EQ((Bytes{128, 128, 128}), c.dest.RowBytes(0, 3));
  EXPECT_EQ((Bytes{255, 255, 255}), c.cov.RowBytes(0, 3));

  // Through a mask of 0, 128 and 255 at full opacity, over black.
  SComposite m(3, 1, true);
  m.cov.SetRows({{255, 255, 255}});
  mask.SetRows({{0, 128, 255}});
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(m.dest.h(), m.cov.h(), layer.h(), mask.h(), 255, keLayerBlendNormal, &r, nullptr));
  // The mask plays the part of the opacity for each pixel: 0 leaves the black, 128 gives 128 and
  // 255 gives the layer's white.
  EXPECT_EQ((Bytes{0, 128, 255}), m.dest.RowBytes(0, 3));
}

TEST(LayerMerge, PlacementAndClipping) {
  // The last three fields state the expected overlap: the first composite column written, the
  // layer column that lands there and the number of pixels.
  struct SCase { int nLeft, nTop, nLayerW, nFirstDest, nFirstLayer, nCount; };
  const SCase cases[] = {
      {-10, 0, 30, 0, 10, 20},   // overhangs the left edge
      {90, 0, 30, 90, 0, 10},    // overhangs the right edge
      {40, 0, 30, 40, 0, 30},    // inside
      {120, 0, 30, 0, 0, 0},     // wholly outside
      {-30, 0, 30, 0, 0, 0},
  };
  for (const SCase& k : cases) {
    SComposite c(100, 1, true);
    CTestDib layer(k.nLayerW, 1, 8, true);
    Bytes row(k.nLayerW);
    // Each pixel holds 100 plus its column, so a value in the result tells which layer column it
    // came from and cannot be mistaken for the empty 0.
    for (int i = 0; i < k.nLayerW; ++i) row[i] = static_cast<std::uint8_t>(100 + i);
    layer.SetRows({row});
    RECT r = At(k.nLeft, k.nTop);
    // A layer wholly outside is no error: the call still answers kResultOk and changes nothing.
    // That includes left -30 with width 30, where the right edge just touches column 0.
    ASSERT_EQ(kResultOk, MergeLayerIntoDib(c.dest.h(), c.cov.h(), layer.h(), nullptr, 255, keLayerBlendNormal, &r, nullptr));
    Bytes want(100, 0), wantCov(100, 0);
    // For left -10 the layer's columns 10 to 29 land on 0 to 19, so the expected bytes run from
    // 110 to 129. For left 90 only columns 0 to 9 fit, giving 100 to 109.
    for (int i = 0; i < k.nCount; ++i) want[k.nFirstDest + i] = static_cast<std::uint8_t>(100 + k.nFirstLayer + i);
    for (int i = 0; i < k.nCount; ++i) wantCov[k.nFirstDest + i] = 255;
    EXPECT_EQ(want, c.dest.RowBytes(0, 100)) << "left " << k.nLeft;
    EXPECT_EQ(wantCov, c.cov.RowBytes(0, 100)) << "left " << k.nLeft;
  }

  // Rows count from the top: a layer at top -1 puts its second row on the composite's first.
  SComposite v(2, 3, true);
  CTestDib tall(2, 3, 8, true);
  tall.SetRows({{1, 2}, {3, 4}, {5, 6}});
  RECT r = At(0, -1);
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(v.dest.h(), v.cov.h(), tall.h(), nullptr, 255, keLayerBlendNormal, &r, nullptr));
  EXPECT_EQ((Bytes{3, 4}), v.dest.RowBytes(0, 2));
  EXPECT_EQ((Bytes{5, 6}), v.dest.RowBytes(1, 2));
  // The layer has no fourth row to put here, so the last composite row keeps its zeros.
  EXPECT_EQ((Bytes{0, 0}), v.dest.RowBytes(2, 2));
}

TEST(LayerMerge, CanvasSizedLayerIsReadAtItsMask) {
  SComposite c(4, 2, true);
  // The layer has the size of the composite while the mask is smaller, and this difference is what
  // selects the special reading. The rectangle then places the mask, not the layer.
  CTestDib layer(4, 2, 8, true), mask(2, 1, 8, true);
  layer.SetRows({{1, 2, 3, 4}, {5, 6, 7, 8}});
  mask.SetRows({{255, 255}});
  RECT r = At(2, 1);
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(c.dest.h(), c.cov.h(), layer.h(), mask.h(), 255, keLayerBlendNormal, &r, nullptr));
  EXPECT_EQ((Bytes{0, 0, 0, 0}), c.dest.RowBytes(0, 4));
  // With the mask at (2, 1) the layer is read at the same place, row 1 and columns 2 and 3, which
  // hold 7 and 8. Reading from the layer's own corner would have given 1 and 2.
  EXPECT_EQ((Bytes{0, 0, 7, 8}), c.dest.RowBytes(1, 4));

  // A transparency that fits neither the layer nor a canvas-sized layer.
  CTestDib small(3, 1, 8, true);
  EXPECT_EQ(kResultBadArgument,
            MergeLayerIntoDib(c.dest.h(), c.cov.h(), small.h(), mask.h(), 255, keLayerBlendNormal, &r, nullptr));
}

TEST(LayerMerge, LayersOfAnotherDepthAreConvertedOrRefused) {
  // An 8-bit palette layer over a 24-bit composite merges its colours.
  SComposite rgb(2, 1);
  CTestDib pal(2, 1, 8);
  pal.SetRows({{81, 0}});  // cube entry 81 is red 51, green 102, blue 153
  RECT r = At(0, 0);
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(rgb.dest.h(), rgb.cov.h(), pal.h(), nullptr, 255, keLayerBlendNormal, &r, nullptr));
  // The bytes are stored blue first, so red 51, green 102, blue 153 reads 153, 102, 51. Index 0 is
  // black.
  EXPECT_EQ((Bytes{153, 102, 51, 0, 0, 0}), rgb.dest.RowBytes(0, 6));

  // A 1-bit layer over a grey composite merges as grey levels, one byte a pixel.
  SComposite grey(9, 1, true);
  CTestDib bits(9, 1, 1);
  bits.SetRows({{0xA0, 0x80}});  // pixels 0, 2 and 8 white
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(grey.dest.h(), grey.cov.h(), bits.h(), nullptr, 255, keLayerBlendNormal, &r, nullptr));
  EXPECT_EQ((Bytes{255, 0, 255, 0, 0, 0, 0, 0, 255}), grey.dest.RowBytes(0, 9));

  // A 24-bit layer over a grey composite goes through its luminance.
  SComposite g2(1, 1, true);
  CTestDib red(1, 1, 24);
  red.SetRows({{0, 0, 255}});
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(g2.dest.h(), g2.cov.h(), red.h(), nullptr, 255, keLayerBlendNormal, &r, nullptr));
  // Pure red has a luminance of 0.299 x 255 = 76.2, stored as 76.
  EXPECT_EQ(76, g2.dest.Row(0)[0]);

  // A palette composite takes only a layer of its own depth.
  CTestDib palDest(2, 1, 8), cov(2, 1, 8, true);
  // The snapshot lets the check after both refusals cover the whole image rather than one row.
  Bytes before = palDest.Snapshot();
  CTestDib deep(2, 1, 24), four(2, 1, 4);
  EXPECT_EQ(kResultBadArgument, MergeLayerIntoDib(palDest.h(), cov.h(), deep.h(), nullptr, 255, 0, &r, nullptr));
  EXPECT_EQ(kResultBadArgument, MergeLayerIntoDib(palDest.h(), cov.h(), four.h(), nullptr, 255, 0, &r, nullptr));
  EXPECT_EQ(before, palDest.Snapshot());
}

TEST(LayerMerge, PaletteCompositesCopyIndicesWhereTheMaskShows) {
  // A 4-bit row holds two pixels in a byte with the left one in the high half. Five pixels fill
  // two bytes and the high half of a third.
  CTestDib dest(5, 1, 4), cov(5, 1, 8, true), layer(5, 1, 4), mask(5, 1, 8, true);
  dest.SetRows({{0x11, 0x11, 0x10}});
  layer.SetRows({{0x9A, 0xBC, 0xD0}});
  mask.SetRows({{0, 7, 255, 0, 9}});
  RECT r = At(0, 0);
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(dest.h(), cov.h(), layer.h(), mask.h(), 255, keLayerBlendMultiply, &r, nullptr));
  // Any mask value above 0 copies the index, since indices cannot be mixed. The layer's 9, A, B,
  // C, D under the mask 0, 7, 255, 0, 9 give 1, A, B, 1, D. The multiply mode has no effect on
  // them.
  EXPECT_EQ((Bytes{0x1A, 0xB1, 0xD0}), dest.RowBytes(0, 3));
  // The coverage started at 0 and ends with the mask's own values, so 7 stays 7 although the index
  // was copied whole.
  EXPECT_EQ((Bytes{0, 7, 255, 0, 9}), cov.RowBytes(0, 5));

  // Without a mask every index is copied and the coverage stays.
  CTestDib dest2(5, 1, 4), cov2(5, 1, 8, true);
  // An odd left edge moves each index into the other half of its byte, so a byte-wise copy would
  // give a wrong row.
  r = At(1, 0);
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(dest2.h(), cov2.h(), layer.h(), nullptr, 255, 0, &r, nullptr));
  EXPECT_EQ((Bytes{0x09, 0xAB, 0xC0}), dest2.RowBytes(0, 3)) << "the fifth layer pixel falls past the edge";
  EXPECT_EQ((Bytes{0, 0, 0, 0, 0}), cov2.RowBytes(0, 5));
}

TEST(LayerMerge, RefusalsTouchNothing) {
  SComposite grey(4, 4, true), rgb(4, 4);
  CTestDib greyLayer(4, 4, 8, true), rgbLayer(4, 4, 24), smallCov(3, 4, 8, true);
  greyLayer.SetRows({{9, 9, 9, 9}});
  rgbLayer.SetRows({{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}});
  RECT r = At(0, 0);
  // The snapshots are taken before the first refused call and compared after the last, so a write
  // by any call in between is caught.
  Bytes greyBefore = grey.dest.Snapshot(), rgbBefore = rgb.dest.Snapshot(), covBefore = grey.cov.Snapshot();
  // No row procedure: hue, saturation, colour and luminosity on grey; ids past exclusion.
  for (int nMode : {3, 4, 5, 6, 17, -1})
    EXPECT_EQ(kResultBadArgument,
              MergeLayerIntoDib(grey.dest.h(), grey.cov.h(), greyLayer.h(), nullptr, 255, nMode, &r, nullptr))
        << nMode;
  for (int nMode : {17, 200, -1})
    EXPECT_EQ(kResultBadArgument,
              MergeLayerIntoDib(rgb.dest.h(), rgb.cov.h(), rgbLayer.h(), nullptr, 255, nMode, &r, nullptr))
        << nMode;
  // Opacity ends at 255, so 256 is the first value out of range.
  EXPECT_EQ(kResultBadArgument,
            MergeLayerIntoDib(rgb.dest.h(), rgb.cov.h(), rgbLayer.h(), nullptr, 256, 0, &r, nullptr));
  // Coverage and composite are walked together and must have the same size; here the coverage is
  // one column narrower.
  EXPECT_EQ(kResultBadArgument,
            MergeLayerIntoDib(rgb.dest.h(), smallCov.h(), rgbLayer.h(), nullptr, 255, 0, &r, nullptr));
  EXPECT_EQ(kResultBadArgument, MergeLayerIntoDib(nullptr, rgb.cov.h(), rgbLayer.h(), nullptr, 255, 0, &r, nullptr));
  EXPECT_EQ(kResultBadArgument, MergeLayerIntoDib(rgb.dest.h(), rgb.cov.h(), nullptr, nullptr, 255, 0, &r, nullptr));
  EXPECT_EQ(greyBefore, grey.dest.Snapshot());
  EXPECT_EQ(covBefore, grey.cov.Snapshot());
  EXPECT_EQ(rgbBefore, rgb.dest.Snapshot());

  // Hue merges where the composite has colour.
  EXPECT_EQ(kResultOk, MergeLayerIntoDib(rgb.dest.h(), rgb.cov.h(), rgbLayer.h(), nullptr, 255, 3, &r, nullptr));

  // Without the tables nothing can be computed.
  FreeDivTables();
  EXPECT_EQ(kResultBadArgument, MergeLayerIntoDib(rgb.dest.h(), rgb.cov.h(), rgbLayer.h(), nullptr, 255, 0, &r, nullptr));
  EXPECT_EQ(kResultBadArgument, FlattenOverWhite(rgb.dest.h(), rgb.cov.h()));
  ASSERT_EQ(kResultOk, BuildDivTables());
}

TEST(LayerMerge, BlendRangesHideLayerPixels) {
  SBlendRangeTables ranges;
  BYTE block[40];
  // Ten groups of four corners, where 0, 0, 255, 255 shows every value and so imposes nothing.
  for (int k = 0; k < 10; ++k) block[4 * k] = 0, block[4 * k + 1] = 0, block[4 * k + 2] = 255, block[4 * k + 3] = 255;
  block[0] = 50, block[1] = 100;  // this layer's composite: shows from 50, fully from 100
  BuildBlendRangeTables(block, &ranges);
  SComposite c(3, 1);
  CTestDib layer(3, 1, 24);
  layer.SetRows({{0, 0, 0, 50, 50, 50, 200, 200, 200}});
  RECT r = At(0, 0);
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(c.dest.h(), c.cov.h(), layer.h(), nullptr, 255, 0, &r, &ranges));
  // The greys 0, 50 and 200 meet a ramp from 50 to 100. Below it the weight is 0, at 50 it is 1/51
  // of 255, which is 5, and from 100 on it is 255.
  EXPECT_EQ((Bytes{0, 5, 255}), c.cov.RowBytes(0, 3));
  // The middle pixel keeps its full colour of 50 at a weight of 5, because over clear coverage the
  // weight goes into the coverage and not into the colour.
  EXPECT_EQ((Bytes{0, 0, 0, 50, 50, 50, 200, 200, 200}), c.dest.RowBytes(0, 9));
}

TEST(CombineLayerMasks, OverlapMultipliesAndOutsideIsFilled) {
  CTestDib a(4, 1, 8, true), b(2, 1, 8, true);
  a.SetRows({{255, 255, 255, 255}});
  b.SetRows({{128, 64}});
  // Right and bottom are exclusive, and each rectangle must have the size of its mask: 4 x 1 for A
  // and 2 x 1 for B.
  RECT ra{0, 0, 4, 1}, rb{2, 0, 4, 1};  // A overhangs the mask on the left
  CTestDib out;
  ASSERT_EQ(kResultOk, CombineLayerMasks(a.h(), b.h(), out.Out(), &ra, &rb, true, false));
  // Columns 2 and 3 are multiplied, 255 x 128 / 255 = 128 and likewise 64. Columns 0 and 1 lie
  // outside B and take the fill value 0.
  EXPECT_EQ((Bytes{0, 0, 128, 64}), out.RowBytes(0, 4));
  EXPECT_EQ((Bytes{255, 255, 255, 255}), a.RowBytes(0, 4)) << "A is left alone when a result is asked for";

  // In place, without filling: only the overlap changes.
  a.SetRows({{200, 200, 200, 200}});
  // Without a place for a result the product is written into A: 200 x 128 / 255 gives 100 and 200
  // x 64 / 255 gives 50.
  ASSERT_EQ(kResultOk, CombineLayerMasks(a.h(), b.h(), nullptr, &ra, &rb, false, false));
  EXPECT_EQ((Bytes{200, 200, 100, 50}), a.RowBytes(0, 4));

  // No overlap: everything becomes the fill value, or nothing changes.
  RECT far{10, 5, 12, 6};
  // The first flag asks for filling outside the overlap and the second picks the value, here 255
  // instead of 0.
  ASSERT_EQ(kResultOk, CombineLayerMasks(a.h(), b.h(), nullptr, &ra, &far, true, true));
  EXPECT_EQ((Bytes{255, 255, 255, 255}), a.RowBytes(0, 4));
  ASSERT_EQ(kResultOk, CombineLayerMasks(a.h(), b.h(), nullptr, &ra, &far, false, false));
  EXPECT_EQ((Bytes{255, 255, 255, 255}), a.RowBytes(0, 4));

  // Rows: the mask covers the lower of two rows.
  CTestDib tall(1, 2, 8, true), low(1, 1, 8, true);
  tall.SetRows({{255}, {255}});
  low.SetRows({{100}});
  RECT rt{0, 0, 1, 2}, rl{0, 1, 1, 2};
  ASSERT_EQ(kResultOk, CombineLayerMasks(tall.h(), low.h(), nullptr, &rt, &rl, true, false));
  // The upper row lies outside the lower mask and is filled with 0, which also shows that
  // rectangle rows count from the top.
  EXPECT_EQ(0, tall.Row(0)[0]);
  EXPECT_EQ(100, tall.Row(1)[0]);

  // This rectangle is 5 wide while A has 4 columns, so its size does not match the mask.
  RECT wrong{0, 0, 5, 1};
  EXPECT_EQ(kResultBadArgument, CombineLayerMasks(a.h(), b.h(), nullptr, &wrong, &rb, true, false));
  EXPECT_EQ(kResultBadArgument, CombineLayerMasks(nullptr, b.h(), nullptr, &ra, &rb, true, false));
}

TEST(FlattenOverWhite, UncoveredPixelsTurnWhite) {
  CTestDib rgb(3, 1, 24), cov(3, 1, 8, true);
  cov.SetRows({{0, 255, 128}});
  ASSERT_EQ(kResultOk, FlattenOverWhite(rgb.h(), cov.h()));
  // The picture starts black, so a pixel ends as the white that its coverage lets through, 255
  // minus the coverage: 255, 0 and 127.
  EXPECT_EQ((Bytes{255, 255, 255, 0, 0, 0, 127, 127, 127}), rgb.RowBytes(0, 9));

  CTestDib grey(2, 2, 8, true), cov2(2, 2, 8, true);
  cov2.SetRows({{255, 255}, {0, 255}});
  ASSERT_EQ(kResultOk, FlattenOverWhite(grey.h(), cov2.h()));
  EXPECT_EQ((Bytes{0, 0}), grey.RowBytes(0, 2));
  EXPECT_EQ((Bytes{255, 0}), grey.RowBytes(1, 2)) << "coverage rows match from the top";

  CTestDib four(2, 1, 4), cov3(2, 1, 8, true);
  Bytes before = four.Snapshot();
  // A 4-bit palette picture cannot be mixed with white. The call answers success and leaves it
  // alone, so a caller does not have to treat this depth apart.
  ASSERT_EQ(kResultOk, FlattenOverWhite(four.h(), cov3.h()));
  EXPECT_EQ(before, four.Snapshot());
  EXPECT_EQ(kResultBadArgument, FlattenOverWhite(rgb.h(), cov2.h())) << "coverage of another size";
  EXPECT_EQ(kResultBadArgument, FlattenOverWhite(rgb.h(), nullptr));
}
