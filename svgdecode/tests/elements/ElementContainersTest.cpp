// The containers: which children a group, switch, link, clip path and defs draw and hit.

#include <string>

#include "svgdecode/elements/VIVectorALink.h"
#include "svgdecode/elements/VIVectorSwitch.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/ElementRenderSupport.h"

namespace element_test {
namespace ElementContainersTest_cpp {
namespace {

using decode_test::ChildAt;

// Renders small element trees into a recording engine and compares the renderers it was asked to
// draw, in order, with an expected list. The switch cases are decoded from SVG text, so reading
// the conditional attributes takes part, while the other tests build their trees by hand with Make
// and Link. Hit tests run the other way round: a test names in the engine's hits the renderer that
// is to report a hit, then checks which element the walk hands back.
struct SSwitchCase {
  const char* pszWhat;
  const char* pszBody;  // the switch element
  int nDrawn;           // the index of the child drawn, -1 for none
};

class ElementSwitch : public decode_test::DecodeTest {};

TEST_F(ElementSwitch, DrawsOnlyTheFirstChildThatPasses) {
  // nDrawn counts the switch's children whether drawable or not: in "no drawable child first" the
  // title is child 0, so the first g is child 1. Where the second g has no condition it would
  // pass, so a 1 there means the first child was refused.
  const SSwitchCase cases[] = {
      {"fr, then en", "<switch><g systemLanguage='fr'/><g systemLanguage='en'/></switch>", 1},
      {"en-US fails", "<switch><g systemLanguage='en-US'/><g/></switch>", 1},
      {"a list fails", "<switch><g systemLanguage='en,fr'/><g/></switch>", 1},
      {"the static feature passes",
       "<switch><g requiredFeatures='org.w3c.svg.static'/><g/></switch>", 0},
      {"another feature fails",
       "<switch><g requiredFeatures='http://www.w3.org/TR/SVG11/feature#Shape'/><g/></switch>", 1},
      {"any extension fails", "<switch><g requiredExtensions=''/><g/></switch>", 1},
      {"no drawable child first", "<switch><title>t</title><g/><g/></switch>", 1},
      {"none passes", "<switch><g systemLanguage='de'/></switch>", -1},
      {"the switch's own test fails", "<switch systemLanguage='de'><g/></switch>", -1},
  };
  for (const SSwitchCase& c : cases) {
    const decode_test::SDecoded d = decode_test::DecodeSvg(
        std::string("<svg xmlns='http://www.w3.org/2000/svg'>") + c.pszBody + "</svg>");
    ASSERT_TRUE(d.root) << c.pszWhat;
    // The text has no document type, so the svg is child 0 of the root.
    TComPtr<VIVectorObject> svg = ChildAt(d.root.Get(), {0});
    TComPtr<VIVectorObject> sw = ChildAt(svg.Get(), {0});
    ASSERT_TRUE(As<VIVectorSwitch>(sw.Get())) << c.pszWhat;
    CRecordingEngine engine;
    RenderOf(svg.Get())->Render(&engine, 1);
    // Both are expected in each case, even when the switch's own condition fails: the switch is
    // still recorded and only its children are held back.
    std::vector<VIVectorRender*> expected = {RenderOf(svg.Get()), RenderOf(sw.Get())};
    if (c.nDrawn >= 0) expected.push_back(RenderOf(ChildAt(sw.Get(), {c.nDrawn}).Get()));
    EXPECT_EQ(Drawn(engine), expected) << c.pszWhat;
  }
}

// svg > g > shape, svg > defs > shape, svg > switch > shape.
class ElementContainers : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    m_svg = Make(kTypeSvg);
    m_group = Make(kTypeG);
    m_defs = Make(kTypeDefs);
    m_switch = Make(kTypeSwitch);
    m_inGroup = MakeShape();
    m_inDefs = MakeShape();
    m_inSwitch = MakeShape();
    // The order of linking is the order in which the tests expect the children to be drawn.
    for (VIVectorObject* p : {m_group.Get(), m_defs.Get(), m_switch.Get()}) Link(m_svg.Get(), p);
    Link(m_group.Get(), m_inGroup.Get());
    Link(m_defs.Get(), m_inDefs.Get());
    Link(m_switch.Get(), m_inSwitch.Get());
  }

  TComPtr<VIVectorObject> m_svg, m_group, m_defs, m_switch, m_inGroup, m_inDefs, m_inSwitch;
  CRecordingEngine m_engine;
};

TEST_F(ElementContainers, DefsIsNeitherDrawnNorHit) {
  RenderOf(m_svg.Get())->Render(&m_engine, 1);
  EXPECT_EQ(Drawn(m_engine), (std::vector<VIVectorRender*>{RenderOf(m_svg.Get()), RenderOf(m_group.Get()),
                                                           RenderOf(m_inGroup.Get()), RenderOf(m_switch.Get()),
                                                           RenderOf(m_inSwitch.Get())}));
  EXPECT_FALSE(As<VIVectorRender>(m_defs.Get()));
  // The engine would report this shape if it were asked about it, so a null result shows that the
  // walk does not get as far as the children of defs.
  m_engine.hits = {RenderOf(m_inDefs.Get())};
  EXPECT_EQ(RenderOf(m_svg.Get())->HitTest(CKPoint{1, 1}, &m_engine, 1, false), nullptr);
}

TEST_F(ElementContainers, ClicksSelectTheGroupOnlyWhenAskedAndTheSwitchAlways) {
  const CKPoint point{1, 1};
  // One hit, two answers: with the last argument true it climbs from the shape to its group, with
  // false the shape itself comes back.
  m_engine.hits = {RenderOf(m_inGroup.Get())};
  EXPECT_EQ(RenderOf(m_svg.Get())->HitTest(point, &m_engine, 1, true), m_group.Get());
  EXPECT_EQ(RenderOf(m_svg.Get())->HitTest(point, &m_engine, 1, false), m_inGroup.Get());
  EXPECT_EQ(RenderOf(m_group.Get())->HitTest(point, &m_engine, 1, true), m_group.Get());
  // Directly in an svg element a shape is selected itself.
  TComPtr<VIVectorObject> top = MakeShape();
  Link(m_svg.Get(), top.Get());
  m_engine.hits = {RenderOf(top.Get())};
  EXPECT_EQ(RenderOf(m_svg.Get())->HitTest(point, &m_engine, 1, true), top.Get());
  // The switch draws its child in its own hit pass, so the child's hit is the switch's.
  m_engine.hits = {RenderOf(m_switch.Get())};
  for (bool bSelectGroup : {true, false})
    EXPECT_EQ(RenderOf(m_svg.Get())->HitTest(point, &m_engine, 1, bSelectGroup), m_switch.Get());
}

// A link draws its children where it stands; a clipPath's children are never drawn, a symbol's
// only through its instances.
TEST_F(ElementContainers, LinksDrawTheirChildrenClipPathsAndSymbolsDoNot) {
  TComPtr<VIVectorObject> link = Make(kTypeA), clip = Make(kTypeClipPath), symbol = Make(kTypeSymbol);
  ASSERT_TRUE(As<VIVectorALink>(link.Get()));
  for (VIVectorObject* p : {link.Get(), clip.Get(), symbol.Get()}) {
    TComPtr<VIVectorObject> group = Make(kTypeG), shape = MakeShape();
    Link(group.Get(), p);
    Link(p, shape.Get());
    // A fresh engine for each container keeps the draws of one round out of the next comparison.
    CRecordingEngine engine;
    RenderOf(group.Get())->Render(&engine, 1);
    std::vector<VIVectorRender*> expected = {RenderOf(group.Get())};
    // For the clip path and the symbol the list stops at the group, so their own renderers must be
    // absent as well as the shape's.
    if (p == link.Get()) expected.insert(expected.end(), {RenderOf(p), RenderOf(shape.Get())});
    EXPECT_EQ(Drawn(engine), expected) << p->GetTypeId();
  }
  EXPECT_FALSE(RenderOf(Make(kTypeG).Get())->IsPrimitive());
  EXPECT_TRUE(RenderOf(clip.Get())->IsPrimitive());
}

}  // namespace
}  // namespace ElementContainersTest_cpp
}  // namespace element_test
