// The animation manager's update, the clock source, and the members every animation class has
// (query, clone, compare, animateMotion's empty target).

#include "AnimTestSupport.h"
#include "svgdecode/anim/CVectorAnimate.h"
#include "svgdecode/anim/CVectorSet.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace anim_test {
namespace AnimManagerTest_cpp {
namespace {

class AnimManager : public AnimTest {
 protected:
  // The colour of the element's current fill; 0xFFFFFFFF when it is not a colour.
  static unsigned FillOf(VIVectorObject* pElement) {
    // A fill is a paint style wrapped around the actual paint, so the colour takes two queries.
    // Colours keep red in the lowest byte: #ff0000 reads as 0x0000FF.
    TComPtr<VIVectorPaintStyleValue> paint;
    paint.QueryFrom(Current(pElement, kAttrFill).Get());
    TComPtr<VIVectorColorValue> color;
    if (paint) color.QueryFrom(paint->GetPaint());
    return color ? color->GetColor() : 0xFFFFFFFFu;
  }
};

// No animation exists in this drawing, so everything the update removes was planted by hand: an
// animated value on an attribute, one on a style property, and a property in the animation list
// that has no base counterpart.
TEST_F(AnimManager, UpdateWithoutAnimationsClearsWhatAnimationsLeft) {
  ASSERT_TRUE(Load("<rect id='r' x='3' width='5' height='5' style='fill:#ff0000'/>"));
  TComPtr<VIVectorObject> rect = Find("r");
  rect->FindProperty(kAttrX, kPropertyKindAttribute)->SetAnimatedValue(NewCoordinate(7).Get());
  TComPtr<VIVectorProperty> fill = rect->FindProperty(kAttrFill, kPropertyKindStyle);
  ASSERT_TRUE(fill);
  fill->SetAnimatedValue(NewCoordinate(1).Get());
  TComPtr<VIVectorProperty> created;
  CreateVectorProperty(created, kAttrY);
  created->SetAnimatedValue(NewCoordinate(9).Get());
  rect->AddProperty(created.Get(), kPropertyKindAnimation);
  const int nAttributes = rect->GetPropertyCount(kPropertyKindAttribute);

  // The false result says that no animation ran, yet the clean-up must have happened all the same.
  EXPECT_FALSE(m_manager.Update(m_root.Get()));
  EXPECT_EQ(rect->GetPropertyCount(kPropertyKindAnimation), 0);
  // The attribute list keeps its length: attributes lose their animated value but are not removed,
  // unlike the entries of the animation list.
  EXPECT_EQ(rect->GetPropertyCount(kPropertyKindAttribute), nAttributes);
  EXPECT_NEAR(NumberOf("r", kAttrX), 3, 1e-12);
  TComPtr<VIVectorValue> animated;
  // Passing false asks for the animated value alone; with true the base value would come back and
  // hide a failed clean-up.
  fill->GetAnimatedValue(animated, false);
  EXPECT_FALSE(animated) << "the style list is cleared too";
}

// Updates of a drawing whose animation is taken out and put back: the update after the removal
// clears what the animation left, later updates of the still drawing keep it clear, and the
// animation put back animates again.
TEST_F(AnimManager, AnimationTakenOutLeavesNothingAndPutBackAnimatesAgain) {
  ASSERT_TRUE(Load("<rect id='r' x='3' width='5' height='5'>"
                   "<animate id='a' attributeName='x' from='0' to='10' dur='10s'/></rect>"));
  // The animate pointer holds its own reference, which keeps the element alive while it is out of
  // the tree and lets the same object be put back later.
  TComPtr<VIVectorObject> rect = Find("r"), animate = Find("a");
  ASSERT_TRUE(rect && animate);
  const struct {
    const char* pszStep;
    double dTime;
    bool bWithAnimation;
    // While the animation is in place x follows 10 * t / 10, so 4 at 4 s and 6 at 6 s; without it
    // x is the base value 3.
    double dX;
  } steps[] = {
      {"animated", 4, true, 4},
      {"taken out", 4, false, 3},
      {"still, later", 6, false, 3},
      {"put back", 6, true, 6},
      {"taken out again", 7, false, 3},
  };
  for (const auto& step : steps) {
    // The animate is the rect's only child, so the child count tells whether it is in place. Steps
    // that change nothing still run an update.
    const bool bHas = rect->GetChildCount() > 0;
    if (step.bWithAnimation && !bHas) rect->AppendChild(animate.Get());
    if (!step.bWithAnimation && bHas) rect->RemoveChild(animate.Get());
    At(step.dTime);
    EXPECT_NEAR(NumberOf("r", kAttrX), step.dX, 1e-9) << step.pszStep;
  }
}

TEST_F(AnimManager, StyleAnimationEndsWithItsInstance) {
  ASSERT_TRUE(Load("<rect id='r' width='5' height='5' style='fill:#ff0000'>"
                   "<animate attributeName='fill' to='#0000ff' dur='2s'/></rect>"));
  At(1);
  // With no from the style's red is the start. Halfway through the 2 s, red falls from 255 to 127
  // and blue rises from 0 to 127, hence 7F in both bytes.
  EXPECT_EQ(FillOf(Find("r").Get()), 0x7F007Fu);
  At(3);
  EXPECT_EQ(FillOf(Find("r").Get()), 0x0000FFu) << "the style's own colour, red, once the animation has ended";
}

// An update both clears old animated values and stores new ones. The value stored on the rect must
// survive whether the rect comes before or after its animation in document order.
TEST_F(AnimManager, TargetAnywhereInTheDocumentKeepsItsValue) {
  // An animate with a reference to the rect, before it and after it in the document.
  for (const char* pszBody : {"<animate id='a' attributeName='x' from='0' to='10' dur='10s'/>"
                               "<rect id='r' x='3' width='5' height='5'/>",
                               "<rect id='r' x='3' width='5' height='5'/><g>"
                               "<animate id='a' attributeName='x' from='0' to='10' dur='10s'/></g>"}) {
    ASSERT_TRUE(Load(pszBody));
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, CVectorURIValue::kTypeId);
    TComPtr<VIVectorURIValue> uri;
    uri.QueryFrom(value.Get());
    // The reference is set straight to the object, so this test does not depend on how the decoder
    // resolves an id.
    uri->SetObjectReference(Find("r").Get());
    TComPtr<VIVectorProperty> href;
    CreateVectorProperty(href, kAttrXlinkHref);
    href->SetValue(value.Get());
    Find("a")->AddProperty(href.Get(), kPropertyKindAttribute);
    At(5);
    EXPECT_NEAR(NumberOf("r", kAttrX), 5, 1e-9) << pszBody;
  }
}

// Here the href is decoded from text and points forward to an element that does not exist yet when
// the animations are read. The four animation classes are covered together.
TEST_F(AnimManager, AnimationsNamingALaterTargetAnimateIt) {
  ASSERT_TRUE(Load("<g><animate xlink:href='#r' attributeName='x' from='0' to='10' dur='2s'/>"
                   "<animateColor xlink:href='#r' attributeName='fill' from='#ff0000' to='#0000ff' dur='2s'/>"
                   "<animateTransform xlink:href='#r' attributeName='transform' type='rotate' from='0' to='90' "
                   "dur='2s'/><set xlink:href='#r' attributeName='visibility' to='hidden' dur='2s'/></g>"
                   "<rect id='r' x='3' width='5' height='5' visibility='visible' style='fill:#00ff00'/>"));
  // A forward reference must not be reported as a decoding problem.
  EXPECT_TRUE(m_decoded.problems.empty()) << Problems(m_decoded);
  auto Visibility = [&]() {
    TComPtr<VIVectorEnumValue> keyword;
    keyword.QueryFrom(Current(Find("r").Get(), kAttrVisibility).Get());
    return keyword ? std::string(keyword->GetKeyword()) : "?";
  };
  At(1);
  // At 1 s of 2 s each interpolated value is at its middle: 5 between 0 and 10, 45 between 0 and
  // 90. The set has no middle and shows hidden at once.
  EXPECT_NEAR(NumberOf("r", kAttrX), 5, 1e-9);
  EXPECT_EQ(FillOf(Find("r").Get()), 0x7F007Fu);
  EXPECT_EQ(TransformOf("r"), "rotate(45)");
  EXPECT_EQ(Visibility(), "hidden");
  // After 2 s the animations have ended, so the base values show again: x 3, the green of the
  // style and visible.
  At(3);
  EXPECT_NEAR(NumberOf("r", kAttrX), 3, 1e-9);
  EXPECT_EQ(FillOf(Find("r").Get()), 0x00FF00u);
  EXPECT_EQ(Visibility(), "visible");
}

TEST_F(AnimManager, ClockSourceGivesTimeAndRunningState) {
  // A manager without a context has to answer time 0 and not running by itself; with one, time and
  // running state come from the clock.
  CVectorAnimationManager manager;
  EXPECT_EQ(manager.GetCurrentTime(), 0.0);
  EXPECT_FALSE(manager.IsRunning());
  manager.SetCurrentTime(4, false);  // nothing to move
  double dTime = 0;
  // The test clock keeps only a pointer to dTime, so the time set through the manager is written
  // there and read back from it.
  manager.SetContext(std::make_unique<CTestClock>(&dTime));
  manager.SetCurrentTime(4, true);
  manager.SetRunning(true);
  EXPECT_EQ(manager.GetCurrentTime(), 4.0);
  EXPECT_TRUE(manager.IsRunning());
}

// An animateMotion names no attribute, so its target attribute is 0 and it has nothing to store a
// value in.
TEST_F(AnimManager, AnimateMotionChangesNothing) {
  ASSERT_TRUE(Load("<rect id='r' x='3' width='5' height='5'>"
                   "<animateMotion id='m' from='0,0' to='10,10' dur='2s'/></rect>"));
  TComPtr<VIVectorObject> rect = Find("r");
  TComPtr<VIVectorAnimation> motion = Animation("m");
  EXPECT_EQ(motion->GetTargetAttributeId(), 0);
  At(1);
  // Applying it directly shows its own answer, which the update inside At does not hand to the
  // test.
  EXPECT_FALSE(motion->ApplyAtTime(CClockValue()));
  EXPECT_EQ(rect->GetPropertyCount(kPropertyKindAnimation), 0);
  // Each attribute is checked, because a value stored on the wrong one would otherwise go
  // unnoticed.
  for (int i = 0; i < rect->GetPropertyCount(kPropertyKindAttribute); ++i) {
    TComPtr<VIVectorValue> animated;
    rect->GetPropertyAt(i, kPropertyKindAttribute)->GetAnimatedValue(animated, false);
    EXPECT_FALSE(animated);
  }
}

TEST_F(AnimManager, CloneOfAnAnimationIsTheSameClass) {
  ASSERT_TRUE(Load("<rect width='5' height='5'><set id='s' attributeName='visibility' to='hidden' begin='1s'/></rect>"));
  TComPtr<VIVectorObject> set = Find("s");
  TComPtr<VIVectorObject> clone = set->CloneObject();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetTypeId(), kTypeSet);
  // Comparing in both directions shows that the result does not depend on which side is the copy.
  EXPECT_EQ(clone->CompareObject(set.Get()), 0);
  EXPECT_EQ(set->CompareObject(clone.Get()), 0);
  TComPtr<VIVectorAnimation> animation;
  animation.QueryFrom(clone.Get());
  ASSERT_TRUE(animation);
  int nCalcMode = 0;
  animation->GetCalcMode(nCalcMode);
  // An animate without calcMode answers 2, so 1 can only come from the class of a set.
  EXPECT_EQ(nCalcMode, 1) << "a set clone is still a set";
  // An interface the animations do not have.
  void* pv = nullptr;
  EXPECT_EQ(set->QueryInterface(*KGetInterfaceGuid(VIVectorRender::kInterfaceId), &pv), E_NOINTERFACE);
}

}  // namespace
}  // namespace AnimManagerTest_cpp
}  // namespace anim_test
