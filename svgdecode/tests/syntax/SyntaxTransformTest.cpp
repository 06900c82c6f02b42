// Transform lists: names, argument counts, the separators between items (white space, one
// comma or nothing) and before a parenthesis; preserveAspectRatio kept as text.

#include <vector>

#include "platform/KResult.h"
#include "geometry/CKTransform.h"
#include "geometry/CKTransformList.h"
#include "svgdecode/syntax/CVectorTransformAttribute.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorPreserveAspectRatioValue.h"
#include "svgdecode/values/CVectorTransformValue.h"

namespace syntax_test {
namespace SyntaxTransformTest_cpp {
namespace {

// Checks the transform parser by comparing each parsed item's type and its argument list with a
// table row. The rows run through ParseAttribute, so they cover the stored value as well as the
// grammar, and a refused row must store nothing. One table varies the punctuation around two fixed
// items, the other varies names and argument counts. A separate test calls the list parser
// directly to see what a failure leaves in the caller's list. The last test covers
// preserveAspectRatio, whose text is kept unparsed.
struct SItem {
  int nType;
  std::vector<double> arguments;
};

struct STransformCase {
  const char* pszText;
  int nResult;
  std::vector<SItem> items;
};

class SyntaxTransform : public SyntaxTest, public ::testing::WithParamInterface<STransformCase> {};

// A list is accepted whole or refused whole; there is no outcome in which the good items before a
// bad one are stored.
TEST_P(SyntaxTransform, ParsesTheWholeListOrNothing) {
  const STransformCase& c = GetParam();
  SParsed parsed = ParseAttribute(96, "transform", c.pszText);
  ASSERT_EQ(parsed.nResult, c.nResult) << c.pszText;
  if (c.nResult != 0) {
    EXPECT_FALSE(parsed.value);
    return;
  }
  TComPtr<VIVectorTransformValue> transforms;
  transforms.QueryFrom(parsed.value.Get());
  ASSERT_TRUE(transforms);
  // The count has to agree before the loop, since the loop asks for as many items as the row
  // lists.
  ASSERT_EQ(transforms->GetCount(), static_cast<int>(c.items.size())) << c.pszText;
  for (size_t i = 0; i < c.items.size(); ++i) {
    const CKTransform& item = transforms->GetAt(static_cast<int>(i));
    EXPECT_EQ(item.GetType(), c.items[i].nType) << c.pszText << " #" << i;
    std::vector<double> arguments;
    item.GetArguments(arguments);
    // Arguments are compared as written, without defaults filled in: "scale(2)" must give {2}, not
    // {2, 2}, and a rotation without a centre has one argument. Exact comparison works because the
    // numbers are read and stored without arithmetic.
    EXPECT_EQ(arguments, c.items[i].arguments) << c.pszText << " #" << i;
  }
}

constexpr int kMalformed = kResultMalformedValue;
// Shared by the punctuation rows, so those differ in their text while the expected items stay the
// same.
const SItem kTranslate{CKTransform::kTypeTranslate, {10, 20}};
const SItem kRotate{CKTransform::kTypeRotate, {45}};

// A comma is valid only between two items, which is why a leading, a trailing and a doubled one
// are refused. Empty text is a valid list without items, unlike an empty argument list such as
// "rotate( )".
INSTANTIATE_TEST_SUITE_P(Lists, SyntaxTransform, ::testing::Values(
    STransformCase{"translate(10,20) rotate(45)", 0, {kTranslate, kRotate}},
    STransformCase{"translate(10,20)rotate(45)", 0, {kTranslate, kRotate}},
    // A comma between items and white space before "(" are SVG's own grammar.
    STransformCase{"translate(10,20), rotate(45)", 0, {kTranslate, kRotate}},
    STransformCase{"translate(10,20) ,rotate(45)", 0, {kTranslate, kRotate}},
    STransformCase{"translate(10 20)\n\trotate\t(45)", 0, {kTranslate, kRotate}},
    STransformCase{"rotate (45)", 0, {kRotate}},
    STransformCase{"rotate(45 )", 0, {kRotate}},
    STransformCase{"rotate( 45)", 0, {kRotate}},
    STransformCase{"translate( 10 , 20 )", 0, {kTranslate}},
    STransformCase{"", 0, {}},
    STransformCase{"translate(10,20),, rotate(45)", kMalformed, {}},
    STransformCase{"translate(10,20),", kMalformed, {}},
    STransformCase{", translate(10,20)", kMalformed, {}},
    STransformCase{"rotate( )", kMalformed, {}},
    STransformCase{"translate(10,20) junk", kMalformed, {}},
    STransformCase{"translate(10,20", kMalformed, {}},
    STransformCase{"(10)", kMalformed, {}}));

// The number of arguments is part of the check: rotate takes one or three, matrix six, skewX one.
// In "translate(1.5.5)" the second dot cannot belong to the first number and so starts another,
// giving 1.5 and 0.5. Names match in exact letter case.
INSTANTIATE_TEST_SUITE_P(Items, SyntaxTransform, ::testing::Values(
    STransformCase{"rotate(45,10,10)", 0, {{CKTransform::kTypeRotate, {45, 10, 10}}}},
    STransformCase{"rotate(45,10)", kMalformed, {}},
    STransformCase{"matrix(1 0 0 1 10 20)", 0, {{CKTransform::kTypeMatrix, {1, 0, 0, 1, 10, 20}}}},
    STransformCase{"matrix(1,0,0,1,10,20)", 0, {{CKTransform::kTypeMatrix, {1, 0, 0, 1, 10, 20}}}},
    STransformCase{"matrix(1,0,0,1,10)", kMalformed, {}},
    STransformCase{"scale(2) scale(2,3)", 0, {{CKTransform::kTypeScale, {2}}, {CKTransform::kTypeScale, {2, 3}}}},
    STransformCase{"skewX(30) skewY(-5)", 0, {{CKTransform::kTypeSkewX, {30}}, {CKTransform::kTypeSkewY, {-5}}}},
    STransformCase{"skewX(30,1)", kMalformed, {}},
    STransformCase{"translate(1.5.5)", 0, {{CKTransform::kTypeTranslate, {1.5, 0.5}}}},
    STransformCase{"Rotate(45)", kMalformed, {}},
    STransformCase{"translate()", kMalformed, {}},
    STransformCase{"translate(a)", kMalformed, {}}));

TEST(SyntaxTransformList, AFailureAppendsNothing) {
  CKTransformList list;
  // "scale(2)" is valid by itself, and the two arguments of the rotation are what fail. The count
  // of 0 shows that the first item was not left in the list.
  EXPECT_EQ(KParseTransformList("scale(2) rotate(1,2)", list), kMalformed);
  EXPECT_EQ(list.GetCount(), 0);
  // The same list object is used again to show that it still accepts items after a failed call.
  EXPECT_EQ(KParseTransformList("scale(2)", list), 0);
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(SyntaxTest, PreserveAspectRatioKeepsAnyText) {
  // The second text is no valid SVG value, yet it is stored like the first: nothing is validated
  // at this point.
  for (const char* pszText : {"xMidYMid slice", "anything"}) {
    SParsed parsed = ParseAttribute(73, "preserveAspectRatio", pszText);
    ASSERT_EQ(parsed.nResult, 0);
    TComPtr<VIVectorPreserveAspectRatioValue> ratio;
    ratio.QueryFrom(parsed.value.Get());
    ASSERT_TRUE(ratio);
    EXPECT_EQ(ratio->GetText(), CString(pszText));
  }
}

}  // namespace
}  // namespace SyntaxTransformTest_cpp
}  // namespace syntax_test
