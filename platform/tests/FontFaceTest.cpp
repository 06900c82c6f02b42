/*
 * Opens fonts by family, weight and a style flag, and checks the metrics and outlines they give. A
 * counting sink stands in for a real renderer: GetGlyph feeds it the outline calls, and the tests
 * compare the tallies instead of coordinates. Expected widths are in units of a 1000-unit em. The
 * results depend on the fonts installed, since the requests must resolve to Liberation and DejaVu
 * families.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fonts/CKFontFace.h"

namespace {

// Lines and curves share one tally, so a check on segments holds whichever kind of curve a font
// uses. The tallies are not reset, so each glyph needs a fresh sink.
class CCountingSink : public VGlyphOutlineSink {
 public:
  void MoveTo(double, double) override { ++moves; }
  void LineTo(double, double) override { ++segments; }
  void QuadTo(double, double, double, double) override { ++segments; }
  void CubicTo(double, double, double, double, double, double) override { ++segments; }
  void Close() override { ++closes; }
  int moves = 0, segments = 0, closes = 0;
};

TEST(FontFace, ArialFindsItsMetricCompatibleSubstitute) {
  std::unique_ptr<CKFontFace> face(CKFontFace::Open("Arial", 400, false));
  ASSERT_NE(nullptr, face);
  // The face reports the family that was really opened, not the one asked for.
  EXPECT_NE(std::string::npos, face->GetFamily().find("Liberation Sans")) << face->GetFamily();
  SFontGlyphMetrics m;
  CCountingSink sink;
  ASSERT_TRUE(face->GetGlyph('H', &m, &sink));
  EXPECT_NEAR(722, m.cellIncX, 1);  // Arial's advance of H at a 1000-unit em
  EXPECT_GT(m.originY, 600);        // cap height, y up
  EXPECT_EQ(1, sink.moves);
  EXPECT_EQ(1, sink.closes);
  // An H without serifs is one contour with twelve edges.
  EXPECT_GE(sink.segments, 12);
}

TEST(FontFace, SpaceHasMetricsButNoOutline) {
  std::unique_ptr<CKFontFace> face(CKFontFace::Open("DejaVu Sans", 400, false));
  ASSERT_NE(nullptr, face);
  SFontGlyphMetrics m;
  CCountingSink sink;
  // False means that no outline was drawn, not that the glyph is unknown: the metrics are filled
  // in all the same.
  EXPECT_FALSE(face->GetGlyph(' ', &m, &sink));
  EXPECT_GT(m.cellIncX, 200);
  EXPECT_EQ(0, sink.moves);
}

// A face closed and opened again comes back right, alone and beside faces of other files and
// styles (more than are kept open); two open at once are separate faces of the same file.
TEST(FontFace, ReopenedFacesReadAsNewOnes) {
  auto widthOf = [](CKFontFace* face, char32_t c) {
    // Zeroed first, so a glyph that fills nothing gives width 0 and not a stray value.
    SFontGlyphMetrics m{};
    face->GetGlyph(c, &m, nullptr);
    return m.cellIncX;
  };
  std::unique_ptr<CKFontFace> first(CKFontFace::Open("Arial", 400, false));
  ASSERT_NE(nullptr, first);
  const double w = widthOf(first.get(), 'W');
  const std::string file = first->GetFile();
  std::unique_ptr<CKFontFace> second(CKFontFace::Open("Arial", 400, false));
  ASSERT_NE(nullptr, second);
  EXPECT_NE(first.get(), second.get());
  // Closing one face must not take away the file that the other still reads.
  first.reset();
  EXPECT_EQ(w, widthOf(second.get(), 'W'));
  second.reset();
  for (int round = 0; round < 3; ++round) {
    // Lives to the end of the round, so its eight faces are still open while Arial is opened
    // again.
    std::vector<std::unique_ptr<CKFontFace>> others;
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "Liberation Serif", "Liberation Mono"})
      for (int weight : {400, 700}) others.emplace_back(CKFontFace::Open(family, weight, round == 1));
    std::unique_ptr<CKFontFace> again(CKFontFace::Open("Arial", 400, false));
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(file, again->GetFile());
    EXPECT_EQ(w, widthOf(again.get(), 'W'));
    CCountingSink sink;
    EXPECT_TRUE(again->GetGlyph('H', nullptr, &sink));
    EXPECT_EQ(1, sink.moves);
  }
}

}  // namespace
