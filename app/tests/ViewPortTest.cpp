#include <gtest/gtest.h>

#include <climits>

#include "app/view/ViewPort.h"

namespace {

TEST(ViewPort, ZoomPresetsStepWithOnePercentTolerance) {
  const struct {
    double dZoom;
    int nDirection;
    double dExpected;
  } cases[] = {{1.0, 1, 1.25}, {1.0, -1, 0.85}, {1.24, 1, 1.5},  {0.86, -1, 0.75},
               {40.0, 1, 32.0}, {0.04, -1, 0.05}, {1.0, 0, 1.0},  {32.0, 1, 32.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(NextZoomPreset(c.dZoom, c.nDirection), c.dExpected) << c.dZoom << " " << c.nDirection;
}

TEST(ViewPort, ResetMapsAtZoomOneAndZoomToRectRefusesBeyondTheLimit) {
  ViewPort vp;
  vp.Reset(800, 600, 72, nullptr);
  EXPECT_EQ(vp.client.right, 800);
  EXPECT_EQ(vp.client.bottom, 600);
  const POINT pt = vp.WorldToScreen(400, 300);
  EXPECT_EQ(pt.x, 400);
  EXPECT_EQ(pt.y, 300);
  const ViewPort before = vp;
  EXPECT_FALSE(vp.ZoomToRect(0, 0, 10, 10, 32.0));  // 80 pixels per unit
  EXPECT_DOUBLE_EQ(vp.world.right, before.world.right);
  EXPECT_DOUBLE_EQ(vp.unitsPerPixelX, before.unitsPerPixelX);
  EXPECT_TRUE(vp.ZoomToRect(0, 0, 400, 300, 32.0));
  EXPECT_DOUBLE_EQ(vp.unitsPerPixelX, 0.5);
}

TEST(ViewPort, InchTicksAtSeventyTwoPixelsPerInch) {
  int heights[32];
  int nCount = 0;
  RulerTickStep row{};
  ViewPort::ChooseRulerTicks(heights, nCount, row, kRulerInch, 1.0 / 72);
  ASSERT_EQ(nCount, 8);
  EXPECT_DOUBLE_EQ(row.minorStep, 0.125);
  const int expected[8] = {12, 2, 5, 2, 7, 2, 5, 2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(heights[i], expected[i]) << i;
  // Closer than 8 pixels even at the coarsest row: the coarsest row.
  ViewPort::ChooseRulerTicks(heights, nCount, row, kRulerPixel, 1000);
  EXPECT_DOUBLE_EQ(row.minorStep, 200);
  EXPECT_EQ(nCount, 10);
}

TEST(ViewPort, UpdateScaleAtZeroWidthFailsAndKeepsTheScale) {
  ViewPort vp;
  vp.Reset(200, 100, 72, nullptr);
  vp.world.right = 400;
  vp.client.right = 0;
  EXPECT_FALSE(vp.UpdateScale());
  EXPECT_DOUBLE_EQ(vp.unitsPerPixelX, 1.0);
}

// Zooming out past the whole document centres it, wherever the point was; scrolling stays in
// the range; the matrices agree with the point mapping.
TEST(ViewPort, ZoomAtScrollByAndMatrices) {
  ViewPort vp;
  vp.Reset(200, 100, 72, nullptr);
  vp.client = RECT{0, 0, 600, 400};
  vp.world = KMakeRect(0, 0, 600, 400);
  ASSERT_TRUE(vp.UpdateScale());
  for (const POINT pt : {POINT{0, 0}, POINT{599, 10}, POINT{300, 399}}) {
    vp.ZoomAt(pt.x, pt.y, 0.5, false);
    EXPECT_DOUBLE_EQ(vp.world.left, 100 - 600);
    EXPECT_DOUBLE_EQ(vp.world.top, 50 - 400);
    EXPECT_DOUBLE_EQ(vp.unitsPerPixelX, 2.0);
  }
  // At zoom 2 about the client's centre the world point there stays under it.
  const double x = vp.ScreenToWorldX(300), y = vp.ScreenToWorldY(200);
  vp.ZoomAt(300, 200, 2.0, false);
  EXPECT_DOUBLE_EQ(vp.ScreenToWorldX(300), x);
  EXPECT_DOUBLE_EQ(vp.ScreenToWorldY(200), y);
  const double dRangeLeft = vp.scrollRange.left;
  vp.ScrollBy(-1e9, 0);
  EXPECT_DOUBLE_EQ(vp.world.left, dRangeLeft);
  CKMatrix3x3 toScreen, toWorld;
  vp.GetWorldToScreenMatrix(toScreen);
  vp.GetScreenToWorldMatrix(toWorld);
  double px = 37, py = 21;
  toScreen.TransformXY(px, py);
  EXPECT_DOUBLE_EQ(px, vp.WorldToScreenXExact(37));
  EXPECT_DOUBLE_EQ(py, vp.WorldToScreenYExact(21));
  toWorld.TransformXY(px, py);
  EXPECT_NEAR(px, 37, 1e-9);
  EXPECT_NEAR(py, 21, 1e-9);
}

// Zero and enormous extents map without dividing by zero or overflowing an int.
TEST(ViewPort, DegenerateExtentsMapSafely) {
  ViewPort vp;
  vp.Reset(0, 0, 72, nullptr);
  double x, y;
  vp.GetPixelsPerWorldUnit(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(vp.WorldToScreenX(50), 0);
  const RECT page = vp.GetDocumentScreenRect();
  EXPECT_TRUE(page.right <= page.left);

  vp.Reset(1e12, 1e12, 72, nullptr);
  EXPECT_EQ(vp.client.right, INT_MAX);
  vp.client = RECT{0, 0, 600, 400};
  vp.world = KMakeRect(0, 0, 600, 400);
  EXPECT_TRUE(vp.UpdateScale());
  EXPECT_EQ(vp.WorldToScreenX(1e12), INT_MAX);
  EXPECT_EQ(vp.WorldToScreenX(-1e12), INT_MIN);
  const RECT r = vp.WorldRectToScreen(KMakeRect(-1e15, 0, 1e15, 10));
  EXPECT_EQ(r.left, INT_MIN);
  EXPECT_EQ(r.right, INT_MAX);
}

}  // namespace
