// The element classes of this layer by type and interface, and the paint servers: gradients
// and their stops, the pattern's tile and preview, the fill colour, and references that lead
// from a pattern's content back to the pattern.

#include "svgdecode/core/VIVectorGradient.h"
#include "svgdecode/core/VIVectorPaintStyle.h"
#include "svgdecode/elements/VIVectorFillPattern.h"
#include "svgdecode/elements/VIVectorLinearGradient.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/ElementRenderSupport.h"

namespace element_test {
namespace ElementPaintServerTest_cpp {
namespace {

// Checks elements made one at a time by type id, without decoding, and ends with a decoded
// document whose pattern refers to itself. The first test walks a table of types, asking each
// element for interfaces it must give and must refuse, then cloning it. The pattern tests share a
// fixture that links one shape into a pattern, and they read results from bounds or from what a
// recording engine saw drawn. Where references form a loop, the tests show that drawing, comparing
// and copying still come to an end.
struct SInterfaceCase {
  EVObjectType nType;
  std::vector<VectorInterfaceId> answered;
  std::vector<VectorInterfaceId> refused;
};

// The refused lists matter as much as the answered ones: defs gives 159 but neither 141 nor 142,
// and the two gradients share 120 while 126 belongs to the linear one and 138 to the radial one.
// An empty refused list leaves the second loop with nothing to check.
TEST_F(ElementTest, ClassesAnswerTheirTypeAndInterfaces) {
  // 159 transformable, 141 render, 142 preview, 160 viewport, 131 paint server.
  const SInterfaceCase cases[] = {
      {kTypeG, {159, 141, 142}, {160, 147}},
      {kTypeSwitch, {159, 141, 142, 147}, {160}},
      {kTypeA, {159, 141, 142, 105}, {147}},
      {kTypeClipPath, {159, 141, 142}, {147}},
      {kTypeDefs, {159}, {141, 142}},
      {kTypeSvg, {159, 141, 142, 160, 145}, {127}},
      {kTypeSymbol, {159, 141, 142, 160}, {145}},
      {kTypeUse, {160, 141}, {145}},
      {kTypeImage, {160, 141}, {145}},
      {kTypeShapeInstance, {160, 141}, {}},
      {kTypeViewportGroup, {160, 141}, {}},
      {kTypeMarker, {159, 141, 142, 160, 127}, {131}},
      {kTypeLinearGradient, {159, 142, 131, 120, 126}, {141, 138, 160}},
      {kTypeRadialGradient, {159, 142, 131, 120, 138}, {141, 126}},
      {kTypeStop, {130, 121}, {159, 141, 142}},
      {kTypePattern, {159, 141, 142, 131, 160, 117}, {120}},
      {kTypeFillColor, {159, 142, 131, 116}, {141, 117}},
  };
  for (const SInterfaceCase& c : cases) {
    TComPtr<VIVectorObject> element = Make(c.nType);
    ASSERT_TRUE(element) << c.nType;
    EXPECT_EQ(element->GetTypeId(), c.nType);
    for (VectorInterfaceId nId : c.answered) {
      // A successful query counts a reference on the element. The untyped pointer cannot give it
      // back, so the element itself is released.
      void* p = element->QueryInterfaceById(nId);
      EXPECT_NE(p, nullptr) << "type " << c.nType << " interface " << nId;
      if (p) element->Release();
    }
    for (VectorInterfaceId nId : c.refused) {
      // An interface that is answered by mistake still has its reference returned, so a failed
      // expectation does not also leak the element.
      void* p = element->QueryInterfaceById(nId);
      EXPECT_EQ(p, nullptr) << "type " << c.nType << " interface " << nId;
      if (p) element->Release();
    }
    TComPtr<VIVectorObject> clone = element->CloneObject();
    ASSERT_TRUE(clone) << c.nType;
    EXPECT_EQ(clone->CompareObject(element.Get()), 0) << c.nType;
  }
}

TEST_F(ElementTest, GradientsCountTheirStopChildrenOnly) {
  TComPtr<VIVectorObject> linear = Make(kTypeLinearGradient), radial = Make(kTypeRadialGradient);
  // The description sits between the stops, so four children must count as three and a child of
  // another type must not end the count.
  for (EVObjectType nType : {kTypeStop, kTypeStop, kTypeDesc, kTypeStop}) Link(linear.Get(), Make(nType).Get());
  EXPECT_EQ(As<VIVectorGradient>(linear.Get())->GetStopCount(), 3);
  // A gradient that names another one for its stops has none of them.
  SetHref(radial.Get(), linear.Get());
  // The count does not follow the reference: the linear gradient still has its three stops.
  EXPECT_EQ(As<VIVectorGradient>(radial.Get())->GetStopCount(), 0);
}

// Each test gets a new fixture, so it starts with a pattern holding just one shape and an engine
// that has recorded nothing.
class ElementPattern : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    m_pattern = Make(kTypePattern);
    m_content = MakeShape();
    Link(m_pattern.Get(), m_content.Get());
  }
  TComPtr<VIVectorObject> m_pattern, m_content;
  CRecordingEngine m_engine;
};

TEST_F(ElementPattern, TheTileMapsItsViewBoxOntoItsSize) {
  SetLength(m_pattern.Get(), kAttrWidth, 20);
  SetLength(m_pattern.Get(), kAttrHeight, 20);
  SetNumbers(m_pattern.Get(), kAttrViewBox, {0, 0, 10, 10});
  EXPECT_EQ(As<VIVectorFillPattern>(m_pattern.Get())->RenderContent(&m_engine), 0);
  // The view box is 10 wide and the tile 20, so the scale is 20 / 10 = 2 and the point (10, 10)
  // lands on (20, 20).
  ExpectPoint(Map(DrawnMatrix(m_engine, m_content.Get()), 10, 10), 20, 20, "content scaled by 2");
}

TEST_F(ElementPattern, PreviewBoundsAreTheTileOrTheWholeSwatch) {
  SetLength(m_pattern.Get(), kAttrWidth, 20, kUnitPx);
  SetLength(m_pattern.Get(), kAttrHeight, 10, kUnitPx);
  CKRect bounds;
  ASSERT_TRUE(As<VIVectorRenderPreview>(m_pattern.Get())->GetPreviewBounds(bounds, nullptr, 2, 1));
  EXPECT_EQ((std::vector<double>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
            (std::vector<double>{0, 0, 20, 10}));
  ASSERT_TRUE(RenderOf(m_pattern.Get())->GetBounds(bounds, &m_engine, 1, 0));
  EXPECT_EQ(bounds.right, 20);
  TComPtr<VIVectorObject> color = Make(kTypeFillColor);
  // A fill colour has no width or height to take bounds from, so its preview is a fixed square of
  // 100 by 100.
  ASSERT_TRUE(As<VIVectorRenderPreview>(color.Get())->GetPreviewBounds(bounds, nullptr, 2, 1));
  EXPECT_EQ((std::vector<double>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
            (std::vector<double>{0, 0, 100, 100}));
}

TEST_F(ElementPattern, ContentThatUsesThePatternEndsThere) {
  TComPtr<VIVectorObject> use = Make(kTypeUse);
  Link(m_pattern.Get(), use.Get());
  // From here the pattern holds the use element as a child and the use element refers back to the
  // pattern, so drawing without a guard would never return.
  SetHref(use.Get(), m_pattern.Get());
  As<VIVectorFillPattern>(m_pattern.Get())->RenderContent(&m_engine);
  // The list is in drawing order. The use element is recorded itself, but the pattern appears once
  // only, so its content is not entered again.
  EXPECT_EQ(Drawn(m_engine), (std::vector<VIVectorRender*>{RenderOf(m_pattern.Get()), RenderOf(m_content.Get()),
                                                           RenderOf(use.Get())}));
  use->RemoveProperty(kAttrXlinkHref, kPropertyKindAttribute);  // frees the cycle
}

using ElementPatternDocument = decode_test::DecodeTest;

TEST_F(ElementPatternDocument, APatternPaintedWithItselfComparesAndCopies) {
  const char* pszText =
      "<svg xmlns='http://www.w3.org/2000/svg'><pattern id='p' width='10' height='10'>"
      "<rect width='5' height='5' fill='url(#p)'/></pattern><rect fill='url(#p)'/></svg>";
  // Two separate decodes give two trees, each with its own loop through the fill of the inner
  // rectangle. The comparison has to walk both and still finish.
  const decode_test::SDecoded a = decode_test::DecodeSvg(pszText);
  const decode_test::SDecoded b = decode_test::DecodeSvg(pszText);
  ASSERT_TRUE(a.root && b.root);
  EXPECT_TRUE(a.problems.empty());
  EXPECT_EQ(a.root->CompareObject(b.root.Get()), 0);
  TComPtr<VIVectorObject> copy = a.root->CloneObject();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->CompareObject(a.root.Get()), 0);
}

}  // namespace
}  // namespace ElementPaintServerTest_cpp
}  // namespace element_test
