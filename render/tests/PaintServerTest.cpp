#include <gtest/gtest.h>

#include <cstdlib>

#include "render/tests/RenderTestSupport.h"

using namespace render_test;

namespace {

class PaintServerTest : public RenderTest {};

TEST_F(PaintServerTest, LinearGradientDefaultsAndStops) {
  SRendered r(Svg("<defs><linearGradient id='g'><stop offset='0' stop-color='#000000'/>"
                  "<stop offset='1' stop-color='#ff0000'/></linearGradient>"
                  "<linearGradient id='h'><stop offset='0' stop-color='#ff0000' stop-opacity='0.5'/>"
                  "<stop offset='50%' stop-color='#0000ff'/><stop offset='1' stop-color='#0000ff'/>"
                  "</linearGradient></defs>"
                  "<rect width='100' height='50' fill='url(#g)'/>"
                  "<rect y='60' width='100' height='50' fill='url(#h)'/>"),
              100, 110);
  ASSERT_TRUE(r.document);
  // Left to right edge along the top, the same on every row.
  EXPECT_LT(RedAt(r.gc(), 0, 0), 8);
  EXPECT_GT(RedAt(r.gc(), 99, 0), 247);
  EXPECT_NEAR(RedAt(r.gc(), 50, 0), 128, 6);
  EXPECT_EQ(RedAt(r.gc(), 50, 0), RedAt(r.gc(), 50, 49));
  EXPECT_EQ(128, AlphaAt(r.gc(), 0, 60));  // stop-opacity 0.5
  EXPECT_EQ(255, BlueAt(r.gc(), 75, 80));  // 50% is 0.5: pure blue beyond the middle
  EXPECT_EQ(0, RedAt(r.gc(), 75, 80));
}

TEST_F(PaintServerTest, RadialGradientEllipseBoxes) {
  SRendered box(Svg("<defs><radialGradient id='g'><stop offset='0' stop-color='#ff0000'/>"
                    "<stop offset='1' stop-color='#0000ff'/></radialGradient></defs>"
                    "<rect width='200' height='100' fill='url(#g)'/>",
                    200, 100),
                200, 100);
  ASSERT_TRUE(box.document);
  EXPECT_GT(RedAt(box.gc(), 100, 50), 245);
  EXPECT_GT(BlueAt(box.gc(), 199, 50), 240);  // the box is the ellipse box
  EXPECT_GT(BlueAt(box.gc(), 100, 99), 240);
  EXPECT_NEAR(RedAt(box.gc(), 150, 50), 128, 8);
  EXPECT_NEAR(RedAt(box.gc(), 100, 75), 128, 8);

  SRendered user(Svg("<defs><radialGradient id='g' gradientUnits='userSpaceOnUse' cx='250' cy='250' r='50%'>"
                     "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/>"
                     "</radialGradient></defs><rect width='500' height='500' fill='url(#g)'/>",
                     500, 500),
                 500, 500);
  ASSERT_TRUE(user.document);
  EXPECT_GT(RedAt(user.gc(), 250, 250), 245);
  EXPECT_NEAR(RedAt(user.gc(), 375, 250), 128, 8);  // half of the 250 radius
  EXPECT_GT(BlueAt(user.gc(), 499, 250), 240);
}

TEST_F(PaintServerTest, PatternTilesPlacementAndLimits) {
  SRendered r(Svg("<defs><pattern id='p' x='10' width='20' height='20'><rect width='10' height='10' fill='red'/>"
                  "</pattern><pattern id='empty' width='0' height='20'><rect width='10' height='10'/></pattern>"
                  "<pattern id='huge' width='1e9' height='1e9' patternUnits='userSpaceOnUse'>"
                  "<rect width='5e8' height='5e8' fill='blue'/></pattern>"
                  "<pattern id='self' width='20' height='20' patternUnits='userSpaceOnUse'>"
                  "<rect width='10' height='10' fill='url(#self)'/><rect x='10' width='10' height='10' fill='red'/>"
                  "</pattern></defs>"
                  "<rect x='100' y='100' width='60' height='60' fill='url(#p)'/>"
                  "<rect x='0' y='0' width='40' height='40' fill='url(#empty)'/>"
                  "<rect x='0' y='50' width='40' height='40' fill='url(#huge)'/>"
                  "<rect x='50' y='0' width='40' height='40' fill='url(#self)'/>",
                  200, 200),
              200, 200);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(255, RedAt(r.gc(), 115, 105));  // tiles start at 100 + 10
  EXPECT_EQ(0, AlphaAt(r.gc(), 105, 105));
  EXPECT_EQ(0, AlphaAt(r.gc(), 5, 5));      // width 0 paints nothing
  EXPECT_EQ(255, BlueAt(r.gc(), 5, 55));    // a huge tile is drawn scaled into a bounded one
  EXPECT_EQ(0, AlphaAt(r.gc(), 65, 5));     // the self reference draws nothing more
  EXPECT_EQ(255, RedAt(r.gc(), 55, 5));
}

}  // namespace
