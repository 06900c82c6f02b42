/*
 * Draws small SVG texts and checks chosen pixels, bounds and hit tests against what the geometry
 * demands. SRendered decodes and renders in its constructor, so each test asserts the document
 * before it reads pixels: a failed load skips the drawing. Shapes are then looked up by child
 * index under the svg element, so the order of elements in a text matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/tests/RenderTestSupport.h"

using namespace render_test;

namespace {

class ShapeDrawTest : public RenderTest {};

TEST_F(ShapeDrawTest, GeometryOfEachShapeKind) {
  SRendered r(Svg("<rect x='0' y='0' width='40' height='40' rx='5' ry='0' fill='black'/>"
                  "<ellipse cx='70' cy='20' rx='0' ry='10' fill='black' stroke='black'/>"
                  "<polygon points='0,50 40,50 40,90' fill='none' stroke='black' stroke-width='2'/>"
                  "<polyline points='50,50 90,50 90,90' fill='none' stroke='black' stroke-width='2'/>"
                  "<path d='M2 100H40V140H2Z' fill='none' stroke='black' stroke-width='2'/>"),
              100, 150);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(255, AlphaAt(r.gc(), 0, 0));    // square corners
  EXPECT_EQ(255, AlphaAt(r.gc(), 39, 39));
  EXPECT_EQ(0, AlphaAt(r.gc(), 70, 20));    // zero radius
  // The side from 40,90 back to 0,50 runs along y = x + 50, so it crosses 20,70.
  EXPECT_EQ(255, AlphaAt(r.gc(), 20, 70));  // the polygon's closing side
  // A closing side from 90,90 to 50,50 would pass through this point.
  EXPECT_EQ(0, AlphaAt(r.gc(), 70, 70));    // a polyline stays open
  EXPECT_EQ(255, AlphaAt(r.gc(), 90, 70));
  EXPECT_EQ(0, AlphaAt(r.gc(), 20, 120));   // fill none: only stroked
  EXPECT_EQ(255, AlphaAt(r.gc(), 2, 120));

  CVectorKGDIRenderEngine engine;
  CKRect bounds;
  // Child 1 is the ellipse: with a zero radius it has no bounds, even though it has a stroke.
  EXPECT_FALSE(RenderOf(Shape(r.document.Get(), 1).Get())->GetBounds(bounds, &engine, 5, 1));
}

TEST_F(ShapeDrawTest, UseAndNestedTransformsPlaceTheirContent) {
  SRendered r(Svg("<defs><rect id='s' width='10' height='10' fill='red'/></defs>"
                  "<g transform='translate(50 50)'><use xlink:href='#s' x='10'/></g>"),
              100, 100);
  ASSERT_TRUE(r.document);
  // The translation and the use's x add up: 50 + 10 puts the square at 60 to 70 across and 50 to
  // 60 down.
  EXPECT_EQ(255, AlphaAt(r.gc(), 65, 55));
  EXPECT_EQ(0, AlphaAt(r.gc(), 5, 5));
}

// The content of a clipPath, and of a defs, symbol, mask, pattern or marker, is not drawn where
// it stands, nor found by a hit test there: the drawing equals the one without those elements.
TEST_F(ShapeDrawTest, ContainersOfReferencedContentDrawNothingInPlace) {
  const std::string visible = "<circle cx='80' cy='80' r='15' fill='blue'/>";
  const char* const kContainers[] = {"clipPath id='c'", "defs", "symbol id='s'", "mask id='m'",
                                     "pattern id='p' width='10' height='10'", "marker id='k'"};
  SRendered expected(Svg(visible), 100, 100);
  ASSERT_TRUE(expected.document);
  for (const char* pszOpen : kContainers) {
    // The closing tag takes the name alone; without a space, as in defs, find gives npos and
    // substr keeps the whole string.
    const std::string tag = std::string(pszOpen).substr(0, std::string(pszOpen).find(' '));
    SRendered r(Svg("<" + std::string(pszOpen) + "><rect x='10' y='10' width='50' height='50'/></" + tag + ">" + visible),
                100, 100);
    ASSERT_TRUE(r.document);
    int nDiffering = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) nDiffering += PixelAt(r.gc(), x, y) != PixelAt(expected.gc(), x, y);
    EXPECT_EQ(0, nDiffering) << tag;
    TComPtr<VIVectorRender> root = RenderOf(ChildAt(r.document.Get(), {0}).Get());
    ASSERT_TRUE(root);
    // 30,30 lies inside the container's rectangle but outside the circle, which starts at 65.
    EXPECT_EQ(nullptr, root->HitTest(CKPoint{30, 30}, nullptr, 2, true)) << tag;
    // The container is child 0, which makes the circle child 1.
    EXPECT_EQ(Shape(r.document.Get(), 1).Get(), root->HitTest(CKPoint{80, 80}, nullptr, 2, true)) << tag;
  }
}

}  // namespace
