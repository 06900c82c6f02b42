// Colour and currentColor values: keywords in and out, system colours, and the comparison
// that never orders two colours.

#include <gtest/gtest.h>

#include "platform/SysColors.h"
#include "svgdecode/base/CSysColorFactory.h"
#include "svgdecode/base/CSystemColor.h"
#include "svgdecode/tests/ValueRefDoubles.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"

namespace ValueColorTest_cpp {

namespace {

// Drives the colour value and the currentColor value through their keyword calls. A colour value
// holds a COLORREF and a system colour index side by side: a system keyword sets both, SetColor()
// makes the colour plain again, and SetSystemColorIndex() changes the index alone.
// GetColorKeyword() follows the index when there is one and the colour otherwise, and leaves its
// output alone when it fails. Compare() tells equal from different but gives no order.
TEST(ValueColorKeywords, PlainColorsReadBackTheirFirstName) {
  struct SCase {
    COLORREF color;
    const char* pszKeyword;  // null: no keyword names the colour
  };
  // COLORREF holds blue, green and red from the high byte to the low one, so 0xFFFF00 is full blue
  // and green, which is aqua and not yellow.
  const SCase aCases[] = {
      {0x808080, "gray"},     // not "grey"
      {0xFFFF00, "aqua"},     // not "cyan"
      {0xFF00FF, "fuchsia"},  // not "magenta"
      {0x0000FF, "red"},      // red in the low byte
      {0x123456, nullptr},
  };
  auto p = KMakeValue<CVectorColorValue>();
  for (const SCase& c : aCases) {
    EXPECT_TRUE(p->SetColor(c.color));
    EXPECT_TRUE(p->IsPlainColor());
    // The marker text shows whether the call wrote to its argument; 0x123456 has no name and must
    // leave it.
    CString strKeyword = "untouched";
    EXPECT_EQ(p->GetColorKeyword(strKeyword), c.pszKeyword != nullptr) << std::hex << c.color;
    EXPECT_EQ(strKeyword, c.pszKeyword ? c.pszKeyword : "untouched");
  }
}

TEST(ValueColorKeywords, NamedKeywordsAreExactSystemKeywordsIgnoreCase) {
  auto p = KMakeValue<CVectorColorValue>();
  EXPECT_TRUE(p->SetColorKeyword("red"));
  EXPECT_EQ(p->GetColor(), 0x0000FFu);
  EXPECT_EQ(p->GetSystemColorIndex(), VIVectorColorValue::kPlainColor);

  // Refused texts change nothing.
  for (const char* psz : {"Red", " red", "red ", "Highlight Text", "", "currentColor"}) {
    EXPECT_FALSE(p->SetColorKeyword(psz)) << psz;
    EXPECT_FALSE(IsColorKeyword(psz)) << psz;
    EXPECT_EQ(p->GetColor(), 0x0000FFu);
    EXPECT_TRUE(p->IsPlainColor());
  }

  // Unlike named colours, system keywords match in any case and read back in their own spelling.
  // The colour is compared with a live GetSysColor() call because it depends on the machine's
  // settings.
  ASSERT_TRUE(p->SetColorKeyword("buttonface"));
  EXPECT_EQ(p->GetSystemColorIndex(), 4);
  EXPECT_EQ(p->GetColor(), GetSysColor(COLOR_BTNFACE));
  CString strKeyword;
  ASSERT_TRUE(p->GetColorKeyword(strKeyword));
  EXPECT_EQ(strKeyword, "ButtonFace");
  // The CSS2 keywords beyond the classic rows are system colours too, written back as spelled.
  ASSERT_TRUE(p->SetColorKeyword("highlighttext"));
  EXPECT_EQ(p->GetColor(), GetSysColor(COLOR_HIGHLIGHTTEXT));
  ASSERT_TRUE(p->GetColorKeyword(strKeyword));
  EXPECT_EQ(strKeyword, "HighlightText");
  ASSERT_TRUE(p->SetColorKeyword("ThreeDHighlight"));
  EXPECT_EQ(p->GetColor(), GetSysColor(COLOR_3DHIGHLIGHT));
  ASSERT_TRUE(p->GetColorKeyword(strKeyword));
  EXPECT_EQ(strKeyword, "ThreeDHighlight");

  EXPECT_TRUE(IsSystemColorKeyword("WINDOW"));
  EXPECT_FALSE(IsNamedColorKeyword("WINDOW"));
  EXPECT_TRUE(IsNamedColorKeyword("yellowgreen"));
  EXPECT_TRUE(IsColorKeyword("Window") && IsColorKeyword("navy"));

  // A plain colour again, after a system colour.
  p->SetColor(0x00FF00);
  EXPECT_TRUE(p->IsPlainColor());
  ASSERT_TRUE(p->GetColorKeyword(strKeyword));
  EXPECT_EQ(strKeyword, "lime");
}

TEST(ValueColorKeywords, SystemColorsGoThroughTheApplicationFactoryWhenThereIsOne) {
  // The factory has to exist before the keyword is set, or the lookup would not run with it
  // present. Destroy() at the end balances this call.
  ASSERT_EQ(CSysColorFactory::Create(), 0);
  auto p = KMakeValue<CVectorColorValue>();
  EXPECT_TRUE(p->SetColorKeyword("windowtext"));
  EXPECT_EQ(p->GetSystemColorIndex(), 25);
  EXPECT_EQ(p->GetColor(), GetSysColor(COLOR_WINDOWTEXT));
  CSysColorFactory::Destroy();
}

TEST(ValueColorIndex, StoredUncheckedAndOnlyValidIndexesHaveKeywords) {
  auto p = KMakeValue<CVectorColorValue>();
  EXPECT_EQ(p->GetColor(), 0u);
  EXPECT_TRUE(p->IsPlainColor());  // defined before anything is set

  p->SetColorKeyword("red");
  // The index alone changes: the colour is still the 0x0000FF left by "red", yet the keyword read
  // back below belongs to index 5.
  EXPECT_EQ(p->SetSystemColorIndex(5), 5);
  EXPECT_EQ(p->GetSystemColorIndex(), 5);
  EXPECT_FALSE(p->IsPlainColor());
  EXPECT_EQ(p->GetColor(), 0x0000FFu);
  CString strKeyword;
  ASSERT_TRUE(p->GetColorKeyword(strKeyword));
  EXPECT_EQ(strKeyword, "ButtonHighlight");

  for (int nIndex : {29, -1, 100}) {
    p->SetSystemColorIndex(nIndex);
    strKeyword = "untouched";
    EXPECT_FALSE(p->GetColorKeyword(strKeyword)) << nIndex;
    EXPECT_EQ(strKeyword, "untouched");
  }
}

TEST(ValueColorCompare, EqualOrOneNeverLess) {
  auto pPlain = KMakeValue<CVectorColorValue>();
  auto pSystem = KMakeValue<CVectorColorValue>();
  ASSERT_TRUE(pSystem->SetColorKeyword("Window"));
  // Copies the resolved colour without the index. The index is then the one difference, and
  // Compare() gives 1 both ways, so 1 means different here, not greater.
  pPlain->SetColor(pSystem->GetColor());
  // Same colour, different index.
  EXPECT_EQ(pPlain->Compare(pSystem.Get()), 1);
  EXPECT_EQ(pSystem->Compare(pPlain.Get()), 1);
  EXPECT_FALSE(pPlain->IsLess(pSystem.Get()));
  EXPECT_FALSE(pSystem->IsLess(pPlain.Get()));

  TComPtr<VIVectorUnknown> pClone;
  // Attach() takes over the reference that Clone() returns and adds none of its own.
  pClone.Attach(pSystem->Clone());
  EXPECT_EQ(pSystem->Compare(pClone.Get()), 0);
  EXPECT_EQ(pSystem->Compare(pSystem.Get()), 0);

  pPlain->Assign(pSystem.Get());
  EXPECT_EQ(pPlain->GetSystemColorIndex(), pSystem->GetSystemColorIndex());
  EXPECT_EQ(pPlain->Compare(pSystem.Get()), 0);

  // Another kind: -1, and nothing is copied from it.
  auto pCurrent = KMakeValue<CVectorCurrentColorValue>();
  EXPECT_EQ(pPlain->Compare(pCurrent.Get()), -1);
  EXPECT_EQ(pCurrent->Compare(pPlain.Get()), -1);
  pPlain->Assign(pCurrent.Get());
  EXPECT_EQ(pPlain->Compare(pSystem.Get()), 0);
}

TEST(ValueColorCurrentColor, ReadsItsKeywordFromTheStart) {
  auto p = KMakeValue<CVectorCurrentColorValue>();
  // A new value already holds its keyword as code 1. A refused word, here wrong in one letter's
  // case, drops the code to 0 and the keyword to empty text.
  EXPECT_EQ(p->GetValue(), 1);
  EXPECT_EQ(p->GetKeyword(), "currentColor");
  EXPECT_FALSE(p->SetKeyword("currentcolor"));
  EXPECT_EQ(p->GetValue(), 0);
  EXPECT_EQ(p->GetKeyword(), "");
  EXPECT_TRUE(p->SetKeyword("currentColor"));
  EXPECT_EQ(p->GetValue(), 1);
  void* pEnum = p->QueryInterfaceById(47);
  ASSERT_NE(pEnum, nullptr);
  // The query added a reference that no smart pointer owns, so it is given back by hand.
  static_cast<VIVectorEnumValue*>(pEnum)->Release();
}

}  // namespace

}  // namespace ValueColorTest_cpp
