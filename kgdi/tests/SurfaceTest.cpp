/*
 * Checks the drawing context and its surfaces by painting small scenes and comparing the results
 * with values worked out by hand. Drawing tests call SetBounds first, which gives the surface its
 * image, then choose colours, paint, and read back single pixels. A context built on a
 * KMeasureRecord is checked through the bounds and the hit flag it writes to that record. Other
 * tests look at pen state, path nodes or returned bitmaps. Fill and stroke colours carry red in
 * the lowest byte, while a pixel read back carries blue there, so the same colour looks reversed
 * in the two places.
 */
#include <gtest/gtest.h>

#include "kgdi/CKBrush.h"
#include "kgdi/CKBrushRef.h"
#include "kgdi/CKGdiContext.h"
#include "kgdi/tests/PathTestUtil.h"
#include "pixel/CRowIterator.h"
#include "platform/KResult.h"

namespace {

// Asks for one pixel of row y, starting at column x, so p[0] is already the wanted pixel. The
// bytes come as blue, green, red, alpha and are joined to 0xAARRGGBB. The top byte is widened
// before its shift because 255 << 24 does not fit a signed int. Each GetRow is paired with a
// ReleaseRow of the same row.
std::uint32_t PixelAt(CKGdiContext& gc, int x, int y) {
  CRowIterator* image = gc.GetDibSurface()->GetImage();
  std::uint8_t* p = nullptr;
  image->GetRow(&p, y, x, 1);
  const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  image->ReleaseRow(y);
  return v;
}

TEST(DibSurface, SetBoundsMakesATransparentImageAndKeepsItAtTheSameSize) {
  CKGdiContext gc(keFormatBGRxA);
  ASSERT_EQ(kResultOk, gc.SetBounds(0, 0, 100, 50, 2.0));
  CRowIterator* image = gc.GetDibSurface()->GetImage();
  ASSERT_NE(nullptr, image);
  EXPECT_EQ(200, image->GetWidth());
  EXPECT_EQ(100, image->GetHeight());
  EXPECT_EQ(0u, PixelAt(gc, 199, 99));
  gc.SetFillColor(0xFF0000FF);
  gc.FillClip();
  EXPECT_EQ(0xFFFF0000u, PixelAt(gc, 199, 99));  // red, as a pixel word
  // The origin moves but the size stays 100 by 50 at scale 2, so the image is kept and the red
  // from before is still there. Device bounds start at 0 whatever the origin is.
  ASSERT_EQ(kResultOk, gc.SetBounds(10, 10, 110, 60, 2.0));
  EXPECT_EQ(0xFFFF0000u, PixelAt(gc, 0, 0));
  RECT device = gc.GetBounds(false);
  EXPECT_TRUE(device.left == 0 && device.top == 0 && device.right == 200 && device.bottom == 100);
}

// A surface coordinate maps to a pixel as (value - origin) * scale. The clip 20..30 becomes pixels
// 20..40, and the fill's right edge becomes (25 - 10) * 2 = 30. What remains is x 20..29 and y
// 20..39, and the checks sit on both sides of those limits.
TEST(DibSurface, FillRectIsMappedAndClipped) {
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(10, 10, 60, 40, 2.0);
  const RECT device = gc.GetBounds(false);
  EXPECT_TRUE(device.right == 100 && device.bottom == 60);
  gc.SetFillColor(0xFFFFFFFF);
  const RECT clip{20, 20, 30, 30};
  gc.SetClipRect(&clip);
  const RECT r{0, 0, 25, 100};
  gc.FillRect(&r);
  EXPECT_EQ(0xFFFFFFFFu, PixelAt(gc, 20, 20));
  EXPECT_EQ(0xFFFFFFFFu, PixelAt(gc, 29, 39));
  EXPECT_EQ(0u, PixelAt(gc, 30, 20));  // right of surface x 25
  EXPECT_EQ(0u, PixelAt(gc, 19, 20));
}

TEST(DibSurface, CopyToTargetChecksTheArea) {
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(0, 0, 20, 10, 1.0);
  gc.SetFillColor(0x800000FF);  // half-transparent red over a white background
  gc.FillClip();
  // Starts as a non-null dummy so that the null check after the refused call proves the call
  // itself cleared the handle.
  HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
  const RECT beyond{0, 0, 21, 10};
  EXPECT_EQ(kResultBadArgument, gc.CopyToTarget(&h, &beyond, 0xFFFFFF));
  EXPECT_EQ(nullptr, h);
  const RECT area{2, 2, 6, 5};
  ASSERT_EQ(kResultOk, gc.CopyToTarget(&h, &area, 0xFFFFFF));
  CRowIterator bitmap;
  ASSERT_EQ(kResultOk, bitmap.AttachHandle(h, true));
  EXPECT_EQ(4, bitmap.GetWidth());
  EXPECT_EQ(3, bitmap.GetHeight());
  std::uint8_t* p = nullptr;
  bitmap.GetRow(&p, 0);
  EXPECT_EQ(255, p[2]);
  // Blue comes from the white background alone: 255 * (255 - 128) / 255 = 127. Red gets 128 from
  // the fill and 127 from the background, which is the full 255 above. The tolerance of 1 leaves
  // room for rounding.
  EXPECT_NEAR(127, p[0], 1);
  bitmap.ReleaseRow(0);
}

TEST(DibSurface, ReadAndWritePixelsRoundTrip) {
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(0, 0, 8, 8, 1.0);
  gc.SetFillColor(0xFF00FF00);
  // Right and bottom are exclusive: pixel 3 is the last one painted and pixel 4 the first left
  // clear, so the two checks at the end would notice a shift by one.
  const RECT r{2, 2, 4, 4};
  gc.FillRect(&r);
  CRowIterator copy;
  ASSERT_EQ(kResultOk, gc.ReadPixels(copy, nullptr));
  CKGdiContext other(keFormatBGRxA);
  other.SetBounds(0, 0, 8, 8, 1.0);
  ASSERT_EQ(kResultOk, other.WritePixels(copy, nullptr));
  EXPECT_EQ(0xFF00FF00u, PixelAt(other, 3, 3));
  EXPECT_EQ(0u, PixelAt(other, 4, 4));
}

TEST(Surface, StateStackAndPenSetters) {
  CKGdiContext gc(keFormatBGRxA);
  CKSurface* s = gc.GetSurface();
  EXPECT_FALSE(s->RestoreState());
  // Index -2 sets all the caps. There is no single previous kind to report then, so the answer is
  // -1, whereas a real index answers the kind it replaced.
  EXPECT_EQ(-1, s->SetLineCap(keCapRound, -2));
  for (const KCapEntry& c : s->GetPen().caps) EXPECT_EQ(keCapRound, c.kind);
  EXPECT_EQ(keCapRound, s->SetLineCap(keCapSquare, 1));
  EXPECT_EQ(-1, s->SetLineCap(keCapButt, -1));
  // The width and dashes are changed only after the save, so the restore has to bring back the
  // untouched defaults: width 1 and no dashes.
  ASSERT_TRUE(s->SaveState());
  s->SetStrokeWidth(7);
  const double dashes[2] = {1, 2};
  s->SetDashes(dashes, 2, 0);
  ASSERT_TRUE(s->RestoreState());
  EXPECT_EQ(1.0, s->GetPen().width);
  EXPECT_EQ(0, s->GetPen().nDashes);
}

TEST(Context, OriginSizeAndColours) {
  CKGdiContext gc(keFormatBGRxA);
  gc.SetOrigin(10, 20);
  gc.SetSize(100, 50);
  RECT b = gc.GetBounds(true);
  EXPECT_TRUE(b.left == 10 && b.top == 20 && b.right == 110 && b.bottom == 70);
  EXPECT_EQ(1.0, gc.GetSurface()->GetScale());
  gc.SetFillColor(0x80FF0000);
  gc.SetFillColorOpaque(0x80FF0000);
  // The opaque setter replaces the alpha 0x80 with 0xFF and keeps the other three bytes. The cast
  // relies on a plain colour having been set last, which makes the fill a solid brush.
  EXPECT_EQ(0xFFFF0000u, static_cast<CKSolidBrush*>(gc.GetSurface()->GetFill())->GetColour());
}

TEST(Context, RoundRectWithNegativeRadiusDrawsNothing) {
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(0, 0, 20, 20, 1.0);
  gc.SetFillColor(0xFFFFFFFF);
  // Both refused calls must come before the valid one, since the clear pixel at (10, 10) is the
  // proof that neither painted. The second has its x corners reversed instead of a negative
  // radius.
  EXPECT_FALSE(gc.FillAndStrokeRoundRect(2, 2, 18, 18, -1, 3));
  EXPECT_FALSE(gc.FillAndStrokeRoundRect(18, 2, 2, 18, 1, 3));
  EXPECT_EQ(0u, PixelAt(gc, 10, 10));
  EXPECT_TRUE(gc.FillAndStrokeRoundRect(2, 2, 18, 18, 3, 3));
  EXPECT_EQ(0xFFFFFFFFu, PixelAt(gc, 10, 10));
}

// The stroker offsets a side at 0 by half a width of 2 to 0.99999999999999989: the sub-cells
// up to that edge are covered all the same, at the surface's edge and inside it.
TEST(Context, StrokeEdgesARoundingErrorShortOfAPixelBoundaryCoverIt) {
  for (double dScale : {1.0, 2.0}) {
    CKGdiContext gc(keFormatBGRxA);
    gc.SetBounds(0, 0, 20, 20, dScale);
    gc.SetFill(KNullBrushRef);
    gc.SetStrokeColorOpaque(0);
    gc.SetStrokeWidth(2);
    gc.SetRenderQuality(3);
    ASSERT_TRUE(gc.FillAndStrokeRect(0, 0, 20, 20));
    // Half of the stroke, one surface unit, falls inside the surface: 1 column at scale 1 and 2
    // columns at scale 2. So nInner is 0 or 1, and the next column must stay clear, which works
    // only because the fill is null.
    const int nInner = static_cast<int>(dScale) - 1;  // the last column inside the stroke
    for (int x : {0, nInner}) EXPECT_EQ(255u, PixelAt(gc, x, 10) >> 24) << dScale << " " << x;
    EXPECT_EQ(0u, PixelAt(gc, nInner + 1, 10) >> 24) << dScale;
    EXPECT_EQ(255u, PixelAt(gc, static_cast<int>(20 * dScale) - 1, 10) >> 24) << dScale;
  }
}

TEST(Context, DrawCallWindowSkipsButAnswersTrue) {
  // Each step that counts takes the next number, from 1 on, and runs only if it lies in
  // first..last. In the first case the fill takes 1 and 2, and the stroke is skipped at 3. In the
  // second the fill is skipped at 1 without reaching Rasterize, and the stroke takes 2 and 3. Both
  // leave the counter at 4.
  struct { int first, last; std::uint32_t inside, edge; int next; } cases[] = {
      {1, 2, 0xFFFFFFFF, 0xFFFFFFFF, 4},  // the fill paints (1 at the entry, 2 in Rasterize)
      {2, 3, 0, 0xFFFF0000, 4},           // the skipped fill answers true: the stroke runs
  };
  for (const auto& c : cases) {
    CKGdiContext gc(keFormatBGRxA);
    gc.SetBounds(0, 0, 20, 20, 1.0);
    gc.SetFillColor(0xFFFFFFFF);
    gc.SetStrokeColor(0xFF0000FF);
    gc.SetStrokeWidth(2);
    KDrawOptions o;
    o.mask = 0x1 | 0x8 | 0x20;
    o.enable = 1;
    o.counter = 1;
    o.first = c.first;
    o.last = c.last;
    gc.ExchangeDrawOptions(o);
    EXPECT_TRUE(gc.FillAndStrokeRect(5, 5, 15, 15));
    EXPECT_EQ(c.inside, PixelAt(gc, 10, 10)) << c.first;
    // Pixel 5 lies under both the fill, which starts at 5, and the stroke, which covers 4..6. It
    // is white when only the fill ran and red when the stroke did.
    EXPECT_EQ(c.edge, PixelAt(gc, 5, 10)) << c.first;
    o = KDrawOptions();
    o.mask = 0x4;
    // The exchange also writes the context's values back into o, which is how the counter is read
    // here.
    gc.ExchangeDrawOptions(o);
    EXPECT_EQ(c.next, o.counter);
  }
}

TEST(MeasureSurface, BoundsUniteAndHitsUseNonZero) {
  KMeasureRecord record;
  record.bWantPathBounds = record.bWantDrawnBounds = record.bWantHitTest = 1;
  KDRectSet(record.hitRect, 14, 14, 16, 16);
  {
    CKGdiContext gc(record);
    gc.SetBounds(0, 0, 100, 100, 2.0);
    gc.SetTransform(nullptr);
    gc.SetEvenOddFill(1);
    gc.SetStrokeWidth(4);
    // An empty path must not mark the bounds as valid, so this fill has to come before the real
    // one.
    CKGdiPathRef empty;
    gc.FillPath(empty);
    EXPECT_FALSE(record.bPathBoundsValid);
    CKGdiPathRef path;
    path.Adopt(KNewRectPath(10, 10, 20, 20));
    gc.FillPath(path);
    EXPECT_TRUE(record.bPathBoundsValid);
    EXPECT_DOUBLE_EQ(10, record.pathBounds.left);
    // The scale is 2, yet the bounds come back as 20 and not 40: they are recorded in surface
    // units.
    EXPECT_DOUBLE_EQ(20, record.drawnBounds.right);
    gc.StrokePath(path);
    EXPECT_DOUBLE_EQ(22, record.drawnBounds.right);  // the stroke reaches 2 further, in surface units
    EXPECT_DOUBLE_EQ(8, record.drawnBounds.top);
  }
  // Nested squares in the same direction: a hole under even-odd, yet the hit test uses non-zero.
  KMeasureRecord hit;
  hit.bWantHitTest = 1;
  // The hit rectangle lies inside both squares, where the winding number is 2: non-zero counts
  // that as inside, even-odd as outside.
  KDRectSet(hit.hitRect, 14, 14, 16, 16);
  {
    CKGdiContext gc(hit);
    gc.SetBounds(0, 0, 100, 100, 1.0);
    gc.SetEvenOddFill(1);
    CKGdiPathRef path;
    path.Adopt(KNewRectPath(0, 0, 30, 30));
    CKGdiPath* p = path.Get();
    p->MoveTo({10, 10}, nullptr);
    p->LineTo({20, 10}, nullptr);
    p->LineTo({20, 20}, nullptr);
    p->LineTo({10, 20}, nullptr);
    p->Close(nullptr);
    gc.FillPath(path);
  }
  EXPECT_TRUE(hit.bHit);
}

TEST(ShapePaths, RoundRectAndEllipseCases) {
  // A zero width still makes a path, but an empty one, while a negative radius makes none at all.
  // One zero radius is accepted and the path is not empty.
  struct { double x0, y0, x1, y1, rx, ry; bool made; bool empty; } cases[] = {
      {0, 0, 20, 10, 50, 2, true, false}, {0, 0, 20, 10, 0, 5, true, false}, {0, 0, 0, 10, 1, 1, true, true},
      {0, 0, 20, 10, -1, 0, false, false}};
  for (const auto& c : cases) {
    TRefPtr<CKGdiPath> p = Adopt(KNewRoundRectPath(c.x0, c.y0, c.x1, c.y1, c.rx, c.ry));
    EXPECT_EQ(c.made, p.Get() != nullptr);
    if (!p) continue;
    TRefPtr<CKGdiPathIterator> it = Adopt(KNewPathIterator(p.Get()));
    EXPECT_EQ(c.empty, KPathIsEmpty(it.Get()));
  }
  // rx 50 on a width of 20 is limited to 10: the top edge has no straight part.
  TRefPtr<CKGdiPath> p = Adopt(KNewRoundRectPath(0, 0, 20, 10, 50, 2));
  const KPathNode* first = p->GetFirstSubpath()->pFirst;
  EXPECT_EQ(keNodeArc, first->kind);
  EXPECT_DOUBLE_EQ(10, first->a.x);
  // Corners given in reverse order make the same ellipse.
  TRefPtr<CKGdiPath> a = Adopt(KNewEllipsePath(0, 0, 10, 20));
  TRefPtr<CKGdiPath> b = Adopt(KNewEllipsePath(10, 20, 0, 0));
  EXPECT_DOUBLE_EQ(a->GetFirstSubpath()->pFirst->start.x, b->GetFirstSubpath()->pFirst->start.x);
  EXPECT_DOUBLE_EQ(a->GetFirstSubpath()->pFirst->end.y, b->GetFirstSubpath()->pFirst->end.y);
}

}  // namespace

namespace {

TEST(DibSurface, BlendFromCompositesALayerOfTheSameSize) {
  CKGdiContext base(keFormatBGRxA), layer(keFormatBGRxA);
  base.SetBounds(0, 0, 10, 10, 1.0);
  layer.SetBounds(0, 0, 10, 10, 1.0);
  base.SetFillColor(0xFFFFFFFF);
  base.FillClip();
  layer.SetFillColor(0x800000FF);
  const RECT left{0, 0, 5, 10};
  layer.FillRect(&left);
  EXPECT_TRUE(base.BlendFrom(layer, nullptr, 0));
  const std::uint32_t blended = PixelAt(base, 2, 2);
  EXPECT_EQ(0xFFu, blended >> 24);
  EXPECT_EQ(0xFFu, (blended >> 16) & 0xFF);
  EXPECT_NEAR(127, blended & 0xFF, 1);
  EXPECT_EQ(0xFFFFFFFFu, PixelAt(base, 7, 2));
  // A layer drawn at half the resolution is resampled to the area first.
  CKGdiContext half(keFormatBGRxA);
  // The layer is opaque, so it hides the earlier blend. Green at (9, 9) shows that its 5 by 5
  // pixels were stretched over the whole 10 by 10 area.
  half.SetBounds(0, 0, 5, 5, 1.0);
  half.SetFillColor(0xFF00FF00);
  half.FillClip();
  EXPECT_TRUE(base.BlendFrom(half, nullptr, 0));
  EXPECT_EQ(0xFF00FF00u, PixelAt(base, 0, 0));
  EXPECT_EQ(0xFF00FF00u, PixelAt(base, 9, 9));
}

TEST(DibSurface, BlitInfoDescribesBitmapFormatsOnly) {
  CKGdiContext bgr(keFormatBGR);
  ASSERT_EQ(kResultOk, bgr.SetBounds(0, 0, 8, 6, 1.0));
  KBlitInfo info;
  const RECT r{2, 1, 6, 5};
  ASSERT_TRUE(bgr.GetDibSurface()->GetBlitInfo(info, r));
  // The header describes the whole bitmap, 8 wide, while x and width describe the requested part:
  // 6 - 2 = 4.
  EXPECT_EQ(8, info.header.biWidth);
  EXPECT_EQ(24, info.header.biBitCount);
  EXPECT_EQ(2, info.x);
  EXPECT_EQ(4, info.width);
  EXPECT_NE(nullptr, info.pBits);
  CKGdiContext alpha(keFormatBGRxA);
  alpha.SetBounds(0, 0, 8, 6, 1.0);
  EXPECT_FALSE(alpha.GetDibSurface()->GetBlitInfo(info, r));
}

TEST(DibSurface, PixelHandlesRoundTripThroughBitmaps) {
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(0, 0, 6, 4, 1.0);
  gc.SetFillColor(0x80FF0000);  // blue at alpha 128
  gc.FillClip();
  HGLOBAL colour = nullptr, alpha = nullptr;
  const RECT beyond{0, 0, 7, 4};
  EXPECT_EQ(kResultBadArgument, gc.GetPixelHandles(&colour, &alpha, &beyond));
  ASSERT_EQ(kResultOk, gc.GetPixelHandles(&colour, &alpha, nullptr));
  CKGdiContext other(keFormatBGRxA);
  other.SetBounds(0, 0, 6, 4, 1.0);
  ASSERT_EQ(kResultOk, other.GetDibSurface()->WriteBitmapWithAlpha(colour, alpha, nullptr));
  EXPECT_EQ(PixelAt(gc, 3, 2), PixelAt(other, 3, 2));
  // The colour bitmap is used a second time, now without its alpha partner, so the pixels come out
  // opaque. Both handles still belong to the caller after the writes and are freed below.
  ASSERT_EQ(kResultOk, other.GetDibSurface()->WriteBitmap(colour, nullptr));
  EXPECT_EQ(0xFF0000FFu, PixelAt(other, 3, 2));  // straight blue, opaque
  KML_GlobalFree(colour, __FILE__, __LINE__);
  KML_GlobalFree(alpha, __FILE__, __LINE__);
}

}  // namespace

namespace {

TEST(DibSurface, ClipMaskScalesAlphaAndCutsTheClip) {
  CRowIterator mask;
  ASSERT_EQ(kResultOk, mask.CreateGrey(4, 4));
  for (int y = 0; y < 4; ++y) {
    std::uint8_t* p = nullptr;
    mask.GetRow(&p, y);
    for (int x = 0; x < 4; ++x) p[x] = static_cast<std::uint8_t>(x * 85);  // 0, 85, 170, 255
    mask.ReleaseRow(y);
  }
  HGLOBAL h = nullptr;
  ASSERT_EQ(kResultOk, mask.Detach(&h));
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(0, 0, 10, 10, 1.0);
  gc.GetDibSurface()->SetClipMask(h, 2, 3, true);
  // The 4 by 4 mask placed at (2, 3) narrows the clip to 2..6 by 3..7. A pixel's alpha is then
  // scaled by mask column x - 2: x 3 reads column 1 and gives 85, x 5 reads column 3 and gives
  // 255.
  const RECT clip = gc.GetSurface()->GetClipRect();
  EXPECT_TRUE(clip.left == 2 && clip.top == 3 && clip.right == 6 && clip.bottom == 7);
  gc.SetFillColor(0xFFFFFFFF);
  gc.FillAndStrokeRect(0, 0, 10, 10);
  EXPECT_EQ(0u, PixelAt(gc, 2, 4) >> 24);
  EXPECT_EQ(85u, PixelAt(gc, 3, 4) >> 24);
  EXPECT_EQ(255u, PixelAt(gc, 5, 6) >> 24);
  EXPECT_EQ(0u, PixelAt(gc, 7, 4) >> 24);  // outside the mask
  gc.GetDibSurface()->SetClipMask(nullptr, 0, 0, false);
}

}  // namespace

TEST(Context, OnlyADrawingContextSetsUpAnotherSurface) {
  CKGdiContext target(keFormatBGRxA), offscreen(keFormatBGRxA);
  const RECT region{2, 3, 12, 8};
  EXPECT_TRUE(target.SetupSurface(offscreen, region, 1.0, -1));
  int w = 0, h = 0;
  offscreen.GetSize(&w, &h);
  EXPECT_EQ(10, w);
  EXPECT_EQ(5, h);

  KMeasureRecord record;
  CKGdiContext measure(record);
  CKGdiContext untouched(keFormatBGRxA);
  EXPECT_FALSE(measure.SetupSurface(untouched, region, 1.0, -1));
  // w and h still hold 10 and 5 from the first half, so the zeros really come from this call and
  // show that the refused setup left the context without a size.
  untouched.GetSize(&w, &h);
  EXPECT_EQ(0, w);
  EXPECT_EQ(0, h);
}
