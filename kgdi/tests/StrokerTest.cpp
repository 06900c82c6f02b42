#include <gtest/gtest.h>

#include <cmath>

#include "kgdi/CKDashIterator.h"
#include "kgdi/CKFlattenIterator.h"
#include "kgdi/CKGdiContext.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/CKStrokeIterator.h"
#include "kgdi/tests/PathTestUtil.h"

namespace {

using Contour = std::vector<CKPoint>;

// Splits an outline into contours (a close or a move ends one).
std::vector<Contour> Contours(const std::vector<KPathSegment>& segments) {
  std::vector<Contour> out;
  for (const KPathSegment& s : segments) {
    if (s.kind == keSegmentMove) out.emplace_back();
    if ((s.kind == keSegmentMove || s.kind == keSegmentLine) && !out.empty()) out.back().push_back(s.end);
  }
  return out;
}

double SignedArea(const Contour& c) {
  double a = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const CKPoint& p = c[i];
    const CKPoint& q = c[(i + 1) % c.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

SKRECT Bounds(const std::vector<Contour>& contours) {
  SKRECT r{1e9, 1e9, -1e9, -1e9};
  for (const Contour& c : contours)
    for (const CKPoint& p : c) {
      r.left = std::min(r.left, p.x);
      r.right = std::max(r.right, p.x);
      r.top = std::min(r.top, p.y);
      r.bottom = std::max(r.bottom, p.y);
    }
  return r;
}

TRefPtr<CKGdiPath> Polyline(std::initializer_list<CKPoint> points, bool bClose = false) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  bool first = true;
  for (const CKPoint& p : points) {
    if (first) pPath->MoveTo(p, nullptr);
    else pPath->LineTo(p, nullptr);
    first = false;
  }
  if (bClose) pPath->Close(nullptr);
  return pPath;
}

std::vector<Contour> Stroke(const TRefPtr<CKGdiPath>& pPath, const KPenStyle& pen, const double* pMatrix = nullptr) {
  TIteratorPtr it = AdoptIterator(KStrokePath(pPath.Get(), pen, pMatrix));
  EXPECT_NE(nullptr, it.Get());
  return Contours(CollectSegments(it.Get()));
}

struct SCapCase {
  int cap;
  double left, right, area;
};

class StrokeCaps : public ::testing::TestWithParam<SCapCase> {};

TEST_P(StrokeCaps, TwoPointLine) {
  const SCapCase& c = GetParam();
  KPenStyle pen;
  pen.width = 2;
  pen.caps[0].kind = pen.caps[1].kind = c.cap;
  // Under a zoom the round caps are cut finely enough to measure their area.
  const double zoom[9] = {100, 0, 0, 0, 100, 0, 0, 0, 1};
  std::vector<Contour> contours = Stroke(Polyline({{0, 0}, {10, 0}}), pen, zoom);
  ASSERT_EQ(1u, contours.size());
  SKRECT r = Bounds(contours);
  EXPECT_NEAR(c.left, r.left, 1e-9);
  EXPECT_NEAR(c.right, r.right, 1e-9);
  EXPECT_NEAR(-1, r.top, 1e-9);
  EXPECT_NEAR(1, r.bottom, 1e-9);
  EXPECT_NEAR(c.area, std::fabs(SignedArea(contours[0])), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Caps, StrokeCaps,
                         ::testing::Values(SCapCase{keCapButt, 0, 10, 20}, SCapCase{keCapSquare, -1, 11, 24},
                                           SCapCase{keCapRound, -1, 11, 20 + M_PI}));

// Line-end shapes on a line (0, 0)-(10, 0) of width 2, with the cap scales (along, across).
struct SCapShapeCase {
  int cap;
  double xScale, yScale;
  double reach;  // beyond each end
  double half;   // half height of the outline
  double area;   // of the whole outline; 0: not checked
};

class StrokeCapShapes : public ::testing::TestWithParam<SCapShapeCase> {};

TEST_P(StrokeCapShapes, ReachAndArea) {
  const SCapShapeCase& c = GetParam();
  KPenStyle pen;
  pen.width = 2;
  for (int i = 0; i < 2; ++i) pen.caps[i] = KCapEntry{c.cap, c.xScale, c.yScale};
  const double zoom[9] = {100, 0, 0, 0, 100, 0, 0, 0, 1};
  std::vector<Contour> contours = Stroke(Polyline({{0, 0}, {10, 0}}), pen, zoom);
  ASSERT_EQ(1u, contours.size());
  SKRECT r = Bounds(contours);
  // Flattened arcs come within 1e-3 of their extremes under the zoom.
  EXPECT_NEAR(-c.reach, r.left, 1e-3);
  EXPECT_NEAR(10 + c.reach, r.right, 1e-3);
  EXPECT_NEAR(-c.half, r.top, 1e-3);
  EXPECT_NEAR(c.half, r.bottom, 1e-3);
  if (c.area > 0) {
    EXPECT_NEAR(c.area, std::fabs(SignedArea(contours[0])), 0.05);
  }
}

// Areas: the body (20) plus what both ends add to it. The disc (radius 2) is entered where it
// crosses the line's edges, so it adds its area less the segment behind that chord and the
// strip over the line.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StrokeCapShapes,
    ::testing::Values(SCapShapeCase{keCapArrow, 1, 1, 6, 3, 56}, SCapShapeCase{keCapBarbedArrow, 1, 1, 6, 3, 52},
                      SCapShapeCase{keCapDiamond, 1, 1, 6, 3, 0},
                      SCapShapeCase{keCapDisc, 1, 1, 2, 2, 20 + 2 * (4 * M_PI - 4 * M_PI / 6 - std::sqrt(3.0))},
                      SCapShapeCase{keCapBox, 1, 1, 2, 2, 44}, SCapShapeCase{keCapFlared, 1, 1, 4, 3, 0},
                      SCapShapeCase{keCapBar, 1, 1, 2, 3, 44}, SCapShapeCase{keCapPointed, 1, 1, 3, 1, 26},
                      SCapShapeCase{keCapSwallowTail, 1, 1, 3, 1, 0},
                      SCapShapeCase{keCapWideRound, 1, 1, 3, 3, 20 + 9 * M_PI},
                      SCapShapeCase{keCapSlanted, 1, 1, 2, 1, 24},
                      // Scaled: twice as long, half as wide; the line keeps its own width.
                      SCapShapeCase{keCapSquare, 2, 0.5, 2, 1, 0}, SCapShapeCase{keCapArrow, 2, 0.5, 12, 1.5, 0},
                      SCapShapeCase{keCapRound, 2, 0.5, 2, 1, 0}, SCapShapeCase{keCapBox, 2, 0.5, 4, 1, 0},
                      SCapShapeCase{keCapWideRound, 2, 0.5, 6, 1.5, 20 + 2 * (M_PI * 6 * 1.5 / 2)}));

TEST(Surface, CapScaleSelection) {
  CKGdiContext gc(keFormatBGRxA);
  CKSurface* s = gc.GetSurface();
  CKPoint previous = s->SetCapScale(1, 2, 3);
  EXPECT_TRUE(previous.x == 1 && previous.y == 1);
  previous = s->SetCapScale(1, 4, 5);
  EXPECT_TRUE(previous.x == 2 && previous.y == 3);
  previous = s->SetCapScale(-2, 6, 7);  // all four
  EXPECT_TRUE(previous.x == 0 && previous.y == 0);
  EXPECT_EQ(6, s->GetPen().caps[3].xScale);
  EXPECT_EQ(7, s->GetPen().caps[0].yScale);
  s->SetCapScale(-1, 8, 8);  // none
  EXPECT_EQ(6, s->GetPen().caps[2].xScale);
}

bool HasPointNear(const std::vector<Contour>& contours, CKPoint p) {
  for (const Contour& c : contours)
    for (const CKPoint& q : c)
      if (std::hypot(q.x - p.x, q.y - p.y) < 1e-9) return true;
  return false;
}

TEST(StrokeJoins, MiterBevelAndReversal) {
  KPenStyle pen;
  pen.width = 2;
  // A right angle at the default limit 8 gets a sharp miter at (11, -1).
  EXPECT_TRUE(HasPointNear(Stroke(Polyline({{0, 0}, {10, 0}, {10, 10}}), pen), {11, -1}));
  // A very sharp corner would reach beyond 8 half-widths: bevelled, nothing far out.
  SKRECT sharp = Bounds(Stroke(Polyline({{0, 0}, {100, 0}, {0, 1}}), pen));
  EXPECT_LT(sharp.right, 101.5);
  // A full reversal always gets a bevel, never a spike.
  SKRECT back = Bounds(Stroke(Polyline({{0, 0}, {10, 0}, {5, 0}}), pen));
  EXPECT_NEAR(10, back.right, 1e-9);
  // A bevel joins the two offset points.
  pen.join = keJoinBevel;
  std::vector<Contour> bevel = Stroke(Polyline({{0, 0}, {10, 0}, {10, 10}}), pen);
  EXPECT_TRUE(HasPointNear(bevel, {10, -1}));
  EXPECT_TRUE(HasPointNear(bevel, {11, 0}));
  EXPECT_FALSE(HasPointNear(bevel, {11, -1}));
}

TEST(StrokeJoins, ClosedSquareGivesRingWithoutCaps) {
  for (int join : {keJoinMiter, keJoinRound, keJoinBevel}) {
    KPenStyle pen;
    pen.width = 2;
    pen.join = join;
    pen.caps[0].kind = pen.caps[1].kind = keCapSquare;  // must not show
    // The first point lies in the middle of the first edge: every corner is kept.
    std::vector<Contour> c = Stroke(Polyline({{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true), pen);
    ASSERT_EQ(2u, c.size()) << join;
    const double outer = SignedArea(c[0]), inner = SignedArea(c[1]);
    EXPECT_LT(outer * inner, 0) << join;  // opposite directions fill as a ring
    if (join == keJoinMiter) {
      EXPECT_NEAR(64, std::min(std::fabs(outer), std::fabs(inner)), 1e-9);
      EXPECT_NEAR(144, std::max(std::fabs(outer), std::fabs(inner)), 1e-9);
    }
    EXPECT_NEAR(-1, Bounds(c).left, 1e-9);
  }
}

TEST(StrokeSubpaths, DegenerateSubpathsDrawNothingAndLaterOnesDo) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  pPath->MoveTo({0, 0}, nullptr);  // a lone point
  pPath->MoveTo({0, 0}, nullptr);
  pPath->LineTo({3, 3}, nullptr);
  pPath->Close(nullptr);  // a line closed back to its start
  pPath->MoveTo({20, 0}, nullptr);
  pPath->LineTo({30, 0}, nullptr);
  KPenStyle pen;
  std::vector<Contour> c = Stroke(pPath, pen);
  ASSERT_EQ(1u, c.size());
  EXPECT_NEAR(20, Bounds(c).left, 1e-9);
}

std::vector<KPathSegment> Dash(const TRefPtr<CKGdiPath>& pPath, std::initializer_list<double> lengths, double offset) {
  KPenStyle pen;
  std::vector<double> l(lengths);
  pen.SetDashes(l.data(), static_cast<int>(l.size()), offset);
  TIteratorPtr it = AdoptIterator(
      KNewDashIterator(KNewFlattenIterator(KNewPathIterator(pPath.Get()), 0.25, nullptr, true), &pen, true));
  return CollectSegments(it.Get());
}

std::vector<double> Xs(const std::vector<KPathSegment>& s) {
  std::vector<double> x;
  for (const KPathSegment& seg : s) x.push_back(seg.end.x);
  return x;
}

TEST(Dashes, PatternAndOffset) {
  TRefPtr<CKGdiPath> pPath = Polyline({{0, 0}, {20, 0}});
  std::vector<KPathSegment> plain = Dash(pPath, {5, 3}, 0);
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0, 1}), KindsOf(plain));
  EXPECT_EQ((std::vector<double>{0, 5, 8, 13, 16, 20}), Xs(plain));
  std::vector<KPathSegment> shifted = Dash(pPath, {5, 3}, 6);
  EXPECT_EQ((std::vector<double>{0, 2, 7, 10, 15, 18, 20}), Xs(shifted));  // the first move passes through
  EXPECT_EQ((std::vector<int>{0, 0, 1, 0, 1, 0, 1}), KindsOf(shifted));
}

TEST(Dashes, PatternRunsOnAcrossSubpaths) {
  TRefPtr<CKGdiPath> pPath = Polyline({{0, 0}, {4, 0}});
  pPath->MoveTo({0, 10}, nullptr);
  pPath->LineTo({10, 10}, nullptr);
  // 4 units used in the first subpath: 1 on, then 3 off, then on from x 4 in the second.
  std::vector<KPathSegment> s = Dash(pPath, {5, 3}, 0);
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0, 1}), KindsOf(s));
  EXPECT_EQ((std::vector<double>{0, 4, 0, 1, 4, 9}), Xs(s));
}

TEST(Dashes, UnwalkablePatternsStrokeSolid) {
  struct { std::vector<double> lengths; } cases[] = {{{0, 0}}, {{5, -1}}, {{NAN, 2}}};
  KPenStyle solid;
  solid.width = 2;
  const double expected = std::fabs(SignedArea(Stroke(Polyline({{0, 0}, {20, 0}}), solid)[0]));
  for (const auto& c : cases) {
    KPenStyle pen;
    pen.width = 2;
    pen.SetDashes(c.lengths.data(), static_cast<int>(c.lengths.size()), 0);
    EXPECT_EQ(nullptr, Adopt(KNewDashIterator(nullptr, &pen, false)).Get());
    std::vector<Contour> contours = Stroke(Polyline({{0, 0}, {20, 0}}), pen);
    ASSERT_EQ(1u, contours.size());
    EXPECT_NEAR(expected, std::fabs(SignedArea(contours[0])), 1e-9);
  }
}

// A pattern far finer than the path is long would make millions of dashes: past the limit the
// dasher passes the path whole and the stroke is solid; below it the pattern is kept.
TEST(Dashes, TooFinePatternsStrokeSolid) {
  TRefPtr<CKGdiPath> pPath = Polyline({{0, 0}, {10000, 0}});
  EXPECT_EQ((std::vector<int>{0, 1}), KindsOf(Dash(pPath, {0.001}, 0)));
  EXPECT_EQ((std::vector<int>{0, 1}), KindsOf(Dash(pPath, {0.05, 0.05}, 0.01)));
  // 40000 dashes and gaps: about a move and a line for each of the 20000 dashes.
  EXPECT_EQ(40001u, Dash(pPath, {0.25}, 0).size());
  // The limit counts the whole path: short subpaths add up.
  TRefPtr<CKGdiPath> pMany = Adopt(KNewPath());
  for (int i = 0; i < 1001; ++i) {
    pMany->MoveTo({0, i * 2.0}, nullptr);
    pMany->LineTo({100, i * 2.0}, nullptr);
  }
  EXPECT_EQ(2002u, Dash(pMany, {0.001}, 0).size());
}

TEST(PenStyle, CopyAndCompare) {
  KPenStyle a;
  const double l[3] = {1, 2, 3};
  a.SetDashes(l, 3, 0.5);
  KPenStyle b(a);
  ASSERT_EQ(3, b.nDashes);
  EXPECT_NE(a.pDashes, b.pDashes);
  b.width = 1.0000005;
  EXPECT_TRUE(a.IsEqual(b));
  b.join = keJoinRound;
  EXPECT_FALSE(a.IsEqual(b));
}

}  // namespace
