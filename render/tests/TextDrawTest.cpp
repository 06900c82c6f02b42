// Text drawn by the engine: where each run and character lands (found from the ink of 'l'
// glyphs, whose stem starts at the glyph's left bearing), font switching between a text and its
// tspan, a document left as it was, textPath not drawn, characters beyond Latin.

#include <gtest/gtest.h>

#include <cmath>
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

// x and y place one run; a dx list of three puts the first three characters each 5 right of
// the origin (the third carrying the rest); a tspan's x list of two puts the first character
// at the first and every later one at the second.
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
  ASSERT_EQ(3u, dx.size());  // three overprinted at 5, then the two the third run carries
  EXPECT_NEAR(5 + b, dx[0], 1.0);
  EXPECT_NEAR(5 + adv + b, dx[1], 1.0);
  EXPECT_NEAR(5 + 2 * adv + b, dx[2], 1.0);

  const std::vector<int> tspan = InkStarts(r.gc(), 75, 200);
  ASSERT_EQ(2u, tspan.size());
  EXPECT_NEAR(10 + b, tspan[0], 1.0);
  EXPECT_NEAR(40 + b, tspan[1], 1.0);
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
