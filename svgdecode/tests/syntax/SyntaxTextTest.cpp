// Text properties that take a keyword or a length: kerning, letter and word spacing, and
// baseline-shift with its percentages.

#include "platform/KResult.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPercentValue.h"
#include "svgdecode/values/VVectorKeywordValue.h"

namespace syntax_test {
namespace SyntaxTextTest_cpp {
namespace {

// Parses one text attribute per table row and checks what kind of value came out of it. The
// enumerator in a row picks the branch of the single test body, and with it the interface the
// value is queried for and the meaning of the expected number. Refused text must give both the
// malformed result and no value. The two tables at the end feed the same body, one for the spacing
// attributes and one for baseline-shift.
enum EStored { kNothing, kInherit, kKeyword, kLength, kPercent, kPlainNumber };

struct STextCase {
  int nKind;
  const char* pszName;
  const char* pszText;
  EStored nStored;
  double dNumber;  // the keyword code, the length's number or the percent value's number
  // Compared for kLength rows alone; the other rows carry 0 here.
  int nUnit;
};

class SyntaxText : public SyntaxTest, public ::testing::WithParamInterface<STextCase> {};

TEST_P(SyntaxText, StoresKeywordLengthOrPercent) {
  const STextCase& c = GetParam();
  SParsed parsed = ParseAttribute(c.nKind, c.pszName, c.pszText);
  // Handled before the switch, because there is no value to inspect. This also leaves just
  // kPercent and kPlainNumber for the default branch.
  if (c.nStored == kNothing) {
    EXPECT_EQ(parsed.nResult, kResultMalformedValue) << c.pszText;
    EXPECT_FALSE(parsed.value);
    return;
  }
  ASSERT_EQ(parsed.nResult, 0) << c.pszText;
  ASSERT_TRUE(parsed.value);
  switch (c.nStored) {
    case kInherit:
      EXPECT_EQ(parsed.value->GetValueType(), 61);
      break;
    case kKeyword: {
      auto* pKeyword = dynamic_cast<VVectorKeywordValue*>(parsed.value.Get());
      ASSERT_NE(pKeyword, nullptr) << c.pszText;
      // Keyword codes are small integers held in the double field, so the cast loses nothing.
      EXPECT_EQ(pKeyword->GetCode(), static_cast<int>(c.dNumber)) << c.pszText;
      break;
    }
    case kLength: {
      TComPtr<VIVectorLengthValue> length;
      length.QueryFrom(parsed.value.Get());
      ASSERT_TRUE(length) << c.pszText;
      EXPECT_DOUBLE_EQ(length->GetValue(), c.dNumber) << c.pszText;
      // The unit is kept as written and not resolved: "0.1em" must come back as 0.1 with kUnitEm.
      EXPECT_EQ(length->GetUnit(), c.nUnit) << c.pszText;
      break;
    }
    // Both remaining kinds share one value class that answers the percent and the real interface.
    // IsPercent tells them apart, and the number is then read through the matching getter: "50%"
    // gives GetPercent 50, "5 %" gives GetValue 5.
    default: {
      TComPtr<VIVectorPercentValue> percent;
      percent.QueryFrom(parsed.value.Get());
      ASSERT_TRUE(percent) << c.pszText;
      EXPECT_EQ(percent->IsPercent(), c.nStored == kPercent) << c.pszText;
      TComPtr<VIVectorRealValue> real;
      real.QueryFrom(parsed.value.Get());
      EXPECT_DOUBLE_EQ(c.nStored == kPercent ? percent->GetPercent() : real->GetValue(), c.dNumber);
      break;
    }
  }
}

// Keywords match in exact letter case, so "AUTO" and "Normal" are refused. Both auto and normal
// have code 0, so a code means something only together with its attribute.
INSTANTIATE_TEST_SUITE_P(Spacing, SyntaxText, ::testing::Values(
    STextCase{54, "kerning", "auto", kKeyword, 0, 0},
    STextCase{54, "kerning", "AUTO", kNothing, 0, 0},
    STextCase{54, "kerning", "2px", kLength, 2, kUnitPx},
    STextCase{54, "kerning", "-1", kLength, -1, kUnitNone},
    STextCase{54, "kerning", "inherit", kInherit, 0, 0},
    STextCase{54, "kerning", "wide", kNothing, 0, 0},
    STextCase{59, "letter-spacing", "normal", kKeyword, 0, 0},
    STextCase{59, "letter-spacing", "Normal", kNothing, 0, 0},
    STextCase{59, "letter-spacing", "0.1em", kLength, 0.1, kUnitEm},
    STextCase{111, "word-spacing", "normal", kKeyword, 0, 0},
    STextCase{111, "word-spacing", "3", kLength, 3, kUnitNone},
    STextCase{111, "word-spacing", "inherit", kInherit, 0, 0}));

// A blank before the sign changes the outcome: "5 %" is accepted as the plain number 5, not as a
// percentage.
INSTANTIATE_TEST_SUITE_P(BaselineShift, SyntaxText, ::testing::Values(
    STextCase{106, "baseline-shift", "super", kKeyword, 2, 0},
    STextCase{106, "baseline-shift", "sub", kKeyword, 1, 0},
    STextCase{106, "baseline-shift", "Super", kNothing, 0, 0},
    STextCase{106, "baseline-shift", "inherit", kInherit, 0, 0},
    STextCase{106, "baseline-shift", "50%", kPercent, 50, 0},
    STextCase{106, "baseline-shift", "5 %", kPlainNumber, 5, 0},
    STextCase{106, "baseline-shift", "3px", kLength, 3, kUnitPx},
    STextCase{106, "baseline-shift", "x%", kNothing, 0, 0}));

}  // namespace
}  // namespace SyntaxTextTest_cpp
}  // namespace syntax_test
