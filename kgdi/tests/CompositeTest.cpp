#include <gtest/gtest.h>

#include "kgdi/CKBrush.h"
#include "kgdi/CKDibSurface.h"
#include "kgdi/CKGdiContext.h"
#include "kgdi/tests/PathTestUtil.h"
#include "pixel/CRowIterator.h"
#include "platform/KResult.h"
#include "pixel/rowops/CKRowOp.h"

namespace {

// Pixel words (0xAARRGGBB) of a 20 x 20 BGRxA surface filled grey.
struct SurfaceFixture : ::testing::Test {
  SurfaceFixture() : gc(keFormatBGRxA) {
    gc.SetBounds(0, 0, 20, 20, 1.0);
    gc.SetFillColor(0xFF808080);
    gc.FillClip();
  }
  std::uint32_t At(int x, int y) {
    CRowIterator* image = surface()->GetImage();
    std::uint8_t* p = nullptr;
    image->GetRow(&p, y, x, 1);
    const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    image->ReleaseRow(y);
    return v;
  }
  CKDibSurface* surface() { return gc.GetDibSurface(); }
  CKGdiContext gc;
};

TEST_F(SurfaceFixture, CompositorsBlendFillAndStrokeApart) {
  CKRowOpBlend multiply(keBlendMultiply);
  ASSERT_TRUE(surface()->SetFillCompositor(&multiply));
  gc.SetFillColor(0xFF0000FF);  // red
  gc.SetStrokeColor(0xFF0000FF);
  gc.SetStrokeWidth(2);
  gc.FillAndStrokeRect(2, 2, 8, 8);
  EXPECT_EQ(0xFF800000u, At(5, 5));  // red times grey
  EXPECT_EQ(0xFFFF0000u, At(2, 5));  // the stroke blends normally (over the multiplied fill's edge)
  // A semi-transparent red under multiply darkens only the share it covers.
  gc.SetFillColor(0x800000FF);
  const RECT small{10, 10, 12, 12};
  gc.FillRect(&small);
  const std::uint32_t p = At(10, 10);
  EXPECT_EQ(0xFFu, p >> 24);
  EXPECT_NEAR(128, (p >> 16) & 0xFF, 1);  // red: 128 x (1 - 0.5) + 128 x 0.5 (255 x 128 / 255)
  EXPECT_NEAR(64, p & 0xFF, 1);           // blue: 128 x 0.5
}

TEST_F(SurfaceFixture, CompositorsAreClonedAndFollowTheStateStack) {
  CKRowOpBlend screen(keBlendScreen);
  ASSERT_TRUE(surface()->SetFillCompositor(&screen));
  screen.m_nMode = keBlendDarken;  // the surface holds its own clone
  auto mode = [&] { return static_cast<CKRowOpBlend*>(surface()->GetFillCompositor())->m_nMode; };
  EXPECT_EQ(keBlendScreen, mode());
  ASSERT_TRUE(surface()->SaveState());
  ASSERT_TRUE(surface()->SetFillCompositor(nullptr));
  EXPECT_EQ(nullptr, surface()->GetFillCompositor());
  ASSERT_TRUE(surface()->RestoreState());
  ASSERT_NE(nullptr, surface()->GetFillCompositor());
  EXPECT_EQ(keBlendScreen, mode());
  EXPECT_EQ(nullptr, surface()->GetStrokeCompositor());
}

// A brush that refuses to begin keeps nothing of the surface: its compositor may go first.
TEST(DibSurface, FailedBrushKeepsNoCompositor) {
  const COLORREF colours[2] = {0xFF000000, 0xFFFFFFFF};
  const double offsets[2] = {0, 1};
  CKBrushRef brush;  // no direction: Begin fails
  ASSERT_TRUE(brush.SetLinearGradient(SKRECT{0, 0, 10, 10}, {5, 5}, {5, 5}, false, colours, offsets, 2, 0, nullptr));
  {
    CKGdiContext first(keFormatBGRxA);
    first.SetBounds(0, 0, 10, 10, 1.0);
    CKRowOpBlend multiply(keBlendMultiply);
    ASSERT_TRUE(first.GetSurface()->SetFillCompositor(&multiply));
    first.SetFill(brush);
    first.FillClip();
  }
  CKGdiContext second(keFormatBGRxA);
  second.SetBounds(0, 0, 10, 10, 1.0);
  second.SetFill(brush);
  second.FillClip();  // under the sanitiser, a kept compositor would be read after its free
  std::uint8_t* p = nullptr;
  second.GetDibSurface()->GetImage()->GetRow(&p, 5, 5, 1);
  EXPECT_EQ(0, p[3]);
  second.GetDibSurface()->GetImage()->ReleaseRow(5);
}

TEST_F(SurfaceFixture, ApplyRowOpCoversTheAreaInsideTheClip) {
  const RECT clip{0, 0, 20, 10};
  gc.SetClipRect(&clip);
  CKRowOpFill green(0xFF00FF00);
  const RECT area{5, 5, 15, 15};
  EXPECT_TRUE(surface()->ApplyRowOp(green, nullptr, &area));
  EXPECT_EQ(0xFF00FF00u, At(5, 5));
  EXPECT_EQ(0xFF00FF00u, At(14, 9));
  EXPECT_EQ(0xFF808080u, At(14, 10));  // below the clip
  EXPECT_EQ(0xFF808080u, At(4, 5));
}

TEST_F(SurfaceFixture, ApplyRowOpReadsTheSecondImageFromTheAreaCorner) {
  CRowIterator second;
  ASSERT_EQ(kResultOk, second.CreateBGRxA(3, 2));  // smaller than the area
  for (int y = 0; y < 2; ++y) {
    std::uint8_t* p = nullptr;
    second.GetRow(&p, y);
    for (int x = 0; x < 3; ++x) {
      p[4 * x] = static_cast<std::uint8_t>(10 * x + y);  // blue tells the source pixel
      p[4 * x + 3] = 255;
    }
    second.ReleaseRow(y);
  }
  CKRowOpCopy copy;
  const RECT area{4, 6, 14, 16};
  EXPECT_TRUE(surface()->ApplyRowOp(copy, &second, &area));
  EXPECT_EQ(0u, At(4, 6) & 0xFF);
  EXPECT_EQ(21u, At(6, 7) & 0xFF);
  EXPECT_EQ(0xFF808080u, At(7, 6));  // past the second image: left alone
  EXPECT_EQ(0xFF808080u, At(4, 8));
}

// Inverts the colour of the area; answers a set code or an image of another size.
class CInvertOp : public VSurfaceImageOp {
 public:
  int Apply(CRowIterator& output, CRowIterator& source, const RECT& area, double scale) override {
    seenArea = area;
    seenScale = scale;
    if (code != kResultOk) return code;
    const int result = output.CreateBGRA(source.GetWidth() + (bWrongSize ? 1 : 0), source.GetHeight());
    if (result != kResultOk) return result;
    for (int y = area.top; y < area.bottom; ++y) {
      std::uint8_t *s = nullptr, *d = nullptr;
      source.GetRow(&s, y);
      output.GetRow(&d, y);
      for (int x = area.left; x < area.right; ++x)
        for (int c = 0; c < 4; ++c) d[4 * x + c] = c == 3 ? s[4 * x + 3] : static_cast<std::uint8_t>(255 - s[4 * x + c]);
      output.ReleaseRow(y);
      source.ReleaseRow(y);
    }
    return kResultOk;
  }
  int code = kResultOk;
  bool bWrongSize = false;
  RECT seenArea{};
  double seenScale = 0;
};

TEST(DibSurface, ApplyImageOpRunsAtTheScaleAndCopiesTheResultBack) {
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(10, 10, 30, 30, 2.0);  // a 40 x 40 image
  gc.SetFillColor(0xFF204060);
  gc.FillClip();
  CKDibSurface* s = gc.GetDibSurface();
  CRowIterator* image = s->GetImage();
  CInvertOp op;
  const RECT rect{15, 15, 40, 20};  // reaches past the bounds: cut to the device
  ASSERT_EQ(kResultOk, s->ApplyImageOp(op, &rect));
  EXPECT_EQ(2.0, op.seenScale);
  EXPECT_TRUE(op.seenArea.left == 10 && op.seenArea.top == 10 && op.seenArea.right == 40 && op.seenArea.bottom == 20);
  EXPECT_EQ(image, s->GetImage());  // the same image, now holding the result
  EXPECT_EQ(keFormatBGRxA, s->GetImage()->GetFormat());
  std::uint8_t* p = nullptr;
  image->GetRow(&p, 12, 12, 1);
  EXPECT_EQ(255 - 0x60, p[2]);
  image->ReleaseRow(12);
  op.code = 110;
  EXPECT_EQ(110, s->ApplyImageOp(op, nullptr));
  op.code = kResultOk;
  op.bWrongSize = true;
  EXPECT_EQ(kResultBadArgument, s->ApplyImageOp(op, nullptr));
  int size = -1;
  const RGBQUAD* pPalette = reinterpret_cast<const RGBQUAD*>(1);
  EXPECT_TRUE(s->GetPalette(&size, &pPalette));
  EXPECT_EQ(0, size);
  EXPECT_EQ(nullptr, pPalette);
}

// Brushes composite through the row operations into every format those operations write.
TEST(BrushFormats, SolidAndPartialRunsReachEachFormat) {
  struct SCase {
    KPixelFormat format;
    std::uint8_t full[4];  // bytes of a fully covered red pixel
  };
  const SCase cases[] = {{keFormatBGRxA, {0, 0, 255, 255}},
                         {keFormatBGRA, {0, 0, 255, 255}},
                         {keFormatBGR, {0, 0, 255, 0}},
                         {keFormatGrey, {76, 0, 0, 0}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(KFormatName(c.format));
    CRowIterator image;
    ASSERT_EQ(kResultOk, image.Create(4, 1, c.format));
    KBrushTarget target;
    target.pImage = &image;
    target.deviceClip = RECT{0, 0, 4, 1};
    TRefPtr<CKSolidBrush> brush = Adopt(KNewSolidBrush(0xFF0000FF));
    ASSERT_TRUE(brush->Begin(target));
    brush->RenderSpan(0, 0, 255, 1);
    brush->RenderSpan(1, 0, 128, 1);
    brush->End();
    std::uint8_t* p = nullptr;
    image.GetRow(&p, 0);
    const int bytes = KFormatBytesPerPixel(c.format);
    for (int k = 0; k < bytes; ++k) EXPECT_NEAR(c.full[k], p[k], 1) << "byte " << k;
    // Half covered over transparent black (or black): half the colour.
    const int red = c.format == keFormatGrey ? 0 : 2;
    const int expected = c.format == keFormatBGRA ? 255 : (c.full[red] + 1) / 2;
    EXPECT_NEAR(expected, p[bytes + red], 1);
    image.ReleaseRow(0);
  }
}

// Palette pixels cannot be partly covered: every run writes the nearest entry whole.
TEST(BrushFormats, IndexedTargetsTakeTheNearestEntry) {
  RGBQUAD palette[256] = {{0, 0, 0, 0}, {0, 0, 250, 0}, {0, 250, 0, 0}, {255, 255, 255, 0}};  // the rest black
  CRowIterator image;
  ASSERT_EQ(kResultOk, image.CreateIndexed(4, 1, keFormatIndex8, palette));
  KBrushTarget target;
  target.pImage = &image;
  target.deviceClip = RECT{0, 0, 4, 1};
  TRefPtr<CKSolidBrush> brush = Adopt(KNewSolidBrush(0x800000F0));  // translucent, nearly red
  ASSERT_TRUE(brush->Begin(target));
  brush->RenderSpan(0, 0, 255, 1);
  brush->RenderSpan(1, 0, 40, 2);
  brush->End();
  std::uint8_t* p = nullptr;
  image.GetRow(&p, 0);
  EXPECT_EQ(1, p[0]);
  EXPECT_EQ(1, p[1]);
  EXPECT_EQ(1, p[2]);
  EXPECT_EQ(0, p[3]);
  image.ReleaseRow(0);
}

}  // namespace
