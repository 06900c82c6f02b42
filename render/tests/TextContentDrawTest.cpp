// Words of a text drawn where its characters put them, as read and after a save: white space
// between tspans, tspans without any between them, the file's indentation inside a text and
// the characters of an a inside a text. Each case draws as its reference, one run of the same
// characters, both from the file and from the tree its first save decodes into.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "render/tests/RenderTestSupport.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

using namespace render_test;

namespace {

class TextContentDrawTest : public RenderTest {};

constexpr int kWidth = 300, kHeight = 60;

std::string Document(const std::string& text) {
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='300' "
         "height='60'>\n  <g font-family='Arial' font-size='20'>\n    " +
         text + "\n  </g>\n</svg>\n";
}

// The writer's text of a decoded document under the default options but for the DOCTYPE, which
// would stand before the svg element that SRendered draws.
std::string Save(VIVectorObject* pDocument) {
  std::vector<BYTE> bytes;
  CArchive archive(bytes, CArchive::store);
  CEncodeOptions options;
  options.SetOmitDocType(true);
  CSVGVectorEncoder writer(&options);
  EXPECT_EQ(writer.EncodeToArchive(archive, pDocument), kResultOk);
  return std::string(bytes.begin(), bytes.end());
}

// Pixels that differ between two drawings; -1 when either did not load. nInk counts the inked
// pixels of the second.
int Differences(SRendered& a, SRendered& b, int& nInk) {
  nInk = 0;
  if (!a.document || !b.document) return -1;
  int nDiffering = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      nDiffering += PixelAt(a.gc(), x, y) != PixelAt(b.gc(), x, y);
      nInk += AlphaAt(b.gc(), x, y) > 0;
    }
  return nDiffering;
}

TEST_F(TextContentDrawTest, WordsStandWhereTheirCharactersPutThemAsReadAndAfterASave) {
  struct SCase {
    const char* pszText;
    const char* pszReference;
  };
  const SCase cases[] = {
      {"<text x='10' y='40'>Alpha <tspan>Beta</tspan> <tspan>Gamma</tspan></text>",
       "<text x='10' y='40'>Alpha Beta Gamma</text>"},
      {"<text x='10' y='40'><tspan>One</tspan><tspan>Two</tspan><tspan>Three</tspan></text>",
       "<text x='10' y='40'>OneTwoThree</text>"},
      {"<text x='10' y='40' xml:space='preserve'><tspan>One</tspan><tspan>Two</tspan></text>",
       "<text x='10' y='40'>OneTwo</text>"},
      {"<text x='10' y='40'>\n      <tspan>One</tspan>\n      <tspan>Two</tspan>\n    </text>",
       "<text x='10' y='40'>One Two</text>"},
      {"<text x='10' y='40'>Go <a xlink:href='#x'>here</a> <a xlink:href='#y'>now</a>!</text>",
       "<text x='10' y='40'>Go here now!</text>"},
  };
  for (const SCase& c : cases) {
    SRendered reference(Document(c.pszReference), kWidth, kHeight);
    SRendered read(Document(c.pszText), kWidth, kHeight);
    ASSERT_TRUE(read.document) << c.pszText;
    const std::string strSaved = Save(read.document.Get());
    SRendered saved(strSaved, kWidth, kHeight);
    int nInk = 0;
    EXPECT_EQ(0, Differences(read, reference, nInk)) << "as read: " << c.pszText;
    EXPECT_GT(nInk, 0) << c.pszReference;
    EXPECT_EQ(0, Differences(saved, reference, nInk)) << "after a save: " << c.pszText << "\n" << strSaved;
  }
}

// An a in a text draws its characters in its own style, as a tspan does: its fill and its font
// size, the text's characters after it moved on by its larger glyphs.
TEST_F(TextContentDrawTest, AnAInATextDrawsInItsOwnStyle) {
  SRendered link(Document("<text x='10' y='40'>ll<a xlink:href='#x' fill='#0000ff' font-size='30'>ll</a>ll</text>"),
                 kWidth, kHeight);
  SRendered tspan(Document("<text x='10' y='40'>ll<tspan fill='#0000ff' font-size='30'>ll</tspan>ll</text>"), kWidth,
                  kHeight);
  int nInk = 0;
  EXPECT_EQ(0, Differences(link, tspan, nInk));
  EXPECT_GT(nInk, 0);
  int nBlue = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t v = PixelAt(link.gc(), x, y);
      nBlue += (v >> 24) == 0xFF && (v & 0xFFFFFF) == 0x0000FF;
    }
  EXPECT_GT(nBlue, 0);
}

}  // namespace
