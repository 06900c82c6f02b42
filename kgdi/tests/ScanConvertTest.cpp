/*
 * Rasterizes outlines and checks the coverage of single pixels. A path is read by an iterator,
 * KRasterizePath turns it into a mask, and the mask paints its spans into a CRuns recorder that
 * the tests query by pixel. The masks are made with three subsamples, which explains coverage
 * values near thirds of 255. Further tests cover moving and converting masks, the bounds of an
 * empty path, the library's global settings, and outlines with huge or non-numeric coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "kgdi/CKGdiPath.h"
#include "kgdi/CKMask.h"
#include "kgdi/KEdgeTable.h"
#include "kgdi/KPathFeed.h"
#include "kgdi/tests/CoverageRuns.h"
#include "kgdi/tests/PathTestUtil.h"

namespace {


// A closed rectangle, added to pExtend when given, else to a new path.
TRefPtr<CKGdiPath> Rect(double x0, double y0, double x1, double y1, CKGdiPath* pExtend = nullptr) {
  // Assigning pExtend takes a further reference, while Attach takes over the one from KNewPath.
  // Callers that extend a path can therefore drop the returned holder and keep their own. All
  // rectangles run through their corners in the same order, so overlapping ones add up their
  // winding.
  TRefPtr<CKGdiPath> pPath;
  if (pExtend)
    pPath = pExtend;
  else
    pPath.Attach(KNewPath());
  pPath->MoveTo({x0, y0}, nullptr);
  pPath->LineTo({x1, y0}, nullptr);
  pPath->LineTo({x1, y1}, nullptr);
  pPath->LineTo({x0, y1}, nullptr);
  pPath->Close(nullptr);
  return pPath;
}

CRuns Rasterize(const TRefPtr<CKGdiPath>& pPath, bool bEvenOdd, const double* pMatrix = nullptr,
                         const RECT* pClip = nullptr) {
  CRuns out;
  TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
  TRefPtr<CKMask> pMask = Adopt(KRasterizePath(it.Get(), bEvenOdd, pClip, pMatrix, nullptr, 3, true));
  // An outline that covers nothing gives no mask, and the recorder then stays empty.
  if (pMask) pMask->PaintSpans(&out);
  return out;
}

TEST(ScanConvert, PixelAlignedRectangleIsOneFullRunPerRow) {
  CRuns c = Rasterize(Rect(10, 10, 20, 20), false);
  ASSERT_EQ(10u, c.runs.size());
  for (int i = 0; i < 10; ++i) EXPECT_EQ((SRun{10, 10 + i, 255, 10}), c.runs[i]);
}

TEST(ScanConvert, HalfPixelShiftGivesHalfCoverageAtBothEdges) {
  // The matrix is row by row, with the x shift in its third element. The edges move to 10.5 and
  // 20.5, so columns 10 and 20 are half covered: 127.5 of 255, rounded to 128.
  const double shift[9] = {1, 0, 0.5, 0, 1, 0, 0, 0, 1};
  CRuns c = Rasterize(Rect(10, 10, 20, 20), false, shift);
  for (int y = 10; y < 20; ++y) {
    EXPECT_EQ(128, c.At(10, y));
    EXPECT_EQ(255, c.At(15, y));
    EXPECT_EQ(128, c.At(20, y));
    EXPECT_EQ(0, c.At(21, y));
  }
}

TEST(ScanConvert, GeneralPathTruncatesToSubCells) {
  // A hole forces four crossings per sub-scanline: the general path runs on every row.
  TRefPtr<CKGdiPath> pPath = Rect(10.5, 10, 20.5, 20);
  Rect(13, 13, 17, 17, pPath.Get());
  CRuns c = Rasterize(pPath, true);
  // With three sub-cells per pixel, 10.5 falls at 31.5 and is cut to 31. Sub-cells 31 and 32 of
  // column 10 are covered, about two thirds. On the right 20.5 becomes 61, which leaves only
  // sub-cell 60, about one third. An exact measure would give one half on both sides.
  EXPECT_EQ(169, c.At(10, 14));
  EXPECT_EQ(84, c.At(20, 14));
  EXPECT_EQ(255, c.At(11, 14));
  EXPECT_EQ(0, c.At(14, 14));
}

TEST(ScanConvert, FillRulesOnOverlappingSquares) {
  struct { bool evenOdd; int overlap; } cases[] = {{false, 255}, {true, 0}};
  for (const auto& k : cases) {
    TRefPtr<CKGdiPath> pPath = Rect(0, 0, 10, 10);
    // Both squares run the same way round, so their overlap has winding 2: filled under the
    // nonzero rule, empty under even-odd.
    Rect(5, 5, 15, 15, pPath.Get());
    CRuns c = Rasterize(pPath, k.evenOdd);
    EXPECT_EQ(k.overlap, c.At(7, 7)) << k.evenOdd;
    EXPECT_EQ(255, c.At(2, 2));
    EXPECT_EQ(255, c.At(12, 12));
  }
}

TEST(ScanConvert, ThinOutlinesAndClipping) {
  // With three subsamples, the height at which an outline starts to give a mask lies above 0.4 and
  // at or below 0.5.
  struct { double height; bool mask; } cases[] = {{0.0, false}, {0.4, false}, {0.5, true}};
  for (const auto& k : cases) {
    TRefPtr<CKGdiPath> pPath = Rect(0, 0, 10, k.height);
    TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
    TRefPtr<CKMask> pMask = Adopt(KRasterizePath(it.Get(), false, nullptr, nullptr, nullptr, 3, false));
    EXPECT_EQ(k.mask, pMask.Get() != nullptr) << k.height;
  }
  TRefPtr<CKGdiPath> pPath = Rect(100, 100, 110, 110);
  TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
  const RECT clip{0, 0, 50, 50};
  // Starts non-zero to show that the call clears the bounds even when the clip leaves nothing and
  // no mask is returned.
  RECT out{1, 1, 1, 1};
  EXPECT_EQ(nullptr, Adopt(KRasterizePath(it.Get(), false, &clip, nullptr, &out, 3, false)).Get());
  EXPECT_TRUE(out.left == 0 && out.top == 0 && out.right == 0 && out.bottom == 0);
}

// A clip that cuts an outline's rows leaves the coverage of every pixel inside it as it is
// without the clip: edges that cross the clip's top and bottom are sampled as the whole ones.
TEST(ScanConvert, AClipCuttingSlantedEdgesKeepsTheCoverageInside) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  pPath->MoveTo({3.3, 1.7}, nullptr);
  pPath->LineTo({41.9, 12.4}, nullptr);
  pPath->LineTo({17.15, 38.6}, nullptr);
  pPath->Close(nullptr);
  Rect(20.2, 15.3, 24.9, 22.7, pPath.Get());  // a hole: those rows take the general path
  const CRuns whole = Rasterize(pPath, true);
  // Each clip cuts a different part: between the corners at y 1.7 and 12.4, across the corner at
  // 12.4, around the hole, just above the lowest corner at 38.6, and across the topmost corner.
  const RECT clips[] = {{0, 5, 50, 9}, {10, 11, 30, 13}, {19, 14, 26, 24}, {5, 30, 25, 37}, {0, 0, 50, 3}};
  for (const RECT& clip : clips) {
    const CRuns cut = Rasterize(pPath, true, nullptr, &clip);
    int nDiffer = 0;
    for (int y = clip.top; y < clip.bottom; ++y)
      for (int x = clip.left; x < clip.right; ++x) nDiffer += whole.At(x, y) != cut.At(x, y);
    EXPECT_EQ(nDiffer, 0) << clip.left << "," << clip.top << " - " << clip.right << "," << clip.bottom;
  }
}

TEST(Masks, OffsetAndSpanMaskAgree) {
  TRefPtr<CKGdiPath> pPath = Rect(2.5, 3, 9, 8.25);
  TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
  TRefPtr<CKMask> pMask = Adopt(KRasterizePath(it.Get(), false, nullptr, nullptr, nullptr, 3, false));
  ASSERT_NE(nullptr, pMask.Get());
  RECT before, after;
  pMask->GetBounds(before);
  pMask->Offset(3, -2);
  pMask->GetBounds(after);
  EXPECT_EQ(before.left + 3, after.left);
  EXPECT_EQ(before.top - 2, after.top);
  // Converted after the move, so the spans must carry the shifted position. The rectangle now runs
  // from (5.5, 1) to (12, 6.25): pixel (5, 2) is half covered and counts as a hit, while x = 20
  // lies past the right edge.
  TRefPtr<CKMask> pSpans = Adopt(pMask->ToSpanMask());
  ASSERT_NE(nullptr, pSpans.Get());
  CRuns a, b;
  pMask->PaintSpans(&a);
  pSpans->PaintSpans(&b);
  EXPECT_EQ(a.runs, b.runs);
  EXPECT_TRUE(pSpans->IntersectsRect(RECT{5, 2, 6, 3}));
  EXPECT_FALSE(pSpans->IntersectsRect(RECT{20, 2, 21, 3}));
}

TEST(PathBounds, EmptyIteratorGivesZeroRectangle) {
  TRefPtr<CKGdiPath> pPath = Adopt(KNewPath());
  TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pPath.Get()));
  CKRect r;
  // Non-zero values beforehand show that KPathBounds writes the rectangle even when there are no
  // segments.
  KDRectSet(r, 1, 2, 3, 4);
  KPathBounds(r, it.Get(), nullptr);
  EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
}

}  // namespace

#include "kgdi/KGraphics.h"

namespace {

TEST(Graphics, StartupAsksTheCallbackAndSettingsHaveTheirDefaults) {
  EXPECT_EQ(101, KGraphicsStartup(nullptr));
  // A callback that refuses id 2 alone is enough to fail the start, with the same 101 as having no
  // callback.
  EXPECT_EQ(101, KGraphicsStartup([](int id) { return id == 2 ? 0 : 1; }));
  EXPECT_EQ(0, KGraphicsStartup([](int) { return 1; }));
  EXPECT_EQ(3, KGetDefaultSubsamples());
  EXPECT_EQ(0.25, KGetMinimumMaskExtent());
  // The setter returns the previous rule: 0 here, then 1. The second call also puts the default
  // back, since the setting outlives this test.
  EXPECT_EQ(0, KSetDefaultFillRule(1));
  EXPECT_EQ(1, KSetDefaultFillRule(0));
  EXPECT_EQ(0, KGraphicsShutdown());
}

}  // namespace

namespace {

TEST(ScanConvert, HugeAndInvalidOutlines) {
  const RECT clip{0, 0, 40, 40};
  // A rectangle far larger than any table is cut by the clip and covers it.
  TRefPtr<CKGdiPath> pHuge = Rect(-1e12, -1e12, 1e12, 20.5);
  TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(pHuge.Get()));
  TRefPtr<CKMask> pMask = Adopt(KRasterizePath(it.Get(), false, &clip, nullptr, nullptr, 3, false));
  ASSERT_NE(nullptr, pMask.Get());
  CRuns c;
  pMask->PaintSpans(&c);
  EXPECT_EQ(255, c.At(0, 0));
  EXPECT_EQ(255, c.At(39, 19));
  EXPECT_EQ(170, c.At(10, 20));  // two of the three sub-scanlines of row 20 lie above 20.5
  // Coordinates that are not numbers draw nothing.
  TRefPtr<CKGdiPath> pBad = Rect(0, 0, NAN, 10);
  it = Adopt(KNewPathIterator(pBad.Get()));
  EXPECT_EQ(nullptr, Adopt(KRasterizePath(it.Get(), false, &clip, nullptr, nullptr, 3, false)).Get());
}

}  // namespace
