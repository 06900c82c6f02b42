// animateTransform (transform lists composed with the element's own transform) and set (the to
// value while an instance is active or frozen).

#include "AnimTestSupport.h"
#include "svgdecode/anim/CVectorAnimateTransform.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/values/CVectorDisplayValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/CVectorVisibilityValue.h"

namespace anim_test {
namespace AnimTransformSetTest_cpp {
namespace {

struct STransformCase {
  const char* pszRect;       // attributes of the rect
  const char* pszAnimation;  // attributes of its animateTransform
  double dTime;
  const char* pszExpected;
};

void PrintTo(const STransformCase& c, std::ostream* os) { *os << c.pszAnimation << " at " << c.dTime; }

class AnimTransform : public AnimTest, public ::testing::WithParamInterface<STransformCase> {};

TEST_P(AnimTransform, ComposesWithTheElementsTransform) {
  const STransformCase& c = GetParam();
  ASSERT_TRUE(Load(std::string("<rect id='r' width='5' height='5' ") + c.pszRect +
                   "><animateTransform attributeName='transform' " + c.pszAnimation + "/></rect>"));
  EXPECT_TRUE(m_decoded.problems.empty()) << Problems(m_decoded);
  At(c.dTime);
  EXPECT_EQ(TransformOf("r"), c.pszExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, AnimTransform,
    ::testing::Values(
        STransformCase{"", "type='rotate' values='0;90' dur='2s'", 1, "rotate(45)"},
        STransformCase{"", "type='rotate' from='0' to='90' dur='2s'", 1, "rotate(45)"},
        STransformCase{"", "type='rotate' from='0 50 50' to='90 50 50' dur='2s'", 1, "rotate(45 50 50)"},
        // Only one end gives a centre: the item takes the shorter argument list.
        STransformCase{"", "type='rotate' from='0' to='90 50 50' dur='2s'", 1, "rotate(45)"},
        STransformCase{"", "type='translate' from='0 0' to='10' dur='2s'", 1, "translate(5)"},
        // A repeated rotation turns again in every iteration.
        STransformCase{"", "type='rotate' from='0' to='90' dur='2s' repeatCount='2'", 3, "rotate(45)"},
        STransformCase{"transform='translate(10,10)'", "type='rotate' values='0;90' dur='2s'", 1,
                       "translate(10 10) rotate(45)"},
        STransformCase{"transform='translate(10,10)'", "type='rotate' from='0' to='90' dur='2s' fill='freeze'", 5,
                       "rotate(90)"},
        STransformCase{"transform='translate(10,10)'", "type='rotate' values='0;90' dur='2s' fill='freeze'", 5,
                       "translate(10 10) rotate(90)"},
        STransformCase{"transform='translate(10,10)'", "type='rotate' from='0' to='90' dur='2s'", 3,
                       "translate(10 10)"},
        // A by rotation turns once per iteration and freezes where its last iteration ends.
        STransformCase{"", "type='rotate' from='0' by='90' additive='sum' dur='2s' repeatCount='2'", 3, "rotate(45)"},
        STransformCase{"", "type='rotate' from='0' by='90' additive='sum' dur='2s' repeatCount='2' fill='freeze'",
                       5, "rotate(90)"},
        STransformCase{"", "type='scale' from='1,2' to='3,4' dur='2s' calcMode='discrete'", 1, "scale(3 4)"}));

TEST_F(AnimTest, SecondTransformAnimationAppendsToTheFirst) {
  ASSERT_TRUE(Load("<rect id='r' width='5' height='5'>"
                   "<animateTransform attributeName='transform' type='translate' from='0' to='20' dur='2s'/>"
                   "<animateTransform attributeName='transform' type='rotate' from='0' to='90' dur='2s'/></rect>"));
  At(1);
  EXPECT_EQ(TransformOf("r"), "translate(10) rotate(45)");
  At(3);
  EXPECT_EQ(TransformOf("r"), "none") << "both ended: the rect has no transform again";
  EXPECT_EQ(Find("r")->GetPropertyCount(kPropertyKindAnimation), 0);
}

// Many transform animations on one element each add their item in document order, however
// many there are; another element's animations in between, a set of the transform before them
// and a second update at the same time change nothing of that (the set's own value and the
// element's own transform stay as they were).
TEST_F(AnimTest, ManyTransformAnimationsAddTheirItemsInOrderAtEveryUpdate) {
  constexpr int kAnimations = 300;
  std::string strBody = "<g id='g' transform='translate(1,1)'><set attributeName='transform' to='scale(2)' begin='0s'/>";
  std::string strExpected = "scale(2)";
  for (int i = 0; i < kAnimations; ++i) {
    strBody += "<animateTransform attributeName='transform' type='rotate' from='0' to='" + std::to_string(2 * (i + 1)) +
               "' dur='2s' additive='sum'/>";
    strExpected += " rotate(" + std::to_string(i + 1) + ")";
    if (i == kAnimations / 2)
      strBody += "<rect id='r' width='5' height='5'><animateTransform attributeName='transform' type='translate' "
                 "from='0' to='20' dur='2s'/></rect>";
  }
  strBody += "</g>";
  ASSERT_TRUE(Load(strBody));
  for (int nPass = 0; nPass < 3; ++nPass) {
    SCOPED_TRACE(nPass);
    At(1);
    EXPECT_EQ(TransformOf("g"), strExpected);
    EXPECT_EQ(TransformOf("r"), "translate(10)");
  }
  TComPtr<VIVectorValue> base;
  Find("g")->FindProperty(kAttrTransform, kPropertyKindAll)->GetValue(base);
  EXPECT_EQ(Transform(base.Get()), "translate(1 1)");
  At(3);
  EXPECT_EQ(TransformOf("g"), "scale(2)") << "only the set holds after the others end";
}

// A display property on the rect and a set of display to "none".
class AnimSet : public AnimTest {
 protected:
  void Build(const char* pszSet) {
    ASSERT_TRUE(Load(std::string("<rect id='r' width='5' height='5'><set id='s' attributeName='display' ") + pszSet +
                     "/></rect>"));
    Give(Find("r").Get(), kAttrDisplay, "inline");
    Give(Find("s").Get(), kAttrTo, "none");
  }
  static void Give(VIVectorObject* pElement, int nAttributeId, const char* pszKeyword) {
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, CVectorDisplayValue::kTypeId);
    TComPtr<VIVectorEnumValue> keyword;
    keyword.QueryFrom(value.Get());
    ASSERT_TRUE(keyword && keyword->SetKeyword(pszKeyword));
    TComPtr<VIVectorProperty> property;
    CreateVectorProperty(property, nAttributeId);
    property->SetValue(value.Get());
    pElement->AddProperty(property.Get(), kPropertyKindAttribute);
  }
  std::string DisplayAt(double dTime) {
    At(dTime);
    TComPtr<VIVectorEnumValue> keyword;
    keyword.QueryFrom(Current(Find("r").Get(), kAttrDisplay).Get());
    return keyword ? std::string(keyword->GetKeyword()) : "?";
  }
};

struct SSetCase {
  const char* pszSet;  // timing attributes of the set
  double dTime;
  const char* pszDisplay;
};

void PrintTo(const SSetCase& c, std::ostream* os) { *os << c.pszSet << " at " << c.dTime; }

class AnimSetAt : public AnimSet, public ::testing::WithParamInterface<SSetCase> {};

TEST_P(AnimSetAt, HoldsToWhileAnInstanceIsActiveOrFrozen) {
  Build(GetParam().pszSet);
  EXPECT_EQ(DisplayAt(GetParam().dTime), GetParam().pszDisplay);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, AnimSetAt,
    ::testing::Values(SSetCase{"begin='1s' dur='2s'", 0.5, "inline"}, SSetCase{"begin='1s' dur='2s'", 1, "none"},
                      SSetCase{"begin='1s' dur='2s'", 2.9, "none"}, SSetCase{"begin='1s' dur='2s'", 3, "inline"},
                      SSetCase{"begin='1s' dur='2s' fill='freeze'", 0.5, "inline"},
                      SSetCase{"begin='1s' dur='2s' fill='freeze'", 3, "none"},
                      SSetCase{"begin='1s' dur='2s' fill='freeze'", 100, "none"},
                      // No dur is an indefinite one: active from its begin on.
                      SSetCase{"begin='2s' fill='freeze'", 1, "inline"}, SSetCase{"begin='2s' fill='freeze'", 2, "none"},
                      SSetCase{"begin='0s'", 1, "none"}, SSetCase{"begin='2s'", 1, "inline"},
                      SSetCase{"begin='2s'", 1000, "none"},
                      SSetCase{"begin='2s' dur='indefinite'", 1, "inline"},
                      SSetCase{"begin='2s' dur='indefinite'", 1000, "none"},
                      SSetCase{"begin='0s;5s' dur='1s'", 0.5, "none"}, SSetCase{"begin='0s;5s' dur='1s'", 3, "inline"},
                      SSetCase{"begin='0s;5s' dur='1s'", 5.5, "none"}, SSetCase{"begin='0s;5s' dur='1s'", 6, "inline"},
                      // max ends a set of no dur, or of a longer one.
                      SSetCase{"max='2s'", 1, "none"}, SSetCase{"max='2s'", 3, "inline"},
                      SSetCase{"dur='4s' max='2s' fill='freeze'", 3, "none"}, SSetCase{"dur='4s' max='2s'", 3, "inline"}));

// An attribute the target lacks is set while the set is active, through a property of the
// target's animation list; outside its interval the attribute stays missing.
TEST_F(AnimSet, SetsAMissingAttributeOnlyWhileActive) {
  ASSERT_TRUE(Load("<rect id='r' width='5' height='5'><set attributeName='visibility' to='hidden' dur='2s'/></rect>"));
  At(1);
  TComPtr<VIVectorVisibilityValue> visibility;
  visibility.QueryFrom(Current(Find("r").Get(), kAttrVisibility).Get());
  ASSERT_TRUE(visibility);
  EXPECT_EQ(visibility->GetValue(), 2);  // hidden
  EXPECT_FALSE(Find("r")->FindProperty(kAttrVisibility, kPropertyKindAttribute));
  At(3);
  EXPECT_FALSE(Find("r")->FindProperty(kAttrVisibility, kPropertyKindAll));
}

}  // namespace
}  // namespace AnimTransformSetTest_cpp
}  // namespace anim_test
