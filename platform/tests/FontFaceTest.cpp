#include <gtest/gtest.h>

#include <memory>

#include "platform/fonts/CKFontFace.h"

namespace {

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
  EXPECT_NE(std::string::npos, face->GetFamily().find("Liberation Sans")) << face->GetFamily();
  SFontGlyphMetrics m;
  CCountingSink sink;
  ASSERT_TRUE(face->GetGlyph('H', &m, &sink));
  EXPECT_NEAR(722, m.cellIncX, 1);  // Arial's advance of H at a 1000-unit em
  EXPECT_GT(m.originY, 600);        // cap height, y up
  EXPECT_EQ(1, sink.moves);
  EXPECT_EQ(1, sink.closes);
  EXPECT_GE(sink.segments, 12);
}

TEST(FontFace, SpaceHasMetricsButNoOutline) {
  std::unique_ptr<CKFontFace> face(CKFontFace::Open("DejaVu Sans", 400, false));
  ASSERT_NE(nullptr, face);
  SFontGlyphMetrics m;
  CCountingSink sink;
  EXPECT_FALSE(face->GetGlyph(' ', &m, &sink));
  EXPECT_GT(m.cellIncX, 200);
  EXPECT_EQ(0, sink.moves);
}

}  // namespace
