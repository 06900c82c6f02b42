// KDrawOutlineInBands against the one table KBuildEdgeTable makes of the same outline: with a
// small band, every band's sub-scanlines hold the whole table's crossings of the same rows and
// every pixel row's coverage runs are the whole table's, for long thin strokes that cross many
// band borders, many subpaths under both fill rules, a clip, a matrix, no clip, ends far beyond
// the clip, and outlines cut by the outline budget or by a render's stop part-way through.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "kgdi/CKGdiPath.h"
#include "kgdi/CKStrokeIterator.h"
#include "kgdi/KEdgeTable.h"
#include "kgdi/KOutlineBudget.h"
#include "kgdi/KScanArena.h"
#include "kgdi/VSpanReceiver.h"
#include "kgdi/tests/CoverageRuns.h"
#include "kgdi/tests/PathTestUtil.h"

namespace {

// Sets the band size and the outline budget for one case, and restores them.
class CLimits {
 public:
  CLimits(std::size_t nBandEdges, std::size_t nBudget) {
    KSetBandEdges(nBandEdges);
    KSetOutlineBudget(nBudget);
    KTakeOutlineBudgetReached();
  }
  ~CLimits() {
    KSetBandEdges(0);
    KSetOutlineBudget(0);
    KTakeOutlineBudgetReached();
  }
};

template <class TPaint>
struct TPainter : VBandPainter {
  explicit TPainter(TPaint f) : paint(f) {}
  void PaintBand(KEdgeTable* pBand) override { paint(pBand); }
  TPaint paint;
};

enum EShape { keStrokes, kePolygons };

// Thin lines of up to 40 pixels, some from above or below the clip, stroked: many edges cross
// band borders. Or random polygons (convex, self-crossing stars, jagged), one subpath each.
TRefPtr<CKGdiPath> MakePath(EShape shape, int count, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  for (int i = 0; i < count; ++i) {
    if (shape == keStrokes) {
      const CKPoint p{-5 + 110 * unit(rng), -10 + 110 * unit(rng)};
      const double a = 6.283185307179586 * unit(rng), length = 40 * unit(rng);
      pPath->MoveTo(p, nullptr);
      pPath->LineTo({p.x + length * std::cos(a), p.y + length * std::sin(a)}, nullptr);
      continue;
    }
    const double cx = -10 + 120 * unit(rng), cy = -10 + 110 * unit(rng), size = 1 + 40 * unit(rng) * unit(rng);
    const int points = 3 + static_cast<int>(unit(rng) * 9), step = 1 + i % 3;
    for (int k = 0; k < points; ++k) {
      const double a = 6.283185307179586 * (k * step % points) / points;
      const double r = i % 4 == 3 ? size * (0.5 + unit(rng)) : size;
      const CKPoint p{cx + r * std::cos(a), cy + r * std::sin(a)};
      if (k == 0) pPath->MoveTo(p, nullptr);
      else pPath->LineTo(p, nullptr);
    }
    pPath->Close(nullptr);
  }
  return pPath;
}

VPathIterator* NewIterator(EShape shape, const CKGdiPath* pPath) {
  if (shape == kePolygons) return KNewPathIterator(pPath);
  KPenStyle pen;
  pen.width = 0.4;
  return KStrokePath(pPath, pen, nullptr);
}

struct SCase {
  const char* name;
  EShape shape;
  int count;
  bool bClip, bMatrix, bFar;
  std::size_t nBand;    // edges a band keeps
  std::size_t nBudget;  // 0: the default
  int nStopAt;          // the stop test says stop at this question (0: no stop)
};

TEST(BandedOutline, BandsDrawWhatTheWholeTableDraws) {
  const SCase cases[] = {
      {"strokes", keStrokes, 400, true, false, false, 300, 0, 0},
      {"strokes, matrix", keStrokes, 400, true, true, false, 300, 0, 0},
      {"polygons", kePolygons, 400, true, false, false, 300, 0, 0},
      {"polygons, matrix, no clip", kePolygons, 400, false, true, false, 300, 0, 0},
      {"ends far beyond the clip", kePolygons, 200, true, false, true, 300, 0, 0},
      {"a pixel row a band", kePolygons, 100, true, false, false, 1, 0, 0},
      {"cut by the budget", keStrokes, 2000, true, false, false, 300, 3000, 0},
      {"cut by a stop", keStrokes, 20000, true, false, false, 4000, 0, 3},
  };
  const RECT clip{0, 0, 100, 90};
  const double matrix[9] = {0.9, 0.3, 4, -0.2, 1.1, -3, 0, 0, 1};
  std::mt19937 rng(5);
  for (const SCase& c : cases) {
    for (int rule : {keFillNonZero, keFillEvenOdd}) {
      SCOPED_TRACE(testing::Message() << c.name << ", rule " << rule);
      TRefPtr<CKGdiPath> pPath = MakePath(c.shape, c.count, rng);
      if (c.bFar) {
        pPath->MoveTo({40, 20}, nullptr);
        pPath->LineTo({41, 4e7}, nullptr);
        pPath->LineTo({60, 70}, nullptr);
        pPath->Close(nullptr);
      }
      const double* pMatrix = c.bMatrix ? matrix : nullptr;
      const RECT* pClip = c.bClip ? &clip : nullptr;
      const bool bEvenOdd = rule == keFillEvenOdd;
      CLimits limits(c.nBand, c.nBudget);
      int nAsked = 0;
      auto stopTest = [&] { return c.nStopAt != 0 && ++nAsked >= c.nStopAt; };

      // The whole table, made as a mask's is.
      TIteratorPtr whole = AdoptIterator(NewIterator(c.shape, pPath.Get()));
      KEdgeTable* t = nullptr;
      {
        CKRenderStopScope stop(stopTest);
        ASSERT_EQ(0, KBuildEdgeTable(&t, whole.Get(), bEvenOdd, pClip, pMatrix, nullptr, 3, false, nullptr));
        EXPECT_EQ(c.nStopAt != 0, stop.IsStopped());
      }
      ASSERT_NE(nullptr, t);
      EXPECT_EQ(c.nBudget != 0, KTakeOutlineBudgetReached());
      const std::size_t wholeEdges = t->pArena->edges.size();
      CRuns expected;
      CKScanlineWalker wholeWalker;
      ASSERT_TRUE(wholeWalker.Begin(t));

      // The bands, each compared line by line with the whole table's rows and then rendered.
      nAsked = 0;
      TIteratorPtr banded = AdoptIterator(NewIterator(c.shape, pPath.Get()));
      KScanArena* pArena = KNewScanArena();
      CRuns actual;
      int bands = 0, nextTop = t->rect.top, busy = 0;
      bool bLinesMatch = true;
      int result = 0;
      {
        CKRenderStopScope stop(stopTest);
        TPainter painter([&](KEdgeTable* b) {
          ++bands;
          EXPECT_EQ(nextTop, b->rect.top);
          EXPECT_EQ(0, b->rect.top % 3);
          EXPECT_EQ(t->rect.left, b->rect.left);
          EXPECT_EQ(t->rect.right, b->rect.right);
          // At most a band's edges, unless the band is a single pixel row.
          if (b->nRows > 3) {
            EXPECT_LE(b->pArena->edges.size(), c.nBand) << b->rect.top << ".." << b->rect.bottom;
          }
          nextTop = b->rect.bottom + 1;
          CKScanlineWalker walker;
          EXPECT_TRUE(walker.Begin(b));
          for (int j = 0; j < b->nRows && bLinesMatch; ++j) {
            int count = 0, wholeCount = 0;
            const KCrossing* a = walker.Line(j, &count);
            const KCrossing* e = wholeWalker.Line(b->rect.top - t->rect.top + j, &wholeCount);
            bLinesMatch = Canonical(a, count) == Canonical(e, wholeCount);
            EXPECT_TRUE(bLinesMatch) << "sub-scanline " << b->rect.top + j << " of band " << bands << ", "
                                     << count << " crossings for " << wholeCount;
            busy += count > 0;
          }
          EXPECT_EQ(0, KRenderEdgeTable(b, &actual));
          KFreeEdgeTable(b);
        });
        result = KDrawOutlineInBands(banded.Get(), bEvenOdd, pClip, pMatrix, 3, pArena, painter);
        EXPECT_EQ(c.nStopAt != 0, stop.IsStopped());
      }
      EXPECT_EQ(0, result);
      EXPECT_EQ(c.nBudget != 0, KTakeOutlineBudgetReached());
      EXPECT_EQ(t->rect.bottom + 1, nextTop);  // the bands cover the table's rows
      EXPECT_GE(static_cast<std::size_t>(bands), std::min<std::size_t>(wholeEdges / c.nBand, 20));
      EXPECT_GT(busy, 100);
      ASSERT_EQ(0, KRenderEdgeTable(t, &expected));
      EXPECT_FALSE(expected.runs.empty());
      EXPECT_TRUE(expected.runs == actual.runs);
      KFreeEdgeTable(t);
      KFreeScanArena(pArena);
    }
  }
}

// An outline whose edges fit in a band draws as one table, the table KBuildEdgeTable makes.
TEST(BandedOutline, AnOutlineThatFitsIsOneBand) {
  std::mt19937 rng(9);
  TRefPtr<CKGdiPath> pPath = MakePath(kePolygons, 30, rng);
  const RECT clip{0, 0, 100, 90};
  TIteratorPtr it = AdoptIterator(KNewPathIterator(pPath.Get()));
  KEdgeTable* t = nullptr;
  ASSERT_EQ(0, KBuildEdgeTable(&t, it.Get(), false, &clip, nullptr, nullptr, 3, false, nullptr));
  ASSERT_NE(nullptr, t);
  CRuns expected, actual;
  ASSERT_EQ(0, KRenderEdgeTable(t, &expected));
  KScanArena* pArena = KNewScanArena();
  int bands = 0;
  TPainter painter([&](KEdgeTable* b) {
    ++bands;
    EXPECT_EQ(t->rect.top, b->rect.top);
    EXPECT_EQ(t->rect.bottom, b->rect.bottom);
    EXPECT_EQ(0, KRenderEdgeTable(b, &actual));
    KFreeEdgeTable(b);
  });
  EXPECT_EQ(0, KDrawOutlineInBands(it.Get(), false, &clip, nullptr, 3, pArena, painter));
  EXPECT_EQ(1, bands);
  EXPECT_TRUE(expected.runs == actual.runs);
  KFreeEdgeTable(t);
  KFreeScanArena(pArena);
}

}  // namespace
