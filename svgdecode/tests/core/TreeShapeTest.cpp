// The shape rendering base: render modes, hit tests, child walks and markers, against a
// recording engine.

#include "svgdecode/core/VIVectorViewportGroup.h"
#include "svgdecode/core/VListener.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/values/VIVectorMarker.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "geometry/CKTransform.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "TreeTestSupport.h"

namespace TreeShapeTest_cpp {

using namespace tree_test;

namespace {

constexpr int kFill = 55;
constexpr int kFontSize = 65;
constexpr int kTransform = 235;

// Stores a single translate item as the element's transform attribute, so the offset it adds to a
// draw call's matrix is exactly (dx, dy).
void SetTranslate(VIVectorObject* p, double dx, double dy) {
  CKTransform item;
  item.SetTranslate(dx, dy);
  AddValueProperty<VIVectorTransformValue>(p, kTransform, 103)->Initialize(item);
}

// The paint is a visibility value whose code has no part in the checks. What matters is the
// property object: the style table and the recorded draw calls hold its pointer, so returning it
// lets a test tell whose fill was used.
TComPtr<VIVectorProperty> SetFill(VIVectorObject* p, int nCode) {
  TComPtr<VIVectorProperty> fill;
  AddValueProperty<VIVectorVisibilityValue>(p, kFill, 108, 0, &fill)->SetValue(nCode);
  return fill;
}

// The number comes back unscaled as a draw call's dEm: a size of 8 is expected there as 8.
void SetFontSize(VIVectorObject* p, double dSize) {
  AddValueProperty<VIVectorRealValue>(p, kFontSize, 83)->SetValue(dSize);
}

// Compares pointers slot by slot, so two tables match only when they name the same property
// objects. Separate properties with equal values would count as different.
bool SameTable(const SVectorStyleTable& a, const SVectorStyleTable& b) {
  return std::equal(std::begin(a.pSlots), std::end(a.pSlots), std::begin(b.pSlots));
}

// svg > outer group > inner group > rect, with fill on the outer group.
class TreeShape : public TreeTest {
 protected:
  // Each element's numbers are chosen so that a result shows who contributed. An x offset of 1 is
  // the rect alone, 10 the outer group alone and 11 both; a font size of 8 is the rect's, 20 the
  // outer group's and 6 the world's initial one. The inner group sets nothing, so inherited state
  // has to pass through it. Changing any of these numbers means reworking the mode table below.
  void SetUp() override {
    TreeTest::SetUp();
    m_svg = MakeElement(74);
    m_outer = MakeElement(52);
    m_inner = MakeElement(52);
    m_rect = MakeElement(69);
    Link(m_svg.Get(), m_outer.Get());
    Link(m_outer.Get(), m_inner.Get());
    Link(m_inner.Get(), m_rect.Get());
    m_outerFill = SetFill(m_outer.Get(), 2);
    SetTranslate(m_outer.Get(), 10, 20);
    SetTranslate(m_rect.Get(), 1, 2);
    SetFontSize(m_outer.Get(), 20);
    SetFontSize(m_rect.Get(), 8);
  }
  // The tests read this world before and after a render, since rendering changes its style table,
  // matrix stack and unit context while it draws and must put them back.
  CVectorKelmWorld& World() { return *m_engine.GetWorld(); }

  CRecordingEngine m_engine;
  TComPtr<VIVectorObject> m_svg, m_outer, m_inner, m_rect;
  // Kept so that tests can compare it by pointer with the fill a draw call reports.
  TComPtr<VIVectorProperty> m_outerFill;
};

// The rect has no fill of its own here, so the fill must come from the outer group two levels up.
// Its own font size of 8 still wins over the inherited 20.
TEST_F(TreeShape, InheritedModeDrawsWithTheAncestorsStyleAndRestoresTheWorld) {
  // Both are copies. With references, the checks at the end would compare the world with itself
  // and could not notice a change left behind.
  const SVectorStyleTable before = World().GetStyleTable();
  const CVectorUnitContext unitsBefore = World().GetUnitContext();
  ASSERT_EQ(RenderOf(m_rect.Get())->Render(&m_engine, 2), 0);
  ASSERT_EQ(m_engine.draws.size(), 1u);
  const CRecordingEngine::SCall& draw = m_engine.draws[0];
  EXPECT_EQ(draw.pObject, RenderOf(m_rect.Get()));
  EXPECT_EQ(draw.pFill, m_outerFill.Get());
  CKMatrix3x3 total;
  // The outer group's (10, 20) plus the rect's (1, 2).
  total.Translate(11, 22);
  EXPECT_TRUE(SameMatrix(draw.matrix, total));
  EXPECT_DOUBLE_EQ(draw.dEm, 8);
  EXPECT_TRUE(SameTable(World().GetStyleTable(), before));
  EXPECT_TRUE(World().GetMatrixStack().IsEmpty());
  // The unit contexts are compared through one conversion rather than field by field.
  EXPECT_DOUBLE_EQ(World().GetUnitContext().ToUserUnits(1, 1, 0), unitsBefore.ToUserUnits(1, 1, 0));
}

// What each render mode prepares, seen from the draw call of the rect.
struct SModeCase {
  int nMode;
  int nFill;     // 0 the default fill, 1 the outer group's (inherited), 2 the rect's own
  double dMoveX; // the matrix top's x offset
  // The font size in force during the draw; 6 means no element's size was applied.
  double dEm;
};

class TreeShapeModes : public TreeShape, public ::testing::WithParamInterface<SModeCase> {};

// Runs the rect once per table row and checks both what the draw call saw and that the world is
// back in its initial state afterwards.
TEST_P(TreeShapeModes, PrepareStyleMatrixAndFontSize) {
  const SModeCase& c = GetParam();
  // Gives the rect a fill as well, so that default, inherited and own fill are three different
  // pointers and nFill can name each one.
  TComPtr<VIVectorProperty> ownFill = SetFill(m_rect.Get(), 3);
  // Read before rendering, because it serves both as the expected fill of row value 0 and as the
  // fill that must be back in the table at the end.
  VIVectorProperty* pDefaultFill = World().GetStyleTable().pSlots[kStyleFill];
  RenderOf(m_rect.Get())->Render(&m_engine, c.nMode);
  ASSERT_EQ(m_engine.draws.size(), 1u);
  const CRecordingEngine::SCall& draw = m_engine.draws[0];
  VIVectorProperty* const fills[] = {pDefaultFill, m_outerFill.Get(), ownFill.Get()};
  EXPECT_EQ(draw.pFill, fills[c.nFill]);
  EXPECT_DOUBLE_EQ(draw.matrix.Get(0, 2), c.dMoveX);
  EXPECT_DOUBLE_EQ(draw.dEm, c.dEm);
  EXPECT_TRUE(World().GetMatrixStack().IsEmpty());
  EXPECT_EQ(World().GetStyleTable().pSlots[kStyleFill], pDefaultFill);
  EXPECT_DOUBLE_EQ(World().GetUnitContext().ToUserUnits(1, 1, 0), 6);
}

// Modes 1, 2 and 3 prepare the rect's own state, the whole chain, and the ancestors' state alone:
// x offsets 1, 11 and 10. Modes 4 to 6 leave the matrix alone but still set fill and font size.
// Modes 7 to 9 repeat the matrices and font sizes of 1 to 3 with the default fill. Modes 4 and 5
// share a row because the rect's own fill and size win over inherited ones.
INSTANTIATE_TEST_SUITE_P(Modes, TreeShapeModes,
                         ::testing::Values(SModeCase{0, 0, 0, 6}, SModeCase{1, 2, 1, 8},
                                           SModeCase{2, 2, 11, 8}, SModeCase{3, 1, 10, 20},
                                           SModeCase{4, 2, 0, 8}, SModeCase{5, 2, 0, 8},
                                           SModeCase{6, 1, 0, 20}, SModeCase{7, 0, 1, 8},
                                           SModeCase{8, 0, 11, 8}, SModeCase{9, 0, 10, 20}));

// Mode 3 takes only what lies above the element. The svg has no parent, so its draw call, the
// first one, sees the identity matrix, the default fill and the initial size of 6.
TEST_F(TreeShape, ParentModesOfARootPrepareNothing) {
  const SVectorStyleTable before = World().GetStyleTable();
  RenderOf(m_svg.Get())->Render(&m_engine, 3);
  ASSERT_FALSE(m_engine.draws.empty());
  EXPECT_TRUE(m_engine.draws[0].matrix.IsIdentity());
  EXPECT_EQ(m_engine.draws[0].pFill, before.pSlots[kStyleFill]);
  EXPECT_DOUBLE_EQ(m_engine.draws[0].dEm, 6);
  EXPECT_TRUE(SameTable(World().GetStyleTable(), before));
  EXPECT_TRUE(World().GetMatrixStack().IsEmpty());
}

TEST_F(TreeShape, ChildrenRenderInOwnOrInheritedModeAndSkipReferencedOnlyElements) {
  // Both are real children of the inner group, yet neither may appear in the list of draws below.
  TComPtr<VIVectorObject> symbol = MakeElement(77), marker = MakeElement(59);
  Link(m_inner.Get(), symbol.Get());
  Link(m_inner.Get(), marker.Get());
  // A child shown here that belongs elsewhere (its parent link names the svg) renders in mode
  // 2 and brings the svg's font size rather than the outer group's.
  SetFontSize(m_svg.Get(), 30);
  TComPtr<VIVectorObject> foreign = MakeElement(12);
  // Two child lists now hold this element, the svg's and the inner group's, so one walk draws it
  // twice: after the rect inside the inner group, and again when the svg reaches it after the
  // outer group.
  Link(m_svg.Get(), foreign.Get());
  ASSERT_EQ(m_inner->AppendChild(foreign.Get()), 0);
  RenderOf(m_svg.Get())->Render(&m_engine, 1);
  std::vector<VIVectorRender*> drawn;
  for (const auto& call : m_engine.draws) drawn.push_back(call.pObject);
  // Parents are drawn before their children, and children in list order.
  EXPECT_EQ(drawn, (std::vector<VIVectorRender*>{RenderOf(m_svg.Get()), RenderOf(m_outer.Get()),
                                                  RenderOf(m_inner.Get()), RenderOf(m_rect.Get()),
                                                  RenderOf(foreign.Get()),
                                                  RenderOf(foreign.Get())}));
  EXPECT_DOUBLE_EQ(m_engine.draws[3].dEm, 8);
  // Had it inherited from the place where it is shown, this would be the outer group's 20.
  EXPECT_DOUBLE_EQ(m_engine.draws[4].dEm, 30);
  // With the flag false the walk succeeds without drawing, so the count stays at six.
  EXPECT_EQ(RenderOf(m_inner.Get())->RenderChildren(&m_engine, false), 0);
  EXPECT_EQ(m_engine.draws.size(), 6u);
}

// A shape whose content renders another element, as an instance renders what it refers to.
class CReferringShape final : public CTestShape {
 public:
  CReferringShape() : CTestShape(kTypeUse) {}
  // Draws the target before the shape's own children. The target renders inside this shape's
  // render, so the shape and all its ancestors are still on the render path at that point.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override {
    if (TComPtr<VIVectorRender> target = As<VIVectorRender>(pTarget)) target->Render(pEngine, 1);
    return CTestShape::RenderChildren(pEngine, bEnable);
  }
  VIVectorObject* pTarget = nullptr;  // not retained: the tree holds it
};

TEST_F(TreeShape, AnElementAlreadyOnTheRenderPathDrawsNothingMore) {
  // inner refers to its own ancestor: the walk ends where it would draw outer a second time.
  TComPtr<VIVectorObject> refer;
  auto* pRefer = new CReferringShape;
  refer.Attach(pRefer);
  Link(m_inner.Get(), refer.Get());
  // This closes a loop: outer, inner, refer, outer. Without the path check the render would
  // recurse without end.
  pRefer->pTarget = m_outer.Get();
  EXPECT_EQ(RenderOf(m_outer.Get())->Render(&m_engine, 1), 0);
  std::vector<VIVectorRender*> drawn;
  for (const auto& call : m_engine.draws) drawn.push_back(call.pObject);
  EXPECT_EQ(drawn, (std::vector<VIVectorRender*>{RenderOf(m_outer.Get()), RenderOf(m_inner.Get()),
                                                  RenderOf(m_rect.Get()), RenderOf(refer.Get())}));
  // Leaving the path lets the element be drawn again, as its next use elsewhere does.
  m_engine.draws.clear();
  // The rect was drawn once in the first render, so a mark that outlived its render would leave
  // this list empty.
  EXPECT_EQ(RenderOf(m_rect.Get())->Render(&m_engine, 1), 0);
  EXPECT_EQ(m_engine.draws.size(), 1u);
}

// Answers "go on" a number of times, then "stop".
class CStopAfter : public VListener {
 public:
  explicit CStopAfter(int nGoOn) : m_nGoOn(nGoOn) {}
  int OnBroadcast(int nCode, int nData) override {
    EXPECT_EQ(nCode, 0);
    EXPECT_EQ(nData, 0);
    ++nCalls;
    // Nonzero means go on. With m_nGoOn at 1 the first call answers 1 and the second answers 0.
    return nCalls <= m_nGoOn ? 1 : 0;
  }
  int nCalls = 0;

 private:
  int m_nGoOn;
};

TEST_F(TreeShape, TheProgressListenerStopsAChildWalk) {
  for (int i = 0; i < 3; ++i) Link(m_inner.Get(), MakeElement(69).Get());
  CStopAfter listener(1);
  m_engine.SetProgressListener(&listener);
  RenderOf(m_inner.Get())->RenderChildren(&m_engine, true);
  EXPECT_EQ(m_engine.draws.size(), 2u);  // four children, asked after each of the first two
  EXPECT_EQ(listener.nCalls, 2);
}

TEST_F(TreeShape, SelectGroupHitsGiveTheTopLevelElement) {
  m_engine.hits.insert(RenderOf(m_rect.Get()));
  CKPoint point{5, 5};
  // With the last argument true the answer is the ancestor of the hit rect directly below the svg;
  // with false it is the rect itself. Started from the inner group, the answer is that group.
  EXPECT_EQ(RenderOf(m_svg.Get())->HitTest(point, &m_engine, 2, true), m_outer.Get());
  EXPECT_EQ(RenderOf(m_svg.Get())->HitTest(point, &m_engine, 2, false), m_rect.Get());
  EXPECT_EQ(RenderOf(m_inner.Get())->HitTest(point, &m_engine, 2, true), m_inner.Get());
  // Children were asked in mode 1: the rect's hit test saw the whole chain of transforms.
  CKMatrix3x3 total;
  total.Translate(11, 22);
  EXPECT_TRUE(SameMatrix(m_engine.hitTests.back().matrix, total));
  EXPECT_TRUE(World().GetMatrixStack().IsEmpty());
  // Nothing inside a symbol or marker is ever hit.
  TComPtr<VIVectorObject> symbol = MakeElement(77), hidden = MakeElement(69);
  Link(m_svg.Get(), symbol.Get());
  Link(symbol.Get(), hidden.Get());
  // Replaces the set, so the rect no longer counts as hit and only the symbol and its child could
  // answer.
  m_engine.hits = {RenderOf(hidden.Get()), RenderOf(symbol.Get())};
  EXPECT_EQ(RenderOf(m_svg.Get())->HitTest(point, &m_engine, 2, false), nullptr);
}

TEST_F(TreeShape, FindInRectAnswersTheContainerOfWhatFits) {
  auto* pFactory = new CRecordingFactory;
  SetRenderEngineFactory(pFactory);
  // FindInRect takes no engine and gets one from the factory, out of the test's reach, so the
  // bounds go through a static map.
  CRecordingEngine::s_sharedBounds[RenderOf(m_rect.Get())] = CKRect(SKRECT{10, 10, 20, 20});
  EXPECT_EQ(RenderOf(m_inner.Get())->FindInRect(CKRect(SKRECT{0, 0, 30, 30})), m_inner.Get());
  // The left edge at 15 cuts through the rect's 10 to 20, and partial overlap is not enough. In
  // the next check the edges coincide, which still counts as fitting.
  EXPECT_EQ(RenderOf(m_inner.Get())->FindInRect(CKRect(SKRECT{15, 0, 30, 30})), nullptr);
  EXPECT_EQ(RenderOf(m_rect.Get())->FindInRect(CKRect(SKRECT{10, 10, 20, 20})), m_rect.Get());
  // The factory stays owned by the test, so it must be unregistered before it is deleted. The
  // static bounds are cleared too, or they would carry over into later tests.
  SetRenderEngineFactory(nullptr);
  CRecordingEngine::s_sharedBounds.clear();
  delete pFactory;
}

TEST_F(TreeShape, WithoutAnEngineOneComesFromTheFactoryAndGoesAgain) {
  EXPECT_NE(RenderOf(m_rect.Get())->Render(nullptr, 2), 0);  // no factory: cannot run
  CRecordingFactory factory;
  SetRenderEngineFactory(&factory);
  const int nLive = CRecordingEngine::s_nLive;
  EXPECT_EQ(RenderOf(m_rect.Get())->Render(nullptr, 2), 0);
  // The engine made for the call is gone again once the call returns.
  EXPECT_EQ(CRecordingEngine::s_nLive, nLive);
  EXPECT_EQ(factory.nCreated, 1);
  SetRenderEngineFactory(nullptr);
}

TEST_F(TreeShape, RenderInModeAndPreviewGoThroughTheEngine) {
  auto preview = As<VIVectorRenderPreview>(m_rect.Get());
  // The 2 is the render mode; the 7 is an option value that must reach the engine unchanged.
  EXPECT_EQ(RenderOf(m_rect.Get())->RenderInMode(&m_engine, 2, 7), 0);
  EXPECT_EQ(m_engine.options, std::vector<int>{7});
  EXPECT_EQ(preview->RenderPreview(&m_engine), 0);
  EXPECT_EQ(m_engine.draws.size(), 2u);
  EXPECT_DOUBLE_EQ(m_engine.draws[1].matrix.Get(0, 2), 1);  // mode 1: own transform only
  EXPECT_TRUE(preview->IsPrimitive());
}

}  // namespace

}  // namespace TreeShapeTest_cpp
