// A render of part of a drawing onto a surface that covers only that part gives the pixels a
// render of the whole drawing gives there, exactly: the outlines are sampled on the same grid
// whatever the surface's origin and size.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "render/tests/RenderTestSupport.h"

using namespace render_test;

namespace {

constexpr int kSize = 160;

class ClippedRenderTest : public RenderTest {};

// Curved and slanted outlines under scales, turns and skews, filled and stroked, each cut by
// many small areas at random places (the cuts go through their anti-aliased edges).
TEST_F(ClippedRenderTest, EveryAreaOfTransformedShapesMatchesTheWholeRender) {
  const char* const cases[] = {
      "<g transform='scale(1.37)'><circle cx='50' cy='50' r='40' fill='#3a7'/></g>",
      "<g transform='translate(80 20) rotate(33) scale(1.6 0.8)'><rect width='50' height='40' fill='red' "
      "stroke='black' stroke-width='3'/></g>",
      "<g transform='skewX(25) scale(1.1)'><path d='M10 20 c40 -30 60 90 100 10z' fill='blue' stroke='#336699' "
      "stroke-width='2.5'/></g>",
      "<g transform='scale(0.73)'><ellipse cx='110' cy='100' rx='90' ry='60' fill='none' stroke='black' "
      "stroke-width='7'/></g>",
      "<line x1='3.3' y1='150' x2='157' y2='7.9' stroke='black' stroke-width='1.5'/>",
      "<defs><linearGradient id='g' x2='0.3' y2='1'><stop offset='0' stop-color='red'/><stop offset='1' "
      "stop-color='blue'/></linearGradient></defs><g transform='rotate(-17 80 80)'><rect x='20.4' y='30' "
      "width='120' height='90' fill='url(#g)' opacity='0.7'/></g>",
      "<text x='5.3' y='40.6' font-size='23'>Wave glyphs</text><text x='10' y='90' font-size='31' "
      "transform='rotate(8)'>turned</text>",
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<int> corner(0, kSize - 4), extent(1, 40);
  for (const char* pszShape : cases) {
    SRendered whole(Svg(pszShape, kSize, kSize), kSize, kSize);
    ASSERT_TRUE(whole.document) << pszShape;
    for (int i = 0; i < 60; ++i) {
      const int x = corner(random), y = corner(random);
      const RECT area{x, y, std::min(kSize, x + extent(random)), std::min(kSize, y + extent(random))};
      ASSERT_EQ(AreaDifferences(whole, area), 0)
          << pszShape << " in " << area.left << "," << area.top << " - " << area.right << "," << area.bottom;
    }
  }
}

}  // namespace
