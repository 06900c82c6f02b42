#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "render/tests/PeerPicture.h"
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
  EXPECT_EQ(255, BlueAt(r.gc(), 5, 55));    // a huge tile draws the part that shows
  EXPECT_EQ(0, AlphaAt(r.gc(), 65, 5));     // the self reference draws nothing more
  EXPECT_EQ(255, RedAt(r.gc(), 55, 5));
}

// A gradient takes the stops and attributes it lacks from the gradients its xlink:href leads
// to, nearest first; a chain that comes back on itself ends there.
TEST_F(PaintServerTest, GradientsInheritThroughXlinkHref) {
  SRendered r(Svg("<defs><linearGradient id='base' spreadMethod='repeat'>"
                  "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/></linearGradient>"
                  "<linearGradient id='rev' xlink:href='#base' x1='1' x2='0'/>"
                  "<linearGradient id='chain' xlink:href='#rev'/>"
                  "<linearGradient id='own' xlink:href='#base'><stop offset='0' stop-color='#00ff00'/></linearGradient>"
                  "<linearGradient id='half' xlink:href='#later' x2='0.5'/>"
                  "<linearGradient id='loop1' xlink:href='#loop2'/><linearGradient id='loop2' xlink:href='#loop1'/>"
                  "<linearGradient id='self' xlink:href='#self'><stop offset='0' stop-color='#0000ff'/>"
                  "</linearGradient></defs>"
                  "<rect width='100' height='10' fill='url(#rev)'/>"
                  "<rect y='20' width='100' height='10' fill='url(#chain)'/>"
                  "<rect y='40' width='100' height='10' fill='url(#own)'/>"
                  "<rect y='60' width='100' height='10' fill='url(#half)'/>"
                  "<rect y='80' width='100' height='10' fill='url(#loop1)'/>"
                  "<rect y='100' width='100' height='10' fill='url(#self)'/>"
                  "<defs><linearGradient id='later' xlink:href='#base'/></defs>",
                  100, 110),
              100, 110);
  ASSERT_TRUE(r.document);
  struct SCase {
    int y;
    int nLeftRed, nRightRed;  // red at x 2 and x 98, within 12
  } cases[] = {{5, 0, 255}, {25, 0, 255}, {65, 255, 0}};
  for (const SCase& c : cases) {
    EXPECT_NEAR(RedAt(r.gc(), 2, c.y), c.nLeftRed, 12) << c.y;
    EXPECT_NEAR(RedAt(r.gc(), 98, c.y), c.nRightRed, 12) << c.y;
    EXPECT_EQ(255, AlphaAt(r.gc(), 50, c.y)) << c.y;
  }
  // The spread method comes from two links down: the half-length gradient starts over.
  EXPECT_GT(RedAt(r.gc(), 52, 65), 230);
  EXPECT_EQ(0xFF00FF00u, PixelAt(r.gc(), 50, 45));  // its own stops win
  EXPECT_EQ(0, AlphaAt(r.gc(), 50, 85));             // no stops anywhere in the loop
  EXPECT_EQ(0xFF0000FFu, PixelAt(r.gc(), 50, 105));
}

// Between a linear and a radial gradient only the stops, units, spread and transform pass on.
TEST_F(PaintServerTest, LinearAndRadialGradientsInheritFromEachOther) {
  SRendered r(Svg("<defs><linearGradient id='user' gradientUnits='userSpaceOnUse' x1='0' x2='300'>"
                  "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/></linearGradient>"
                  "<radialGradient id='rad' xlink:href='#user' cx='50' cy='50' r='50'/>"
                  "<radialGradient id='radbase' cx='0' r='0.1'>"
                  "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/></radialGradient>"
                  "<linearGradient id='lin' xlink:href='#radbase'/></defs>"
                  "<rect width='100' height='100' fill='url(#rad)'/>"
                  "<rect x='100' width='100' height='100' fill='url(#lin)'/>",
                  200, 100),
              200, 100);
  ASSERT_TRUE(r.document);
  // User space from the linear gradient: the circle of radius 50 sits in the first square.
  EXPECT_GT(RedAt(r.gc(), 50, 50), 245);
  EXPECT_NEAR(RedAt(r.gc(), 75, 50), 128, 8);
  EXPECT_GT(BlueAt(r.gc(), 99, 50), 240);
  // The linear gradient keeps its own defaults: left to right across the second square.
  EXPECT_GT(RedAt(r.gc(), 100, 50), 245);
  EXPECT_NEAR(RedAt(r.gc(), 150, 90), 128, 8);
  EXPECT_GT(BlueAt(r.gc(), 199, 10), 245);
}

// A tile larger than the surface is drawn at full resolution over the part that shows: the
// 2-px line stays black, and the picture is the peer's within the suite's tolerance.
TEST_F(PaintServerTest, TileLargerThanTheSurfaceKeepsItsResolution) {
  const std::string strFixture = std::string(RENDER_REF_DIR) + "/../peer/large-pattern-tile";
  std::ifstream in(strFixture + ".svg");
  std::stringstream text;
  text << in.rdbuf();
  SRendered r(text.str(), 100, 100);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(255, AlphaAt(r.gc(), 50, 80));
  EXPECT_LT(RedAt(r.gc(), 50, 80), 40) << "the line is black, not grey";
  EXPECT_EQ(255, BlueAt(r.gc(), 30, 30));
  const std::vector<unsigned char> peer = ReadPeerPicture(strFixture + ".png", 100, 100);
  ASSERT_FALSE(peer.empty());
  EXPECT_LE(ShareDifferingFromPeer(r.gc(), peer, 100, 100), 0.005);
}

// Tiles far larger than the surface, placed so that one, two or four of them cross the visible
// part, each draw their content there at one pixel per unit.
TEST_F(PaintServerTest, HugeTilesDrawTheirContentWhereItShows) {
  struct SCase {
    const char* pszPattern;  // attributes of a userSpaceOnUse pattern holding a 50 x 50 blue square
    int x, y;                // a pixel inside a square
    int nEmptyX, nEmptyY;    // a pixel outside every square
  } cases[] = {
      {"width='1e9' height='1e9'", 25, 25, 75, 75},
      {"width='300' height='1e9'", 25, 25, 75, 75},
      {"x='60' width='1000' height='1000'", 65, 5, 5, 5},  // the next tile across starts at 60
      {"x='-940' y='-960' width='1000' height='1000'", 70, 45, 30, 30},
  };
  for (const SCase& c : cases) {
    SRendered r(Svg(std::string("<defs><pattern id='p' patternUnits='userSpaceOnUse' ") + c.pszPattern +
                        "><rect width='50' height='50' fill='blue'/></pattern></defs>"
                        "<rect width='100' height='100' fill='url(#p)'/>"),
                100, 100);
    ASSERT_TRUE(r.document) << c.pszPattern;
    EXPECT_EQ(255, BlueAt(r.gc(), c.x, c.y)) << c.pszPattern;
    EXPECT_EQ(0, AlphaAt(r.gc(), c.nEmptyX, c.nEmptyY)) << c.pszPattern;
  }
}

// A pattern is a paint only: where it stands in the document its content is not drawn.
TEST_F(PaintServerTest, PatternOutsideDefsIsNotDrawnInPlace) {
  SRendered r(Svg("<pattern id='p' patternUnits='userSpaceOnUse' width='20' height='20'>"
                  "<rect width='10' height='10' fill='grey'/></pattern>"
                  "<g><pattern id='q' patternUnits='userSpaceOnUse' width='20' height='20'>"
                  "<rect width='10' height='10' fill='blue'/></pattern></g>"
                  "<rect x='100' width='100' height='100' fill='url(#q)'/>",
                  200, 200),
              200, 200);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(0, AlphaAt(r.gc(), 5, 5));
  EXPECT_EQ(255, BlueAt(r.gc(), 105, 5));  // still a paint where it is used
  EXPECT_EQ(0, AlphaAt(r.gc(), 115, 5));
}

}  // namespace
