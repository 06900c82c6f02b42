#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kgdi/CKGdiContext.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/CKWarpIterator.h"
#include "kgdi/tests/PathTestUtil.h"

namespace {

TRefPtr<CKPathMeasure> Measure(std::initializer_list<CKPoint> points, bool bClose) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  bool first = true;
  for (const CKPoint& p : points) {
    if (first) pPath->MoveTo(p, nullptr);
    else pPath->LineTo(p, nullptr);
    first = false;
  }
  if (bClose) pPath->Close(nullptr);
  TIteratorPtr it = AdoptIterator(KMakePathIterator(pPath.Get()));
  return Adopt(KNewPathMeasure(it.Get(), nullptr));
}

CKPoint PointAt(VPathMeasure* m, double d) {
  m->SetPosition(d);
  return m->GetPoint();
}

TEST(PathMeasure, LengthPositionsAndEnds) {
  TRefPtr<CKPathMeasure> open = Measure({{0, 0}, {30, 0}, {30, 40}}, false);
  ASSERT_NE(nullptr, open.Get());
  EXPECT_DOUBLE_EQ(70, open->GetLength());
  EXPECT_FALSE(open->IsClosed());
  CKPoint p = PointAt(open.Get(), 50);
  EXPECT_NEAR(30, p.x, 1e-9);
  EXPECT_NEAR(20, p.y, 1e-9);
  CKPoint n = open->GetNormal();  // travelling down (+y): a quarter turn towards +y points to -x
  EXPECT_NEAR(-1, n.x, 1e-9);
  EXPECT_NEAR(0, n.y, 1e-9);
  p = PointAt(open.Get(), -10);  // before the start: on along the first piece
  EXPECT_NEAR(-10, p.x, 1e-9);
  p = PointAt(open.Get(), 80);  // past the end: on along the last piece
  EXPECT_NEAR(50, p.y, 1e-9);

  TRefPtr<CKPathMeasure> ring = Measure({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true);
  ASSERT_NE(nullptr, ring.Get());
  EXPECT_DOUBLE_EQ(160, ring->GetLength());
  EXPECT_TRUE(ring->IsClosed());
  p = PointAt(ring.Get(), 170);  // wraps round
  EXPECT_NEAR(10, p.x, 1e-9);
  EXPECT_NEAR(0, p.y, 1e-9);
  p = PointAt(ring.Get(), -10);
  EXPECT_NEAR(0, p.x, 1e-9);
  EXPECT_NEAR(10, p.y, 1e-9);
}

// Doubles the offset across the path.
class CDouble : public VOffsetScale {
 public:
  double GetFactor(double) override { return 2; }
};

TEST(WarpIterator, MapsEndsAndControlsAndStopsAtArcs) {
  TRefPtr<CKPathMeasure> down = Measure({{100, 0}, {100, 100}}, false);  // a path running down
  TRefPtr<CKGdiPath> pGlyph = Adopt(KNewPath());
  pGlyph->MoveTo({10, -5}, nullptr);
  pGlyph->QuadTo({20, -5}, {30, 0}, nullptr);
  pGlyph->Close(nullptr);
  pGlyph->ArcTo({5, 5}, 0, 0, 1, {40, 0}, nullptr);
  pGlyph->LineTo({50, 0}, nullptr);
  const double shift[9] = {1, 0, 5, 0, 1, 0, 0, 0, 1};
  TRefPtr<CKWarpIterator> it =
      Adopt(KNewWarpIterator(KMakePathIterator(pGlyph.Get()), down.Get(), shift, nullptr, true));
  ASSERT_NE(nullptr, it.Get());
  std::vector<KPathSegment> s = CollectSegments(it.Get());
  // Move, quad and the line back to the start; the arc (joining the closed subpath) ends the
  // iteration before the last line and the close.
  ASSERT_EQ((std::vector<int>{keSegmentMove, keSegmentQuad, keSegmentLine}), KindsOf(s));
  // x 15 along the path, 5 above its baseline: a quarter turn of the glyph, no mirror.
  EXPECT_NEAR(105, s[0].end.x, 1e-9);
  EXPECT_NEAR(15, s[0].end.y, 1e-9);
  EXPECT_NEAR(105, s[1].a.x, 1e-9);  // the control point moves too
  EXPECT_NEAR(25, s[1].a.y, 1e-9);
  EXPECT_NEAR(100, s[1].end.x, 1e-9);
  EXPECT_NEAR(35, s[1].end.y, 1e-9);
  const KPathSegment* pSegment = nullptr;
  int count = 0;
  EXPECT_FALSE(it->Next(&pSegment, &count));  // ended for good until Rewind
  CDouble twice;
  it = Adopt(KNewWarpIterator(KMakePathIterator(pGlyph.Get()), down.Get(), nullptr, &twice, true));
  s = CollectSegments(it.Get());
  EXPECT_NEAR(110, s[0].end.x, 1e-9);  // 5 across, doubled
}

// Text along a straight path from (x, y) lands where DrawText puts it.
TEST(TextOnPath, StraightPathMatchesDrawTextAndSkipsGlyphsOffTheEnd) {
  CKGdiFontRef font("Arial", 20);
  ASSERT_NE(nullptr, font.Get());
  auto render = [&](auto draw) {
    CKGdiContext gc(keFormatBGRxA);
    gc.SetBounds(0, 0, 80, 30, 1.0);
    gc.SetFont(font);
    gc.SetFillColor(0xFF000000);
    gc.SetStroke(KNullBrushRef);
    EXPECT_TRUE(draw(gc));
    CRowIterator* image = gc.GetDibSurface()->GetImage();
    std::vector<std::uint8_t> alpha;
    for (int y = 0; y < 30; ++y) {
      std::uint8_t* p = nullptr;
      image->GetRow(&p, y);
      for (int x = 0; x < 80; ++x) alpha.push_back(p[4 * x + 3]);
      image->ReleaseRow(y);
    }
    return alpha;
  };
  TRefPtr<CKPathMeasure> line = Measure({{2, 25}, {80, 25}}, false);
  const std::vector<std::uint8_t> plain = render([](CKGdiContext& gc) { return gc.DrawText("HIH", 5, 25); });
  const std::vector<std::uint8_t> along = render([&](CKGdiContext& gc) {
    return gc.GetSurface()->DrawTextOnPath("HIH", line.Get(), 3, 0, nullptr);
  });
  int inked = 0;
  for (std::uint8_t a : plain) inked += a > 0;
  EXPECT_GT(inked, 50);
  for (size_t i = 0; i < plain.size(); ++i) ASSERT_NEAR(plain[i], along[i], 1) << "pixel " << i;
  // A path 20 long: the second and third glyphs have their middles past its end.
  TRefPtr<CKPathMeasure> shortLine = Measure({{2, 25}, {22, 25}}, false);
  const std::vector<std::uint8_t> first = render([](CKGdiContext& gc) { return gc.DrawText("H", 5, 25); });
  const std::vector<std::uint8_t> cut = render([&](CKGdiContext& gc) {
    return gc.GetSurface()->DrawTextOnPath("HIH", shortLine.Get(), 3, 0, nullptr);
  });
  EXPECT_EQ(first, cut);
}

}  // namespace
