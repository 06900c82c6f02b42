// The arena edge tables against the per-sub-scanline tables they replaced (EdgeTableReference):
// the same crossings on every sub-scanline, the same coverage runs and the same hit tests, over
// a few thousand random polygons, both fill rules, one and three sub-samples, with and without
// a matrix and a clip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "kgdi/CKGdiPath.h"
#include "kgdi/KEdgeTable.h"
#include "kgdi/VSpanReceiver.h"
#include "kgdi/tests/CoverageRuns.h"
#include "kgdi/tests/EdgeTableReference.h"
#include "kgdi/tests/PathTestUtil.h"

namespace {

// Random polygons of three kinds: convex (most rows take the analytic path), stars that cross
// themselves (the general path), and jagged ones with points on whole and half sub-cells,
// where rounding ties and vertical edges are common.
std::vector<CKPoint> RandomPolygon(std::mt19937& rng, int kind) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double cx = -20 + 140 * unit(rng), cy = -20 + 140 * unit(rng);
  const double size = 0.3 + 60 * unit(rng) * unit(rng);
  std::vector<CKPoint> p;
  if (kind == 0) {
    const int n = 3 + static_cast<int>(unit(rng) * 12);
    const double turn = unit(rng) * 6.3, squash = 0.2 + unit(rng);
    for (int i = 0; i < n; ++i) {
      const double a = turn + 6.283185307179586 * i / n;
      p.push_back({cx + size * std::cos(a), cy + squash * size * std::sin(a)});
    }
  } else if (kind == 1) {
    const int n = 5 + 2 * static_cast<int>(unit(rng) * 6);
    const int step = 2 + static_cast<int>(unit(rng) * 2);
    for (int i = 0; i < n; ++i) {
      const double a = 6.283185307179586 * (i * step % n) / n;
      p.push_back({cx + size * std::cos(a), cy + size * std::sin(a)});
    }
  } else {
    const int n = 3 + static_cast<int>(unit(rng) * 20);
    for (int i = 0; i < n; ++i)
      p.push_back({std::round((cx + size * (unit(rng) - 0.5)) * 6) / 6, std::round((cy + size * (unit(rng) - 0.5)) * 6) / 6});
  }
  return p;
}

TEST(EdgeTableCompare, RandomPolygonsMatchTheReferenceTables) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> unit(0, 1);
  const RECT clip{0, 0, 100, 90};
  int analyticRows = 0, generalRows = 0, tables = 0;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    const int rule = iteration % 2 ? keFillEvenOdd : keFillNonZero;
    const int n = iteration % 3 ? 3 : 1;
    const bool bClip = iteration % 5 != 0;
    const double a = 0.7 + unit(rng), b = unit(rng) - 0.5;
    const double matrix[9] = {a, b, 3 * unit(rng), -b / 2, a, -2 * unit(rng), 0, 0, 1};
    const double* pMatrix = iteration % 4 == 0 ? matrix : nullptr;
    std::vector<CKPoint> first = RandomPolygon(rng, iteration % 3);
    std::vector<CKPoint> second = RandomPolygon(rng, (iteration / 3) % 3);

    reference::STable ref;
    const bool bRef = reference::TableFromPolygon(ref, first.data(), static_cast<int>(first.size()),
                                                  bClip ? &clip : nullptr, pMatrix, rule, n);
    KEdgeTable* t = KEdgeTableFromPolygon(first.data(), static_cast<int>(first.size()), bClip ? &clip : nullptr,
                                          pMatrix, rule, n, iteration % 2 == 0);
    ASSERT_EQ(bRef, t != nullptr) << iteration;
    if (!t) continue;
    ++tables;
    ASSERT_EQ(ref.rect.left, t->rect.left);
    ASSERT_EQ(ref.rect.top, t->rect.top);
    ASSERT_EQ(ref.rect.right, t->rect.right);
    ASSERT_EQ(ref.rect.bottom, t->rect.bottom);
    ASSERT_EQ(ref.nRows, t->nRows);
    // Half the tables get a second polygon (sub-cells, as the builder adds them): holes,
    // overlaps and windings above one.
    if (iteration % 2) {
      for (CKPoint& p : second) p = {p.x * n, p.y * n};
      for (size_t i = 0; i < second.size(); ++i) {
        const CKPoint& p0 = second[i];
        const CKPoint& p1 = second[(i + 1) % second.size()];
        reference::AddEdge(ref, p0, p1, ref.rect);
        ASSERT_TRUE(KAddEdge(t, p0, p1, t->rect));
      }
    }

    reference::SortLines(ref);
    CKScanlineWalker walker;
    ASSERT_TRUE(walker.Begin(t));
    for (int j = 0; j < ref.nRows + n; ++j) {
      int count = 0;
      const KCrossing* c = walker.Line(j, &count);
      const std::vector<KCrossing>& expected = ref.lines[j].crossings;
      ASSERT_EQ(Canonical(expected.data(), static_cast<int>(expected.size())), Canonical(c, count))
          << "iteration " << iteration << " sub-scanline " << j;
      // The walker's order is sorted by x, as the reference's.
      for (int i = 1; i < count; ++i) ASSERT_LE(c[i - 1].x, c[i].x);
    }
    for (int s = 0; s < ref.nRows; s += n) {
      bool bAllTwo = true, bAny = false;
      for (int k = 0; k < n; ++k) {
        bAllTwo = bAllTwo && ref.lines[s + k].crossings.size() == 2;
        bAny = bAny || !ref.lines[s + k].crossings.empty();
      }
      if (bAny) ++(bAllTwo ? analyticRows : generalRows);
    }

    CRuns expectedRuns, actualRuns;
    reference::Render(ref, &expectedRuns);
    ASSERT_EQ(0, KRenderEdgeTable(t, &actualRuns));
    ASSERT_EQ(expectedRuns.runs, actualRuns.runs) << "iteration " << iteration;
    KFreeEdgeTable(t);
  }
  EXPECT_GT(tables, 2000);
  // Both paths of the converter were compared, many times each.
  EXPECT_GT(analyticRows, 10000);
  EXPECT_GT(generalRows, 10000);
}

// Polygons of hundreds of vertices zigzagging across a low band cross themselves many times on
// every sub-scanline, so the order of the walker's edges changes wholesale from one to the next
// (as it does under the outlines of many stroked segments): the crossings and coverage stay the
// reference's.
TEST(EdgeTableCompare, EdgesThatCrossEverywhereMatchTheReferenceTables) {
  std::mt19937 rng(37);
  std::uniform_real_distribution<double> jitter(0, 10), y(30, 45);
  const RECT clip{0, 0, 100, 90};
  for (int nPoints : {60, 300, 900}) {
    for (int rule : {keFillNonZero, keFillEvenOdd}) {
      std::vector<CKPoint> p(static_cast<size_t>(nPoints));
      for (size_t i = 0; i < p.size(); ++i) p[i] = {i % 2 ? 100 - jitter(rng) : jitter(rng), y(rng)};
      reference::STable ref;
      ASSERT_TRUE(reference::TableFromPolygon(ref, p.data(), nPoints, &clip, nullptr, rule, 3));
      KEdgeTable* t = KEdgeTableFromPolygon(p.data(), nPoints, &clip, nullptr, rule, 3, false);
      ASSERT_NE(nullptr, t);
      reference::SortLines(ref);
      CKScanlineWalker walker;
      ASSERT_TRUE(walker.Begin(t));
      for (int j = 0; j < ref.nRows; ++j) {
        int count = 0;
        const KCrossing* c = walker.Line(j, &count);
        const std::vector<KCrossing>& expected = ref.lines[j].crossings;
        ASSERT_EQ(Canonical(expected.data(), static_cast<int>(expected.size())), Canonical(c, count))
            << nPoints << " points, sub-scanline " << j;
        for (int i = 1; i < count; ++i) ASSERT_LE(c[i - 1].x, c[i].x);
      }
      CRuns expectedRuns, actualRuns;
      reference::Render(ref, &expectedRuns);
      ASSERT_EQ(0, KRenderEdgeTable(t, &actualRuns));
      EXPECT_EQ(expectedRuns.runs, actualRuns.runs) << nPoints << " points";
      KFreeEdgeTable(t);
    }
  }
}

// The outlines of thousands of short stroked segments (four edges each, either way round)
// overlap everywhere, so sub-scanlines carry hundreds of crossings, which the converter reads in
// no particular order. Spread over a table far wider than they are many (crossings too sparse
// to walk sub-cell by sub-cell) they go the sorted way again. Coverage stays the reference's.
TEST(EdgeTableCompare, ManyShortStrokeOutlinesMatchTheReferenceTables) {
  for (int width : {100, 6000}) {
    for (int rule : {keFillNonZero, keFillEvenOdd}) {
      for (int n : {1, 3}) {
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> x(-2, width + 2), y(-2, 102), step(-3, 3);
        const RECT rect{0, 0, width * n, 100 * n};
        reference::STable ref;
        ASSERT_TRUE(reference::MakeTable(ref, rect, rule, n));
        KEdgeTable* t = KNewEdgeTable(rect, rule, n, false);
        ASSERT_NE(nullptr, t);
        for (int i = 0; i < 6000; ++i) {
          const CKPoint p0{x(rng), y(rng)};
          const CKPoint p1{p0.x + step(rng), p0.y + step(rng)};
          const double len = std::hypot(p1.x - p0.x, p1.y - p0.y);
          if (len < 1e-3) continue;
          const double ox = -0.25 * (p1.y - p0.y) / len, oy = 0.25 * (p1.x - p0.x) / len;
          const CKPoint q[4] = {{(p0.x + ox) * n, (p0.y + oy) * n}, {(p1.x + ox) * n, (p1.y + oy) * n},
                                {(p1.x - ox) * n, (p1.y - oy) * n}, {(p0.x - ox) * n, (p0.y - oy) * n}};
          // Every other outline goes the other way round.
          const int turn = i % 2 ? 1 : 3;
          for (int k = 0; k < 4; ++k) {
            const CKPoint& a = q[k * turn % 4];
            const CKPoint& b = q[(k + 1) * turn % 4];
            reference::AddEdge(ref, a, b, rect);
            ASSERT_TRUE(KAddEdge(t, a, b, rect));
          }
        }
        // The lines are as busy as the case needs.
        CKScanlineWalker walker;
        ASSERT_TRUE(walker.Begin(t));
        int most = 0;
        for (int j = 0; j < t->nRows; ++j) {
          int count = 0;
          walker.Line(j, &count);
          most = std::max(most, count);
        }
        EXPECT_GT(most, 2 * CKScanlineWalker::kManyCrossings) << width;
        CRuns expectedRuns, actualRuns;
        reference::Render(ref, &expectedRuns);
        ASSERT_EQ(0, KRenderEdgeTable(t, &actualRuns));
        EXPECT_EQ(expectedRuns.runs, actualRuns.runs) << width << " wide, rule " << rule << ", " << n << " sub-samples";
        KFreeEdgeTable(t);
      }
    }
  }
}

// Busy lines whose winding never closes cover only their closed intervals, as the reference
// does: an interval closes and the next opens within one sub-cell (10.2, 10.25) and stays
// open past 40 separate bars.
TEST(EdgeTableCompare, BusyLinesWithAnOpenWindingMatchTheReferenceTables) {
  for (int rule : {keFillNonZero, keFillEvenOdd}) {
    const RECT rect{0, 0, 300, 30};
    reference::STable ref;
    ASSERT_TRUE(reference::MakeTable(ref, rect, rule, 3));
    KEdgeTable* t = KNewEdgeTable(rect, rule, 3, false);
    ASSERT_NE(nullptr, t);
    const auto add = [&](CKPoint a, CKPoint b) {
      reference::AddEdge(ref, a, b, rect);
      ASSERT_TRUE(KAddEdge(t, a, b, rect));
    };
    add({2.5, 0}, {2.5, 30});
    add({10.2, 30}, {10.2, 0});
    add({10.25, 0}, {10.25, 30});
    for (int i = 0; i < 40; ++i) {
      const double l = 20 + 7 * i + 0.4 * (i % 3), r = l + 3.3 + 0.5 * (i % 4);
      add({l, 0}, {l, 30});
      add({r, 30}, {r, 0});
    }
    CRuns expectedRuns, actualRuns;
    reference::Render(ref, &expectedRuns);
    ASSERT_EQ(0, KRenderEdgeTable(t, &actualRuns));
    EXPECT_EQ(expectedRuns.runs, actualRuns.runs) << "rule " << rule;
    KFreeEdgeTable(t);
  }
}

// KBuildEdgeTable adds an outline's edges as it measures it, before the table's rectangle is
// known. Its tables hold the crossings of the table that KAddEdge makes of the same edges on
// the rectangle it chose: with and without a clip and a matrix, with ends far beyond the clip
// (moved along their edges), with outlines reaching past the rows a table without a clip first
// assumes, and with enough edges for the edge store to leave the heap and grow.
TEST(EdgeTableCompare, OutlinesBuiltAsTheyAreMeasuredMatchTablesOfTheirEdges) {
  struct SCase {
    const char* name;
    bool bClip, bMatrix;
    int n, nPolygons;
    double farY;  // one polygon reaches this far down (0: none)
  };
  const SCase cases[] = {
      {"clip", true, false, 3, 40, 0},          {"no clip, matrix", false, true, 1, 40, 0},
      {"clip, matrix", true, true, 3, 40, 0},   {"ends far beyond the clip", true, false, 3, 8, 4e7},
      {"tall, no clip", false, false, 3, 8, 4e7}, {"taller than assumed", false, false, 3, 8, 1.2e8},
      {"many edges", true, false, 3, 12000, 0},
  };
  const RECT clip{0, 0, 100, 90};
  const double matrix[9] = {0.9, 0.3, 4, -0.2, 1.1, -3, 0, 0, 1};
  std::mt19937 rng(71);
  for (const SCase& c : cases) {
    for (int rule : {keFillNonZero, keFillEvenOdd}) {
      TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
      std::vector<std::vector<CKPoint>> polygons;
      for (int i = 0; i < c.nPolygons; ++i) {
        polygons.push_back(RandomPolygon(rng, i % 3));
        if (c.farY != 0 && i == 0) polygons.back().push_back({50, c.farY});
        const std::vector<CKPoint>& p = polygons.back();
        pPath->MoveTo(p[0], nullptr);
        for (size_t k = 1; k < p.size(); ++k) pPath->LineTo(p[k], nullptr);
        pPath->Close(nullptr);
      }
      const double* pMatrix = c.bMatrix ? matrix : nullptr;
      TIteratorPtr it = AdoptIterator(KNewPathIterator(pPath.Get()));
      KEdgeTable* t = nullptr;
      ASSERT_EQ(0, KBuildEdgeTable(&t, it.Get(), rule == keFillEvenOdd, c.bClip ? &clip : nullptr, pMatrix, nullptr,
                                   c.n, false, nullptr))
          << c.name;
      ASSERT_NE(nullptr, t) << c.name;
      KEdgeTable* expected = KNewEdgeTable(t->rect, rule, c.n, false);
      ASSERT_NE(nullptr, expected);
      size_t edges = 0;
      for (std::vector<CKPoint> p : polygons) {
        KMat3TransformPoints(pMatrix, p.data(), static_cast<int>(p.size()));
        for (CKPoint& q : p) q = {q.x * c.n, q.y * c.n};
        for (size_t k = 0; k < p.size(); ++k) ASSERT_TRUE(KAddEdge(expected, p[k], p[(k + 1) % p.size()], t->rect));
        edges += p.size();
      }
      if (c.nPolygons > 1000) {
        EXPECT_GT(edges * sizeof(KEdge), size_t{2} << 20);  // past the heap
      }
      // Every sub-scanline of the small tables, an even spread of the tall ones'.
      const int stride = t->nRows > 20000 ? t->nRows / 20000 : 1;
      CKScanlineWalker walker, expectedWalker;
      ASSERT_TRUE(walker.Begin(t));
      ASSERT_TRUE(expectedWalker.Begin(expected));
      int busy = 0;
      for (int j = 0; j < t->nRows; j += stride) {
        int count = 0, expectedCount = 0;
        const KCrossing* a = walker.Line(j, &count);
        const KCrossing* e = expectedWalker.Line(j, &expectedCount);
        ASSERT_EQ(Canonical(e, expectedCount), Canonical(a, count)) << c.name << ", sub-scanline " << j;
        busy += count > 0;
      }
      EXPECT_GT(busy, 100) << c.name;
      if (stride == 1) {
        CRuns expectedRuns, actualRuns;
        ASSERT_EQ(0, KRenderEdgeTable(expected, &expectedRuns));
        ASSERT_EQ(0, KRenderEdgeTable(t, &actualRuns));
        EXPECT_EQ(expectedRuns.runs, actualRuns.runs) << c.name;
        EXPECT_FALSE(actualRuns.runs.empty()) << c.name;
      }
      KFreeEdgeTable(expected);
      KFreeEdgeTable(t);
    }
  }
}

}  // namespace
