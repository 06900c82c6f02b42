// Our cursors: hot-spot table, pictures drawn from SVG files, and the framework's source hook.

#include <fstream>
#include <set>

#include "AppFixture.h"
#include "TempFolder.h"
#include "app/shell/CursorImages.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/core/UiInput.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"

namespace CursorTest_cpp {

namespace {

// Both picture tests call this in one process, so the engine is started only when no default
// factory is registered yet, while the object model start must return 0 on each call. An ASSERT
// here leaves only this helper, not the test that called it.
void StartRendering() {
  ASSERT_EQ(0, KStartObjectModel());
  if (!GetDefaultRenderEngineFactory()) {
    ASSERT_EQ(0, KStartRenderEngine());
  }
}

// hotSpot is compared only when bFound is true, so refused rows leave it as {}.
struct SHotSpotCase {
  const char* pszTable;
  UINT nId;
  bool bFound;
  POINT hotSpot;
};

class CursorHotSpot : public testing::TestWithParam<SHotSpotCase> {};

TEST_P(CursorHotSpot, IsReadFromItsLineOrRefused) {
  const SHotSpotCase& c = GetParam();
  // -7 lies outside the accepted coordinates, so a lookup that reports success without writing
  // both values fails the comparison.
  POINT hotSpot{-7, -7};
  ASSERT_EQ(c.bFound, KFindCursorHotSpot(c.pszTable, c.nId, hotSpot));
  if (c.bFound) {
    EXPECT_EQ(c.hotSpot.x, hotSpot.x);
    EXPECT_EQ(c.hotSpot.y, hotSpot.y);
  }
}

// The accepted rows show that comments and blank lines are skipped, that 2980 does not match a
// search for 298, and that 31 is still in range. The refused rows cover a commented-out entry, a
// missing or extra field, 32, a negative number and a letter.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorHotSpot,
    testing::Values(SHotSpotCase{"# comment\n\n298 15 14\n311 3 4\n", 311, true, {3, 4}},
                    SHotSpotCase{"2980 1 1\n298 15 14\n", 298, true, {15, 14}},
                    SHotSpotCase{"298 31 0\n", 298, true, {31, 0}},
                    SHotSpotCase{"# 311 1 1\n298 1 1\n", 311, false, {}},
                    SHotSpotCase{"311 1\n", 311, false, {}},
                    SHotSpotCase{"311 1 2 3\n", 311, false, {}},
                    SHotSpotCase{"311 32 0\n", 311, false, {}},
                    SHotSpotCase{"311 -1 0\n", 311, false, {}},
                    SHotSpotCase{"311 x 0\n", 311, false, {}}));

TEST(CursorPicture, IsStraightAlphaWithTheTablesHotSpot) {
  StartRendering();
  CTempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string strFolder = folder.Path().string() + "/";
  // Each temporary stream closes at the end of its statement, so the files are complete before
  // anything is rendered. Id 40 gets both a line and a picture, 41 only a line, 42 only a picture.
  std::ofstream(strFolder + "hotspots.txt") << "40 7 9\n41 0 0\n";
  // Left half opaque blue, right half red at half opacity.
  std::ofstream(strFolder + "40.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
         "<rect width=\"16\" height=\"32\" fill=\"#0000FF\"/>"
         "<rect x=\"16\" width=\"16\" height=\"32\" fill=\"#FF0000\" fill-opacity=\"0.5\"/></svg>";
  std::ofstream(strFolder + "42.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\"/>";

  SCursorImage image;
  ASSERT_TRUE(KRenderCursorImageFrom(strFolder, 40, image));
  ASSERT_EQ(32, image.cx);
  ASSERT_EQ(32, image.cy);
  ASSERT_EQ(size_t(32 * 32), image.pixels.size());
  EXPECT_EQ(7, image.hotSpot.x);
  EXPECT_EQ(9, image.hotSpot.y);
  // Pixels are stored row by row as 0xAARRGGBB: row 5, column 3 is index 163, in the blue half,
  // and column 24 falls in the red half.
  EXPECT_EQ(0xFF0000FFu, image.pixels[5 * 32 + 3]);
  const DWORD half = image.pixels[5 * 32 + 24];
  // Half of 255 is 127.5, so either rounding passes.
  EXPECT_NEAR(128, int(half >> 24), 1);
  // Straight alpha keeps red at FF here; premultiplied colour would have lowered it to about 80.
  EXPECT_EQ(0xFF0000u, half & 0xFFFFFF) << std::hex << half;

  SCursorImage none;
  EXPECT_FALSE(KRenderCursorImageFrom(strFolder, 41, none)) << "a hot spot without a picture";
  EXPECT_FALSE(KRenderCursorImageFrom(strFolder, 42, none)) << "a picture without a hot spot";
}

// The cursors the tools, the handles and the overview use.
constexpr UINT kShippedCursors[] = {298,  311,  3001, 195,   2990,  2991,  2992,  2993,  2994,  3004,  3005,  3006, 3007,
                                    3009, 200,  140,  141,   142,   147,   161,   163,   164,   178,   234,   235,  236,
                                    257,  11002, 11004, 11006, 11008, 11012, 11014, 11016, 11018, 11020, 11026};

TEST(CursorPicture, EveryShippedCursorDrawsAPictureOfItsOwn) {
  StartRendering();
  std::set<std::vector<DWORD>> pictures;
  for (UINT nId : kShippedCursors) {
    SCursorImage image;
    ASSERT_TRUE(KRenderCursorImage(nId, image)) << nId;
    int nInk = 0, nClear = 0;
    for (DWORD pixel : image.pixels) {
      // Soft edge pixels, with alpha between 1 and 0xBF, count neither as ink nor as clear.
      if ((pixel >> 24) >= 0xC0) ++nInk;
      if ((pixel >> 24) == 0) ++nClear;
    }
    EXPECT_GT(nInk, 20) << nId;
    EXPECT_GT(nClear, 32 * 32 / 4) << nId << ": a cursor leaves most of its square clear";
    // The set compares pixels alone, so two ids with the same picture fail even if their hot spots
    // differ.
    EXPECT_TRUE(pictures.insert(image.pixels).second) << nId << " looks like another cursor";
  }
}

TEST_F(AppTest, TheApplicationDrawsItsOwnCursorsAndLeavesStandardOnesToTheHost) {
  ASSERT_TRUE(Start());
  const SCursorImage* pHand = KGetCursorImage(311);
  ASSERT_NE(nullptr, pHand);
  EXPECT_EQ(pHand, KGetCursorImage(311)) << "made once per id";
  // A separate render checks that the cached image holds the same pixels and hot spot as a new
  // one.
  SCursorImage fresh;
  ASSERT_TRUE(KRenderCursorImage(311, fresh));
  EXPECT_EQ(fresh.pixels, pHand->pixels);
  EXPECT_EQ(fresh.hotSpot.x, pHand->hotSpot.x);
  EXPECT_EQ(fresh.hotSpot.y, pHand->hotSpot.y);
  EXPECT_EQ(nullptr, KGetCursorImage(IDC_ARROW));
  EXPECT_EQ(nullptr, KGetCursorImage(IDC_SIZENS));
  EXPECT_EQ(nullptr, KGetCursorImage(54321)) << "an id without a picture";
  EXPECT_EQ(nullptr, KGetCursorImage(0));
}

}  // namespace

}  // namespace CursorTest_cpp
