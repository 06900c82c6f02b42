#include <gtest/gtest.h>

#include <cmath>

#include "kgdi/CKGdiContext.h"
#include "kgdi/CKGradientBrush.h"
#include "kgdi/tests/RefImage.h"

namespace {

CKGdiPathRef Polyline(std::initializer_list<CKPoint> points) {
  CKGdiPathRef path;
  bool first = true;
  for (const CKPoint& p : points) {
    if (first) path.MoveTo(p);
    else path.LineTo(p);
    first = false;
  }
  return path;
}

// Anti-aliased edges: a rotated square, a translucent circle over it, a sliver of a triangle.
void DrawEdges(CKGdiContext& gc) {
  const double a = 15 * M_PI / 180;
  const double rotate[9] = {std::cos(a), -std::sin(a), 100 - 100 * std::cos(a) + 100 * std::sin(a),
                            std::sin(a), std::cos(a),  100 - 100 * std::sin(a) - 100 * std::cos(a),
                            0,           0,            1};
  gc.SetTransform(rotate);
  gc.SetStroke(KNullBrushRef);
  gc.SetFillColor(0xFFA05020);
  gc.FillAndStrokeRect(40, 40, 160, 160);
  gc.SetTransform(nullptr);
  gc.SetFillColor(0x802020E0);
  gc.FillAndStrokeEllipse(90, 90, 190, 170);
  CKGdiPathRef sliver = Polyline({{10, 190}, {190, 180}, {10, 186}});
  sliver.ClosePath();
  gc.SetFillColor(0xFF000000);
  gc.FillPath(sliver);
}

// Joins (miter, round, bevel) on zigzags with butt, round and square caps.
void DrawJoinsAndCaps(CKGdiContext& gc) {
  const int joins[3] = {keJoinMiter, keJoinRound, keJoinBevel};
  const int caps[3] = {keCapButt, keCapRound, keCapSquare};
  gc.SetStrokeWidth(14);
  for (int i = 0; i < 3; ++i) {
    const double y = 40 + 60 * i;
    CKGdiPathRef zigzag = Polyline({{25, y + 15}, {65, y - 20}, {105, y + 15}, {175, y - 5}});
    gc.SetLineJoin(joins[i]);
    gc.SetLineCap(caps[i], -2);
    gc.SetStrokeColor(0xFF404040);
    gc.StrokePath(zigzag);
    gc.SetStrokeWidth(1);
    gc.SetLineCap(keCapButt, -2);
    gc.SetStrokeColor(0xFF0000FF);
    gc.StrokePath(zigzag);
    gc.SetStrokeWidth(14);
  }
}

// Dash patterns with offsets, on lines and on a circle, with butt and round caps.
void DrawDashes(CKGdiContext& gc) {
  gc.SetStrokeColor(0xFF206020);
  gc.SetStrokeWidth(6);
  const double a[2] = {20, 10};
  gc.SetDashes(a, 2, 0);
  gc.StrokePath(Polyline({{20, 30}, {180, 30}}));
  const double b[3] = {5, 5, 15};
  gc.SetDashes(b, 3, 7);
  gc.SetLineCap(keCapRound, -2);
  gc.StrokePath(Polyline({{20, 60}, {180, 60}, {180, 80}}));
  gc.SetStrokeColor(0xFF802080);
  const double c[2] = {12, 8};
  gc.SetDashes(c, 2, 0);
  gc.SetFill(KNullBrushRef);
  gc.FillAndStrokeEllipse(50, 100, 150, 190);
}

// A three-stop linear gradient and a reflected radial gradient with its focus off centre.
void DrawGradients(CKGdiContext& gc) {
  const COLORREF linear[3] = {0xFF0000FF, 0xFF00FFFF, 0xFFFF0000};
  const double linearStops[3] = {0, 0.4, 1};
  CKBrushRef brush;
  brush.SetLinearGradient(SKRECT{}, {20, 0}, {180, 0}, false, linear, linearStops, 3, keSpreadPad, nullptr);
  gc.SetFill(brush);
  gc.SetStroke(KNullBrushRef);
  gc.FillAndStrokeRect(10, 10, 190, 70);
  const COLORREF radial[2] = {0xFFFFFFFF, 0xC0008000};
  const double radialStops[2] = {0, 1};
  // SKRECT is top, left, right, bottom: a circle of radius 50 around (100, 135).
  brush.SetRadialGradient(SKRECT{85, 50, 150, 185}, {80, 115}, 0.5, radial, radialStops, 2, keSpreadReflect,
                          nullptr);
  gc.SetFill(brush);
  gc.FillAndStrokeRect(10, 80, 190, 190);
}

// Glyph outlines filled, and stroked without a fill.
void DrawGlyphs(CKGdiContext& gc) {
  CKGdiFontRef font("Arial", 40);
  gc.SetFont(font);
  gc.SetFillColor(0xFF000000);
  gc.SetStroke(KNullBrushRef);
  gc.DrawText("Sorvale", 10, 60);
  CKGdiFontRef serif("DejaVu Serif", 56);
  gc.SetFont(serif);
  gc.SetFill(KNullBrushRef);
  gc.SetStrokeColor(0xFFC04020);
  gc.SetStrokeWidth(1.5);
  gc.DrawText("Ag&q", 10, 150);
}

struct SRefCase {
  const char* name;
  void (*draw)(CKGdiContext&);
  int tolerance;
};

class ReferenceImages : public ::testing::TestWithParam<SRefCase> {};

TEST_P(ReferenceImages, MatchWithinTolerance) {
  const SRefCase& c = GetParam();
  CKGdiContext gc(keFormatBGRxA);
  ASSERT_EQ(0, gc.SetBounds(0, 0, 200, 200, 1.0));
  c.draw(gc);
  const std::string problem = CompareWithReference(gc, c.name, c.tolerance);
  EXPECT_TRUE(problem.empty()) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Kgdi, ReferenceImages,
    ::testing::Values(SRefCase{"aa-edges", DrawEdges, 1}, SRefCase{"joins-caps", DrawJoinsAndCaps, 1},
                      SRefCase{"dashes", DrawDashes, 1}, SRefCase{"gradients", DrawGradients, 1},
                      // Glyph outlines come from the installed font files; a newer release of
                      // those fonts may move an edge by a fraction of a pixel.
                      SRefCase{"glyphs", DrawGlyphs, 48}),
    [](const ::testing::TestParamInfo<SRefCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == '-') ch = '_';
      return n;
    });

}  // namespace
