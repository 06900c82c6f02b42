// The off-screen path: group opacity, filters and their region, as they land in the target.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/KResult.h"
#include "raster/filter/CKFilterExecutor.h"
#include "raster/filter/CKImageOp.h"
#include "raster/filter/SourceOps.h"
#include "render/tests/RenderTestSupport.h"

using namespace render_test;

namespace {

// Counts the executor runs by the results they report (each run reports its seven standard
// names first) and keeps the names of the primitives.
class CRunCounter : public VFilterOutputReceiver {
 public:
  bool ReceiveOutput(CRowIterator*, const CString& strName, int nId) override {
    if (nId == -1) ++nRuns;
    if (nId > 0) names.push_back(strName);
    return true;
  }
  int nRuns = 0;
  std::vector<CString> names;
};

class FilterRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A known clock: these small regions run at full resolution on every machine.
    SetImageOpCpuClock(1000.0);
  }
  void TearDown() override { SetImageOpCpuClock(0.0); }

  // Renders the svg element of the text into a w x h context over the background colour
  // (0xAARRGGBB; 0 leaves it transparent), with the receiver when one is given.
  static void Render(SRendered& out, int w, int h, std::uint32_t background = 0, CRunCounter* pCounter = nullptr) {
    CKGdiContext& gc = out.gc();
    gc.SetSize(w, h);
    if (background) {
      // The brush takes 0xAABBGGRR.
      const std::uint32_t abgr = (background & 0xFF00FF00u) | ((background >> 16) & 0xFF) | ((background & 0xFF) << 16);
      gc.SetFillColor(abgr);
      gc.FillClip();
      gc.SetFill(KNullBrushRef);
    }
    out.engine.SetFilterOutputReceiver(pCounter);
    RenderInto(out.engine, ChildAt(out.document.Get(), {0}).Get(), w, h);
  }
};

// A red square with opacity 0.5: alpha 128 inside (linear alpha with slope 0.5 on 255),
// nothing outside; opacity 1 goes straight into the target, without an executor.
TEST_F(FilterRenderTest, GroupOpacityGoesOffscreenAndOpacityOneDrawsStraight) {
  struct SCase {
    const char* pszOpacity;
    int nAlpha, nRuns;
  } cases[] = {{"0.5", 128, 1}, {"0.25", 64, 1}, {"0.9999995", 255, 0}, {"1", 255, 0}, {"0", 0, 1}};
  for (const SCase& c : cases) {
    SRendered r(Svg(std::string("<rect x='10' y='10' width='20' height='20' fill='red' opacity='") + c.pszOpacity +
                    "'/>"),
                0, 0);
    ASSERT_TRUE(r.document);
    CRunCounter counter;
    Render(r, 40, 40, 0, &counter);
    EXPECT_EQ(c.nRuns, counter.nRuns) << c.pszOpacity;
    EXPECT_EQ(static_cast<size_t>(c.nRuns), counter.names.size()) << c.pszOpacity;  // the opacity step alone
    EXPECT_NEAR(c.nAlpha, AlphaAt(r.gc(), 20, 20), 1) << c.pszOpacity;
    EXPECT_NEAR(c.nAlpha, RedAt(r.gc(), 20, 20), 1) << c.pszOpacity;
    EXPECT_EQ(0u, PixelAt(r.gc(), 5, 5)) << c.pszOpacity;
    EXPECT_EQ(0u, PixelAt(r.gc(), 35, 20)) << c.pszOpacity;
  }
}

// Group opacity applies to the group's pixels as a whole: where two opaque squares overlap the
// result is as translucent as elsewhere, not twice as dense. Nested opacities multiply.
TEST_F(FilterRenderTest, GroupOpacityActsOnTheWholeGroupAndNestedOpacitiesMultiply) {
  SRendered r(Svg("<g opacity='0.5'><rect width='30' height='30' fill='red'/>"
                  "<rect x='10' width='30' height='30' fill='blue'/></g>"
                  "<g opacity='0.5' transform='translate(0 50)'><g opacity='0.5'>"
                  "<rect width='30' height='30' fill='lime'/></g></g>"),
              0, 0);
  ASSERT_TRUE(r.document);
  Render(r, 60, 90);
  EXPECT_NEAR(128, AlphaAt(r.gc(), 5, 15), 1);
  EXPECT_NEAR(128, AlphaAt(r.gc(), 20, 15), 1);  // the overlap
  EXPECT_NEAR(128, BlueAt(r.gc(), 20, 15), 1);
  EXPECT_EQ(0, RedAt(r.gc(), 20, 15));
  EXPECT_NEAR(64, AlphaAt(r.gc(), 15, 65), 1);
}

// The off-screen pixels are blended over what the target already holds.
TEST_F(FilterRenderTest, OffscreenPixelsBlendOverTheTarget) {
  SRendered r(Svg("<rect width='20' height='20' fill='red' opacity='0.5'/>"), 0, 0);
  ASSERT_TRUE(r.document);
  Render(r, 30, 30, 0xFF0000FFu);
  const std::uint32_t p = PixelAt(r.gc(), 10, 10);
  EXPECT_EQ(255u, p >> 24);
  EXPECT_NEAR(128, static_cast<int>((p >> 16) & 0xFF), 1);
  EXPECT_NEAR(127, static_cast<int>(p & 0xFF), 1);
  EXPECT_EQ(0xFF0000FFu, PixelAt(r.gc(), 25, 25));
}

// A filter without primitives draws the element as if unfiltered; a colour matrix changes it.
TEST_F(FilterRenderTest, FilterWithoutPrimitivesDrawsAsIfUnfiltered) {
  const char* pszShapes = "<circle cx='25' cy='25' r='17' fill='#3080c0' stroke='#c04020' stroke-width='3'";
  SRendered plain(Svg(std::string(pszShapes) + "/>"), 0, 0);
  SRendered empty(Svg(std::string("<filter id='f'/>") + pszShapes + " filter='url(#f)'/>"), 0, 0);
  SRendered grey(Svg(std::string("<filter id='f'><feColorMatrix type='saturate' values='0'/></filter>") + pszShapes +
                     " filter='url(#f)'/>"),
                 0, 0);
  ASSERT_TRUE(plain.document && empty.document && grey.document);
  Render(plain, 50, 50);
  Render(empty, 50, 50);
  Render(grey, 50, 50);
  int nDiffering = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) nDiffering += PixelAt(plain.gc(), x, y) != PixelAt(empty.gc(), x, y);
  EXPECT_EQ(0, nDiffering);
  const std::uint32_t g = PixelAt(grey.gc(), 25, 25);
  EXPECT_EQ(255u, g >> 24);
  EXPECT_NEAR(static_cast<int>((g >> 16) & 0xFF), static_cast<int>(g & 0xFF), 2);
  EXPECT_NEAR(static_cast<int>((g >> 8) & 0xFF), static_cast<int>(g & 0xFF), 2);
}

// A colour matrix without values is its type's default, the identity for matrix, saturate and
// hueRotate (and for no type, which is matrix): it draws as the identity matrix written out
// does, the source graphic it reads, where skipping it would show the flood before it.
TEST_F(FilterRenderTest, ColourMatrixWithoutValuesIsTheIdentity) {
  const std::string shape = "<circle cx='25' cy='25' r='17' fill='#3080c0' stroke='#c04020' stroke-width='3'";
  const auto filtered = [&](const std::string& matrix) {
    return Svg("<filter id='f'><feFlood flood-color='lime'/><feColorMatrix in='SourceGraphic'" + matrix +
               "/></filter>" + shape + " filter='url(#f)'/>");
  };
  SRendered identity(filtered(" type='matrix' values='1 0 0 0 0  0 1 0 0 0  0 0 1 0 0  0 0 0 1 0'"), 0, 0);
  ASSERT_TRUE(identity.document);
  Render(identity, 50, 50);
  EXPECT_NE(0x00FF00u, PixelAt(identity.gc(), 2, 2) & 0xFFFFFFu);  // the flood does not show
  for (const char* pszType : {" type='matrix'", " type='saturate'", " type='hueRotate'", ""}) {
    SRendered bare(filtered(pszType), 0, 0);
    ASSERT_TRUE(bare.document);
    Render(bare, 50, 50);
    int nDiffering = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) nDiffering += PixelAt(identity.gc(), x, y) != PixelAt(bare.gc(), x, y);
    EXPECT_EQ(0, nDiffering) << pszType;
  }
}

// The filter region bounds the drawing: here the left half of the element's box, in its own
// space; a user-space region follows the element's transform.
TEST_F(FilterRenderTest, FilterRegionClipsTheElementAndFollowsTheTransform) {
  SRendered half(Svg("<filter id='f' x='0' y='0' width='0.5' height='1'><feColorMatrix type='matrix'/></filter>"
                     "<rect x='10' y='10' width='40' height='20' fill='red' filter='url(#f)'/>"),
                 0, 0);
  SRendered user(Svg("<filter id='u' filterUnits='userSpaceOnUse' x='0' y='0' width='30' height='30'>"
                     "<feColorMatrix type='matrix'/></filter>"
                     "<rect width='20' height='20' fill='blue' transform='scale(2)' filter='url(#u)'/>"),
                 0, 0);
  ASSERT_TRUE(half.document && user.document);
  Render(half, 60, 40);
  Render(user, 80, 80);
  EXPECT_EQ(255, AlphaAt(half.gc(), 15, 20));
  EXPECT_EQ(255, AlphaAt(half.gc(), 29, 20));
  EXPECT_EQ(0, AlphaAt(half.gc(), 31, 20));
  EXPECT_EQ(0, AlphaAt(half.gc(), 45, 20));
  // The user-space region 0..30 is 0..60 on the surface: all of the 40 x 40 square shows.
  EXPECT_EQ(255, AlphaAt(user.gc(), 38, 38));
  EXPECT_EQ(0, AlphaAt(user.gc(), 42, 20));
}

// An effect too costly for the clock runs at a lowered resolution and is scaled back into
// place; an element outside the target draws nothing and runs nothing.
TEST_F(FilterRenderTest, LoweredResolutionLandsInPlaceAndUnseenElementsRunNothing) {
  SRendered r(Svg("<rect x='20' y='20' width='60' height='60' fill='red' opacity='0.5'/>"
                  "<rect x='500' y='20' width='60' height='60' fill='blue' opacity='0.5'/>"),
              0, 0);
  ASSERT_TRUE(r.document);
  SetImageOpCpuClock(0.001);
  CRunCounter counter;
  Render(r, 100, 100, 0, &counter);
  EXPECT_EQ(1, counter.nRuns);
  EXPECT_NEAR(128, AlphaAt(r.gc(), 50, 50), 2);
  EXPECT_NEAR(128, RedAt(r.gc(), 50, 50), 2);
  EXPECT_EQ(0, AlphaAt(r.gc(), 10, 50));
  EXPECT_EQ(0, AlphaAt(r.gc(), 90, 50));
}

// 10 000 one-unit offsets at a lowered resolution carry a 100-unit square out of its region:
// nothing is left behind, however the half-pixel steps were rounded.
TEST_F(FilterRenderTest, LongOffsetChainAtLoweredResolutionLeavesNothing) {
  std::string strChain;
  for (int i = 0; i < 10000; ++i) strChain += "<feOffset dx='1'/>";
  SRendered r(Svg("<filter id='f' x='0' y='0' width='1' height='1'>" + strChain +
                  "</filter><rect width='100' height='100' filter='url(#f)'/>"),
              0, 0);
  ASSERT_TRUE(r.document);
  SetImageOpCpuClock(0.001);
  Render(r, 100, 100);
  int nLeft = 0, nMax = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      nLeft += AlphaAt(r.gc(), x, y) != 0;
      nMax = std::max(nMax, AlphaAt(r.gc(), x, y));
    }
  EXPECT_EQ(0, nLeft) << "highest alpha " << nMax;
}

// feImage draws its element where it stands, over the filter's pixels; one that names the
// element being filtered adds nothing, and that element draws unfiltered.
TEST_F(FilterRenderTest, FeImageDrawsItsElementAndNotItself) {
  SRendered r(Svg("<filter id='f'><feImage xlink:href='#r'/></filter>"
                  "<rect id='r' x='100' y='100' width='50' height='50' fill='red'/>"
                  "<filter id='s'><feImage xlink:href='#self'/></filter>"
                  "<g id='self' filter='url(#s)'><rect width='20' height='20' fill='blue'/></g>",
                  200, 200),
              200, 200);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(0xFF0000FFu, PixelAt(r.gc(), 10, 10));
  TComPtr<VIVectorObject> feImage = ChildAt(r.document.Get(), {0, 0, 0});
  ASSERT_TRUE(feImage);
  CKFilterExecutor executor;
  r.engine.AddFeImage(executor, feImage.Get());
  // The filter's pixels: the device rectangle from (90, 90) at two pixels per device pixel.
  const RECT area{90, 90, 190, 190};
  r.engine.DrawFeImages(executor, area, 2.0);
  CKFilterNode* pNode = executor.GetGraph().FindNode(1, false);
  ASSERT_TRUE(pNode);
  auto* pImage = dynamic_cast<CKImageSourceOp*>(pNode->m_pOp);
  ASSERT_TRUE(pImage);
  CRowIterator& picture = const_cast<CRowIterator&>(pImage->GetImage());
  EXPECT_EQ(200, picture.GetWidth());
  EXPECT_EQ(200, picture.GetHeight());
  // The rect spans 100 to 150: pixels 20 to 120 of the picture.
  std::uint8_t* pRow = nullptr;
  ASSERT_EQ(kResultOk, picture.GetRow(&pRow, 60));
  EXPECT_EQ(0, pRow[4 * 18 + 3]);
  EXPECT_EQ(255, pRow[4 * 22 + 3]);
  EXPECT_EQ(255, pRow[4 * 118 + 3]);
  EXPECT_EQ(0, pRow[4 * 122 + 3]);
  picture.ReleaseRow(60);
}

// Bounds and hit tests never go off-screen: they see the element as it is drawn.
TEST_F(FilterRenderTest, BoundsAndHitTestsOfTranslucentElements) {
  TComPtr<VIVectorObject> doc = DecodeDocument(
      Svg("<filter id='f'><feColorMatrix type='saturate' values='0'/></filter>"
          "<rect x='10' y='20' width='30' height='40' opacity='0.3' filter='url(#f)'/>"));
  ASSERT_TRUE(doc);
  TComPtr<VIVectorObject> rect = Shape(doc.Get(), 1);
  CVectorKGDIRenderEngine engine;
  CKRect bounds;
  ASSERT_TRUE(RenderOf(rect.Get())->GetBounds(bounds, &engine, 2, 0));
  EXPECT_DOUBLE_EQ(10, bounds.left);
  EXPECT_DOUBLE_EQ(60, bounds.bottom);
  EXPECT_TRUE(RenderOf(rect.Get())->HitTest(CKPoint{20, 30}, &engine, 2, false));
  EXPECT_FALSE(RenderOf(rect.Get())->HitTest(CKPoint{50, 30}, &engine, 2, false));
}

// What a repaint must cover: the bounds of all that is painted. A filtered element's whole
// filter region (in either of its units, under the element's transform, and for a filtered
// element inside a group), the stroke's reach of a plain one, and a marker's shape beyond its
// line; the geometry alone and the bounds with styles stay as they were.
TEST_F(FilterRenderTest, PaintedBoundsCoverFilterRegionsStrokesAndMarkers) {
  TComPtr<VIVectorObject> doc = DecodeDocument(
      Svg("<defs><filter id='box'><feOffset dx='6' dy='6'/></filter>"
          "<filter id='user' filterUnits='userSpaceOnUse' x='0' y='5' width='80' height='90'>"
          "<feGaussianBlur stdDeviation='4'/></filter>"
          "<marker id='m' markerWidth='20' markerHeight='20' refX='0' refY='10' markerUnits='userSpaceOnUse'>"
          "<rect width='20' height='20'/></marker></defs>"
          "<rect x='10' y='20' width='30' height='40' filter='url(#box)'/>"
          "<rect x='10' y='20' width='30' height='40' filter='url(#user)' transform='translate(100 0)'/>"
          "<g><circle cx='50' cy='50' r='10' stroke='black' stroke-width='4'/>"
          "<rect x='10' y='20' width='30' height='40' filter='url(#box)'/></g>"
          "<path d='M10 50 L40 50' stroke='black' marker-end='url(#m)'/>"));
  ASSERT_TRUE(doc);
  struct SCase {
    int nShape;
    int nFlags;
    double left, top, right, bottom;
  } cases[] = {
      // The default region: 10 % of the box around it.
      {1, VVectorRenderEngine::kBoundsPainted, 7, 16, 43, 64},
      {1, VVectorRenderEngine::kBoundsWithStyles, 10, 20, 40, 60},
      {1, VVectorRenderEngine::kBoundsGeometry, 10, 20, 40, 60},
      {2, VVectorRenderEngine::kBoundsPainted, 100, 5, 180, 95},
      {3, VVectorRenderEngine::kBoundsPainted, 7, 16, 62, 64},
      {3, VVectorRenderEngine::kBoundsWithStyles, 10, 20, 62, 62},
      {4, VVectorRenderEngine::kBoundsPainted, 10, 39.5, 60.5, 60.5},
  };
  CVectorKGDIRenderEngine engine;
  for (const SCase& c : cases) {
    CKRect bounds;
    ASSERT_TRUE(RenderOf(Shape(doc.Get(), c.nShape).Get())->GetBounds(bounds, &engine, 2, c.nFlags)) << c.nShape;
    // A circle's outline is flattened a little outside it.
    EXPECT_NEAR(c.left, bounds.left, 0.1) << c.nShape << " with flags " << c.nFlags;
    EXPECT_NEAR(c.top, bounds.top, 0.1) << c.nShape << " with flags " << c.nFlags;
    EXPECT_NEAR(c.right, bounds.right, 0.1) << c.nShape << " with flags " << c.nFlags;
    EXPECT_NEAR(c.bottom, bounds.bottom, 0.1) << c.nShape << " with flags " << c.nFlags;
  }
}

}  // namespace
