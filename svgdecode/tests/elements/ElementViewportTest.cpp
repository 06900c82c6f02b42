// The viewport group behind svg, symbol, the instances, marker and pattern: placement, viewBox
// mapping, sizes in user units, the viewport its descendants see, and a viewBox without area.

#include <cmath>

#include "svgdecode/elements/CVectorViewportGroup.h"
#include "svgdecode/tests/ElementRenderSupport.h"

namespace element_test {
namespace ElementViewportTest_cpp {
namespace {

CVectorViewportGroup* Viewport(VIVectorObject* p) { return dynamic_cast<CVectorViewportGroup*>(p); }

CKMatrix3x3 Transform(VIVectorObject* p) {
  CKMatrix3x3 m;
  As<VIVectorTransformableObject>(p)->GetTransformInContext(m, nullptr);
  return m;
}

struct SMappingCase {
  const char* pszWhat;
  double x, y, width, height;   // 0 leaves the attribute out
  std::vector<double> viewBox;  // empty: none
  CKPoint content, expected;
};

TEST_F(ElementTest, ViewBoxMapsOntoTheViewport) {
  const SMappingCase cases[] = {
      {"position and viewBox", 10, 20, 200, 100, {0, 0, 100, 100}, {50, 50}, {110, 70}},
      {"origin subtracted", 0, 0, 100, 200, {10, 10, 50, 50}, {10, 10}, {0, 0}},
      {"far corner", 0, 0, 100, 200, {10, 10, 50, 50}, {60, 60}, {100, 200}},
      {"x only", 5, 0, 0, 0, {}, {1, 1}, {6, 1}},
      {"nothing", 0, 0, 0, 0, {}, {3, 4}, {3, 4}},
      // Without a size the viewBox fills the viewport the root sits in (500 x 500 by default),
      // not the viewBox itself, as the renderer maps it.
      {"viewBox without a size", 0, 0, 0, 0, {0, 0, 200, 200}, {40, 12}, {100, 30}},
  };
  for (const SMappingCase& c : cases) {
    TComPtr<VIVectorObject> svg = Make(kTypeSvg);
    if (c.x != 0) SetCoordinate(svg.Get(), kAttrX, c.x);
    if (c.y != 0) SetCoordinate(svg.Get(), kAttrY, c.y);
    if (c.width != 0) SetLength(svg.Get(), kAttrWidth, c.width);
    if (c.height != 0) SetLength(svg.Get(), kAttrHeight, c.height);
    if (!c.viewBox.empty()) SetNumbers(svg.Get(), kAttrViewBox, c.viewBox);
    ExpectPoint(Map(Transform(svg.Get()), c.content.x, c.content.y), c.expected.x, c.expected.y, c.pszWhat);
  }
  // The element's own transform applies inside the viewport mapping.
  TComPtr<VIVectorObject> scaled = Make(kTypeSymbol);
  SetCoordinate(scaled.Get(), kAttrX, 10);
  SetScale(scaled.Get(), 2, 2);
  ExpectPoint(Map(Transform(scaled.Get()), 1, 1), 12, 2, "own transform");
}

TEST_F(ElementTest, SizesResolveAgainstTheEnclosingViewport) {
  CVectorUnitContext context;
  context.SetViewportSize(400, 300);
  TComPtr<VIVectorObject> half = Make(kTypeSvg), pixels = Make(kTypeSvg), none = Make(kTypeSvg);
  SetLength(half.Get(), kAttrWidth, 50, kUnitPercent);
  SetLength(pixels.Get(), kAttrWidth, 30, kUnitPx);
  EXPECT_DOUBLE_EQ(Viewport(half.Get())->GetWidthInUserUnits(&context), 200);
  EXPECT_DOUBLE_EQ(Viewport(pixels.Get())->GetWidthInUserUnits(&context), 30);
  EXPECT_DOUBLE_EQ(Viewport(pixels.Get())->GetWidthInUserUnits(nullptr), 30);
  EXPECT_DOUBLE_EQ(Viewport(none.Get())->GetHeightInUserUnits(&context), 300) << "100 % when absent";
  EXPECT_DOUBLE_EQ(Viewport(none.Get())->GetHeightInUserUnits(nullptr), 0);

  // Inside a viewBox of 10 x 10 a width of 100 % is 10; inside a plain 200 x 100 viewport, 200.
  TComPtr<VIVectorObject> outer = Make(kTypeSvg), inner = Make(kTypeSvg);
  Link(outer.Get(), inner.Get());
  SetLength(inner.Get(), kAttrWidth, 100, kUnitPercent);
  SetNumbers(outer.Get(), kAttrViewBox, {0, 0, 10, 10});
  CVectorUnitContext seen;
  outer->ApplyInheritedFontSize(seen);
  EXPECT_DOUBLE_EQ(Viewport(inner.Get())->GetWidthInUserUnits(&seen), 10);
  outer->RemoveProperty(kAttrViewBox, kPropertyKindAttribute);
  SetLength(outer.Get(), kAttrWidth, 200);
  seen = CVectorUnitContext();
  outer->ApplyInheritedFontSize(seen);
  EXPECT_DOUBLE_EQ(Viewport(inner.Get())->GetWidthInUserUnits(&seen), 200);
}

TEST_F(ElementTest, ViewportOperationsReadAndWriteTheAttributes) {
  TComPtr<VIVectorObject> svg = Make(kTypeSvg);
  TComPtr<VIVectorViewportGroup> viewport = As<VIVectorViewportGroup>(svg.Get());
  double x, y, w, h;
  EXPECT_FALSE(viewport->GetViewBox(x, y, w, h));
  // Fewer than four numbers: the bare width number (no unit conversion) fills in.
  SetNumbers(svg.Get(), kAttrViewBox, {1, 2});
  SetLength(svg.Get(), kAttrWidth, 3, kUnitIn);
  ASSERT_TRUE(viewport->GetViewBox(x, y, w, h));
  EXPECT_EQ((std::vector<double>{x, y, w, h}), (std::vector<double>{1, 2, 3, 0}));
  viewport->SetViewBox(5, 6, 7, 8);
  ASSERT_TRUE(viewport->GetViewBox(x, y, w, h));
  EXPECT_EQ((std::vector<double>{x, y, w, h}), (std::vector<double>{5, 6, 7, 8}));

  // A missing position is created without unit; an existing one keeps its unit.
  const double point[2] = {30, 40};
  viewport->SetPosition(point);
  double out[2];
  viewport->GetPosition(out);
  EXPECT_EQ((std::vector<double>{out[0], out[1]}), (std::vector<double>{30, 40}));
  TComPtr<VIVectorObject> parent = Make(kTypeSvg), child = Make(kTypeSvg);
  Link(parent.Get(), child.Get());
  SetLength(parent.Get(), kAttrWidth, 200);
  SetCoordinate(child.Get(), kAttrX, 10, kUnitPercent);
  As<VIVectorViewportGroup>(child.Get())->SetPosition(point);
  TComPtr<VIVectorCoordinateValue> xValue =
      KQueryPropertyValue<VIVectorCoordinateValue>(child->FindProperty(kAttrX, kPropertyKindAll).Get());
  EXPECT_EQ(xValue->GetUnit(), kUnitPercent);
  EXPECT_DOUBLE_EQ(xValue->GetValue(), 15);
}

TEST_F(ElementTest, AViewBoxWithoutAreaDrawsNothing) {
  for (const std::vector<double>& box : {std::vector<double>{0, 0, 0, 10}, std::vector<double>{0, 0, 10, -5}}) {
    TComPtr<VIVectorObject> svg = Make(kTypeSvg), shape = MakeShape();
    Link(svg.Get(), shape.Get());
    SetLength(svg.Get(), kAttrWidth, 100);
    SetLength(svg.Get(), kAttrHeight, 100);
    SetNumbers(svg.Get(), kAttrViewBox, box);
    CRecordingEngine engine;
    EXPECT_EQ(RenderOf(svg.Get())->Render(&engine, 1), 0);
    EXPECT_EQ(Drawn(engine), std::vector<VIVectorRender*>{RenderOf(svg.Get())}) << box[2] << " " << box[3];
    const CKMatrix3x3 m = engine.draws[0].matrix;
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(std::isfinite(m.GetElements()[i])) << "no division by the viewBox";
  }
}

}  // namespace
}  // namespace ElementViewportTest_cpp
}  // namespace element_test
