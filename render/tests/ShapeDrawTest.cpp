#include <gtest/gtest.h>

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
  EXPECT_EQ(255, AlphaAt(r.gc(), 20, 70));  // the polygon's closing side
  EXPECT_EQ(0, AlphaAt(r.gc(), 70, 70));    // a polyline stays open
  EXPECT_EQ(255, AlphaAt(r.gc(), 90, 70));
  EXPECT_EQ(0, AlphaAt(r.gc(), 20, 120));   // fill none: only stroked
  EXPECT_EQ(255, AlphaAt(r.gc(), 2, 120));

  CVectorKGDIRenderEngine engine;
  CKRect bounds;
  EXPECT_FALSE(RenderOf(Shape(r.document.Get(), 1).Get())->GetBounds(bounds, &engine, 5, 1));
}

TEST_F(ShapeDrawTest, UseAndNestedTransformsPlaceTheirContent) {
  SRendered r(Svg("<defs><rect id='s' width='10' height='10' fill='red'/></defs>"
                  "<g transform='translate(50 50)'><use xlink:href='#s' x='10'/></g>"),
              100, 100);
  ASSERT_TRUE(r.document);
  EXPECT_EQ(255, AlphaAt(r.gc(), 65, 55));
  EXPECT_EQ(0, AlphaAt(r.gc(), 5, 5));
}

}  // namespace
