#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "kgdi/CKBrush.h"
#include "kgdi/CKGradientBrush.h"
#include "kgdi/tests/PathTestUtil.h"
#include "pixel/CRowIterator.h"

namespace {

struct BrushFixture : ::testing::Test {
  BrushFixture() {
    image.CreateBGRxA(10, 10);
    target.pImage = &image;
    target.deviceClip = RECT{0, 0, 10, 8};
  }
  const std::uint8_t* Pixel(int x, int y) {
    std::uint8_t* p = nullptr;
    image.GetRow(&p, y, x, 1);
    image.ReleaseRow(y);
    return p;
  }
  CRowIterator image;
  KBrushTarget target;
};

TEST_F(BrushFixture, SolidOpacityFoldsIntoTheColourAlpha) {
  TRefPtr<CKSolidBrush> p = Adopt(KNewSolidBrush(0x80FF0000));  // blue at alpha 128
  p->SetOpacity(128);
  ASSERT_TRUE(p->Begin(target));
  EXPECT_EQ(64u, p->GetEffectiveColour() >> 24);
  p->RenderSpan(0, 0, 255, 4);  // fully covered: written directly
  p->RenderSpan(4, 0, 128, 2);  // partly covered: through the colour buffer
  p->End();
  EXPECT_EQ(64, Pixel(0, 0)[3]);
  EXPECT_EQ(64, Pixel(0, 0)[0]);  // premultiplied blue
  EXPECT_EQ(0, Pixel(0, 0)[2]);
  EXPECT_EQ(32, Pixel(4, 0)[3]);
}

TEST_F(BrushFixture, SpansAreCutToTheClipAndItsBottomIsExclusive) {
  TRefPtr<CKSolidBrush> p = Adopt(KNewSolidBrush(0xFF0000FF));
  ASSERT_TRUE(p->Begin(target));
  p->RenderSpan(-5, 1, 255, 7);  // starts left of the clip
  p->RenderSpan(0, 8, 255, 10);  // on the clip's bottom edge
  p->End();
  EXPECT_EQ(255, Pixel(0, 1)[2]);
  EXPECT_EQ(255, Pixel(1, 1)[2]);
  EXPECT_EQ(0, Pixel(2, 1)[3]);
  EXPECT_EQ(0, Pixel(0, 8)[3]);
}

// A solid brush's coverage rows give the bytes of the runs they stand for: partly covered
// pixels, long runs, a row cut by the clip on both sides and a row under the clip's bottom.
TEST(SolidBrushRows, CoverageRowsGiveTheBytesOfTheirRuns) {
  std::mt19937 rng(5);
  std::vector<std::uint8_t> cover(48);
  for (std::size_t i = 0; i < cover.size(); ++i) {
    cover[i] = static_cast<std::uint8_t>(i < 4 ? rng() : i < 24 ? 255 : i < 30 ? 0 : i < 42 ? 128 : rng());
    if (i % 7 == 3) cover[i] = 0;
  }
  struct { int x, y, length; } rows[] = {{2, 0, 40}, {-3, 1, 48}, {0, 2, 3}, {5, 3, 1}, {30, 4, 18}, {0, 8, 20}};
  for (const COLORREF colour : {0xFF3366CCu, 0xC0336699u, 0x01FFFFFFu}) {
    CRowIterator images[2];
    for (CRowIterator& image : images) image.CreateBGRxA(40, 10);
    for (int y = 0; y < 10; ++y) {
      std::uint8_t* pixels[2] = {nullptr, nullptr};
      images[0].GetRow(&pixels[0], y, 0, 40);
      images[1].GetRow(&pixels[1], y, 0, 40);
      for (int i = 0; i < 40; ++i) {
        const std::uint8_t a = static_cast<std::uint8_t>(rng());
        for (int k = 0; k < 4; ++k)  // premultiplied: no colour above the alpha
          pixels[0][4 * i + k] = pixels[1][4 * i + k] = k == 3 ? a : static_cast<std::uint8_t>(rng() % (a + 1));
      }
      images[0].ReleaseRow(y);
      images[1].ReleaseRow(y);
    }
    for (int pass = 0; pass < 2; ++pass) {
      KBrushTarget target;
      target.pImage = &images[pass];
      target.deviceClip = RECT{0, 0, 37, 8};
      TRefPtr<CKSolidBrush> p = Adopt(KNewSolidBrush(colour));
      ASSERT_TRUE(p->Begin(target));
      for (const auto& r : rows) {
        if (pass == 0) p->RenderCoverageRow(r.x, r.y, cover.data(), r.length);
        else p->VSpanReceiver::RenderCoverageRow(r.x, r.y, cover.data(), r.length);
      }
      p->End();
    }
    for (int y = 0; y < 10; ++y) {
      std::uint8_t* pRow[2] = {nullptr, nullptr};
      images[0].GetRow(&pRow[0], y, 0, 40);
      images[1].GetRow(&pRow[1], y, 0, 40);
      EXPECT_EQ(0, std::memcmp(pRow[0], pRow[1], 160)) << std::hex << colour << std::dec << " row " << y;
      images[0].ReleaseRow(y);
      images[1].ReleaseRow(y);
    }
  }
}

// One solid brush drawn again and again paints what a new brush paints each time, while the
// target's format, its compositor and the colour's opacity change between the draws.
TEST(SolidBrushReuse, EachDrawPaintsAsANewBrushWould) {
  CKRowOpBlend multiply(keBlendMultiply);
  struct { KPixelFormat format; CKRowOp* pBlend; int opacity; } draws[] = {
      {keFormatBGRxA, nullptr, 255}, {keFormatBGR, nullptr, 255},      {keFormatBGRxA, nullptr, 128},
      {keFormatBGRA, nullptr, 128},  {keFormatBGRxA, &multiply, 255}, {keFormatBGRxA, nullptr, 255},
      {keFormatBGR, nullptr, 128},   {keFormatBGRA, &multiply, 128},  {keFormatBGRA, nullptr, 128}};
  TRefPtr<CKSolidBrush> pKept = Adopt(KNewSolidBrush(0xFF3366CC));
  std::vector<std::uint8_t> coverage = {40, 255, 255, 255, 128, 0, 7};
  for (std::size_t d = 0; d < std::size(draws); ++d) {
    CRowIterator images[2];
    TRefPtr<CKSolidBrush> pNew = Adopt(KNewSolidBrush(0xFF3366CC));
    CKSolidBrush* brushes[2] = {pKept.Get(), pNew.Get()};
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(0, images[k].Create(24, 4, draws[d].format));
      for (int y = 0; y < 4; ++y) {
        std::uint8_t* pRow = nullptr;
        images[k].GetRow(&pRow, y, 0, 24);
        for (int i = 0; i < 24 * KFormatBytesPerPixel(draws[d].format); ++i)
          pRow[i] = static_cast<std::uint8_t>(i * 37 + y * 11);
        images[k].ReleaseRow(y);
      }
      KBrushTarget target;
      target.pImage = &images[k];
      target.deviceClip = RECT{0, 0, 24, 4};
      target.pBlend = draws[d].pBlend;
      brushes[k]->SetOpacity(draws[d].opacity);
      ASSERT_TRUE(brushes[k]->Begin(target)) << d;
      brushes[k]->RenderSpan(1, 0, 255, 20);
      brushes[k]->RenderSpan(3, 1, 90, 5);
      brushes[k]->RenderCoverageRow(2, 2, coverage.data(), static_cast<int>(coverage.size()));
      brushes[k]->End();
    }
    for (int y = 0; y < 4; ++y) {
      std::uint8_t* rows[2] = {nullptr, nullptr};
      images[0].GetRow(&rows[0], y, 0, 24);
      images[1].GetRow(&rows[1], y, 0, 24);
      EXPECT_EQ(0, std::memcmp(rows[0], rows[1], 24 * KFormatBytesPerPixel(draws[d].format))) << d << " row " << y;
      images[0].ReleaseRow(y);
      images[1].ReleaseRow(y);
    }
  }
}

TEST(GradientRamp, StopsAndRounding) {
  std::uint32_t ramp[kRampSize];
  const COLORREF bw[2] = {0xFF000000, 0xFFFFFFFF};
  const double offsets[2] = {0, 1};
  ASSERT_TRUE(KBuildColorRamp(ramp, offsets, bw, 2));
  EXPECT_EQ(0xFF808080u, ramp[512]);  // 127.5 rounds to even 128
  const COLORREF rg[2] = {0xFF0000FF, 0xFF00FF00};
  const double hard[2] = {0.3, 0.3};
  ASSERT_TRUE(KBuildColorRamp(ramp, hard, rg, 2));
  EXPECT_EQ(0xFF00FF00u, ramp[307]);
  EXPECT_EQ(0xFFFF0000u, ramp[306]);  // red as a pixel word
  double clamped[3];
  const double raw[3] = {-0.5, 0.7, 0.6};
  KClampStopOffsets(clamped, raw, 3);
  EXPECT_EQ(0, clamped[0]);
  EXPECT_EQ(0.7, clamped[1]);
  EXPECT_EQ(0.7, clamped[2]);
}

TEST(GradientSpread, ReflectAndRepeat) {
  struct { double t; int spread; double expected; } cases[] = {
      {1.25, keSpreadReflect, 0.75}, {-0.25, keSpreadReflect, 0.25}, {1.25, keSpreadRepeat, 0.25},
      {-0.25, keSpreadRepeat, 0.75}, {1.5, keSpreadPad, 1.0},        {-1, keSpreadPad, 0.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.expected, KApplySpread(c.t, c.spread)) << c.t << " " << c.spread;
}

TEST_F(BrushFixture, LinearAndRadialLookups) {
  const COLORREF bw[2] = {0xFF000000, 0xFFFFFFFF};
  const double offsets[2] = {0, 1};
  // Along x over 0..8: pixel 4 has t 0.5 and takes entry 512.
  TRefPtr<CKBrush> pLinear =
      Adopt(KNewLinearGradientBrush(SKRECT{}, {0, 0}, {8, 0}, false, bw, offsets, 2, keSpreadPad, nullptr));
  ASSERT_NE(nullptr, pLinear.Get());
  ASSERT_TRUE(pLinear->Begin(target));
  std::uint32_t c[10];
  pLinear->GetSpanColours(c, 0, 0, 10);
  EXPECT_EQ(0xFF808080u, c[4]);
  EXPECT_EQ(0xFFFFFFFFu, c[9]);  // padded beyond the end
  pLinear->End();

  // A circle of radius 1 around the origin with radius factor 0.5: t is the distance. The last
  // ramp interval turns white only at entry 1024.
  const COLORREF three[3] = {0xFF000000, 0xFF000000, 0xFFFFFFFF};
  const double stops[3] = {0, 0.9995, 1};
  TRefPtr<CKBrush> pRadial =
      Adopt(KNewRadialGradientBrush(SKRECT{-1, -1, 1, 1}, {0, 0}, 0.5, three, stops, 3, keSpreadPad, nullptr));
  ASSERT_NE(nullptr, pRadial.Get());
  const double scale[9] = {1e4, 0, 0, 0, 1e4, 0, 0, 0, 1};  // device pixel 9999 lies at t 0.9999
  KBrushTarget t = target;
  std::memcpy(t.transform, scale, sizeof scale);
  ASSERT_TRUE(pRadial->Begin(t));
  pRadial->GetSpanColours(c, 9999, 0, 2);
  EXPECT_EQ(0xFF000000u, c[0]);  // entry 1023: t is truncated, not rounded
  EXPECT_EQ(0xFFFFFFFFu, c[1]);  // t 1.0: entry 1024
  pRadial->End();
}

// Brushes made one after another take their ramps from their own stops: the same stops again
// give the same colours, and stops that differ in one colour, in one offset or in their number
// give their own, also after more distinct stop sets than the ramps kept.
TEST_F(BrushFixture, EachBrushGetsTheRampOfItsOwnStops) {
  auto span = [&](const COLORREF* pColours, const double* pOffsets, int count) {
    TRefPtr<CKBrush> p =
        Adopt(KNewLinearGradientBrush(SKRECT{}, {0, 0}, {8, 0}, false, pColours, pOffsets, count, keSpreadPad, nullptr));
    std::vector<std::uint32_t> c(9);
    if (!p || !p->Begin(target)) return c;
    p->GetSpanColours(c.data(), 0, 0, 9);
    p->End();
    return c;
  };
  const COLORREF bw[3] = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF};
  const COLORREF br[2] = {0xFF000000, 0xFF0000FF};
  const double even[3] = {0, 1, 1}, late[2] = {0.5, 1};
  const std::vector<std::uint32_t> first = span(bw, even, 2);
  EXPECT_EQ(0xFF808080u, first[4]);
  EXPECT_EQ(0xFFFF0000u, span(br, even, 2)[8]);      // one colour differs
  EXPECT_EQ(0xFF000000u, span(bw, late, 2)[4]);      // one offset differs
  EXPECT_EQ(0xFFFFFFFFu, span(bw, even, 3)[8]);      // a third stop
  for (int i = 0; i < 40; ++i) {
    const COLORREF grey[2] = {0xFF000000, 0xFF000000u | static_cast<COLORREF>(i * 0x010101)};
    EXPECT_EQ(0xFF000000u | static_cast<std::uint32_t>(i * 0x010101), span(grey, even, 2)[8]) << i;
  }
  EXPECT_EQ(first, span(bw, even, 2));
}

TEST_F(BrushFixture, SingularTransformDrawsNothing) {
  const COLORREF bw[2] = {0xFF000000, 0xFFFFFFFF};
  const double offsets[2] = {0, 1};
  const double flat[9] = {1, 0, 0, 0, 0, 0, 0, 0, 1};
  TRefPtr<CKBrush> pLinear =
      Adopt(KNewLinearGradientBrush(SKRECT{}, {0, 0}, {8, 0}, false, bw, offsets, 2, keSpreadPad, flat));
  EXPECT_FALSE(pLinear->Begin(target));
  TRefPtr<CKBrush> pRadial =
      Adopt(KNewRadialGradientBrush(SKRECT{0, 0, 4, 4}, {2, 2}, 0.5, bw, offsets, 2, keSpreadPad, flat));
  EXPECT_FALSE(pRadial->Begin(target));
  EXPECT_EQ(nullptr, Adopt(KNewRadialGradientBrush(SKRECT{0, 0, 4, 4}, {2, 2}, 0, bw, offsets, 2, 0, nullptr)).Get());
  TRefPtr<CKBrush> pOne = Adopt(KNewLinearGradientBrush(SKRECT{}, {0, 0}, {1, 0}, false, bw, offsets, 1, 0, nullptr));
  EXPECT_EQ(keBrushSolid, pOne->GetKind());
}

}  // namespace
