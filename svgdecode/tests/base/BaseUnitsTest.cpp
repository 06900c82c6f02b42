/*
 * Checks how CVectorUnitContext converts lengths to user units and back, and how CKLength values
 * compare, print and parse. Each test builds its own context, so font sizes, resolutions and
 * viewports set in one do not reach the next. The screen resolution is shared state outside the
 * contexts, so the test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Display.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/CVectorUnitContext.h"

namespace BaseUnitsTest_cpp {

TEST(BaseUnits, AbsoluteUnitsAt96Dpi) {
  ASSERT_EQ(96, KGetScreenDpi());
  CVectorUnitContext ctx;
  struct SCase {
    int nUnit;
    double dUserUnits;  // of one unit
  };
  const SCase cases[] = {
      {kUnitNone, 1.0}, {kUnitPx, 1.0},  {kUnitIn, 96.0}, {kUnitCm, 37.79527559055118},
      {kUnitMm, 3.779527559055118},      {kUnitPt, 1.3333333333333333}, {kUnitPc, 16.0},
      {kUnitEm, 6.0},   {kUnitEx, 6.0},  {42, 1.0},
  };
  for (const SCase& c : cases) {
    // A new context takes em and ex as 6 user units, and the unknown unit 42 gets factor 1.
    EXPECT_EQ(c.dUserUnits, ctx.ToUserUnits(1.0, c.nUnit, 0)) << c.nUnit;  // exact products
    EXPECT_DOUBLE_EQ(2.5, ctx.FromUserUnits(ctx.ToUserUnits(2.5, c.nUnit, 1), c.nUnit, 1)) << c.nUnit;
  }
  ctx.SetFontSize(12.0, 7.0);
  EXPECT_DOUBLE_EQ(24.0, ctx.ToUserUnits(2.0, kUnitEm, 0));
  EXPECT_DOUBLE_EQ(1.0, ctx.FromUserUnits(7.0, kUnitEx, 0));
}

TEST(BaseUnits, ResolutionComesFromTheDisplay) {
  KSetScreenDpi(72);
  CVectorUnitContext ctx;
  // The context read the resolution when it was built, so it still reports 72 after this reset.
  KSetScreenDpi(0);  // back to the default for the other tests
  EXPECT_DOUBLE_EQ(72.0, ctx.GetDpi());
  EXPECT_DOUBLE_EQ(1.0, ctx.ToUserUnits(1.0, kUnitPt, 0));
  ctx.SetDpi(144.0);
  // An inch is as many user units as the dpi, and a pica a sixth of that: 144 / 6 = 24.
  EXPECT_DOUBLE_EQ(144.0, ctx.ToUserUnits(1.0, kUnitIn, 0));
  EXPECT_DOUBLE_EQ(24.0, ctx.ToUserUnits(1.0, kUnitPc, 0));
}

TEST(BaseUnits, Percentages) {
  CVectorUnitContext ctx;
  double w = 0, h = 0;
  ctx.GetViewportSize(w, h);
  EXPECT_EQ(500.0, w);
  EXPECT_EQ(500.0, h);
  // Axes 0, 1 and 2 measure against width, height and diagonal. With 500 x 500 the diagonal
  // sqrt((500² + 500²) / 2) is 500 too, so 10% is 50 on each; axis 3 has no reference length and
  // leaves the number as it is.
  for (int nAxis = 0; nAxis < 3; ++nAxis) EXPECT_DOUBLE_EQ(50.0, ctx.ToUserUnits(10.0, kUnitPercent, nAxis));
  EXPECT_EQ(10.0, ctx.ToUserUnits(10.0, kUnitPercent, 3));

  ctx.SetViewportSize(0.0, 200.0);
  EXPECT_DOUBLE_EQ(10.0, ctx.ToUserUnits(10.0, kUnitPercent, 0));  // degenerate width: factor 1
  EXPECT_DOUBLE_EQ(20.0, ctx.ToUserUnits(10.0, kUnitPercent, 1));

  ctx.SetViewportSize(300.0, 400.0);
  EXPECT_DOUBLE_EQ(0.01 * std::sqrt((300.0 * 300.0 + 400.0 * 400.0) / 2.0),
                   ctx.ToUserUnits(1.0, kUnitPercent, 2));
  EXPECT_DOUBLE_EQ(10.0, ctx.FromUserUnits(30.0, kUnitPercent, 0));
}

TEST(BaseUnits, ViewportLengthsUseThePreviousViewport) {
  CVectorUnitContext ctx;  // 500 x 500
  ctx.SetViewport(CKLength(50.0, kUnitPercent), CKLength(1.0, kUnitIn));
  double w = 0, h = 0;
  ctx.GetViewportSize(w, h);
  EXPECT_DOUBLE_EQ(250.0, w);
  EXPECT_DOUBLE_EQ(96.0, h);
  CKLength lw, lh;
  ctx.GetViewport(lw, lh);
  EXPECT_EQ(CKLength(50.0, kUnitPercent), lw);
  EXPECT_EQ(CKLength(1.0, kUnitIn), lh);
  EXPECT_DOUBLE_EQ(25.0, ctx.ToUserUnits(10.0, kUnitPercent, 0));
  // Both percentages now refer to 250 x 96, giving 125 x 48. Repeating the same call therefore
  // shrinks the viewport again.
  ctx.SetViewport(CKLength(50.0, kUnitPercent), CKLength(50.0, kUnitPercent));
  ctx.GetViewportSize(w, h);
  EXPECT_DOUBLE_EQ(125.0, w);
  EXPECT_DOUBLE_EQ(48.0, h);
}

TEST(BaseUnits, LengthEqualityAndOrder) {
  EXPECT_EQ(CKLength(1.0000001, kUnitPx), CKLength(1.0, kUnitPx));
  EXPECT_NE(CKLength(1.0, kUnitPx), CKLength(1.0, kUnitNone));
  const CKLength a(1.0, kUnitPx), near(1.0000005, kUnitPx), b(2.0, kUnitPx), c(0.5, kUnitPt);
  // Values 5e-7 apart count as equal, so neither may sort before the other.
  EXPECT_FALSE(a < near);
  EXPECT_FALSE(near < a);
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE((a < c) != (c < a));  // different units are ordered one way only
  EXPECT_FALSE(a < a);
  CKLength d;
  double v = -1;
  int u = -1;
  d.Get(v, u);
  EXPECT_EQ(0.0, v);
  EXPECT_EQ(kUnitNone, u);
}

TEST(BaseUnits, SettingsText) {
  CString text;
  FormatLength(CKLength(12.5, kUnitPt), text);
  EXPECT_EQ("12.5;pt", text);
  FormatLength(CKLength(3, 77), text);
  EXPECT_EQ("3;", text);

  struct SCase {
    const char* pszText;
    bool bOk;
    double dValue;
    int nUnit;
  };
  const SCase cases[] = {
      {"12.5;pt", true, 12.5, kUnitPt}, {"3;%", true, 3, kUnitPercent}, {"4;", true, 4, kUnitNone},
      {"1e2;mm", true, 100, kUnitMm},   {"3;PX", false, 3, kUnitNone},   {"3;pxx", false, 3, kUnitNone},
      {"3;q", false, 3, kUnitNone},
  };
  for (const SCase& c : cases) {
    // The starting value shows what a parse overwrites: "3;q" fails, yet it stores 3 and resets
    // the unit to none.
    CKLength len(-1, kUnitEm);
    EXPECT_EQ(c.bOk, ParseLength(c.pszText, len)) << c.pszText;
    EXPECT_EQ(c.dValue, len.Value()) << c.pszText;
    EXPECT_EQ(c.nUnit, len.Unit()) << c.pszText;
  }
  CKLength untouched(7, kUnitCm);
  // Without the semicolon nothing is stored at all.
  EXPECT_FALSE(ParseLength("3", untouched));
  EXPECT_EQ(CKLength(7, kUnitCm), untouched);
  EXPECT_STREQ("", GetUnitSuffix(0));
  EXPECT_STREQ("", GetUnitSuffix(-1));
  EXPECT_STREQ("%", GetUnitSuffix(9));
}

}  // namespace BaseUnitsTest_cpp
