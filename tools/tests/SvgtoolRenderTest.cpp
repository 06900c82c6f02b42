// svgtool render --time: the animated fixture as it stands at a few presentation times, against
// reference images beside it (data/<case>-<time>s.png). REGEN_REFS=1 rewrites the references;
// on a mismatch the actual image stays in the build folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SvgtoolTestSupport.h"

namespace {

namespace fs = std::filesystem;

using svgtool_test::ReadPng;
using svgtool_test::RunSvgtool;
using svgtool_test::SImage;

// Anti-aliased edges may move by one step of coverage between builds.
constexpr int kTolerance = 1;

TEST(SvgtoolRender, AnimatedDrawingAtPresentationTimes) {
  const fs::path fixture = fs::path(SORVALE_TEST_DATA) / "animated.svg";
  for (const char* pszTime : {"0", "1", "2.5"}) {
    const std::string strCase = std::string("animated-") + pszTime + "s";
    const fs::path actual = fs::path(TOOLS_OUT_DIR) / (strCase + ".png");
    const fs::path expected = fs::path(SORVALE_TEST_DATA) / (strCase + ".png");
    ASSERT_EQ(0, RunSvgtool("render \"" + fixture.string() + "\" \"" + actual.string() + "\" --time " + pszTime))
        << pszTime;
    if (std::getenv("REGEN_REFS")) fs::copy_file(actual, expected, fs::copy_options::overwrite_existing);
    SImage a, e;
    ASSERT_TRUE(ReadPng(actual, a)) << actual;
    ASSERT_TRUE(ReadPng(expected, e)) << expected;
    ASSERT_TRUE(a.width == e.width && a.height == e.height) << strCase;
    int nDiffering = 0, nLargest = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
      const int d = std::abs(a.rgba[i] - e.rgba[i]);
      nLargest = std::max(nLargest, d);
      if (d > kTolerance) ++nDiffering;
    }
    EXPECT_EQ(0, nDiffering) << strCase << ": largest difference " << nLargest << ", actual image " << actual;
  }
}

TEST(SvgtoolRender, TimeMustBeASecondCount) {
  const std::string strFixture = (fs::path(SORVALE_TEST_DATA) / "animated.svg").string();
  const std::string strOut = (fs::path(TOOLS_OUT_DIR) / "never.png").string();
  for (const char* pszTime : {"-1", "1s", "soon", "nan"})
    EXPECT_EQ(2, RunSvgtool("render \"" + strFixture + "\" \"" + strOut + "\" --time " + pszTime + " 2>/dev/null"))
        << pszTime;
}

}  // namespace
