// The timing model: begin instances, active durations with repeats, min and max, the getters'
// defaults, the target and the trigger collection.

#include "AnimTestSupport.h"
#include "svgdecode/anim/CVectorAnimation.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace anim_test {
namespace AnimTimingModelTest_cpp {
namespace {

using AnimTiming = AnimTest;

// Collects the begin instances in seconds, with -1 for a trigger that has no clock time.
// GetBeginList must return 0 even when the filter leaves nothing.
std::vector<double> Begins(VIVectorAnimation* pAnimation, VectorValueType nFilter) {
  CTriggerCollection begins;
  EXPECT_EQ(pAnimation->GetBeginList(begins, nFilter), 0);
  std::vector<double> out;
  for (int i = 0; i < begins.GetCount(); ++i) {
    TComPtr<VIVectorOffsetValue> offset;
    // The collection keeps its reference and GetAt only lends the pointer, so the query adds one
    // of its own.
    offset.QueryFrom(begins.GetAt(i));
    out.push_back(offset ? offset->GetOffset().GetValueIn(kClockUnitSeconds) : -1);
  }
  return out;
}

TEST_F(AnimTiming, BeginInstancesAreTheClockOffsets) {
  ASSERT_TRUE(Load("<rect width='5' height='5'><animate id='none' attributeName='x' dur='1s'/>"
                   "<animate id='two' attributeName='x' begin='1s;4s' dur='1s'/>"
                   "<animate id='prev' attributeName='x' begin='prev.end;indefinite' dur='1s'/></rect>"));
  // A missing begin is one instance at 0, not an empty list.
  EXPECT_EQ(Begins(Animation("none").Get(), CVectorOffsetValue::kTypeId), std::vector<double>{0});
  EXPECT_EQ(Begins(Animation("two").Get(), CVectorOffsetValue::kTypeId), (std::vector<double>{1, 4}));
  // Neither prev.end nor indefinite is a clock offset, so the offset filter drops both of them,
  // while filter 0 below still counts two.
  EXPECT_TRUE(Begins(Animation("prev").Get(), CVectorOffsetValue::kTypeId).empty());
  EXPECT_EQ(Begins(Animation("prev").Get(), 0).size(), 2u) << "filter 0 takes every trigger";
}

struct SDurationCase {
  const char* pszTiming;
  double dSeconds;  // -1: indefinite
};

// The test framework finds this function by its name and parameter type; without it a failing case
// would be shown as raw bytes instead of its attributes.
void PrintTo(const SDurationCase& c, std::ostream* os) { *os << c.pszTiming; }

class AnimActiveDuration : public AnimTest, public ::testing::WithParamInterface<SDurationCase> {};

// Each case also carries end='1s', and the expected durations ignore it: dur='2s' still gives 2.
// With no begin there is a single instance at 0, so index 0 is valid and index 1 answers 110.
TEST_P(AnimActiveDuration, FollowsDurAndRepeats) {
  ASSERT_TRUE(Load(std::string("<rect width='5' height='5'><animate id='a' attributeName='x' ") + GetParam().pszTiming +
                   " end='1s'/></rect>"));
  CClockValue active;
  bool bIndefinite = false;
  ASSERT_EQ(Animation("a")->GetActiveDuration(active, bIndefinite, 0), 0);
  EXPECT_EQ(bIndefinite, GetParam().dSeconds < 0);
  // For an indefinite duration only the flag counts; the clock value is not compared.
  if (!bIndefinite) {
    EXPECT_DOUBLE_EQ(active.GetValueIn(kClockUnitSeconds), GetParam().dSeconds);
  }
  EXPECT_EQ(Animation("a")->GetActiveDuration(active, bIndefinite, 1), 110) << "no second instance";
}

// Repeats multiply, then the smaller limit wins: 3 * 2 s = 6 s, cut to 5 s by repeatDur. A missing
// dur is indefinite and stays so under repeatCount or min, but max turns it into a finite 5 s. Min
// and max apply last: 2 s is raised to 3 s, 4 s is cut to 2 s.
INSTANTIATE_TEST_SUITE_P(Durations, AnimActiveDuration,
                         ::testing::Values(SDurationCase{"dur='2s'", 2}, SDurationCase{"dur='2s' repeatCount='3'", 6},
                                           SDurationCase{"dur='2s' repeatCount='3' repeatDur='5s'", 5},
                                           SDurationCase{"dur='2s' repeatDur='5s'", 5},
                                           SDurationCase{"dur='2s' repeatCount='indefinite'", -1},
                                           SDurationCase{"dur='indefinite' repeatCount='3'", -1},
                                           SDurationCase{"", -1}, SDurationCase{"dur='0s'", 0},
                                           SDurationCase{"dur='4s' max='2s'", 2}, SDurationCase{"dur='2s' min='3s'", 3},
                                           SDurationCase{"dur='2s' repeatCount='indefinite' max='5s'", 5},
                                           SDurationCase{"max='5s'", 5}, SDurationCase{"min='5s'", -1}));

TEST_F(AnimTiming, GettersAnswerTheirDefaults) {
  ASSERT_TRUE(Load("<rect width='5' height='5'><animate id='a' attributeName='x' end='2s'/>"
                   "<set id='s' attributeName='x' to='1' repeatCount='2.5' dur='indefinite'/></rect>"));
  TComPtr<VIVectorAnimation> animate = Animation("a"), set = Animation("s");
  CClockValue clock;
  bool bIndefinite = false;
  // 572 reports that the attribute is missing, but the outputs are still filled with the default,
  // so it is not a failure to stop at.
  EXPECT_EQ(animate->GetDur(clock, bIndefinite), 572);
  EXPECT_TRUE(bIndefinite);
  EXPECT_EQ(set->GetDur(clock, bIndefinite), 0);
  EXPECT_TRUE(bIndefinite);
  // An indefinite dur that is written out returns 0 and a clock of 1e18 s, large enough to act as
  // endless in comparisons.
  EXPECT_EQ(clock.GetValueIn(kClockUnitSeconds), 1e18);
  double dCount = 0;
  EXPECT_EQ(animate->GetRepeatCount(dCount, bIndefinite), 572);
  EXPECT_EQ(dCount, 1);
  EXPECT_EQ(set->GetRepeatCount(dCount, bIndefinite), 0);
  EXPECT_EQ(dCount, 2.5);
  EXPECT_EQ(animate->GetRepeatDur(clock, bIndefinite), 572);
  // A missing repeatDur is not indefinite, unlike a missing dur; otherwise it would count as an
  // endless repeat.
  EXPECT_FALSE(bIndefinite);
  int nCode = 0;
  EXPECT_EQ(set->GetCalcMode(nCode), 0);
  EXPECT_EQ(nCode, 1);
  animate->GetCalcMode(nCode);
  EXPECT_EQ(nCode, 2);
  animate->GetFill(nCode);
  EXPECT_EQ(nCode, 1);
  animate->GetAdditive(nCode);
  EXPECT_EQ(nCode, 1);
  animate->GetAccumulate(nCode);
  EXPECT_EQ(nCode, 1);
  TComPtr<VIVectorValue> value;
  animate->GetFrom(value);
  EXPECT_FALSE(value);
  CTriggerCollection ends;
  // The animate does have end='2s', yet asking for its instances answers 110 and leaves the
  // collection empty.
  EXPECT_EQ(animate->GetEndList(ends, 0), 110) << "end makes no instances";
  EXPECT_EQ(ends.GetCount(), 0);
}

// The millisecond variant returns true for an indefinite duration, not for success, which is why
// its result is compared with the flag. Min raises 2 s to 5000 ms, and repeatDur cuts two repeats
// of 2 s from 4000 to 3000 ms; it also limits an indefinite dur.
TEST_F(AnimTiming, ActiveDurationInMillisecondsHonoursMinAndMax) {
  const struct {
    const char* pszTiming;
    double dMilliseconds;
    bool bIndefinite;
  } cases[] = {{"dur='2s' min='5s'", 5000, false},       {"dur='2s' max='1s'", 1000, false},
               {"dur='2s' max='indefinite'", 2000, false}, {"dur='2s' repeatCount='2' repeatDur='3s'", 3000, false},
               {"dur='indefinite' repeatDur='3s'", 3000, false}, {"dur='indefinite'", 0, true},
               {"dur='2s' repeatCount='indefinite'", 0, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Load(std::string("<rect width='5' height='5'><animate id='a' attributeName='x' ") + c.pszTiming +
                     "/></rect>"));
    // Starting from -1 shows that the function itself writes the 0 expected for an indefinite
    // duration.
    double dMilliseconds = -1;
    bool bIndefinite = false;
    EXPECT_EQ(Animation("a")->GetActiveDurationMs(dMilliseconds, bIndefinite), c.bIndefinite) << c.pszTiming;
    EXPECT_EQ(bIndefinite, c.bIndefinite) << c.pszTiming;
    EXPECT_DOUBLE_EQ(dMilliseconds, c.dMilliseconds) << c.pszTiming;
  }
}

// The reference takes precedence over the parent, and a reference that cannot be resolved falls
// back to the parent rather than leaving the animation without a target.
TEST_F(AnimTiming, TargetIsTheReferencedElementElseTheParent) {
  ASSERT_TRUE(Load("<rect id='r' x='1' width='5' height='5'/>"
                   "<g id='g'><animate id='href' xlink:href='#r' attributeName='x' to='5' dur='1s'/>"
                   "<animate id='parent' attributeName='x' to='5' dur='1s'/>"
                   "<animate id='nameless' to='5' dur='1s'/>"
                   "<animate id='lost' xlink:href='#nowhere' attributeName='x' to='5' dur='1s'/></g>"));
  TComPtr<VIVectorObject> target;
  EXPECT_EQ(Animation("href")->GetTarget(target), 0);
  EXPECT_EQ(target.Get(), Find("r").Get());
  EXPECT_EQ(Animation("parent")->GetTargetObject().Get(), Find("g").Get());
  EXPECT_EQ(Animation("lost")->GetTargetObject().Get(), Find("g").Get()) << "an unresolved reference";
  EXPECT_EQ(Animation("href")->GetTargetAttributeId(), kAttrX);
  EXPECT_EQ(Animation("nameless")->GetTargetAttributeId(), 0);
  // The target property and types are read through the class, hence the cast. The pointer adds no
  // reference; it stays valid because the tree still owns the element after the temporary from
  // Find is gone.
  auto* pOnGroup = dynamic_cast<CVectorAnimation*>(Find("parent").Get());
  ASSERT_NE(pOnGroup, nullptr);
  // Having an attribute name is not enough: x is named, but the group has no such property, so
  // null is the expected answer.
  EXPECT_FALSE(pOnGroup->GetTargetProperty()) << "the group has no x";
  auto* pOnRect = dynamic_cast<CVectorAnimation*>(Find("href").Get());
  EXPECT_EQ(pOnRect->GetTargetValueType(), CVectorCoordinateValue::kTypeId);
  EXPECT_EQ(pOnRect->GetTargetElementType(), kTypeRect);
}

// Capacity grows in steps of 256 and only when an item no longer fits: 256 triggers fill the first
// block exactly, and the 257th raises it to 512.
TEST_F(AnimTiming, TriggerCollectionGrowsByItsStep) {
  CTriggerCollection triggers;
  std::vector<TComPtr<VIVectorTriggerValue>> made;
  for (int i = 0; i < 257; ++i) {
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, CVectorOffsetValue::kTypeId);
    TComPtr<VIVectorTriggerValue> trigger;
    trigger.QueryFrom(value.Get());
    // The test keeps one reference to each trigger, so it can compare identities after the growth
    // and check the counts after RemoveAll.
    made.push_back(trigger);
    ASSERT_EQ(triggers.Append(trigger.Get()), 0);
    if (i == 255) {
      EXPECT_EQ(triggers.GetCapacity(), 256);
    }
  }
  EXPECT_EQ(triggers.GetCapacity(), 512);
  ASSERT_EQ(triggers.GetCount(), 257);
  // Growing must carry the earlier entries over in order, as the same objects and not as copies.
  for (int i = 0; i < 257; ++i) EXPECT_EQ(triggers.GetAt(i), made[i].Get());
  triggers.RemoveAll();
  // The locals of the loop are gone by now, so the one reference left is the one held in made.
  EXPECT_EQ(made[0]->GetReferenceCount(), 1) << "the list let go of its references";
}

}  // namespace
}  // namespace AnimTimingModelTest_cpp
}  // namespace anim_test
