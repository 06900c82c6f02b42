// The span sampler and resampler, the edge row sources and the turbulence noise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pixel/CRowIterator.h"
#include "pixel/rowops/EdgeRowSource.h"
#include "pixel/rowops/ImageSampler.h"
#include "pixel/rowops/Turbulence.h"
#include "platform/KResult.h"

namespace {

// A BGRA image whose pixel (x, y) is (x, y, 10 x + y, 255) unless a value is given.
void MakeRamp(CRowIterator& image, int w, int h) {
  ASSERT_EQ(kResultOk, image.Create(w, h, keFormatBGRA));
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = nullptr;
    ASSERT_EQ(kResultOk, image.GetRow(&p, y));
    for (int x = 0; x < w; ++x) {
      p[4 * x] = static_cast<std::uint8_t>(x);
      p[4 * x + 1] = static_cast<std::uint8_t>(y);
      p[4 * x + 2] = static_cast<std::uint8_t>(10 * x + y);
      p[4 * x + 3] = 255;
    }
    image.ReleaseRow(y);
  }
}

std::uint8_t Byte(CRowIterator& image, int x, int y, int c) {
  std::uint8_t* p = nullptr;
  EXPECT_EQ(kResultOk, image.GetRow(&p, y));
  const std::uint8_t v = p[4 * x + c];
  image.ReleaseRow(y);
  return v;
}

// One sample at (sx, sy) in 1/256 pixel.
std::uint32_t SampleAt(CKImageSpanSampler& sampler, int sx, int sy) {
  KSpanSample s;
  s.sx = sx;
  s.sy = sy;
  std::uint8_t out[4];
  sampler.RenderSamples(out, &s, 1);
  std::uint32_t v;
  std::memcpy(&v, out, 4);
  return v;
}

// Destination pixel centres map onto source pixel centres: (x + 0.5) sw / w - 0.5.
TEST(ImageSampler, ResamplingSamplesPixelCentres) {
  CRowIterator source, scaled;
  ASSERT_EQ(kResultOk, source.Create(2, 2, keFormatBGRA));
  const std::uint8_t a = 40, b = 200;
  for (int y = 0; y < 2; ++y) {
    std::uint8_t* p = nullptr;
    ASSERT_EQ(kResultOk, source.GetRow(&p, y));
    for (int x = 0; x < 2; ++x) std::memset(p + 4 * x, x == 0 ? a : b, 4);
    source.ReleaseRow(y);
  }
  ASSERT_EQ(kResultOk, ResampleImage(scaled, source, 4, 4));
  EXPECT_EQ(4, scaled.GetWidth());
  // Destination 0 samples -0.25 (clamped to the first column), 1 samples 0.25, 2 samples 0.75
  // and 3 samples 1.25 (clamped to the last column).
  const int expected[4] = {a, (3 * a + b + 2) / 4, (a + 3 * b + 2) / 4, b};
  for (int x = 0; x < 4; ++x)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(expected[x], Byte(scaled, x, 2, c), 1) << x;
  CRowIterator empty, out;
  EXPECT_EQ(KMakeError(kResultBadArgument), ResampleImage(out, source, 0, 4));
  EXPECT_EQ(KMakeError(kResultBadArgument), ResampleImage(out, empty, 4, 4));
}

// A picture symmetric about its middle stays symmetric at any new size: nothing moves by half a
// pixel. The same size copies every pixel.
TEST(ImageSampler, ResamplingKeepsThePictureInPlace) {
  const int sizes[][2] = {{4, 2}, {2, 5}, {6, 9}, {9, 4}, {7, 7}};
  for (const auto& size : sizes) {
    const int sw = size[0], w = size[1];
    CRowIterator source, scaled;
    ASSERT_EQ(kResultOk, source.Create(sw, sw, keFormatBGRA));
    for (int y = 0; y < sw; ++y) {
      std::uint8_t* p = nullptr;
      ASSERT_EQ(kResultOk, source.GetRow(&p, y));
      for (int x = 0; x < sw; ++x) {
        const int dx = std::min(x, sw - 1 - x), dy = std::min(y, sw - 1 - y);
        std::memset(p + 4 * x, 30 + 40 * dx + 20 * dy, 4);
      }
      source.ReleaseRow(y);
    }
    ASSERT_EQ(kResultOk, ResampleImage(scaled, source, w, w));
    for (int y = 0; y < w; ++y)
      for (int x = 0; x < w; ++x) {
        EXPECT_NEAR(Byte(scaled, x, y, 0), Byte(scaled, w - 1 - x, y, 0), 1) << sw << "->" << w << " " << x;
        EXPECT_NEAR(Byte(scaled, x, y, 0), Byte(scaled, x, w - 1 - y, 0), 1) << sw << "->" << w << " " << y;
        if (w == sw) {
          EXPECT_EQ(Byte(scaled, x, y, 0), Byte(source, x, y, 0));
        }
      }
  }
}

TEST(ImageSampler, EdgeModes) {
  CRowIterator image;
  MakeRamp(image, 10, 5);
  // Wrap: column -1 is column 9, row -1 row 4, row 7 row 2.
  CKImageSpanSampler wrap(image, keSamplerWrap, 0);
  EXPECT_EQ(9u, SampleAt(wrap, -256, 0) & 0xFF);
  EXPECT_EQ(4u, (SampleAt(wrap, 0, -256) >> 8) & 0xFF);
  EXPECT_EQ(2u, (SampleAt(wrap, 0, 7 * 256) >> 8) & 0xFF);
  // Clamp: -3.5 reads column 0; past the end the last column.
  CKImageSpanSampler clamp(image, keSamplerClamp, 0);
  EXPECT_EQ(0u, SampleAt(clamp, -3 * 256 - 128, 0) & 0xFF);
  EXPECT_EQ(9u, SampleAt(clamp, 40 * 256, 0) & 0xFF);
  // Background: outside reads the background; half a pixel off the edge mixes with it.
  CKImageSpanSampler background(image, keSamplerBackground, 0x80000000u);
  EXPECT_EQ(0x80000000u, SampleAt(background, -5 * 256, 2 * 256));
  EXPECT_EQ(192u, SampleAt(background, -128, 0) >> 24);  // (255 + 128) / 2 rounded
  // A span with the identity walks the row.
  std::uint8_t row[4 * 3];
  ASSERT_TRUE(background.RenderSpan(row, 5, 1, 3, nullptr));
  EXPECT_EQ(5, row[0]);
  EXPECT_EQ(7, row[8]);
  EXPECT_EQ(1, row[1]);
}

TEST(EdgeRowSource, RowsAndMarginsFollowTheRule) {
  CRowIterator image;
  MakeRamp(image, 4, 5);
  // Red is 10 x + y: window row i of output row 0 is image row i - 2, sample k column k - 2.
  struct SCase { int nRule; int nTopRed; int nLeftRed; };
  const SCase cases[] = {{keEdgeRuleWrap, 3 /* row -2 -> 3, column 0 */, 20 /* column -2 -> 2 */},
                         {keEdgeRuleDuplicate, 0, 0},
                         {keEdgeRuleZero, 0, 0}};
  for (const SCase& c : cases) {
    CKEdgeRowSource rows(image, 5, 5, 2, 2, c.nRule, 2);
    ASSERT_TRUE(rows.IsValid());
    EXPECT_EQ(c.nTopRed, rows.GetWindowRow(0)[2]) << c.nRule;
    EXPECT_EQ(c.nLeftRed, rows.GetWindowRow(2)[0]) << c.nRule;
  }
  CKEdgeRowSource wrap(image, 1, 1, 0, 1, keEdgeRuleWrap, 1);
  EXPECT_EQ(4, wrap.GetWindowRow(0)[0]);  // row -1 reads row 4
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(wrap.Advance());
  EXPECT_FALSE(wrap.Advance());  // on the last row nothing changes
  EXPECT_EQ(3, wrap.GetWindowRow(0)[0]);

  CRowIterator single;
  MakeRamp(single, 3, 1);
  CKChannelRowWindow3 window(single, 2);
  ASSERT_TRUE(window.IsValid());
  EXPECT_EQ(window.Previous()[1], window.Next()[1]);
  EXPECT_EQ(window.Current()[0], window.Current()[1]);  // the edge sample is duplicated
  EXPECT_FALSE(window.Advance());
}

std::vector<std::uint8_t> Noise(int nSeed, bool bFractal, int x = 0, int y = 3) {
  CKRowOpTurbulence noise;
  noise.m_nSeed = nSeed;
  noise.m_dBaseFrequencyX = noise.m_dBaseFrequencyY = 0.05;
  noise.m_nNumOctaves = 2;
  noise.m_bFractalSum = bFractal ? 1 : 0;
  std::vector<std::uint8_t> row(4 * 16);
  EXPECT_TRUE(noise.RenderRow(row.data(), x, y, 16, 32, 8));
  return row;
}

TEST(Turbulence, SeedsAndRowsAreDeterministic) {
  EXPECT_EQ(Noise(0, false), Noise(1, false));
  EXPECT_EQ(Noise(-5, true), Noise(6, true));
  EXPECT_NE(Noise(2, false), Noise(3, false));
  EXPECT_EQ(1, TurbulenceSetupSeed(0));
  EXPECT_EQ(2147483646, TurbulenceSetupSeed(2147483647));
  // A pixel does not depend on the run that produced it.
  const std::vector<std::uint8_t> whole = Noise(7, true, 0, 5), tail = Noise(7, true, 8, 5);
  EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 32, whole.begin() + 32));
  // A base frequency of 0 packs to transparent black.
  CKRowOpTurbulence flat;
  flat.m_dBaseFrequencyX = flat.m_dBaseFrequencyY = 0.0;
  std::vector<std::uint8_t> row(16, 9);
  ASSERT_TRUE(flat.RenderRow(row.data(), 0, 0, 4, 4, 4));
  for (std::uint8_t v : row) EXPECT_EQ(0, v);
}

// Stitching asks for a whole number of lattice cells across the image: frequencies that give
// no such period (negative, or too many cells) render as without stitching.
TEST(Turbulence, StitchingWithoutAPeriodRendersUnstitched) {
  for (const double dFrequency : {-1e300, -0.05, -1e-300, 1e300}) {
    std::vector<std::uint8_t> rows[2];
    for (int nStitch : {0, 1}) {
      CKRowOpTurbulence noise;
      noise.m_dBaseFrequencyX = noise.m_dBaseFrequencyY = dFrequency;
      noise.m_nNumOctaves = 4;
      noise.m_bStitch = nStitch;
      rows[nStitch].assign(4 * 16, 0);
      EXPECT_TRUE(noise.RenderRow(rows[nStitch].data(), 0, 3, 16, 16, 8)) << dFrequency;
    }
    EXPECT_EQ(rows[0], rows[1]) << dFrequency;
  }
}

}  // namespace
