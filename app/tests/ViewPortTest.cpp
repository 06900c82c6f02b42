#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "app/view/ViewPort.h"

namespace ViewPortTest_cpp {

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

// After a layout the document's whole-unit edges land on whole pixels at 100 % and 200 %, and a
// document that was centred in a larger layout but no longer fits shows from its edge, not from
// the margin it was centred in.
TEST(ViewPort, CentringKeepsWholePixelsAndTheViewOnTheDocument) {
  const struct {
    int nClientW, nClientH;  // the new client
    double dZoom;
    double dDocW, dDocH;
    double dOldLeft, dOldTop;  // the world's corner from the layout before
    double dLeft, dTop;        // the world's corner expected
  } cases[] = {
      {601, 401, 1.0, 100, 50, 0, 0, -250, -175},   // odd margins: 250.5 and 175.5 pixels, floored
      {600, 400, 1.0, 100, 50, 0, 0, -250, -175},
      {601, 401, 2.0, 100, 50, 0, 0, -100, -75},    // 200 %: 200.5 and 150.5 pixels, floored
      {300, 200, 1.0, 1100, 900, -90, -120, 0, 0},    // larger document, laid out centred before
      {300, 200, 1.0, 1100, 900, 950, 800, 800, 700}, // past the far edges: back to them
      {300, 200, 1.0, 1100, 900, 40, 30, 40, 30},     // inside: stays
  };
  for (const auto& c : cases) {
    ViewPort vp;
    vp.Reset(c.dDocW, c.dDocH, 72, nullptr);
    vp.client = RECT{0, 0, c.nClientW, c.nClientH};
    vp.unitsPerPixelX = vp.unitsPerPixelY = 1 / c.dZoom;
    vp.world = KMakeRect(c.dOldLeft, c.dOldTop, c.dOldLeft + 1, c.dOldTop + 1);
    vp.ApplyScale();
    vp.CentreDocument(true, true);
    EXPECT_DOUBLE_EQ(vp.world.left, c.dLeft) << c.nClientW << " x " << c.nClientH << " at " << c.dZoom;
    EXPECT_DOUBLE_EQ(vp.world.top, c.dTop) << c.nClientW << " x " << c.nClientH << " at " << c.dZoom;
    const double x = vp.WorldToScreenXExact(0), y = vp.WorldToScreenYExact(0);
    EXPECT_DOUBLE_EQ(x, std::round(x));
    EXPECT_DOUBLE_EQ(y, std::round(y));
  }
  // A view that did not centre the document (scrolled past its edge on purpose) stays.
  ViewPort vp;
  vp.Reset(1100, 900, 72, nullptr);
  vp.client = RECT{0, 0, 300, 200};
  vp.world = KMakeRect(-90, -120, 210, 80);
  vp.CentreDocument();
  EXPECT_DOUBLE_EQ(vp.world.left, -90);
  EXPECT_DOUBLE_EQ(vp.world.top, -120);
}

}  // namespace ViewPortTest_cpp
