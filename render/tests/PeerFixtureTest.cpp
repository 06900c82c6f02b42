// Each render/tests/peer/<case>.svg is rendered and compared with the peer's <case>.png as the
// suite compares; the cases then pin the pixels that show each behaviour.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "raster/filter/CKImageOp.h"
#include "render/tests/PeerPicture.h"
#include "render/tests/RenderTestSupport.h"

using namespace render_test;

namespace {

namespace fs = std::filesystem;

class PeerFixtureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A known clock: filters run at full resolution on every machine.
    SetImageOpCpuClock(1000.0);
  }
  void TearDown() override { SetImageOpCpuClock(0.0); }
};

// Every fixture is 200 x 200 but the pattern tile, which is 100 x 100.
TEST_F(PeerFixtureTest, FixturesMatchThePeerWithinTheSuiteTolerance) {
  int nCases = 0;
  for (const auto& entry : fs::directory_iterator(std::string(RENDER_REF_DIR) + "/../peer")) {
    if (entry.path().extension() != ".svg") continue;
    const std::string name = entry.path().stem().string();
    const int n = name == "large-pattern-tile" ? 100 : 200;
    SRendered r(ReadPeerFixture(name), n, n);
    ASSERT_TRUE(r.document) << name;
    fs::path png = entry.path();
    png.replace_extension(".png");
    const std::vector<unsigned char> peer = ReadPeerPicture(png.string(), n, n);
    ASSERT_FALSE(peer.empty()) << name;
    EXPECT_LE(ShareDifferingFromPeer(r.gc(), peer, n, n), 0.005) << name;
    ++nCases;
  }
  EXPECT_GE(nCases, 2);
}

struct SPixelCase {
  const char* pszFixture;
  int x, y;
  std::uint32_t nExpected;  // 0xAARRGGBB, premultiplied
  int nTolerance;           // per channel
};

void PrintTo(const SPixelCase& c, std::ostream* os) { *os << c.pszFixture << " at " << c.x << ", " << c.y; }

class PeerFixturePixels : public PeerFixtureTest, public ::testing::WithParamInterface<SPixelCase> {};

TEST_P(PeerFixturePixels, HoldTheirColour) {
  const SPixelCase& c = GetParam();
  SRendered r(ReadPeerFixture(c.pszFixture), 200, 200);
  ASSERT_TRUE(r.document);
  const std::uint32_t v = PixelAt(r.gc(), c.x, c.y);
  for (int shift = 0; shift < 32; shift += 8)
    EXPECT_NEAR(static_cast<int>((v >> shift) & 0xFF), static_cast<int>((c.nExpected >> shift) & 0xFF), c.nTolerance)
        << std::hex << "got 0x" << v << " for 0x" << c.nExpected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeerFixturePixels,
    ::testing::Values(
        // A flood fills its subregion in user units and nothing else of the region.
        SPixelCase{"subregion-flood", 75, 75, 0xFFFF0000u, 0}, SPixelCase{"subregion-flood", 25, 25, 0, 0},
        SPixelCase{"subregion-flood", 150, 75, 0, 0},
        // In bounding-box units: fractions and percentages of the 200 x 80 box at y 120.
        SPixelCase{"subregion-flood", 100, 160, 0xFF008000u, 0}, SPixelCase{"subregion-flood", 10, 160, 0, 0},
        SPixelCase{"subregion-flood", 100, 125, 0, 0},
        // A blur limited to x 20 to 120, then shifted by 30: nothing right of 120 or left of 20.
        SPixelCase{"subregion-blur", 100, 90, 0xFF800080u, 0}, SPixelCase{"subregion-blur", 125, 90, 0, 0},
        SPixelCase{"subregion-blur", 30, 90, 0, 0},
        // The element is drawn where it stands: the circle r 30 at (60, 60).
        SPixelCase{"image-element", 60, 60, 0xFFFFA500u, 1}, SPixelCase{"image-element", 133, 133, 0, 0},
        SPixelCase{"image-element", 125, 125, 0, 0},
        // A dilated square is solid: blue out to 10 px around it, never white; the corners stay
        // rounded.
        SPixelCase{"dilate", 128, 100, 0xFF0000FFu, 0}, SPixelCase{"dilate", 100, 71, 0xFF0000FFu, 0},
        SPixelCase{"dilate", 125, 125, 0xFF0000FFu, 0}, SPixelCase{"dilate", 71, 71, 0, 0},
        // An element whose filter region passes the canvas keeps its place and size: 50 to 149.
        SPixelCase{"offset-past-edge", 49, 100, 0, 0}, SPixelCase{"offset-past-edge", 50, 100, 0xFF008000u, 0},
        SPixelCase{"offset-past-edge", 149, 100, 0xFF008000u, 0}, SPixelCase{"offset-past-edge", 150, 100, 0, 0}));

// feTile repeats its input's 20 x 20 subregion from where it stands: every pixel equals the
// ones 20 further in either direction, and the cell holds the blue and red squares.
TEST_F(PeerFixtureTest, TileRepeatsItsInputsSubregion) {
  SRendered r(ReadPeerFixture("subregion-tile"), 200, 200);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(0xFF0000FFu, PixelAt(r.gc(), 35, 35));
  EXPECT_EQ(0xFFFF0000u, PixelAt(r.gc(), 45, 45));
  EXPECT_EQ(0u, PixelAt(r.gc(), 45, 35));
  for (int y = 0; y < 180; y += 7)
    for (int x = 0; x < 180; x += 3) {
      ASSERT_EQ(PixelAt(r.gc(), x, y), PixelAt(r.gc(), x + 20, y)) << x << ", " << y;
      ASSERT_EQ(PixelAt(r.gc(), x, y), PixelAt(r.gc(), x, y + 20)) << x << ", " << y;
    }
}

// A spot light at (0.5, 0.5, 0.2) in bounding-box units lights the box's centre most.
TEST_F(PeerFixtureTest, LightInBoundingBoxUnitsIsBrightestAtTheBoxCentre) {
  SRendered r(ReadPeerFixture("spot-light-box"), 200, 200);
  ASSERT_TRUE(r.document);
  const int nCentre = RedAt(r.gc(), 100, 100);
  EXPECT_GT(nCentre, 200);
  for (int y = 10; y < 200; y += 30)
    for (int x = 10; x < 200; x += 30) EXPECT_LE(RedAt(r.gc(), x, y), nCentre) << x << ", " << y;
  EXPECT_LT(RedAt(r.gc(), 10, 10), nCentre / 2);
}

// A copy through linear light gives back the colour of the same circle drawn without a filter.
TEST_F(PeerFixtureTest, LinearLightCopyKeepsTheColour) {
  SRendered r(ReadPeerFixture("translucent-blur"), 200, 200);
  ASSERT_TRUE(r.document);
  for (int d : {0, 10, 25}) {
    const std::uint32_t filtered = PixelAt(r.gc(), 50 + d, 50), plain = PixelAt(r.gc(), 150 + d, 50);
    for (int shift = 0; shift < 32; shift += 8)
      EXPECT_NEAR(static_cast<int>((filtered >> shift) & 0xFF), static_cast<int>((plain >> shift) & 0xFF), 1)
          << std::hex << filtered << " " << plain;
  }
}

// orient="auto" follows the path: along the curve's tangent at its ends, and at a moveto only
// along the subpath it starts, never across the gap.
TEST_F(PeerFixtureTest, AutoMarkersFollowThePathsDirection) {
  SRendered r(Svg("<marker id='m' markerWidth='40' markerHeight='20' refX='0' refY='10' orient='auto' "
                  "markerUnits='userSpaceOnUse'><path d='M 0 0 L 40 10 L 0 20 z' fill='red'/></marker>"
                  "<path d='M 50 150 C 50 50 150 50 150 150' fill='none' marker-start='url(#m)'/>"
                  "<path d='M 20 20 L 60 20 M 100 40 L 100 80' fill='none' marker-mid='url(#m)'/>",
                  200, 200),
              200, 200);
  ASSERT_TRUE(r.document);
  // The start points up the curve (its tangent), not along the chord to (150, 150).
  EXPECT_EQ(255, RedAt(r.gc(), 50, 125));
  EXPECT_EQ(0, AlphaAt(r.gc(), 70, 150));
  // The end of the first subpath points on to the right; the moveto down its own subpath.
  EXPECT_EQ(255, RedAt(r.gc(), 75, 20));
  EXPECT_EQ(255, RedAt(r.gc(), 100, 60));
  EXPECT_EQ(0, AlphaAt(r.gc(), 115, 35));
}

}  // namespace
