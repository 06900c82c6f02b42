// Key editing: new animations of a property, from/to turned into values, keys recorded at a
// time into a change set, and the default key times and values.

#include "AnimTestSupport.h"
#include "svgdecode/anim/AnimationTimingHelpers.h"
#include "svgdecode/anim/CVectorAnimation.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorValueListValue.h"
#include "svgdecode/values/TVectorValueBase.h"

namespace anim_test {
namespace AnimKeyEditingTest_cpp {
namespace {

// A value that cannot be copied.
class CUncopiable final : public TVectorValueBase<CUncopiable, VIVectorRealValue> {
 public:
  // This is the type number the duration test also passes for a real number; nothing here depends
  // on it, since the test reaches the value by pointer.
  static constexpr VectorValueType kTypeId = 83;
  double GetValue() const override { return 0; }
  void SetValue(double) override {}
  // Returning null is the whole purpose of the class: an edit that has to copy the value into its
  // list gets nothing back, and SetKeyValueAtTime must answer 102 instead of storing an empty
  // item.
  VIVectorUnknown* Clone() override { return nullptr; }
};

// Each test calls Build, edits through m_animation and then reads the outcome from m_changes with
// the text helpers. The decoded drawing serves as input only, so an expectation on the element or
// the animation itself checks that an edit did not write there.
class AnimKeys : public AnimTest {
 protected:
  // An animate of x on a rect whose x is 3, with the given attributes, and an empty change set.
  void Build(const char* pszAnimation) {
    // The attributes go into the markup as they are, so a caller passes complete name='value'
    // pairs in single quotes. The rect's x of 3 matters: tests without a from expect it as the
    // start value.
    ASSERT_TRUE(Load(std::string("<rect id='r' x='3' width='5' height='5'><animate id='a' attributeName='x' ") +
                     pszAnimation + "/></rect>"));
    m_animation = Animation("a");
    // A test may call Build several times, and each case has to start from an empty set, or
    // keyTimes and values of the case before would be read as results of the next one.
    CVectorProperties::Create(m_changes);
    ASSERT_TRUE(m_changes);
  }
  // The change set's keyTimes, values (as numbers), dur and first begin, as text.
  std::string KeyTimes() {
    // A missing property or one of another type gives "none", which keeps it apart from an empty
    // list, which gives "".
    TComPtr<VIVectorListOfNumbersValue> list =
        KQueryPropertyValue<VIVectorListOfNumbersValue>(m_changes->FindProperty(kAttrKeyTimes, kPropertyKindAll).Get());
    return list ? Join(list->GetCount(), [&](int i) { return list->GetAt(i); }) : "none";
  }
  std::string Values() {
    TComPtr<VIVectorValueListValue> list =
        KQueryPropertyValue<VIVectorValueListValue>(m_changes->FindProperty(kAttrValues, kPropertyKindAll).Get());
    if (!list) return "none";
    return Join(list->GetCount(), [&](int i) {
      TComPtr<VIVectorValue> item;
      // The list is addressed by position, not by index, so FindIndex translates first. Attach
      // takes over the reference GetAt hands out, without adding another.
      item.Attach(list->GetAt(list->FindIndex(i)));
      return Number(item.Get());
    });
  }
  // Reads both shapes a time can have in the change set: dur is a single offset value, begin is a
  // list of triggers of which the first counts. The result is -1 if the property is missing, the
  // list is empty or the first trigger is not a clock offset.
  double Seconds(int nAttributeId) {
    TComPtr<VIVectorProperty> property = m_changes->FindProperty(nAttributeId, kPropertyKindAll);
    // The single offset is tried first; only when the property holds something else is it read as
    // a list of begins.
    if (TComPtr<VIVectorOffsetValue> offset = KQueryPropertyValue<VIVectorOffsetValue>(property.Get()))
      return offset->GetOffset().GetValueIn(kClockUnitSeconds);
    TComPtr<VIVectorBEValues> begins = KQueryPropertyValue<VIVectorBEValues>(property.Get());
    if (!begins || begins->GetTriggerList().empty()) return -1;
    TComPtr<VIVectorOffsetValue> first;
    first.QueryFrom(begins->GetTriggerList().front().Get());
    return first ? first->GetOffset().GetValueIn(kClockUnitSeconds) : -1;
  }
  // The item callback must yield a double, because its result goes straight into a %g conversion
  // of a variadic call.
  template <class F>
  static std::string Join(int nCount, F item) {
    std::string s;
    for (int i = 0; i < nCount; ++i) {
      char sz[32];
      // Four significant digits keep the expected texts short: 1/3 appears as 0.3333. The
      // separator is written before each item but the first, so no trailing semicolon has to be
      // removed.
      std::snprintf(sz, sizeof sz, "%s%.4g", i ? ";" : "", item(i));
      s += sz;
    }
    return s;
  }

  TComPtr<VIVectorAnimation> m_animation;
  TComPtr<VIVectorProperties> m_changes;
};

// A key at 4 s lies past the 2 s duration, so the duration becomes 4 s and the old key times are
// rescaled to keep their moments: the key at 2 s moves from 1 to 2/4 = 0.5, and the new one takes
// 1.
TEST_F(AnimKeys, KeyAfterTheEndGrowsTheDuration) {
  Build("values='0;10' keyTimes='0;1' dur='2s'");
  ASSERT_EQ(m_animation->SetKeyValueAtTime(4, NewCoordinate(40).Get(), m_changes.Get()), 0);
  EXPECT_DOUBLE_EQ(Seconds(kAttrDur), 4);
  EXPECT_EQ(KeyTimes(), "0;0.5;1");
  EXPECT_EQ(Values(), "0;10;40");
  // The edit is only recorded: the rect still has x 3 and the animation still has its two key
  // times until somebody applies the change set.
  EXPECT_EQ(NumberOf("r", kAttrX), 3) << "the element itself is not changed";
  EXPECT_TRUE(GetKeyTimesList(m_animation.Get())) << "nor the animation";
  EXPECT_EQ(GetKeyTimesList(m_animation.Get())->GetCount(), 2);
}

// The key time counts from the begin, so -1 asks for a key one second earlier. The duration grows
// from 2 s to 3 s, and the old keys at 0 s and 2 s land at 1/3 and 3/3, behind the new key at 0.
TEST_F(AnimKeys, KeyBeforeTheBeginMovesTheBegins) {
  Build("values='0;10' keyTimes='0;1' dur='2s' begin='2s;0.5s'");
  ASSERT_EQ(m_animation->SetKeyValueAtTime(-1, NewCoordinate(-5).Get(), m_changes.Get()), 0);
  EXPECT_DOUBLE_EQ(Seconds(kAttrDur), 3);
  EXPECT_EQ(KeyTimes(), "0;0.3333;1");
  EXPECT_EQ(Values(), "-5;0;10");
  TComPtr<VIVectorBEValues> begins =
      KQueryPropertyValue<VIVectorBEValues>(m_changes->FindProperty(kAttrBegin, kPropertyKindAll).Get());
  // All begins shift by the same second, not just the first: 2 s becomes 1 s, and 0.5 s would
  // become -0.5 s but is held at 0.
  ASSERT_TRUE(begins && begins->GetTriggerList().size() == 2);
  EXPECT_DOUBLE_EQ(Seconds(kAttrBegin), 1);
  TComPtr<VIVectorOffsetValue> second;
  second.QueryFrom(begins->GetTriggerList()[1].Get());
  EXPECT_DOUBLE_EQ(second->GetOffset().GetValueIn(kClockUnitSeconds), 0) << "never below 0";
}

TEST_F(AnimKeys, KeyInsideReplacesOrInserts) {
  Build("values='0;10;20' keyTimes='0;0.5;1' dur='2s'");
  // 1 s of 2 s is key time 0.5, which exists, so only its value changes from 10 to 7 and the
  // number of keys stays three.
  ASSERT_EQ(m_animation->SetKeyValueAtTime(1, NewCoordinate(7).Get(), m_changes.Get()), 0);
  EXPECT_EQ(KeyTimes(), "0;0.5;1");
  EXPECT_EQ(Values(), "0;7;20");

  Build("values='0;10' keyTimes='0;1' dur='2s'");
  // The same moment with no key at 0.5 adds an entry to both lists at the same index, which keeps
  // keyTimes and values equally long.
  ASSERT_EQ(m_animation->SetKeyValueAtTime(1, NewCoordinate(7).Get(), m_changes.Get()), 0);
  EXPECT_EQ(KeyTimes(), "0;0.5;1");
  EXPECT_EQ(Values(), "0;7;10");

  Build("values='0;10;20;30' keyTimes='0;0.5;0.5;1' dur='2s'");
  // 0.5 s is key time 0.25, which falls between 0 and the doubled 0.5. The new key takes the place
  // of the first 0.5 and its value 10, so the lists keep four entries instead of growing to five.
  ASSERT_EQ(m_animation->SetKeyValueAtTime(0.5, NewCoordinate(7).Get(), m_changes.Get()), 0);
  EXPECT_EQ(KeyTimes(), "0;0.25;0.5;1") << "the first of two equal key times goes";
  EXPECT_EQ(Values(), "0;7;20;30");

  // Key times that stop short of 1: a key past the last one goes at the end of both lists.
  Build("values='0;10' keyTimes='0;0.5' dur='2s'");
  // 1.6 s of 2 s is 0.8, past the last key time of 0.5 but still inside the duration, so nothing
  // is rescaled.
  ASSERT_EQ(m_animation->SetKeyValueAtTime(1.6, NewCoordinate(7).Get(), m_changes.Get()), 0);
  EXPECT_EQ(KeyTimes(), "0;0.5;0.8");
  EXPECT_EQ(Values(), "0;10;7");
}

// The two failure codes differ in kind: 101 answers a call whose preconditions are not met, such
// as no values list or no change set, while 102 answers an edit that could not create or copy what
// it needs.
TEST_F(AnimKeys, KeyEditingReportsItsFailures) {
  Build("from='0' to='10' dur='2s'");
  EXPECT_EQ(m_animation->SetKeyValueAtTime(1, NewCoordinate(7).Get(), m_changes.Get()), 101) << "no values list";
  // The values list is present now, so the call gets as far as copying the new value and fails
  // there.
  Build("values='0;10' dur='2s'");
  TComPtr<VIVectorValue> uncopiable;
  uncopiable.Attach(new CUncopiable);
  EXPECT_EQ(m_animation->SetKeyValueAtTime(1, uncopiable.Get(), m_changes.Get()), 102);
  EXPECT_EQ(m_animation->SetKeyValueAtTime(1, NewCoordinate(7).Get(), nullptr), 101) << "edits need a change set";

  // The property is looked up before the factory goes away, so the failure below can come only
  // from creating the new property.
  TComPtr<VIVectorProperty> x = Find("r")->FindProperty(kAttrX, kPropertyKindAll);
  CVectorPropertyFactory::Destroy();
  EXPECT_EQ(m_animation->SetEndpointFromProperty(x.Get(), true, m_changes.Get()), 102);
  // The factory is shared by the whole test program. It has to exist again before this test ends,
  // or later tests could not create properties; the repeated call then shows that the earlier
  // failure left the change set usable.
  ASSERT_EQ(CVectorPropertyFactory::Create(), 0);
  EXPECT_EQ(m_animation->SetEndpointFromProperty(x.Get(), true, m_changes.Get()), 0);
  // The true argument selects the to end: the rect's x of 3 is stored under to.
  EXPECT_EQ(Number(KQueryPropertyValue<VIVectorValue>(m_changes->FindProperty(kAttrTo, kPropertyKindAll).Get()).Get()), 3);
}

TEST_F(AnimKeys, ConvertToValuesMovesFromAndTo) {
  Build("from='1' to='10' dur='2s'");
  ASSERT_EQ(m_animation->ConvertToValues(false, m_changes.Get()), 0);
  EXPECT_EQ(Values(), "1;10");
  // Removal is recorded as a property that is present but holds no value. Finding the property and
  // then reading a null value tells this apart from a from that the edit never touched.
  TComPtr<VIVectorProperty> from = m_changes->FindProperty(kAttrFrom, kPropertyKindAll);
  ASSERT_TRUE(from) << "an empty from marks its removal";
  TComPtr<VIVectorValue> value;
  from->GetValue(value);
  EXPECT_FALSE(value);
  // Without from, the target's value starts the list.
  Build("to='10' dur='2s'");
  // The rect's x of 3 stands in for the missing from, which gives two values again.
  ASSERT_EQ(m_animation->ConvertToValues(true, m_changes.Get()), 0);
  EXPECT_EQ(Values(), "3;10");
}

TEST_F(AnimKeys, DefaultKeyTimesAndValues) {
  Build("values='0;10;20;30' dur='3s'");
  // Default key times are spread evenly as i / (n - 1): four values give 0, 1/3, 2/3 and 1.
  TComPtr<VIVectorListOfNumbersValue> even =
      KQueryPropertyValue<VIVectorListOfNumbersValue>(MakeDefaultKeyTimesProperty(m_animation.Get()).Get());
  ASSERT_TRUE(even && even->GetCount() == 4);
  EXPECT_DOUBLE_EQ(even->GetAt(1), 1.0 / 3);
  EXPECT_DOUBLE_EQ(even->GetAt(2), 2.0 / 3);
  EXPECT_FALSE(MakeDefaultValuesProperty(m_animation.Get())) << "values exist";

  // With by alone the default values are still a start and an end, so there are two of them and
  // default key times can be made as well.
  Build("by='5' dur='1s'");
  TComPtr<VIVectorValueListValue> pair =
      KQueryPropertyValue<VIVectorValueListValue>(MakeDefaultValuesProperty(m_animation.Get()).Get());
  ASSERT_TRUE(pair && pair->GetCount() == 2);
  TComPtr<VIVectorValue> first;
  first.Attach(pair->GetAt(pair->GetHeadPosition()));
  EXPECT_EQ(Number(first.Get()), 3) << "the target's own x";
  EXPECT_TRUE(MakeDefaultKeyTimesProperty(m_animation.Get()));

  // A from without to or by describes no end, so neither list can be derived and both calls return
  // null.
  Build("from='1' dur='1s'");
  EXPECT_FALSE(MakeDefaultKeyTimesProperty(m_animation.Get()));
  EXPECT_FALSE(MakeDefaultValuesProperty(m_animation.Get()));
  Build("values='4' keyTimes='0' dur='1s'");
  EXPECT_FALSE(MakeDefaultKeyTimesProperty(m_animation.Get())) << "keyTimes exist";
}

// The element is created alone and no parent is passed, so this covers what InitializeFromProperty
// writes into the animation itself. Both classes share the loop because a set leaves out dur,
// calcMode and from.
TEST_F(AnimKeys, NewAnimationOfAProperty) {
  ASSERT_TRUE(Load("<rect id='r' x='3' width='5' height='5' fill='#ff0000'/>"));
  TComPtr<VIVectorObject> rect = Find("r");
  for (EVObjectType nType : {kTypeAnimate, kTypeSet}) {
    TComPtr<VIVectorObject> element;
    CreateVectorObject(element, nType);
    TComPtr<VIVectorAnimation> animation;
    animation.QueryFrom(element.Get());
    ASSERT_TRUE(animation);
    // The id attribute is refused, and the refusal must come before the first property is written;
    // the count of 0 checks that order.
    EXPECT_EQ(animation->InitializeFromProperty(nullptr, rect->FindProperty(kAttrId, kPropertyKindAll).Get(), 0), 101);
    EXPECT_EQ(element->GetPropertyCount(kPropertyKindAll), 0) << "a refused attribute adds nothing";
    ASSERT_EQ(animation->InitializeFromProperty(nullptr, rect->FindProperty(kAttrFill, kPropertyKindAll).Get(), 2), 0);
    EXPECT_EQ(animation->GetTargetAttributeId(), 0) << "no target until it is placed";
    double dSince = 0;
    // The begin was recorded at the 2 s passed in, so at 5 s three seconds have gone by.
    EXPECT_TRUE(animation->GetTimeSinceFirstBegin(5, dSince));
    EXPECT_DOUBLE_EQ(dSince, 3);
    const bool bSet = nType == kTypeSet;
    CClockValue dur;
    bool bIndefinite = false;
    // A set runs from its begin on: it has no dur (a dur of 0 would be none at all).
    EXPECT_EQ(animation->GetDur(dur, bIndefinite), bSet ? 572 : 0);
    EXPECT_EQ(bIndefinite, bSet);
    if (!bSet) {
      EXPECT_EQ(dur.GetValueIn(kClockUnitSeconds), 0);
    }
    int nFill = 0, nCalcMode = 0;
    animation->GetFill(nFill);
    // A missing fill reads as 1, so 2 proves that the attribute was really written.
    EXPECT_EQ(nFill, 2);
    // Only the animate gets a calcMode property; the set answers 1 from its class, without any
    // attribute.
    EXPECT_EQ(static_cast<bool>(element->FindProperty(kAttrCalcMode, kPropertyKindAll)), !bSet);
    animation->GetCalcMode(nCalcMode);
    EXPECT_EQ(nCalcMode, bSet ? 1 : 2);
    EXPECT_EQ(static_cast<bool>(element->FindProperty(kAttrFrom, kPropertyKindAll)), !bSet);
    TComPtr<VIVectorValue> to;
    animation->GetTo(to);
    ASSERT_TRUE(to);
    // The end value equals the rect's present fill, so the new animation does not change the look
    // until it is edited.
    EXPECT_EQ(to->Compare(KQueryPropertyValue<VIVectorValue>(rect->FindProperty(kAttrFill, kPropertyKindAll).Get()).Get()), 0);
  }
}

// An event such as prev.end has no clock time, so there is no first begin to count from and the
// call returns false.
TEST_F(AnimKeys, TimeSinceFirstBeginNeedsAClockBegin) {
  Build("values='0;10' begin='prev.end' dur='1s'");
  double dSince = -1;
  EXPECT_FALSE(m_animation->GetTimeSinceFirstBegin(5, dSince));
}

TEST_F(AnimKeys, NewTransformAnimationStartsWhereTheLatestEarlierOneEnds) {
  ASSERT_TRUE(Load("<rect id='r' width='5' height='5' transform='rotate(30)'>"
                   "<animateTransform attributeName='transform' type='scale' from='1' to='2' begin='1s' dur='1s'/>"
                   "<animateTransform attributeName='transform' type='scale' from='1' to='2' begin='6s' dur='1s'/>"
                   "</rect>"));
  TComPtr<VIVectorObject> rect = Find("r");
  TComPtr<VIVectorObject> element;
  CreateVectorObject(element, kTypeAnimateTransform);
  TComPtr<VIVectorAnimation> animation;
  animation.QueryFrom(element.Get());
  // An animateTransform accepts only a transform; the plain x attribute is refused with 101.
  EXPECT_EQ(animation->InitializeFromProperty(rect.Get(), rect->FindProperty(kAttrX, kPropertyKindAll).Get(), 5), 101);
  // For time 5 the sibling beginning at 6 s is ignored, and the one running from 1 s to 2 s sets
  // the begin. The new animation fills the gap up to the requested time: begin 2 s, duration 5 - 2
  // = 3 s.
  ASSERT_EQ(animation->InitializeFromProperty(rect.Get(), rect->FindProperty(kAttrTransform, kPropertyKindAll).Get(), 5), 0);
  double dSince = 0;
  ASSERT_TRUE(animation->GetTimeSinceFirstBegin(2, dSince));
  EXPECT_DOUBLE_EQ(dSince, 0) << "begins at 2 s, where the first one ends";
  CClockValue dur;
  bool bIndefinite = true;
  animation->GetDur(dur, bIndefinite);
  EXPECT_DOUBLE_EQ(dur.GetValueIn(kClockUnitSeconds), 3);
  int nAdditive = 0;
  animation->GetAdditive(nAdditive);
  // Additive reads as 1 when it is missing, so 2 was written on purpose by the initialization.
  EXPECT_EQ(nAdditive, 2);
  EXPECT_EQ(Transform(KQueryPropertyValue<VIVectorValue>(element->FindProperty(kAttrFrom, kPropertyKindAll).Get()).Get()),
            "rotate(30)");
}

}  // namespace
}  // namespace AnimKeyEditingTest_cpp
}  // namespace anim_test
