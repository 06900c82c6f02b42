// Rendering a small area of a drawing skips the shapes that cannot reach it before their paint
// is set up; a shape whose stroke, join, transform, markers or filter carries it into the area
// is still drawn, so the area's pixels equal those of a render of the whole drawing.

#include <gtest/gtest.h>

#include <string>

#include "geometry/CKMatrix3x3.h"
#include "render/CShapeBoundsCache.h"
#include "render/tests/RenderTestSupport.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperties.h"

using namespace render_test;

namespace {

constexpr int kSize = 100;
const RECT kArea{40, 40, 60, 60};

class SkippedShapesTest : public RenderTest {};

// Pixels of the area that differ between the whole render and a render of the area alone;
// with a cache, the whole render fills it and the render of the area reads it.
int AreaDifferences(const std::string& text, CShapeBoundsCache* pCache = nullptr) {
  SRendered whole(text, kSize, kSize, pCache);
  return render_test::AreaDifferences(whole, kArea, pCache);
}

// Whether the engine, set to paint only the area, skips the root's first shape.
bool SkipsFirstShape(const std::string& text) {
  TComPtr<VIVectorObject> document = DecodeDocument(text);
  CVectorKGDIRenderEngine engine;
  CKGdiContext& gc = *engine.GetContext();
  gc.SetOrigin(kArea.left, kArea.top);
  gc.SetSize(kArea.right - kArea.left, kArea.bottom - kArea.top);
  gc.SetClipRect(&kArea);
  return document && engine.CanSkipElement(Shape(document.Get(), 0).Get());
}

const char* const kMarker =
    "<defs><marker id='m' markerUnits='userSpaceOnUse' markerWidth='30' markerHeight='10' refY='5' "
    "overflow='visible'><rect width='30' height='10' fill='blue'/></marker>"
    "<filter id='f' x='-1' width='3'><feOffset dx='30'/></filter></defs>";

// Each shape's geometry lies outside the area; what it paints reaches in.
TEST_F(SkippedShapesTest, ShapesReachingIntoTheAreaAreDrawnAsInTheWholeRender) {
  const char* const cases[] = {
      "<rect x='0' y='42' width='37' height='10' fill='red' stroke='black' stroke-width='8'/>",
      "<g stroke='navy' stroke-width='10'><circle cx='30' cy='50' r='6' fill='red'/></g>",
      "<polyline points='10,45 38,50 10,55' fill='none' stroke='black' stroke-width='4' stroke-miterlimit='10'/>",
      "<rect width='10' height='10' fill='green' transform='translate(45 45)'/>",
      "<g transform='translate(20 0)'><rect x='42' y='40' width='10' height='20' fill='red' stroke='black' "
      "stroke-width='3'/></g>",
      "<path d='M5 50 L35 50' stroke='black' marker-end='url(#m)'/>",
      "<rect x='5' y='45' width='30' height='10' fill='red' filter='url(#f)'/>",
      "<rect x='0' y='0' width='20' height='20' fill='red'/>",
  };
  for (const char* pszShape : cases)
    EXPECT_EQ(AreaDifferences(Svg(std::string(kMarker) + pszShape)), 0) << pszShape;
}

TEST_F(SkippedShapesTest, OnlyShapesThatCannotReachTheAreaAreSkipped) {
  const struct {
    const char* pszShape;
    bool bSkipped;
  } cases[] = {
      {"<rect x='0' y='0' width='20' height='20' fill='red'/>", true},
      {"<circle cx='90' cy='90' r='5'/>", true},
      {"<line x1='0' y1='0' x2='100' y2='10' stroke='black'/>", true},
      {"<path d='M0 90 C30 70 70 70 100 90' stroke='black'/>", true},
      {"<path d='M0 90 C30 0 70 0 100 90' stroke='black'/>", false},  // a control point over the area
      {"<rect x='0' y='42' width='37' height='10' stroke='black' stroke-width='8'/>", false},
      {"<rect width='10' height='10' transform='translate(45 45)'/>", false},
      {"<rect x='5' y='45' width='30' height='10' filter='url(#f)'/>", false},
      {"<line x1='5' y1='50' x2='35' y2='50' stroke='black' marker-end='url(#m)'/>", false},
      {"<text x='0' y='10'>far</text>", false},  // not a plain shape
  };
  for (const auto& c : cases)
    EXPECT_EQ(SkipsFirstShape(Svg(c.pszShape + std::string(kMarker))), c.bSkipped) << c.pszShape;
}

// A render of the area that reads what the whole render found still draws every shape that
// reaches in, and skips those that do not. The first shape is drawn again through a use
// (before its own place), inheriting a stroke wide enough to reach the area under the same
// transform: what the cache knows of the shape at its own place does not hold there.
TEST_F(SkippedShapesTest, ARenderReadingTheBoundsCacheDrawsWhatReachesTheArea) {
  const std::string cases[] = {
      "<use xlink:href='#s' stroke-width='40'/><g id='s'><rect x='0' y='45' width='30' height='10' fill='red' "
      "stroke='black'/></g>",
      "<g stroke='navy' stroke-width='10'><circle cx='30' cy='50' r='6' fill='red'/></g>"
      "<rect x='70' y='0' width='20' height='20' fill='red'/>",
  };
  for (const std::string& body : cases) {
    CShapeBoundsCache cache;
    EXPECT_EQ(AreaDifferences(Svg(body), &cache), 0) << body;
    EXPECT_GE(cache.GetCount(), 1u) << body;
  }
}

// Elements dropped from the cache are found afresh, whatever it knew of them; once the dropped
// outnumber the held, their slots are packed away and every held element is still found with
// its own extent, in the renders' order or out of it.
TEST(ShapeBoundsCacheTest, DroppedElementsAreFoundAfreshAndTheRestStillFound) {
  CShapeBoundsCache cache;
  const CKMatrix3x3 identity;
  const double* pMatrix = identity.GetElements();
  const double penKey[2] = {4, 1.5};
  int elements[10];
  auto extentOf = [](int i) { return CKRect(SKRECT{.top = 0, .left = 10.0 * i, .right = 10.0 * i + 5, .bottom = 5}); };
  cache.BeginRender(identity, false);
  for (int i = 0; i < 10; ++i) cache.Store(&elements[i], pMatrix, penKey, true, extentOf(i), extentOf(i));
  ASSERT_EQ(cache.GetHeldCount(), 10u);
  // Four dropped: still in their slots; six: packed.
  for (const int nDropped : {4, 6}) {
    SCOPED_TRACE(std::to_string(nDropped) + " dropped");
    for (int i = 0; i < nDropped; ++i) cache.Forget(&elements[i]);
    EXPECT_EQ(cache.GetHeldCount(), 10u - nDropped);
    for (const bool bReversed : {false, true}) {
      cache.BeginRender(identity, true);
      for (int n = 0; n < 10; ++n) {
        const int i = bReversed ? 9 - n : n;
        CKRect found;
        const bool bFound = cache.Find(&elements[i], pMatrix, penKey, found) != nullptr;
        EXPECT_EQ(bFound, i >= nDropped) << "element " << i;
        if (bFound) {
          EXPECT_EQ(found.left, extentOf(i).left) << "element " << i;
        }
      }
    }
  }
  // One stored again after it was dropped holds what was found now.
  cache.Store(&elements[0], pMatrix, penKey, true, extentOf(7), extentOf(7));
  CKRect found;
  ASSERT_NE(cache.Find(&elements[0], pMatrix, penKey, found), nullptr);
  EXPECT_EQ(found.left, extentOf(7).left);
  EXPECT_EQ(cache.GetHeldCount(), 5u);
}

// The geometry the skip test read serves only the drawing of the shape it was read for: after a
// render, a rectangle and an ellipse changed since are measured by the same engine as they now are.
TEST_F(SkippedShapesTest, ShapesChangedAfterARenderAreMeasuredAsTheyNowAre) {
  SRendered r(Svg("<rect x='10' y='10' width='30' height='20'/><ellipse cx='50' cy='50' rx='20' ry='10'/>"), kSize,
              kSize);
  ASSERT_TRUE(r.document);
  for (const auto& [nIndex, nAttribute] : {std::pair{0, kAttrWidth}, std::pair{1, kAttrRx}}) {
    SCOPED_TRACE(nIndex);
    TComPtr<VIVectorObject> shape = Shape(r.document.Get(), nIndex);
    CKRect bounds;
    ASSERT_TRUE(RenderOf(shape.Get())->GetBounds(bounds, &r.engine, 5, 1));
    TComPtr<VIVectorProperties> properties;
    properties.QueryFrom(shape.Get());
    ASSERT_TRUE(properties && properties->RemoveProperty(nAttribute, kPropertyKindAttribute));
    // Without its width or its x radius the shape has no area, and so no bounds.
    EXPECT_FALSE(RenderOf(shape.Get())->GetBounds(bounds, &r.engine, 5, 1));
  }
}

}  // namespace
