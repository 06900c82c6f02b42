// svgtool render --time: the animated fixture as it stands at a few presentation times, against
// reference images beside it (data/<case>-<time>s.png). REGEN_REFS=1 rewrites the references;
// on a mismatch the actual image stays in the build folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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

// Each time is rendered, then compared channel by channel with its reference. An exit status other
// than 0, an unreadable picture or a difference in size ends the test at once; differing channels
// only mark it failed, so the remaining times are still compared.
TEST(SvgtoolRender, AnimatedDrawingAtPresentationTimes) {
  const fs::path fixture = fs::path(SORVALE_TEST_DATA) / "animated.svg";
  for (const char* pszTime : {"0", "1", "2.5"}) {
    const std::string strCase = std::string("animated-") + pszTime + "s";
    const fs::path actual = fs::path(TOOLS_OUT_DIR) / (strCase + ".png");
    const fs::path expected = fs::path(SORVALE_TEST_DATA) / (strCase + ".png");
    ASSERT_EQ(0, RunSvgtool("render \"" + fixture.string() + "\" \"" + actual.string() + "\" --time " + pszTime))
        << pszTime;
    // Copied before the reference is read, so a regenerating run compares the new image with its
    // own copy and also works when no reference exists yet. The variable only has to be set; its
    // value is not looked at.
    if (std::getenv("REGEN_REFS")) fs::copy_file(actual, expected, fs::copy_options::overwrite_existing);
    SImage a, e;
    ASSERT_TRUE(ReadPng(actual, a)) << actual;
    ASSERT_TRUE(ReadPng(expected, e)) << expected;
    // The loop below indexes both pictures by the size of the first, so equal dimensions must be
    // settled before it.
    ASSERT_TRUE(a.width == e.width && a.height == e.height) << strCase;
    int nDiffering = 0, nLargest = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
      // The channels are unsigned char and promote to int, so the difference may go negative
      // before abs takes it.
      const int d = std::abs(a.rgba[i] - e.rgba[i]);
      nLargest = std::max(nLargest, d);
      // Counts channels, not pixels: a difference of 1 passes, 2 counts, and a pixel off in all
      // four channels adds 4.
      if (d > kTolerance) ++nDiffering;
    }
    EXPECT_EQ(0, nDiffering) << strCase << ": largest difference " << nLargest << ", actual image " << actual;
  }
}

// max cuts the active duration: a move of 4 s cut at 2 s and frozen stands halfway from 2 s on,
// and a set without dur ends at its max.
TEST(SvgtoolRender, MaxEndsTheAnimationEarly) {
  const fs::path input = fs::path(TOOLS_OUT_DIR) / "max.svg";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // svgtool opens it.
  std::ofstream(input) << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='40'>"
                          "<rect x='0' y='0' width='10' height='20' fill='#ff0000'>"
                          "<animate attributeName='x' from='0' to='100' dur='4s' max='2s' fill='freeze'/></rect>"
                          "<rect x='0' y='20' width='10' height='20' fill='#ff0000'>"
                          "<set attributeName='fill' to='#0000ff' max='2s'/></rect></svg>\n";
  // The move covers 100 units in 4 s, 25 a second: x is 25 at 1 s, and the cut at 2 s freezes it
  // at 50. The case at 5 s lies past the uncut duration as well, where a render that ignored max
  // would show 100. The set begins at 0 and ends at 2 s, so its rect is blue only in the first
  // case.
  const struct {
    const char* pszTime;
    int nMovedTo;     // the left edge of the moving rect
    bool bSetShown;   // the second rect is blue
  } cases[] = {{"1", 25, true}, {"3", 50, false}, {"5", 50, false}};
  for (const auto& c : cases) {
    const fs::path output = fs::path(TOOLS_OUT_DIR) / (std::string("max-") + c.pszTime + "s.png");
    ASSERT_EQ(0, RunSvgtool("render \"" + input.string() + "\" \"" + output.string() + "\" --time " + c.pszTime));
    SImage image;
    ASSERT_TRUE(ReadPng(output, image)) << output;
    auto red = [&](int x, int y) {
      const unsigned char* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      return p[0] > 200 && p[2] < 60 && p[3] > 200;
    };
    // Row 10 crosses the first rect alone, since the second starts at y 20. The scan stops at the
    // first red pixel from the left; with none found nLeft stays -1, which matches no case.
    int nLeft = -1;
    for (int x = 0; x < image.width && nLeft < 0; ++x)
      if (red(x, 10)) nLeft = x;
    EXPECT_EQ(nLeft, c.nMovedTo) << "at " << c.pszTime << " s";
    // The middle of the second rect, which covers x 0 to 10 and y 20 to 40: blue while the set
    // holds, its own red otherwise.
    const unsigned char* p = &image.rgba[(static_cast<size_t>(30) * image.width + 5) * 4];
    EXPECT_EQ(p[2] > 200 && p[0] < 60, c.bSetShown) << "the set at " << c.pszTime << " s";
  }
}

// A negative number, a number with a unit, a word and a not-a-number must each end with exit
// status 2, distinct from the 3 that the reference limits give.
TEST(SvgtoolRender, TimeMustBeASecondCount) {
  const std::string strFixture = (fs::path(SORVALE_TEST_DATA) / "animated.svg").string();
  const std::string strOut = (fs::path(TOOLS_OUT_DIR) / "never.png").string();
  for (const char* pszTime : {"-1", "1s", "soon", "nan"})
    EXPECT_EQ(2, RunSvgtool("render \"" + strFixture + "\" \"" + strOut + "\" --time " + pszTime + " 2>/dev/null"))
        << pszTime;
}

// Files that nest references past the render's depth or fan out past its budget: each renders
// in bounded time, writes what was drawn, names the limit once and exits with 3.
TEST(SvgtoolRender, HostileReferencesEndWithTheirMessage) {
  const std::string kDeep = "nest deeper than 1000 levels";
  const std::string kWide = "more than 1000000 elements are drawn through references";
  // Ten times the depth limit, so each chain passes it wherever the counting starts.
  const int n = 10000;
  auto id = [](const char* pszPrefix, int i) { return std::string(pszPrefix) + std::to_string(i); };
  struct SCase {
    const char* pszName;
    // Called only when its case runs. The lambdas capture n and id by reference, which holds
    // because both outlive the loop over the cases.
    std::function<std::string()> make;  // the svg element's content
    std::string strMessage;
  } cases[] = {
      {"use-chain",
       [&] {
         std::string s = "<defs><rect id='u0' width='10' height='10'/>";
         for (int i = 1; i <= n; ++i) s += "<use id='" + id("u", i) + "' xlink:href='#" + id("u", i - 1) + "'/>";
         return s + "</defs><use xlink:href='#" + id("u", n) + "'/>";
       },
       kDeep},
      {"symbol-chain",
       [&] {
         std::string s = "<symbol id='s0'><rect width='10' height='10'/></symbol>";
         for (int i = 1; i <= n; ++i)
           s += "<symbol id='" + id("s", i) + "'><use xlink:href='#" + id("s", i - 1) + "'/></symbol>";
         return s + "<use xlink:href='#" + id("s", n) + "'/>";
       },
       kDeep},
      {"marker-chain",
       [&] {
         // m0 carries no marker of its own and ends the chain; the path inside each later marker
         // draws the one before it.
         std::string s = "<defs><marker id='m0'><path d='M0 0 L5 5' stroke='black'/></marker>";
         for (int i = 1; i <= n; ++i)
           s += "<marker id='" + id("m", i) + "'><path d='M0 0 L5 5' stroke='black' marker-start='url(#" +
                id("m", i - 1) + ")'/></marker>";
         return s + "</defs><path d='M10 10 L50 50' stroke='black' marker-start='url(#" + id("m", n) + ")'/>";
       },
       kDeep},
      {"pattern-chain",
       [&] {
         std::string s = "<defs><pattern id='p0' patternUnits='userSpaceOnUse' width='10' height='10'>"
                         "<rect width='5' height='5'/></pattern>";
         for (int i = 1; i <= n; ++i)
           s += "<pattern id='" + id("p", i) + "' patternUnits='userSpaceOnUse' width='10' height='10'>"
                "<rect width='10' height='10' fill='url(#" + id("p", i - 1) + ")'/></pattern>";
         return s + "</defs><rect width='100' height='100' fill='url(#" + id("p", n) + ")'/>";
       },
       kDeep},
      {"use-fan-out",
       [&] {
         // Ten levels of ten uses each: l1 draws 10 rects, l2 100, and l10 would draw 10 to the
         // 10th, far past the million. The nesting stays far below 1000 levels, so the budget is
         // what stops it, not the depth.
         std::string s = "<defs><rect id='l0' width='10' height='10'/>";
         for (int i = 1; i <= 10; ++i) {
           s += "<g id='" + id("l", i) + "'>";
           for (int k = 0; k < 10; ++k) s += "<use xlink:href='#" + id("l", i - 1) + "'/>";
           s += "</g>";
         }
         return s + "</defs><use xlink:href='#l10'/>";
       },
       kWide},
  };
  for (const SCase& c : cases) {
    const fs::path input = fs::path(TOOLS_OUT_DIR) / (std::string(c.pszName) + ".svg");
    const fs::path output = fs::path(TOOLS_OUT_DIR) / (std::string(c.pszName) + ".png");
    const fs::path messages = fs::path(TOOLS_OUT_DIR) / (std::string(c.pszName) + ".txt");
    std::ofstream(input) << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                            "width='100' height='100'>"
                         << c.make() << "</svg>\n";
    // A picture left by an earlier run would satisfy the exists check below.
    fs::remove(output);
    EXPECT_EQ(3, RunSvgtool("render \"" + input.string() + "\" \"" + output.string() + "\" 2>\"" +
                            messages.string() + "\""))
        << c.pszName;
    std::ifstream in(messages);
    std::stringstream text;
    text << in.rdbuf();
    const std::string strText = text.str();
    const size_t nAt = strText.find(c.strMessage);
    EXPECT_NE(std::string::npos, nAt) << c.pszName << ": " << strText;
    // Searches on from just behind the first hit. If there was none, nAt + 1 wraps round to 0 and
    // this search finds nothing either, so only the check above fails.
    EXPECT_EQ(std::string::npos, strText.find(c.strMessage, nAt + 1)) << c.pszName << ": reported once";
    EXPECT_TRUE(fs::exists(output)) << c.pszName << ": what was drawn is written";
  }
}

}  // namespace

// The picture and font libraries are loaded by svgtool at their first call: each picture format
// and text must still draw. A picture at its own size matches the PNG of the same picture (the
// lossy and palette formats on average within a few steps); the 2 x 2 TIFF shows its four
// colours (the last a dark grey, 9 9 9); text leaves ink.
TEST(SvgtoolRender, PicturesOfEachFormatAndTextDraw) {
  const fs::path source(SORVALE_SOURCE_DIR);
  const fs::path data = source / "raster" / "tests" / "data";
  // The ASSERT macros return from the function they stand in, so this lambda must return void and
  // hands the picture back through its parameter.
  auto render = [](const std::string& strBody, int nSize, const std::string& strName, SImage& out) {
    const fs::path svg = fs::path(TOOLS_OUT_DIR) / (strName + ".svg");
    const fs::path png = fs::path(TOOLS_OUT_DIR) / (strName + ".png");
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='"
                       << nSize << "' height='" << nSize << "'>" << strBody << "</svg>";
    ASSERT_EQ(0, RunSvgtool("render \"" + svg.string() + "\" \"" + png.string() + "\"")) << strName;
    ASSERT_TRUE(ReadPng(png, out)) << png;
  };
  auto image = [](const fs::path& file, int nSize) {
    return "<image width='" + std::to_string(nSize) + "' height='" + std::to_string(nSize) + "' xlink:href='file://" +
           file.string() + "'/>";
  };

  SImage expected;
  // Read straight from the data folder without svgtool, so the image.png case also tests the
  // drawing against an independent decoding.
  ASSERT_TRUE(ReadPng(data / "image.png", expected));
  const struct {
    const char* pszFile;
    double dMeanTolerance;
  } pictures[] = {{"image.png", 0.5}, {"image.gif", 8}, {"image.jpg", 8}};
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.pszFile);
    SImage actual;
    render(image(data / picture.pszFile, 64), 64, std::string("format-") + picture.pszFile, actual);
    // Stops here if render failed and left the picture unfilled, and keeps the shared index below
    // within both pictures.
    ASSERT_EQ(actual.rgba.size(), expected.rgba.size());
    double dSum = 0;
    for (size_t i = 0; i < actual.rgba.size(); ++i) dSum += std::abs(actual.rgba[i] - expected.rgba[i]);
    // The mean is taken over all channels, alpha included: a 64 x 64 picture has 16384, so a
    // tolerance of 8 allows a summed difference of 131072, and 0.5 allows 8192.
    EXPECT_LE(dSum / static_cast<double>(actual.rgba.size()), picture.dMeanTolerance);
  }

  SImage tiff;
  render(image(source / "fuzz" / "corpus" / "raster_decode" / "rgb.tif", 64), 64, "format-tif", tiff);
  // Stretched to 64 x 64, each of the four source pixels covers a 32 x 32 quarter. The samples at
  // 16 and 48 are the quarters' centres, away from the borders where neighbouring colours may
  // blend.
  const struct {
    int x, y;
    unsigned char r, g, b;
  } corners[] = {{16, 16, 255, 0, 0}, {48, 16, 0, 255, 0}, {16, 48, 0, 0, 255}, {48, 48, 9, 9, 9}};
  for (const auto& corner : corners) {
    const unsigned char* p = &tiff.rgba[(static_cast<size_t>(corner.y) * 64 + corner.x) * 4];
    EXPECT_TRUE(p[0] == corner.r && p[1] == corner.g && p[2] == corner.b && p[3] == 255)
        << corner.x << "," << corner.y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]) << " " << int(p[3]);
  }

  SImage text;
  render("<text x='4' y='40' font-size='30' fill='black'>Hello</text>", 100, "format-text", text);
  int nInked = 0;
  // Starts at 3 and steps by 4 to visit alpha alone: black text has the same zero colour channels
  // as an empty background. Each pixel more than half opaque adds 1.
  for (size_t i = 3; i < text.rgba.size(); i += 4) nInked += text.rgba[i] > 128;
  EXPECT_GT(nInked, 50);
}
