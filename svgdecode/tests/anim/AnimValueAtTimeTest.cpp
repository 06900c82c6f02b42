// The animated value at a presentation time: instance selection, from/to/by and values
// segments, repeats, freezing, additive and accumulated animations.

#include <cmath>

#include "AnimTestSupport.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"

namespace anim_test {
namespace AnimValueAtTimeTest_cpp {
namespace {

// An expected 3 means that nothing applies at dTime and the rect's own x shows through; the other
// numbers come from the animation. Time and value are plain doubles, the time in seconds.
struct SValueCase {
  const char* pszAnimation;  // attributes of an animate of x on a rect whose own x is 3
  double dTime;
  double dExpected;
};

// googletest finds this by the namespace of its argument, so it must stay beside SValueCase;
// without it a failing row would be named by its raw bytes.
void PrintTo(const SValueCase& c, std::ostream* os) { *os << c.pszAnimation << " at " << c.dTime; }

class AnimValueAtTime : public AnimTest, public ::testing::WithParamInterface<SValueCase> {};

// The animated x is read back from the element after the update, so a row covers parsing, choice
// of the instance, interpolation and composition together.
TEST_P(AnimValueAtTime, GivesTheValueOfTheTime) {
  const SValueCase& c = GetParam();
  ASSERT_TRUE(Load(std::string("<rect id='r' x='3' width='5' height='5'><animate attributeName='x' ") +
                   c.pszAnimation + "/></rect>"));
  // Rows that never become active, such as the one without a dur or the one with begin='prev.end',
  // must also load without a reported problem.
  EXPECT_TRUE(m_decoded.problems.empty()) << Problems(m_decoded);
  At(c.dTime);
  EXPECT_NEAR(NumberOf("r", kAttrX), c.dExpected, 1e-9) << c.pszAnimation << " at " << c.dTime;
}

// Some rows traced: with to='10' half way, 3 + (10 - 3) / 2 = 6.5. With accumulate='sum' at 12.5,
// one finished iteration adds 10 to the 2.5 of the second. With keyTimes 0;0.2;1 at 6, the second
// segment runs from 2 to 10 s, so (6 - 2) / 8 = 0.5 lies between 10 and 20 and gives 15. With dur
// 2 s and max 3 s, the freeze falls 1 s into the second iteration and keeps 5.
INSTANTIATE_TEST_SUITE_P(
    Segments, AnimValueAtTime,
    ::testing::Values(
        SValueCase{"from='0' to='10' dur='10s'", 2.5, 2.5},
        SValueCase{"from='0' to='10' dur='10s'", 10, 3},  // ended, removed: the base value
        SValueCase{"from='0' to='10' dur='10s' fill='freeze'", 10, 10},
        SValueCase{"from='0' to='10' dur='10s' fill='freeze'", 25, 10},
        SValueCase{"from='0' to='10' dur='10s' repeatCount='2'", 12.5, 2.5},
        SValueCase{"from='0' to='10' dur='10s' repeatCount='2' accumulate='sum'", 12.5, 12.5},
        SValueCase{"to='10' dur='10s'", 5, 6.5},              // from the base value
        SValueCase{"by='10' dur='10s'", 5, 8},                // base + half of by
        SValueCase{"from='0' to='10' dur='10s' begin='2s'", 1, 3},
        SValueCase{"from='0' to='10'", 5, 3},                 // no dur: never active
        SValueCase{"from='0' to='10' dur='indefinite'", 5, 3},
        // An indefinite repeat of a definite simple duration runs without end.
        SValueCase{"from='0' to='10' dur='10s' repeatCount='indefinite'", 25, 5},
        SValueCase{"from='0' to='10' dur='10s' repeatDur='indefinite'", 22.5, 2.5},
        SValueCase{"from='0' to='10' dur='2s' begin='prev.end'", 1, 3},  // no clock begin: no instance
        SValueCase{"from='0' to='10' dur='2s' begin='0s;5s'", 6, 5},
        SValueCase{"from='0' to='10' dur='2s' begin='0s;5s' fill='freeze'", 3, 10},
        SValueCase{"values='0;10;0' dur='2s'", 0.5, 5},
        SValueCase{"values='0;10;0' dur='2s'", 1.5, 5},
        SValueCase{"values='0;10;20' keyTimes='0;0.2;1' dur='10s'", 1, 5},
        SValueCase{"values='0;10;20' keyTimes='0;0.2;1' dur='10s'", 6, 15},
        // Repeats of uneven key times take the fraction from the simple time.
        SValueCase{"values='0;10;20' keyTimes='0;0.2;1' dur='10s' repeatCount='2'", 16, 15},
        SValueCase{"values='0;10;20' keyTimes='0;0.2;1' dur='10s' repeatCount='2'", 11, 5},
        SValueCase{"values='0;10;20' keyTimes='0;0.5;1' dur='10s' repeatCount='2'", 12.5, 5},
        // Coinciding key times give the fraction 1, the later value.
        SValueCase{"values='5;10;20' keyTimes='0;0;1' dur='10s'", 0, 10},
        SValueCase{"values='0;10' dur='10s' repeatCount='2' accumulate='sum'", 15, 15},
        SValueCase{"values='0;10' dur='10s' additive='sum'", 5, 8},
        SValueCase{"values='0;10;20' keyTimes='0;0.2;1' dur='10s' fill='freeze'", 30, 20},
        SValueCase{"values='0;10' dur='2s' calcMode='discrete'", 1.5, 0},
        // max cuts the active duration: frozen halfway; min adds time that shows as fill does.
        SValueCase{"from='0' to='10' dur='4s' max='2s' fill='freeze'", 1, 2.5},
        SValueCase{"from='0' to='10' dur='4s' max='2s' fill='freeze'", 3, 5},
        SValueCase{"from='0' to='10' dur='4s' max='2s'", 3, 3},
        SValueCase{"from='0' to='10' dur='2s' repeatCount='indefinite' max='3s' fill='freeze'", 4, 5},
        SValueCase{"from='0' to='10' dur='2s' min='4s' fill='freeze'", 3, 10},
        SValueCase{"from='0' to='10' dur='2s' min='4s'", 3, 3}));

// The first animation replaces the base 3, so the base takes no part in the sums that follow.
TEST_F(AnimTest, AnimationsOfOneAttributeStackInDocumentOrder) {
  ASSERT_TRUE(Load("<rect id='r' x='3' width='5' height='5'>"
                   "<animate attributeName='x' from='0' to='10' dur='10s'/>"
                   "<animate id='sum' attributeName='x' from='0' to='10' dur='10s' additive='sum'/>"
                   "<animate id='late' attributeName='x' from='100' to='200' dur='2s' begin='6s'/></rect>"));
  // The first gives 5 and the additive one puts its own 5 on top, which makes 10; late has not
  // begun.
  At(5);
  EXPECT_NEAR(NumberOf("r", kAttrX), 10, 1e-9) << "the sum builds on the first animation";
  // Now late is 1 s into its 2 s, half way from 100 to 200. Being non-additive and last in the
  // document, it drops the 7 + 7 stacked below it.
  At(7);
  EXPECT_NEAR(NumberOf("r", kAttrX), 150, 1e-9) << "a later replacing animation hides the others";
}

// The rect has no fill of its own and the animation has no from, so the start value has to be the
// red inherited from the group.
TEST_F(AnimTest, InheritedAttributeAnimatesFromTheAncestorsValue) {
  ASSERT_TRUE(Load("<g fill='#ff0000'><rect id='r' width='5' height='5'>"
                   "<animate attributeName='fill' to='#0000ff' dur='2s'/></rect></g>"));
  At(1);
  TComPtr<VIVectorObject> rect = Find("r");
  // Looking only in the animation list shows where the animated fill went; a search of all kinds
  // could not tell it from an attribute.
  TComPtr<VIVectorProperty> fill = rect->FindProperty(kAttrFill, kPropertyKindAnimation);
  ASSERT_TRUE(fill) << "created on the rect as an animation property";
  TComPtr<VIVectorPaintStyleValue> paint = KQueryCurrentValue<VIVectorPaintStyleValue>(fill.Get());
  ASSERT_TRUE(paint);
  TComPtr<VIVectorColorValue> color;
  color.QueryFrom(paint->GetPaint());
  ASSERT_TRUE(color);
  // Half way from red to blue, both channels are at 127.5 and come out as 0x7F. The expected
  // colour reads the same in RGB and BGR order, so it does not pin the byte order.
  EXPECT_EQ(color->GetColor(), 0x7F007Fu);
  // The three are id, width and height; a fill written among the attributes would make four.
  EXPECT_EQ(rect->GetPropertyCount(kPropertyKindAttribute), 3) << "the rect's own attributes stay as they were";
}

// Selection is a flag on the nodes of the base path, while the animated path is a separate value,
// so the flag has to be carried over node by node.
TEST_F(AnimTest, AnimatedPathKeepsTheSelectedNodes) {
  ASSERT_TRUE(Load("<path id='p' d='M0 0 L10 0 L10 10'>"
                   "<animate attributeName='d' from='M0 0 L10 0 L10 10' to='M0 0 L20 0 L20 20' dur='2s'/></path>"));
  TComPtr<VIVectorDValue> base = KQueryPropertyValue<VIVectorDValue>(Find("p")->FindProperty(kAttrD, kPropertyKindAll).Get());
  ASSERT_TRUE(base && base->GetNodes());
  // Marked before the update, since the animated nodes are looked at only after At has run.
  base->GetNodes()->GetNode(1)->m_nFlags |= kNodeSelected;
  At(1);
  TComPtr<VIVectorDValue> animated;
  animated.QueryFrom(Current(Find("p").Get(), kAttrD).Get());
  // If both were one object, the flag checks below would pass without anything having been carried
  // over.
  ASSERT_TRUE(animated && animated.Get() != base.Get());
  // The x of node 2 goes from 10 to 20, so half way it is 15.
  EXPECT_DOUBLE_EQ(animated->GetNodes()->GetNode(2)->m_ptAnchor.x, 15);
  EXPECT_TRUE(animated->GetNodes()->GetNode(1)->m_nFlags & kNodeSelected);
  EXPECT_FALSE(animated->GetNodes()->GetNode(2)->m_nFlags & kNodeSelected);
}

}  // namespace
}  // namespace AnimValueAtTimeTest_cpp
}  // namespace anim_test
