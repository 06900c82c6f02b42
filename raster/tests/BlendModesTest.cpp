/*
 * Runs small bitmaps through MergeLayerIntoDib and reads back the merged pixels and, in several
 * tests, the updated coverage. A table drives one-pixel merges, each made on a grey and on a
 * colour bitmap, so both depths must agree. Dissolve is judged by counting over a larger area,
 * because its result depends on position. The hue, chroma and luma conversions are called
 * directly, then hue and luminosity modes go through the merge. Composite and coverage are changed
 * in place, so each merge starts from new bitmaps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "raster/layer/BlendModes.h"
#include "raster/tests/LayerTestUtil.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Pixel values are 0 to 255, as MergeOne narrows them to bytes. nCoverage is the coverage before
// the merge (0 means no composite there yet), nWantCoverage the one stored afterwards.
struct SPixelCase {
  int nMode;
  int nDest, nLayer, nOpacity, nCoverage;
  int nWant, nWantCoverage;
  const char* pszWhy;
};

// Merges one grey pixel and one colour pixel (all three channels alike) of a layer.
void MergeOne(const SPixelCase& k, bool bGrey, int* pnResult, int* pnCoverage) {
  CTestDib dest(1, 1, bGrey ? 8 : 24, bGrey), cov(1, 1, 8, true), layer(1, 1, bGrey ? 8 : 24, bGrey);
  auto d = static_cast<std::uint8_t>(k.nDest), s = static_cast<std::uint8_t>(k.nLayer);
  dest.SetRows({bGrey ? Bytes{d} : Bytes{d, d, d}});
  layer.SetRows({bGrey ? Bytes{s} : Bytes{s, s, s}});
  cov.SetRows({{static_cast<std::uint8_t>(k.nCoverage)}});
  RECT r{0, 0, 1, 1};
  // A fatal assertion leaves only this helper, not the calling test. The outputs then stay unset,
  // and the caller's starting values of -1 make its own checks fail too.
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(dest.h(), cov.h(), layer.h(), nullptr, k.nOpacity, k.nMode, &r, nullptr));
  *pnResult = dest.Row(0)[0];
  if (!bGrey) {
    EXPECT_EQ(dest.Row(0)[0], dest.Row(0)[1]);
    EXPECT_EQ(dest.Row(0)[0], dest.Row(0)[2]);
  }
  *pnCoverage = cov.Row(0)[0];
}

class BlendModePixel : public ::testing::TestWithParam<SPixelCase> {};

}  // namespace

TEST_P(BlendModePixel, GreyAndColour) {
  const SPixelCase& k = GetParam();
  for (bool bGrey : {true, false}) {
    int nResult = -1, nCoverage = -1;
    MergeOne(k, bGrey, &nResult, &nCoverage);
    EXPECT_EQ(k.nWant, nResult) << k.pszWhy << (bGrey ? " (grey)" : " (colour)");
    EXPECT_EQ(k.nWantCoverage, nCoverage) << k.pszWhy;
  }
}

// Expected values follow the integer tables, not exact arithmetic. Multiply: T[20000] = 20128 /
// 255 = 78. Overlay doubles that to 156, where doubling before the division would give 157. Hard
// light: T[155 x 55] = 8653 / 255 = 33, and 255 - 2 x 33 = 189. Dodge cuts 25500 / 155 = 164.5 to
// 164. googletest numbers the rows by position, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Modes, BlendModePixel, ::testing::Values(
    SPixelCase{7, 200, 100, 255, 255, 78, 255, "multiply: T[200 x 100]"},
    SPixelCase{13, 200, 255, 128, 255, 72, 255, "difference at half opacity: |200 - T[255 x 128]|"},
    SPixelCase{10, 100, 200, 255, 255, 156, 255, "overlay tests D < 128"},
    SPixelCase{11, 100, 200, 255, 255, 189, 255, "hard light tests S < 128"},
    SPixelCase{1, 100, 50, 255, 255, 50, 255, "darken"},
    SPixelCase{2, 100, 50, 255, 255, 100, 255, "lighten"},
    SPixelCase{8, 100, 100, 255, 255, 161, 255, "screen: 255 - T[155 x 155]"},
    SPixelCase{16, 100, 100, 255, 255, 122, 255, "exclusion: T[155 x 100 + 155 x 100]"},
    SPixelCase{7, 200, 100, 255, 0, 100, 255, "a separable mode over nothing gives the layer"},
    SPixelCase{13, 200, 37, 255, 0, 37, 255, "difference over nothing gives the layer"},
    SPixelCase{7, 200, 100, 0, 255, 200, 255, "opacity 0 leaves the pixel"},
    SPixelCase{14, 100, 100, 255, 255, 164, 255, "dodge: 100 x 255 / (255 - 100)"},
    SPixelCase{14, 100, 100, 255, 0, 0, 255, "dodge over nothing: h = 0"},
    SPixelCase{14, 100, 255, 255, 255, 255, 255, "dodge by white"},
    SPixelCase{15, 200, 100, 255, 255, 115, 255, "burn: 255 - 55 x 255 / 100"},
    SPixelCase{15, 200, 0, 255, 255, 0, 255, "burn by black"},
    SPixelCase{15, 255, 0, 255, 255, 255, 255, "burn of white"},
    SPixelCase{12, 100, 200, 255, 255, 133, 255, "soft light, light layer: through the square root"},
    SPixelCase{12, 100, 50, 255, 255, 63, 255, "soft light, dark layer"},
    SPixelCase{9, 10, 200, 255, 0, 200, 255, "dissolve at full opacity copies"}));

TEST(BlendModes, DissolveScattersByOpacity) {
  // 130 x 130 runs past the 128 x 128 threshold table in both directions.
  constexpr int n = 130;
  CTestDib dest(n, n, 24), cov(n, n, 8, true), layer(n, n, 24);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < 3 * n; ++x) layer.Row(y)[x] = 200;
  RECT r{0, 0, n, n};
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(dest.h(), cov.h(), layer.h(), nullptr, 128, keLayerBlendDissolve, &r, nullptr));
  int nCopied = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      bool bCopied = cov.Row(y)[x] == 255;
      // Dissolve has no in-between: a pixel is copied whole with coverage 255 or left alone with
      // coverage 0, even at opacity 128.
      ASSERT_TRUE(bCopied || cov.Row(y)[x] == 0);
      ASSERT_EQ(bCopied ? 200 : 0, dest.Row(y)[3 * x + 1]);
      nCopied += bCopied;
    }
  // Thresholds are spread over 0 to 253: opacity 128 shows about 129 / 254 of the pixels.
  EXPECT_NEAR(0.508, nCopied / double(n * n), 0.03);
  // The pattern repeats every 128 pixels of the layer.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < n; ++x) ASSERT_EQ(cov.Row(y)[x], cov.Row(y + 128)[x]) << x << "," << y;
  for (int y = 0; y < n; ++y) ASSERT_EQ(cov.Row(y)[1], cov.Row(y)[129]) << y;
}

TEST(BlendModes, HueChromaLumaConversions) {
  // Chroma and luma are scaled by 16: 255 x 16 = 4080, and red's luma is 0.3 x 4080 = 1224. Hue
  // runs in six steps of 680, so green is 2 x 680 = 1360, blue 4 x 680 = 2720 and magenta 5 x 680
  // = 3400. A grey has no hue and gets -1.
  SHueChromaLuma red = RgbToHueChromaLuma(255, 0, 0);
  EXPECT_EQ(0, red.nHue);
  EXPECT_EQ(4080, red.nChroma);
  EXPECT_EQ(1224, red.nLuma);
  EXPECT_EQ(1360, RgbToHueChromaLuma(0, 255, 0).nHue);
  EXPECT_EQ(2720, RgbToHueChromaLuma(0, 0, 255).nHue);
  EXPECT_EQ(3400, RgbToHueChromaLuma(255, 0, 255).nHue) << "magenta: red largest, green below blue";
  SHueChromaLuma grey = RgbToHueChromaLuma(128, 128, 128);
  EXPECT_EQ(-1, grey.nHue);
  EXPECT_EQ(0, grey.nChroma);
  BYTE r = 0, g = 0, b = 0;
  HueChromaLumaToRgb(-1, 0, 2048, &r, &g, &b);
  EXPECT_EQ((Bytes{128, 128, 128}), (Bytes{r, g, b}));

  // Every colour comes back from its hue, chroma and luma within rounding.
  int nWorst = 0;
  for (int rr = 0; rr < 256; rr += 5)
    for (int gg = 0; gg < 256; gg += 5)
      for (int bb = 0; bb < 256; bb += 5) {
        SHueChromaLuma hcl = RgbToHueChromaLuma(rr, gg, bb);
        HueChromaLumaToRgb(hcl.nHue, hcl.nChroma, hcl.nLuma, &r, &g, &b);
        nWorst = std::max({nWorst, std::abs(r - rr), std::abs(g - gg), std::abs(b - bb)});
      }
  EXPECT_LE(nWorst, 2);
}

TEST(BlendModes, HueAndLuminosityModes) {
  // The wanted colours follow from luma. Red at grey 90: full red gives 0.3 x 255 = 76.5, blue and
  // green supply the missing 13.5 with a joint weight of 0.7, and 13.5 / 0.7 = 19. At grey 128 it
  // is 51.5 / 0.7 = 74. Luma is kept even where chroma must shrink.
  struct SCase { int nMode; Bytes dest, layer, want; const char* pszWhy; };
  const SCase cases[] = {
      // Pixels are blue, green, red.
      {keLayerBlendHue, {0, 255, 0}, {0, 0, 255}, {106, 106, 255}, "red hue at green's chroma and luma"},
      {keLayerBlendHue, {90, 90, 90}, {0, 0, 255}, {90, 90, 90}, "a grey composite has no chroma to keep"},
      {keLayerBlendColor, {90, 90, 90}, {0, 0, 255}, {19, 19, 255}, "red at the luma of grey 90"},
      {keLayerBlendSaturation, {0, 0, 255}, {77, 77, 77}, {77, 77, 77}, "a grey layer takes the chroma away"},
      {keLayerBlendLuminosity, {0, 0, 255}, {255, 255, 255}, {255, 255, 255}, "white luma"},
      {keLayerBlendLuminosity, {0, 0, 255}, {0, 0, 0}, {0, 0, 0}, "black luma"},
      {keLayerBlendLuminosity, {0, 0, 255}, {128, 128, 128}, {74, 74, 255}, "red at the luma of 128"},
  };
  for (const SCase& k : cases) {
    CTestDib dest(1, 1, 24), cov(1, 1, 8, true), layer(1, 1, 24);
    dest.SetRows({k.dest});
    layer.SetRows({k.layer});
    cov.SetRows({{255}});
    RECT r{0, 0, 1, 1};
    ASSERT_EQ(kResultOk, MergeLayerIntoDib(dest.h(), cov.h(), layer.h(), nullptr, 255, k.nMode, &r, nullptr));
    EXPECT_EQ(k.want, dest.RowBytes(0, 3)) << k.pszWhy;
  }

  // Over nothing, the luminosity mode takes the layer pixel and the coverage its weight.
  CTestDib dest(1, 1, 24), cov(1, 1, 8, true), layer(1, 1, 24);
  layer.SetRows({{1, 2, 3}});
  RECT r{0, 0, 1, 1};
  // With coverage 0 there is no composite colour to mix with, so the layer pixel is stored
  // undimmed and opacity 100 shows up in the coverage alone.
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(dest.h(), cov.h(), layer.h(), nullptr, 100, keLayerBlendLuminosity, &r, nullptr));
  EXPECT_EQ((Bytes{1, 2, 3}), dest.RowBytes(0, 3));
  EXPECT_EQ(100, cov.Row(0)[0]);
}

TEST(BlendModes, SeparableModesMixThroughTheMask) {
  CTestDib dest(2, 1, 8, true), cov(2, 1, 8, true), layer(2, 1, 8, true), mask(2, 1, 8, true);
  dest.SetRows({{200, 200}});
  cov.SetRows({{255, 255}});
  layer.SetRows({{100, 100}});
  mask.SetRows({{128, 0}});
  RECT r{0, 0, 2, 1};
  ASSERT_EQ(kResultOk, MergeLayerIntoDib(dest.h(), cov.h(), layer.h(), mask.h(), 255, keLayerBlendMultiply, &r, nullptr));
  // Half the mask: the multiplied 78 mixed with the remaining 200 by the mask, then by s = 128.
  EXPECT_EQ((Bytes{108, 200}), dest.RowBytes(0, 2));
}
