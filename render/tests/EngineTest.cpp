/*
 * Renders small SVG strings and style tables through the GDI engine and checks what comes back:
 * pixels from its context, bounds from elements, and the object a hit test returns. The usual path
 * is Svg() text to a decoded document, then a shape picked by its index, then a render or query on
 * it. Several tests reuse one engine for a run of calls, so state left behind by one call would
 * show in the next. That is why they end by asking for an empty matrix stack. The stroke test
 * compares hit tests with rendered ink, using summed pixel counts to keep its many area queries
 * cheap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/tests/RenderTestSupport.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

using namespace render_test;

namespace {

class EngineTest : public RenderTest {};

// Counts the engines a factory makes and how many of them are still alive.
class CCountedEngine : public CVectorKGDIRenderEngine {
 public:
  CCountedEngine() { ++s_nLive; }
  ~CCountedEngine() override { --s_nLive; }
  // Static because the test never sees the engine that the render makes; the count is its only
  // trace of that engine's life.
  static inline int s_nLive = 0;
};
class CCountingFactory : public CVectorKGDIRenderEngineFactory {
 public:
  // The caller owns the result. The factory keeps no pointer, so the live count falls back to zero
  // only when the render deletes the engine.
  VVectorRenderEngine* CreateEngine() override {
    ++nCreated;
    return new CCountedEngine;
  }
  int nCreated = 0;
};

TEST_F(EngineTest, NewWorldStartsFromTheDefaultStyles) {
  CVectorKelmWorld world;
  const SVectorStyleTable& table = world.GetStyleTable();
  TComPtr<VIVectorLengthValue> width = KQueryCurrentValue<VIVectorLengthValue>(table.pSlots[kStyleStrokeWidth]);
  ASSERT_TRUE(width);
  EXPECT_DOUBLE_EQ(1.0, width->GetValue());
  // These slots must hold a real value of 1, not be empty: the assertion stops the test before an
  // absent value is dereferenced.
  for (int nSlot : {kStyleStrokeOpacity, kStyleFillOpacity, kStyleOpacity, kStyleStopOpacity}) {
    TComPtr<VIVectorRealValue> opacity = KQueryCurrentValue<VIVectorRealValue>(table.pSlots[nSlot]);
    ASSERT_TRUE(opacity) << nSlot;
    EXPECT_DOUBLE_EQ(1.0, opacity->GetValue()) << nSlot;
  }
  EXPECT_TRUE(world.GetMatrixStack().IsEmpty());
}

TEST_F(EngineTest, StartUpInstallsTheFactoryAndARenderWithoutEngineLeavesNoneBehind) {
  ASSERT_TRUE(GetRenderEngineFactory());
  EXPECT_EQ(GetDefaultRenderEngineFactory(), GetRenderEngineFactory());
  std::unique_ptr<VVectorRenderEngine> engine(GetRenderEngineFactory()->CreateEngine());
  // The cast also accepts a class derived from the GDI engine; it fails only for an unrelated
  // engine or none.
  EXPECT_TRUE(dynamic_cast<CVectorKGDIRenderEngine*>(engine.get()));

  TComPtr<VIVectorObject> doc = DecodeDocument(Svg("<rect width='10' height='10'/>"));
  ASSERT_TRUE(doc);
  CCountingFactory counting;
  // The installed pointer refers to a local, so the default goes back before the function ends.
  // The assertion on the document comes before the swap and the checks come after the restore, so
  // no early return can leave the local installed.
  SetRenderEngineFactory(&counting);
  // The null engine makes the render fetch one from the factory: exactly one is created, and none
  // is alive afterwards.
  RenderOf(Shape(doc.Get(), 0).Get())->Render(nullptr, 1);
  SetRenderEngineFactory(GetDefaultRenderEngineFactory());
  EXPECT_EQ(1, counting.nCreated);
  EXPECT_EQ(0, CCountedEngine::s_nLive);
}

TEST_F(EngineTest, PaintSetUpFromTheStyleTable) {
  SRendered r(Svg("<rect width='10' height='10' color='#ff0000' fill='currentColor' fill-opacity='0.5'/>"
                  "<path d='M50 0H70V20H50Z M55 5H65V15H55Z' fill='blue' fill-rule='nonzero'/>"),
              100, 100);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(128, AlphaAt(r.gc(), 5, 5));  // 127.5 rounds to the even 128
  // Full red at half opacity reads 128, not 255, so the channel compared here is already
  // multiplied by alpha.
  EXPECT_EQ(128, RedAt(r.gc(), 5, 5));
  // This point lies in the inner square. Both squares run the same way round, so the winding
  // number there is 2 and nonzero fills it; even-odd would leave a hole.
  EXPECT_EQ(255, AlphaAt(r.gc(), 60, 10));

  // A table without a fill-rule fills even-odd.
  CVectorKelmWorld world;
  SVectorStyleTable table = world.GetStyleTable();
  table.pSlots[kStyleFillRule] = nullptr;
  CKGdiContext gc(keFormatBGRxA);
  gc.SetBounds(0, 0, 20, 20, 1.0);
  CVectorKGDIRenderEngine engine(&world, false, &gc, false);
  HGLOBAL handles[4] = {};
  engine.SetupPaint(nullptr, table, &handles[0], &handles[1], &handles[2], &handles[3]);
  CKGdiPathRef path;
  path.BeginPath();
  // Builds the squares 0 to 20 and 5 to 15, both in the same direction. The point (2, 10) is
  // inside one outline and gets filled; (10, 10) is inside two, which even-odd leaves empty and
  // nonzero would fill.
  for (double d : {0.0, 5.0}) {
    path.MoveTo({d, d});
    path.LineTo({20 - d, d});
    path.LineTo({20 - d, 20 - d});
    path.LineTo({d, 20 - d});
    path.ClosePath();
  }
  path.EndPath();
  gc.FillPath(path);
  EXPECT_EQ(255, AlphaAt(gc, 2, 10));
  EXPECT_EQ(0, AlphaAt(gc, 10, 10));
}

TEST_F(EngineTest, DashListsThatDescribeNoPatternStrokeSolid) {
  // Row by row: dashed, then no dash list, a zero sum, a negative entry, and a real pattern.
  SRendered r(Svg("<line x1='0' y1='5' x2='100' y2='5' stroke='black' stroke-width='2' stroke-dasharray='10 10'/>"
                  "<line x1='0' y1='15' x2='100' y2='15' stroke='black' stroke-width='2'/>"
                  "<line x1='0' y1='25' x2='100' y2='25' stroke='black' stroke-width='2' stroke-dasharray='0 0'/>"
                  "<line x1='0' y1='35' x2='100' y2='35' stroke='black' stroke-width='2' stroke-dasharray='5 -1'/>"),
              100, 40);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(255, AlphaAt(r.gc(), 5, 5));
  // With 10 on and 10 off, the first gap runs from x 10 to 20. In the solid rows below, x 15, 55
  // and 95 would all fall in gaps of this pattern.
  EXPECT_EQ(0, AlphaAt(r.gc(), 15, 5));
  for (int y : {15, 25, 35})
    for (int x : {5, 15, 55, 95}) EXPECT_EQ(255, AlphaAt(r.gc(), x, y)) << x << "," << y;
}

TEST_F(EngineTest, BoundsAndHitTests) {
  TComPtr<VIVectorObject> doc = DecodeDocument(
      Svg("<line x1='10' y1='20' x2='60' y2='20' stroke='black'/>"
          "<line x1='5' y1='5' x2='5' y2='5' stroke='black'/>"
          "<rect x='10.2' y='-3.8' width='0.5' height='0.5'/>"
          "<rect x='12.5' y='-3' width='1' height='1'/>"
          "<rect x='9' y='-3' width='0.5' height='1'/>"
          "<rect x='40' y='40' width='10' height='10' visibility='hidden'/>"));
  ASSERT_TRUE(doc);
  CVectorKGDIRenderEngine engine;
  CKRect bounds;
  EXPECT_TRUE(RenderOf(Shape(doc.Get(), 0).Get())->GetBounds(bounds, &engine, 5, 1));
  EXPECT_NEAR(10, bounds.left, 1.0);
  EXPECT_NEAR(60, bounds.right, 1.0);
  // The line has no length and the default butt caps add none, so nothing is painted and there are
  // no bounds to report.
  EXPECT_FALSE(RenderOf(Shape(doc.Get(), 1).Get())->GetBounds(bounds, &engine, 5, 1));

  // The square is centred on (11, -3), the point rounded away from zero. Truncating to (10, -2)
  // would give (9, -3)-(11, -1), which loses shape 2 and wrongly takes shape 4. Shapes 3 and 4
  // each lie half a unit outside the correct square.
  const CKPoint point{10.5, -2.5};  // the square (10, -4)-(12, -2)
  EXPECT_TRUE(engine.HitTest(RenderOf(Shape(doc.Get(), 2).Get()).Get(), point));
  EXPECT_FALSE(engine.HitTest(RenderOf(Shape(doc.Get(), 3).Get()).Get(), point));
  EXPECT_FALSE(engine.HitTest(RenderOf(Shape(doc.Get(), 4).Get()).Get(), point));

  // Hidden: nothing drawn, but bounds.
  RenderInto(engine, ChildAt(doc.Get(), {0}).Get(), 100, 100);
  EXPECT_EQ(0, AlphaAt(*engine.GetContext(), 45, 45));
  // Visibility suppresses paint, not geometry, so the hidden square still reports its extent.
  EXPECT_TRUE(RenderOf(Shape(doc.Get(), 5).Get())->GetBounds(bounds, &engine, 5, 1));
  EXPECT_NEAR(40, bounds.left, 1.0);
  EXPECT_NEAR(50, bounds.bottom, 1.0);
  EXPECT_TRUE(engine.GetWorld()->GetMatrixStack().IsEmpty());

  // Without a parent nothing is pushed.
  TComPtr<VIVectorObject> lone = Shape(doc.Get(), 2)->CloneObject();
  ASSERT_TRUE(lone);
  RenderInto(engine, lone.Get(), 20, 20);
  EXPECT_TRUE(engine.GetWorld()->GetMatrixStack().IsEmpty());
}

// What a click hits in a drawing: each shape sits apart from the others, and the points lie
// just inside and just outside what it paints, where a bounds check taken too tight or from the
// wrong coordinates would lose a hit.
TEST_F(EngineTest, ClickHitsWhatThePaintCovers) {
  TComPtr<VIVectorObject> doc = DecodeDocument(Svg(
      // 0: stroke only, 10 wide
      "<rect x='10' y='10' width='20' height='20' fill='none' stroke='black' stroke-width='10'/>"
      // 1: square caps reach 5 beyond the end
      "<line x1='50' y1='20' x2='80' y2='20' stroke='black' stroke-width='10' stroke-linecap='square'/>"
      // 2: turned about its centre (150, 50): its top corner moves up to y 21.7
      "<rect x='130' y='30' width='40' height='40' transform='rotate(45 150 50)'/>"
      // 3: ellipse scaled by its group: centre (40, 160), radii 20 and 10
      "<g transform='translate(0 120) scale(2)'><ellipse cx='20' cy='20' rx='10' ry='5'/></g>"
      // 4: hidden; 5: neither fill nor stroke
      "<rect x='100' y='150' width='20' height='20' visibility='hidden'/>"
      "<rect x='130' y='150' width='20' height='20' fill='none'/>"
      // 6: an acute corner whose miter reaches about 28 beyond the vertex (190, 215)
      "<polyline points='120,220 190,215 120,210' fill='none' stroke='black' stroke-width='4' "
      "stroke-miterlimit='20'/>",
      240, 240));
  ASSERT_TRUE(doc);
  TComPtr<VIVectorRender> root = RenderOf(ChildAt(doc.Get(), {0}).Get());
  ASSERT_TRUE(root);
  // Points pair a near hit with a near miss. Shape 0 inks 5 to 15 on its left side, so (6, 20)
  // hits, while (20, 20) is in the unfilled hole. (130, 30) is the corner shape 2 had before its
  // turn. (22, 152) is inside the ellipse's bounding box but outside its curve. (130, 215) lies
  // between the arms of shape 6.
  const struct {
    CKPoint point;
    int nShape;  // -1: nothing
  } kCases[] = {
      {{20, 20}, -1}, {{6, 20}, 0},   {{20, 33}, 0},  {{1, 20}, -1},   {{84, 20}, 1},   {{88, 20}, -1},
      {{65, 15}, 1},  {{65, 29}, -1}, {{150, 24}, 2}, {{130, 30}, -1}, {{178, 50}, 2},  {{58, 160}, 3},
      {{40, 168}, 3}, {{22, 152}, -1}, {{110, 160}, -1}, {{140, 160}, -1}, {{215, 215}, 6}, {{130, 215}, -1},
      {{225, 215}, -1},
  };
  for (const auto& c : kCases) {
    VIVectorObject* pHit = root->HitTest(c.point, nullptr, 2, true);
    // The pointers are compared for identity only and never dereferenced here.
    VIVectorObject* pExpected = c.nShape < 0 ? nullptr : Shape(doc.Get(), c.nShape).Get();
    EXPECT_EQ(pExpected, pHit) << c.point.x << "," << c.point.y;
  }
}

// Where a stroke's ink is, summed for counts over rectangles of pixels.
class CInkMap {
 public:
  // Builds a summed-area table with an extra zero row and column, so the entry at (x + 1, y + 1)
  // counts the inked pixels from the origin through (x, y). Each entry adds the sums to its left
  // and above and subtracts their overlap, which needs both filled first, hence the row-by-row
  // order. The faintest anti-aliased pixel counts as ink.
  CInkMap(CKGdiContext& gc, int w, int h) : m_w(w), m_sums((w + 1) * (h + 1)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        m_sums[(y + 1) * (w + 1) + x + 1] = (AlphaAt(gc, x, y) > 0) + At(x, y + 1) + At(x + 1, y) - At(x, y);
  }
  // Inked pixels in [x0, x1) x [y0, y1), cut to the map.
  int Count(int x0, int y0, int x1, int y1) const {
    // The height is recovered from the table size: for 160 by 80, 161 * 81 / 161 - 1 = 80.
    const int h = static_cast<int>(m_sums.size()) / (m_w + 1) - 1;
    // Squares around points at the page edge reach outside the map; -3 to 3 becomes 0 to 3, and
    // one wholly outside collapses and counts zero.
    x0 = std::clamp(x0, 0, m_w), x1 = std::clamp(x1, 0, m_w), y0 = std::clamp(y0, 0, h), y1 = std::clamp(y1, 0, h);
    if (x1 <= x0 || y1 <= y0) return 0;
    return At(x1, y1) - At(x0, y1) - At(x1, y0) + At(x0, y0);
  }

 private:
  int At(int x, int y) const { return m_sums[y * (m_w + 1) + x]; }
  int m_w;
  std::vector<int> m_sums;
};

// A click hits a stroke wherever the render inks it, at 100 % and at 400 %, and misses it two
// units clear of any ink: at every whole point of the page (a click's hit square reaches one
// unit each way), for joins and their miter limits, caps, a closing join, a turned spike.
TEST_F(EngineTest, StrokeHitsWhereTheRenderInksIt) {
  constexpr int kW = 160, kH = 80, kZoom = 4;
  // The ratio is the arm's length over its half spread: sqrt(50² + 4²) / 4 = 12.5. A limit of 30
  // therefore keeps the spike and a limit of 10 bevels it.
  const std::string kSpike = "points='10,36 60,40 10,44' fill='none' stroke='black' stroke-width='8'";  // miter 12.5
  // The default limit is 4, so of the two corners that set none, the one at 3.5 keeps its point
  // and the one at 4.5 is cut.
  const struct {
    const char* pszName;
    std::string strShape;
  } kCases[] = {
      {"miter under the limit", "<polyline " + kSpike + " stroke-miterlimit='30'/>"},
      // 29.5 against 30: a spike 88 long, thinner than a sub-scanline for its last few units
      {"miter at the limit", "<polyline points='-10,38.305 40,40 -10,41.695' fill='none' stroke='black' "
                              "stroke-width='6' stroke-miterlimit='30'/>"},
      {"miter over the limit", "<polyline " + kSpike + " stroke-miterlimit='10'/>"},
      {"default limit, miter 3.5 and bevel 4.5", "<polyline points='20,8 60,20 20,32' fill='none' stroke='black' "
                                                "stroke-width='8'/><polyline points='80,51 120,60 80,69' "
                                                "fill='none' stroke='black' stroke-width='8'/>"},
      {"bevel", "<polyline " + kSpike + " stroke-miterlimit='30' stroke-linejoin='bevel'/>"},
      {"round", "<polyline " + kSpike + " stroke-miterlimit='30' stroke-linejoin='round'/>"},
      {"closing join", "<polygon points='70,40 10,36 10,44' fill='none' stroke='black' stroke-width='8' "
                       "stroke-miterlimit='30'/>"},
      {"turned spike", "<polyline " + kSpike + " stroke-miterlimit='30' transform='rotate(-30 60 40)'/>"},
      {"spike into a curve, scaled", "<path d='M10 20 l25 2 l-25 2 q12 10 25 15' fill='none' stroke='black' "
                                      "stroke-width='4' stroke-miterlimit='30' transform='scale(2 1.5)'/>"},
      {"caps", "<line x1='20' y1='15' x2='120' y2='25' stroke='black' stroke-width='9' stroke-linecap='square'/>"
               "<line x1='20' y1='40' x2='120' y2='45' stroke='black' stroke-width='9' stroke-linecap='round'/>"
               "<line x1='20' y1='65' x2='120' y2='60' stroke='black' stroke-width='9'/>"},
  };
  for (const auto& c : kCases) {
    SRendered plain(Svg("<g>" + c.strShape + "</g>", kW, kH), kW, kH);
    SRendered zoomed(Svg("<g transform='scale(" + std::to_string(kZoom) + ")'>" + c.strShape + "</g>", kW * kZoom,
                         kH * kZoom),
                     kW * kZoom, kH * kZoom);
    ASSERT_TRUE(plain.document && zoomed.document) << c.pszName;
    const CInkMap ink(plain.gc(), kW, kH), inkZoomed(zoomed.gc(), kW * kZoom, kH * kZoom);
    // Without ink the check for missed points would pass while testing nothing.
    ASSERT_GT(ink.Count(0, 0, kW, kH), 0) << c.pszName;
    // Hit tests run on the unscaled document only; the zoomed render just shows finer ink, such as
    // thin spike ends.
    TComPtr<VIVectorRender> root = RenderOf(ChildAt(plain.document.Get(), {0}).Get());
    CVectorKGDIRenderEngine engine;
    CShapeBoundsCache cache;  // as the document's hit tests keep their extents
    engine.SetBoundsCache(&cache);
    std::string strMissed, strStray;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        cache.BeginRender(CKMatrix3x3(), true);
        const bool bHit = root->HitTest(CKPoint{double(x), double(y)}, &engine, 2, true) != nullptr;
        // Looks for ink within r units of the point, scaled to the map's pixels: x 10 with r 1 at
        // zoom 4 covers columns 36 up to 44, which is units 9 to 11.
        const auto inked = [&](int r, const CInkMap& map, int z) {
          return map.Count((x - r) * z, (y - r) * z, (x + r) * z, (y + r) * z) > 0;
        };
        // Ink in either render within the hit square's one-unit reach demands a hit. The length
        // cap keeps a failure message readable while the scan goes on.
        if (!bHit && (inked(1, ink, 1) || inked(1, inkZoomed, kZoom)) && strMissed.size() < 80)
          strMissed += std::to_string(x) + "," + std::to_string(y) + " ";
        // Three units are the square's own reach of one plus the two units of clearance allowed.
        if (bHit && !inked(3, inkZoomed, kZoom) && strStray.size() < 80)
          strStray += std::to_string(x) + "," + std::to_string(y) + " ";
      }
    EXPECT_EQ("", strMissed) << c.pszName << ": inked but missed";
    EXPECT_EQ("", strStray) << c.pszName << ": hit clear of the ink";
  }
}

TEST_F(EngineTest, RenderObjectInRectBringsTheParentsStyleAndTransform) {
  TComPtr<VIVectorObject> doc = DecodeDocument(
      Svg("<g fill='#0000ff' transform='translate(20 0)'><rect width='10' height='10'/></g>"));
  ASSERT_TRUE(doc);
  CVectorKGDIRenderEngine engine;
  CKRect rect;
  rect.right = rect.bottom = 50;
  // Only the inner rect is passed in, so its blue fill and its shift by 20 can come only from the
  // parent group.
  engine.RenderObjectInRect(rect, ChildAt(doc.Get(), {0, 0, 0}).Get(), false, nullptr);
  EXPECT_EQ(0xFF0000FFu, PixelAt(*engine.GetContext(), 25, 5));
  // The rect would cover this point if the parent's shift were dropped; the background is opaque
  // white.
  EXPECT_EQ(0xFFFFFFFFu, PixelAt(*engine.GetContext(), 5, 5));
  EXPECT_TRUE(engine.GetWorld()->GetMatrixStack().IsEmpty());
}

}  // namespace
