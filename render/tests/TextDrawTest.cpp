// Text drawn by the engine: where each run and character lands (found from the ink of 'l'
// glyphs, whose stem starts at the glyph's left bearing), font switching between a text and its
// tspan, a document left as it was, textPath not drawn, characters beyond Latin.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/tests/RenderTestSupport.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/text/VIVectorText.h"

using namespace render_test;

namespace {

class TextDrawTest : public RenderTest {
 protected:
  // The left bearing of 'l' at the size, from the font the engine uses for "Arial".
  static double Bearing(double size) {
    CKGdiFontRef font("Arial", size);
    return font.GetGlyphMetrics(U'l')->originX;
  }
};

// Starts of the inked column runs in row y (alpha above half).
std::vector<int> InkStarts(CKGdiContext& gc, int y, int width) {
  std::vector<int> starts;
  bool bInk = false;
  for (int x = 0; x < width; ++x) {
    const bool b = AlphaAt(gc, x, y) > 127;
    if (b && !bInk) starts.push_back(x);
    bInk = b;
  }
  return starts;
}

bool AnyInk(CKGdiContext& gc, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (AlphaAt(gc, x, y) > 0) return true;
  return false;
}

// x and y place one run; each entry of a dx list of three shifts its character from where the
// one before ends; a tspan's x list of two places the first two characters, the rest follow.
TEST_F(TextDrawTest, ListsPlaceRunsAndCharacters) {
  const double b = Bearing(20);
  SRendered r(Svg("<g font-family='Arial' font-size='20'>"
                  "<text x='10' y='20'>l</text>"
                  "<g transform='translate(0 50)'><text dx='5 5 5'>lllll</text></g>"
                  "<text y='80'><tspan x='10 40' y='80'>lllll</tspan></text></g>",
                  200, 100),
              200, 100);
  ASSERT_TRUE(r.document);
  const std::vector<int> one = InkStarts(r.gc(), 15, 200);
  ASSERT_EQ(1u, one.size());
  EXPECT_NEAR(10 + b, one[0], 1.0);
  EXPECT_TRUE(AnyInk(r.gc(), 0, 17, 200, 20));   // the glyph stands on the baseline
  EXPECT_FALSE(AnyInk(r.gc(), 0, 21, 200, 25));  // and nothing hangs below it

  CKGdiFontRef font("Arial", 20);
  const double adv = font.GetGlyphMetrics(U'l')->advanceX;
  const std::vector<int> dx = InkStarts(r.gc(), 45, 200);
  ASSERT_EQ(5u, dx.size());
  EXPECT_NEAR(5 + b, dx[0], 1.0);
  EXPECT_NEAR(10 + adv + b, dx[1], 1.0);
  EXPECT_NEAR(15 + 2 * adv + b, dx[2], 1.0);
  EXPECT_NEAR(15 + 4 * adv + b, dx[4], 1.0);

  const std::vector<int> tspan = InkStarts(r.gc(), 75, 200);
  ASSERT_EQ(5u, tspan.size());
  EXPECT_NEAR(10 + b, tspan[0], 1.0);
  EXPECT_NEAR(40 + b, tspan[1], 1.0);
  EXPECT_NEAR(40 + 3 * adv + b, tspan[4], 1.0);
}

// Each case draws as its reference, where every placed piece is a text of its own at an
// explicit x and y (in Arial 20); the root's bounds agree too.
struct SLayoutCase {
  const char* pszName;
  std::string body;
  std::string reference;
};

// A text of its own at (x, y).
std::string At(double x, double y, const std::string& chars) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "<text x='%.17g' y='%.17g'>", x, y);
  return sz + chars + "</text>";
}

void ExpectSameDrawing(const SLayoutCase& c) {
  const std::string open = "<g font-family='Arial' font-size='20'>";
  SRendered r(Svg(open + c.body + "</g>", 240, 120), 240, 120);
  SRendered ref(Svg(open + c.reference + "</g>", 240, 120), 240, 120);
  ASSERT_TRUE(r.document && ref.document) << c.pszName;
  int nDiffering = 0, nInk = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 240; ++x) {
      nDiffering += PixelAt(r.gc(), x, y) != PixelAt(ref.gc(), x, y);
      nInk += AlphaAt(ref.gc(), x, y) > 0;
    }
  EXPECT_GT(nInk, 0) << c.pszName;
  EXPECT_EQ(0, nDiffering) << c.pszName;
  CKRect a, e;
  ASSERT_TRUE(RenderOf(ChildAt(r.document.Get(), {0}).Get())->GetBounds(a, nullptr, 2, 1)) << c.pszName;
  ASSERT_TRUE(RenderOf(ChildAt(ref.document.Get(), {0}).Get())->GetBounds(e, nullptr, 2, 1)) << c.pszName;
  EXPECT_NEAR(e.left, a.left, 1e-6) << c.pszName;
  EXPECT_NEAR(e.right, a.right, 1e-6) << c.pszName;
  EXPECT_NEAR(e.top, a.top, 1e-6) << c.pszName;
  EXPECT_NEAR(e.bottom, a.bottom, 1e-6) << c.pszName;
}

// The advance of the characters in Arial 20.
double Advance(const std::u32string& chars) {
  CKGdiFontRef font("Arial", 20);
  double d = 0;
  for (char32_t c : chars) d += font.GetGlyphMetrics(c)->advanceX;
  return d;
}

// x and y entries place a character; dx and dy shift it from where the one before ends; the
// characters without entries follow; a tspan's entries count its own characters and the
// text's entries go on counting over them.
TEST_F(TextDrawTest, PositionListsPlaceEachCharacterAfterTheOneBefore) {
  const SLayoutCase cases[] = {
      {"dx", "<text x='100' y='100' dx='0 4 4'>Hello</text>",
       At(100, 100, "H") + At(100 + Advance(U"H") + 4, 100, "e") + At(100 + Advance(U"He") + 8, 100, "llo")},
      {"dy", "<text x='100' y='100' dy='0 10'>Hello</text>",
       At(100, 100, "H") + At(100 + Advance(U"H"), 110, "ello")},
      {"x and y lists", "<text x='10 60' y='40 50'>Hello</text>", At(10, 40, "H") + At(60, 50, "ello")},
      {"tspan shifts", "<text x='10' y='40'>He<tspan dx='5' dy='-5'>ll</tspan>o</text>",
       At(10, 40, "He") + At(10 + Advance(U"He") + 5, 35, "llo")},
      {"text list over a tspan", "<text x='10 30 80' y='40'>H<tspan>el</tspan>lo</text>",
       At(10, 40, "H") + At(30, 40, "e") + At(80, 40, "llo")},
      {"tspan x list", "<text y='40'><tspan x='10 40'>lllll</tspan></text>", At(10, 40, "l") + At(40, 40, "llll")},
      {"end anchor per chunk", "<text x='100 200' y='40' text-anchor='end'>Hi</text>",
       At(100 - Advance(U"H"), 40, "H") + At(200 - Advance(U"i"), 40, "i")},
  };
  for (const SLayoutCase& c : cases) ExpectSameDrawing(c);
}

// Text is laid out by the default white-space rule: line breaks go, tabs become spaces, spaces
// at the start and end go and a run of spaces keeps one, across tspans too; xml:space="preserve"
// turns line breaks and tabs into spaces and keeps every space.
TEST_F(TextDrawTest, WhiteSpaceIsFoldedOverTheWholeText) {
  const SLayoutCase cases[] = {
      {"indented", "<text x='20' y='40'>\n   Lead\n</text>", At(20, 40, "Lead")},
      {"after a tspan with line breaks", "<text x='20' y='40'>A<tspan>\n  Sp\n</tspan> After</text>",
       At(20, 40, "A Sp After")},
      {"spaces across a tspan", "<text x='20' y='40'>A <tspan> B </tspan> </text>", At(20, 40, "A B")},
      {"tabs and breaks", "<text x='20' y='40'>A\t\tB\nC</text>", At(20, 40, "A BC")},
      {"preserve", "<text x='20' y='40' xml:space='preserve'> A\t\nB </text>",
       At(20 + Advance(U" "), 40, "A") + At(20 + Advance(U" A  "), 40, "B")},
  };
  for (const SLayoutCase& c : cases) ExpectSameDrawing(c);
}

// A run after a tspan starts where the tspan ends; an anchor moves the text's runs left.
TEST_F(TextDrawTest, AnchorsAndRunsAfterATspan) {
  const double b = Bearing(20);
  CKGdiFontRef font("Arial", 20);
  const double adv = font.GetGlyphMetrics(U'l')->advanceX;
  SRendered r(Svg("<g font-family='Arial' font-size='20'>"
                  "<text x='100' y='20' text-anchor='end'>ll</text>"
                  "<text x='10' y='60'>l<tspan>l</tspan>l</text></g>",
                  200, 100),
              200, 100);
  ASSERT_TRUE(r.document);
  const std::vector<int> end = InkStarts(r.gc(), 15, 200);
  ASSERT_EQ(2u, end.size());
  // The run's measured width is from the first glyph's box to the last one's end.
  const double width = adv + b + adv - b;
  EXPECT_NEAR(100 - width + b, end[0], 1.0);
  const std::vector<int> flow = InkStarts(r.gc(), 55, 200);
  ASSERT_EQ(3u, flow.size());
  EXPECT_LT(flow[0], flow[1]);
  EXPECT_LT(flow[1], flow[2]);
  EXPECT_NEAR(10 + b, flow[0], 1.0);
}

// Drawing folds white space in a copy; the characters of a textPath are not drawn.
TEST_F(TextDrawTest, DocumentStaysAndTextPathDrawsNothing) {
  SRendered r(Svg("<defs><path id='p' d='M0 50H100'/></defs>"
                  "<text x='10' y='30'>  a \t\n b </text>"
                  "<text x='10' y='80'><textPath xlink:href='#p'>llll</textPath></text>",
                  100, 100),
              100, 100);
  ASSERT_TRUE(r.document);
  TComPtr<VIVectorSourceText> source;
  source.QueryFrom(ChildAt(r.document.Get(), {0, 1, 0}).Get());
  ASSERT_TRUE(source);
  CKWString stored;
  source->GetText(stored);
  EXPECT_EQ(std::u16string(u"  a \t\n b "), std::u16string(static_cast<const char16_t*>(stored), stored.GetLength()));
  EXPECT_TRUE(AnyInk(r.gc(), 0, 10, 100, 35));
  EXPECT_FALSE(AnyInk(r.gc(), 0, 40, 100, 100));
}

// A tref shows its target's characters after the run before it; without a target it draws
// nothing.
TEST_F(TextDrawTest, TrefDrawsItsTargetsCharacters) {
  SRendered r(Svg("<defs><text id='src'>ll</text></defs>"
                  "<text x='10' y='40' font-size='20'><tref xlink:href='#src'/></text>"
                  "<text x='10' y='80' font-size='20'><tref xlink:href='#missing'/></text>",
                  100, 100),
              100, 100);
  ASSERT_TRUE(r.document);
  const std::vector<int> shown = InkStarts(r.gc(), 35, 100);
  ASSERT_EQ(2u, shown.size());
  EXPECT_NEAR(10 + Bearing(20), shown[0], 1.0);
  EXPECT_FALSE(AnyInk(r.gc(), 0, 45, 100, 100));
}

// A text and its tspan have different records even for the same face and size, so drawing one
// after the other switches the context's font.
TEST_F(TextDrawTest, TextThenTspanSwitchesFonts) {
  TComPtr<VIVectorObject> document = DecodeDocument(Svg("<text>a<tspan>b</tspan></text>"));
  ASSERT_TRUE(document);
  TComPtr<VIVectorText> text;
  text.QueryFrom(ChildAt(document.Get(), {0, 0}).Get());
  TComPtr<VIVectorTspan> tspan;
  tspan.QueryFrom(ChildAt(document.Get(), {0, 0, 1}).Get());
  ASSERT_TRUE(text && tspan);
  CVectorKGDIRenderEngine engine;
  CKGdiContext& gc = *engine.GetContext();
  gc.SetBounds(0, 0, 10, 10, 1.0);
  auto fontNow = [&] {
    CKGdiFont* p = gc.GetFont();
    if (p) p->Release();  // the context keeps its own reference
    return p;
  };
  engine.DrawText(text.Get());
  CKGdiFont* pText = fontNow();
  ASSERT_NE(nullptr, pText);
  engine.DrawText(text.Get());
  EXPECT_EQ(pText, fontNow());  // the same record keeps the font
  engine.DrawTspan(tspan.Get());
  CKGdiFont* pTspan = fontNow();
  EXPECT_NE(pText, pTspan);
  LOGFONTA a, b;
  ASSERT_TRUE(pTspan->GetLogFont(&b));
  engine.DrawText(text.Get());
  ASSERT_TRUE(fontNow()->GetLogFont(&a));
  EXPECT_EQ(0, a.lfCharSet);
  EXPECT_EQ(1, b.lfCharSet);
  EXPECT_STREQ(a.lfFaceName, b.lfFaceName);
}

// Greek letters draw their own glyphs, not the replacement glyph of a missing character.
TEST_F(TextDrawTest, NonLatinCharactersDrawTheirOwnGlyphs) {
  SRendered omega(Svg("<text x='10' y='50' font-family='Arial' font-size='40'>\xCE\xA9</text>"), 100, 100);
  SRendered missing(Svg("<text x='10' y='50' font-family='Arial' font-size='40'>\xF3\xBF\xBF\xB0</text>"), 100, 100);
  int nDiffer = 0, nInk = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const int a = AlphaAt(omega.gc(), x, y);
      nInk += a > 127;
      nDiffer += a != AlphaAt(missing.gc(), x, y);
    }
  EXPECT_GT(nInk, 50);
  EXPECT_GT(nDiffer, 50);
}

}  // namespace
