// The value and gradient helpers: gradient geometry from a paint style, stops from a gradient
// file's records, interpolation of missing stop values, and the id text.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "app/paint/CVectorPropertyUtility.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorSpreadMethodValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace PropertyUtilityTest_cpp {

namespace {

// Gradient helpers are exercised here by building small object trees in memory, making a call on
// them and reading the attributes back from the resulting objects. The object model is started
// before every test body, since the factory and property calls work on its objects. The static
// readers look up a property by id, query it for a typed value and return an out-of-range marker
// when there is none, so a missing attribute shows up as a failed comparison. TwoStopGradient
// supplies the source for the style and paint server tests, while the interpolation and gradient
// file tests set up their own input.
class PropertyUtilityTest : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body. The call is repeated for each test in the
  // same process, so it has to return 0 on later calls as well.
  void SetUp() override { ASSERT_EQ(0, KStartObjectModel()); }

  // A number and unit of a coordinate or length attribute; unit -1 when it is missing.
  static CKLength Length(VIVectorObject* p, int nId) {
    // Held in a local because two queries may be needed: the value is tried as a coordinate first,
    // then as a length.
    TComPtr<VIVectorProperty> property = p->FindProperty(nId, kPropertyKindAll);
    CKLength out;
    if (auto c = KQueryPropertyValue<VIVectorCoordinateValue>(property.Get())) return c->GetLength(out);
    if (auto l = KQueryPropertyValue<VIVectorLengthValue>(property.Get())) return l->GetLength(out);
    return CKLength(0, -1);
  }
  static int Spread(VIVectorObject* p) {
    auto v = KQueryPropertyValue<VIVectorSpreadMethodValue>(p->FindProperty(kAttrSpreadMethod, kPropertyKindAll).Get());
    return v ? v->GetValue() : -1;
  }
  static COLORREF Color(VIVectorObject* p) {
    auto v = KQueryPropertyValue<VIVectorColorValue>(p->FindProperty(kAttrStopColor, kPropertyKindAll).Get());
    // RGB() leaves the top byte zero, so this marker can't equal a colour that a test expects.
    return v ? v->GetColor() : 0xFFFFFFFFu;
  }
  // stop-opacity, or -1 when the stop has none.
  static double Opacity(VIVectorObject* p) {
    auto v = KQueryPropertyValue<VIVectorRealValue>(p->FindProperty(kAttrStopOpacity, kPropertyKindAll).Get());
    return v ? v->GetValue() : -1;
  }
  static TComPtr<VIVectorObject> Child(VIVectorObject* p, int i) {
    TComPtr<VIVectorObject> child;
    p->GetChildAt(child, i);
    return child;
  }
  // A linear gradient with a red stop at 0 % and a blue one at 100 %.
  TComPtr<VIVectorObject> TwoStopGradient() {
    TComPtr<VIVectorObject> gradient;
    CreateVectorObject(gradient, kTypeLinearGradient);
    // The last number of each spec is the position, 0 and 100, and the stops are appended in that
    // order.
    for (const SGradientStopSpec& stop : {SGradientStopSpec{RGB(255, 0, 0), 100, 0}, SGradientStopSpec{RGB(0, 0, 255), 100, 100}}) {
      TComPtr<VIVectorObject> element = m_util.CreateGradientStop(stop);
      gradient->AppendChild(element.Get());
      element->SetParent(gradient.Get());
    }
    return gradient;
  }

  CVectorPropertyUtility m_util;
};

TEST_F(PropertyUtilityTest, PaintStyleGradientTakesItsGeometryFromAngleAndRepeats) {
  struct SCase {
    int nStyle, nAngle;
    unsigned nRepeats;
    int nRepeatsStyle;
    double x1, y1, x2, y2;  // linear; for radial x1 is r
    int nSpread;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 100, 0, kSpreadPad},
      {0, 90, 3, 2, 0, 0, 0, 25, kSpreadReflect},
      {0, 135, 0, 0, 100, 0, 0, 100, kSpreadPad},
      {0, 30, 0, 0, 0, 0, 100, 200.0 / 3, kSpreadPad},
      {0, 180, 0, 0, 100, 0, 0, 0, kSpreadPad},
      {0, INT_MAX, 0, 0, 740.0 / 9, 0, 0, 100, kSpreadPad},  // a stored angle at the ends of the range: 127
      {0, INT_MIN, 0, 0, 760.0 / 9, 100, 0, 0, kSpreadPad},  // and 232 degrees
      {0, 0, 0, 1, 0, 0, 100, 0, kSpreadPad},  // a repeat style without repeats pads
      {1, 0, 4, 1, 10, 0, 0, 0, kSpreadRepeat},
      {1, 0, 4, 2, 10, 0, 0, 0, kSpreadReflect},  // reflected rings keep their count too
  };
  // Linear ends move along the box edges in proportion to the angle, not by its tangent: 30
  // degrees gives y2 = 30 / 45 * 100 = 66.67. Angles wrap into 0 to 359, so INT_MAX becomes 127
  // and x1 is (127 - 90) / 45 * 100 = 740 / 9, while INT_MIN becomes 232 and x1 is (270 - 232) /
  // 45 * 100 = 760 / 9. Repeats shorten the vector: 3 of them give 100 / (3 + 1) = 25.
  for (const SCase& c : cases) {
    SGradientStyleSpec spec;
    spec.nStyle = c.nStyle;
    spec.nAngle = c.nAngle;
    spec.nRepeats = c.nRepeats;
    spec.nRepeatsStyle = c.nRepeatsStyle;
    spec.strName = "Sunset";
    // A fresh source for each case, so nothing done to one gradient can carry over into the next.
    spec.source = TwoStopGradient();
    TComPtr<VIVectorObject> g = m_util.CreateGradientFromSpec(spec);
    ASSERT_TRUE(g) << c.nAngle;
    SCOPED_TRACE(testing::Message() << "style " << c.nStyle << " angle " << c.nAngle << " repeats " << c.nRepeats);
    if (c.nStyle == 0) {
      EXPECT_EQ(g->GetTypeId(), kTypeLinearGradient);
      const int ids[] = {kAttrX1, kAttrY1, kAttrX2, kAttrY2};
      const double want[] = {c.x1, c.y1, c.x2, c.y2};
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Length(g.Get(), ids[i]).Value(), want[i], 1e-9) << i;
        EXPECT_EQ(Length(g.Get(), ids[i]).Unit(), kUnitPercent);
      }
    } else {
      EXPECT_EQ(g->GetTypeId(), kTypeRadialGradient);
      // For radial rows the x1 column holds the radius; 10 agrees with 50 / (4 + 1), the same
      // division as for linear repeats.
      EXPECT_NEAR(Length(g.Get(), kAttrR).Value(), c.x1, 1e-9);
    }
    EXPECT_EQ(Spread(g.Get()), c.nSpread);
    EXPECT_EQ(m_util.GetIdString(g.Get()), CString("Sunset"));
    // Fatal on purpose, because the next line dereferences child 1.
    ASSERT_EQ(g->GetChildCount(), 2);
    EXPECT_EQ(Color(Child(g.Get(), 1).Get()), RGB(0, 0, 255));
  }
  EXPECT_FALSE(m_util.CreateGradientFromSpec(SGradientStyleSpec{}));  // no source: nothing
}

TEST_F(PropertyUtilityTest, MissingStopValuesAreInterpolatedAndRoundedAwayFromZero) {
  TComPtr<VIVectorObject> g;
  CreateVectorObject(g, kTypeLinearGradient);
  TComPtr<VIVectorObject> stops[3];
  const double offsets[] = {0, 50, 100};
  // Only the offsets are set on all three stops; the middle one gets neither colour nor opacity,
  // so both must come from its neighbours.
  for (int i = 0; i < 3; ++i) {
    CreateVectorObject(stops[i], kTypeStop);
    stops[i]->AddProperty(m_util.MakeLengthProperty(kAttrOffset, CKLength(offsets[i], kUnitPercent)).Get(), 0);
    g->AppendChild(stops[i].Get());
  }
  stops[0]->AddProperty(m_util.MakeColorProperty(kAttrStopColor, RGB(255, 0, 0)).Get(), 0);
  stops[2]->AddProperty(m_util.MakeColorProperty(kAttrStopColor, RGB(0, 0, 255)).Get(), 0);
  stops[0]->AddProperty(m_util.MakeOpacityProperty(kAttrStopOpacity, 1.0).Get(), 0);
  stops[2]->AddProperty(m_util.MakeOpacityProperty(kAttrStopOpacity, 0.0).Get(), 0);
  EXPECT_EQ(FillMissingStopValues(g.Get()), 0);
  // Red falls from 255 and blue rises from 0, yet both must give 128. Rounding the change instead
  // of the blended value would break this: 255 - 128 leaves red at 127.
  EXPECT_EQ(Color(stops[1].Get()), RGB(128, 0, 128));  // 127.5 both ways
  // Opacity is interpolated as a byte: 0.5 * 255 = 127.5 becomes 128, and 128 / 255 is about
  // 0.502, so a plain 0.5 would fail at this tolerance.
  EXPECT_NEAR(Opacity(stops[1].Get()), 128 / 255.0, 1e-9);
  EXPECT_EQ(Color(stops[0].Get()), RGB(255, 0, 0));  // stops that had values keep them
}

TEST_F(PropertyUtilityTest, GradientFileStopsBecomeStopElements) {
  SGradient file;
  file.strName = "Blend";
  // Red at 0, green at 40, blue at 40 (moves to 41); opacity 100 at 0 and 50 at 40.
  file.colors = {{static_cast<int>(RGB(255, 0, 0)), 0, 50}, {static_cast<int>(RGB(0, 255, 0)), 40, 50},
                 {kBackgroundColor, 40, 50}};
  file.transparencies = {{100, 0, 50}, {50, 40, 50}};
  SGradientFileSpec spec;
  // The spec only points at the gradient, so file has to stay alive until the last call that uses
  // spec.
  spec.pGradient = &file;
  spec.strName = file.strName;
  TComPtr<VIVectorObject> g = m_util.CreateGradientFromSpec2(&spec);
  ASSERT_TRUE(g);
  ASSERT_EQ(g->GetChildCount(), 3);
  const double offsets[] = {0, 40, 41};
  // The third record holds kBackgroundColor instead of a literal colour, and it is expected to
  // come out as white.
  const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 255)};
  // The third's from the previous (none follows), through a byte as every interpolated opacity.
  const double opacities[] = {1.0, 0.5, 128 / 255.0};
  for (int i = 0; i < 3; ++i) {
    TComPtr<VIVectorObject> stop = Child(g.Get(), i);
    EXPECT_EQ(Length(stop.Get(), kAttrOffset).Value(), offsets[i]) << i;
    EXPECT_EQ(Color(stop.Get()), colors[i]) << i;
    EXPECT_NEAR(Opacity(stop.Get()), opacities[i], 1e-9) << i;
  }
  EXPECT_EQ(m_util.GetIdString(g.Get()), CString("Blend"));
  // Everything else in the spec is still what succeeded above, so the null result can only come
  // from the kind.
  spec.nKind = 2;
  EXPECT_FALSE(m_util.CreateGradientFromSpec2(&spec));
}

TEST_F(PropertyUtilityTest, IdTextIsEmptyWithoutAnIdAndSetOnlyWhenThereIsOne) {
  TComPtr<VIVectorObject> rect;
  CreateVectorObject(rect, kTypeRect);
  EXPECT_EQ(m_util.GetIdString(rect.Get()), CString());
  EXPECT_EQ(m_util.GetIdString(nullptr), CString());
  m_util.SetIdString(rect.Get(), "r1");
  // Setting an id on an object without one must not create the attribute.
  EXPECT_FALSE(rect->FindProperty(kAttrId, kPropertyKindAll));
  // With an id already present, the same call replaces "a" with "r1".
  rect->AddProperty(m_util.MakeStringProperty(kAttrId, "a").Get(), 0);
  m_util.SetIdString(rect.Get(), "r1");
  EXPECT_EQ(m_util.GetIdString(rect.Get()), CString("r1"));
}

TEST_F(PropertyUtilityTest, PaintServerPropertyRefersToACompletedCopy) {
  TComPtr<VIVectorObject> g = TwoStopGradient();
  TComPtr<VIVectorObject> middle;
  CreateVectorObject(middle, kTypeStop);
  middle->AddProperty(m_util.MakeLengthProperty(kAttrOffset, CKLength(50, kUnitPercent)).Get(), 0);
  // Index 1 puts the incomplete stop between red and blue, matching its offset of 50, so it has a
  // neighbour on both sides to interpolate from.
  g->InsertChildAt(1, middle.Get());
  TComPtr<VIVectorProperty> fill = m_util.MakePaintServerProperty(kAttrFill, g.Get());
  ASSERT_TRUE(fill);
  auto paint = KQueryPropertyValue<VIVectorPaintStyleValue>(fill.Get());
  ASSERT_TRUE(paint);
  TComPtr<VIVectorObject> copy;
  copy.QueryFrom(paint->GetPaint());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.Get(), g.Get());
  // The copy's middle stop has been filled in: halfway from red to blue is 127.5 in both channels,
  // rounded to 128.
  EXPECT_EQ(Color(Child(copy.Get(), 1).Get()), RGB(128, 0, 128));
  EXPECT_FALSE(middle->FindProperty(kAttrStopColor, kPropertyKindAll));  // the original is untouched
  EXPECT_FALSE(m_util.MakePaintServerProperty(kAttrFill, nullptr));
}

}  // namespace

}  // namespace PropertyUtilityTest_cpp
