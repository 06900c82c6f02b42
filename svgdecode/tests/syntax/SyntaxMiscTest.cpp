// The colour attributes (color and the colours that also take currentColor).

#include "platform/KResult.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorColorValue.h"

namespace syntax_test {
namespace SyntaxMiscTest_cpp {
namespace {

// Parses colour attributes of two kinds and checks which sort of value is stored. Each row goes
// through ParseAttribute and then either must be refused without a value or must match a value
// type. The colour itself is compared for type 33 alone, because inherit (61) and currentColor
// (38) are told apart by their type.
struct SColorAttributeCase {
  int nKind;
  const char* pszName;
  const char* pszText;
  int nValueType;  // 0: refused with 573
  // Zero and unused unless nValueType is 33. COLORREF keeps red in the low byte, so "#f00" is
  // 0x000000FF.
  COLORREF color;
};

class SyntaxColorAttribute : public SyntaxTest, public ::testing::WithParamInterface<SColorAttributeCase> {};

TEST_P(SyntaxColorAttribute, StoresColourInheritOrCurrentColor) {
  const SColorAttributeCase& c = GetParam();
  SParsed parsed = ParseAttribute(c.nKind, c.pszName, c.pszText);
  if (c.nValueType == 0) {
    EXPECT_EQ(parsed.nResult, kResultMalformedValue) << c.pszName << "=" << c.pszText;
    EXPECT_FALSE(parsed.value);
    return;
  }
  ASSERT_EQ(parsed.nResult, 0) << c.pszName << "=" << c.pszText;
  EXPECT_EQ(parsed.value->GetValueType(), c.nValueType);
  TComPtr<VIVectorColorValue> color;
  // This may come back empty for inherit and currentColor, so it is tested for type 33 only.
  color.QueryFrom(parsed.value.Get());
  if (c.nValueType == 33) {
    ASSERT_TRUE(color);
    EXPECT_EQ(color->GetColor(), c.color) << c.pszText;
  }
}

// currentColor separates the kinds: 26 refuses it, 27 stores type 38. Keywords are case-sensitive,
// so "Inherit" is refused.
INSTANTIATE_TEST_SUITE_P(Colors, SyntaxColorAttribute, ::testing::Values(
    SColorAttributeCase{26, "color", "inherit", 61, 0},
    SColorAttributeCase{26, "color", "Inherit", 0, 0},
    SColorAttributeCase{26, "color", "currentColor", 0, 0},
    SColorAttributeCase{26, "color", "url(#c)", 0, 0},
    SColorAttributeCase{26, "color", "none", 0, 0},
    SColorAttributeCase{26, "color", "rgb(0, 128, 255)", 33, RGB(0, 128, 255)},
    SColorAttributeCase{27, "stop-color", "currentColor", 38, 0},
    SColorAttributeCase{27, "stop-color", "#f00", 33, 0x000000FF},
    SColorAttributeCase{27, "stop-color", "red", 33, 0x000000FF},
    SColorAttributeCase{27, "flood-color", "none", 0, 0},
    SColorAttributeCase{27, "lighting-color", "inherit", 61, 0}));

}  // namespace
}  // namespace SyntaxMiscTest_cpp
}  // namespace syntax_test
