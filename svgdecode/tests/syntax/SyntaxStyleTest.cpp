// The style attribute: splitting declarations (empty ones skipped), and what reaches the
// owning element through its declaration hook.

#include <string>
#include <utility>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/syntax/AttributeOwnerHooks.h"
#include "svgdecode/syntax/CVectorStyleAttribute.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"

namespace syntax_test {
namespace SyntaxStyleTest_cpp {
namespace {

using SPairs = std::vector<std::pair<std::string, std::string>>;

// One input for KSplitDeclarations with the result code and the name/value pairs it must leave
// behind. The pairs are compared on failing input too, so a row such as "fill:red;stroke" pins
// both the error and the "fill" pair that was already split off.
struct SSplitCase {
  const char* pszText;
  int nResult;
  SPairs pairs;  // on failure: what was split before it
};

class SyntaxStyleSplit : public ::testing::TestWithParam<SSplitCase> {};

TEST_P(SyntaxStyleSplit, SplitsIntoTrimmedNamesAndValues) {
  const SSplitCase& c = GetParam();
  std::vector<CString> names, values;
  // The first ":" ends the name, so "a:b:c" gives "a" and "b:c"; later colons stay in the value.
  // Blanks from the last argument are trimmed around both parts.
  EXPECT_EQ(KSplitDeclarations(c.pszText, names, values, ":", ";", false, true, " \t\r\n\f"), c.nResult)
      << c.pszText;
  // This must stop the test on a mismatch, because the loop below indexes the expected pairs by
  // the number of names returned.
  ASSERT_EQ(names.size(), c.pairs.size()) << c.pszText;
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(std::string(names[i]), c.pairs[i].first) << c.pszText;
    // After a failure the values may be one short of the names, since a name can be stored before
    // its value is refused. The guard keeps the lookup in range for rows like "fill:".
    if (i < values.size()) {
      EXPECT_EQ(std::string(values[i]), c.pairs[i].second) << c.pszText;
    }
  }
}

// An empty value passes when a ";" follows it ("fill:;stroke:blue") but is malformed at the very
// end of the text ("fill:"). Output is not rolled back on failure, so a caller has to look at the
// result before using the names.
INSTANTIATE_TEST_SUITE_P(Declarations, SyntaxStyleSplit, ::testing::Values(
    SSplitCase{"fill:red; stroke: blue ;stroke-width:2", 0,
               {{"fill", "red"}, {"stroke", "blue"}, {"stroke-width", "2"}}},
    SSplitCase{"fill:red;", 0, {{"fill", "red"}}},
    SSplitCase{"fill : red", 0, {{"fill", "red"}}},
    SSplitCase{"a:b:c", 0, {{"a", "b:c"}}},
    SSplitCase{"", 0, {}},
    // Empty declarations are skipped wherever they stand.
    SSplitCase{"fill:red;;stroke:blue", 0, {{"fill", "red"}, {"stroke", "blue"}}},
    SSplitCase{"; ;fill:red; ;", 0, {{"fill", "red"}}},
    // An empty value is split and left to the property to refuse.
    SSplitCase{"fill:;stroke:blue", 0, {{"fill", ""}, {"stroke", "blue"}}},
    SSplitCase{"fill", kResultMalformedValue, {}},
    SSplitCase{"fill:", kResultMalformedValue, {{"fill", ""}}},
    SSplitCase{"fill:red;stroke", kResultMalformedValue, {{"fill", "red"}}},
    // A ";" inside a quoted string belongs to its value; a quote never closed is a character.
    SSplitCase{"font-family:'a;b', \"c;d\";fill:red", 0, {{"font-family", "'a;b', \"c;d\""}, {"fill", "red"}}},
    SSplitCase{"font-family:Tom's;fill:red", 0, {{"font-family", "Tom's"}, {"fill", "red"}}}));

// Comments are blanks wherever they stand outside strings (an unclosed one runs to the end);
// "!important" comes off a value in any letter case.
TEST(SyntaxStyleText, CommentsAndImportantComeOff) {
  const std::pair<const char*, const char*> comments[] = {
      {"/* a */fill:red/* b;c */;stroke:blue", " fill:red ;stroke:blue"},
      {"font-family:'/* kept */'; fill:red /* open", "font-family:'/* kept */'; fill:red  "},
      {"fill:red", "fill:red"},
  };
  for (const auto& [pszText, pszStripped] : comments)
    EXPECT_EQ(std::string(KStripCssComments(pszText)), pszStripped) << pszText;
  // Blanks before the "!", after it and at the end go together with the word. A longer word such
  // as "importantly" and text inside quotes leave the value as it was.
  const std::pair<const char*, const char*> values[] = {
      {"red !important", "red"}, {"red!IMPORTANT", "red"}, {"red ! important ", "red"},
      {"red !importantly", "red !importantly"}, {"'a!important'", "'a!important'"}, {"red", "red"},
  };
  for (const auto& [pszValue, pszStripped] : values)
    EXPECT_EQ(std::string(KStripImportant(pszValue)), pszStripped) << pszValue;
}

// File-scope storage, because the hook below is a lambda without captures and can reach nothing
// that belongs to the fixture.
SPairs s_applied;
int s_nCalls = 0;

class SyntaxStyle : public SyntaxTest {
 protected:
  // Installs a hook that records declarations instead of applying them to an element. The records
  // are cleared first, as they outlive a single test.
  void SetUp() override {
    SyntaxTest::SetUp();
    s_applied.clear();
    s_nCalls = 0;
    SAttributeOwnerHooks hooks;
    hooks.pfnApplyDeclarations = [](CVectorXMLElement*, const std::vector<CKWString>& names,
                                    const std::vector<CKWString>& values) {
      ++s_nCalls;
      // Names and values are parallel lists, so one index serves both. The texts are copied into
      // std::string and stay readable after the hook's arguments are gone.
      for (size_t i = 0; i < names.size(); ++i)
        s_applied.emplace_back(names[i].AsCString(), values[i].AsCString());
    };
    KSetAttributeOwnerHooks(hooks);
  }
  // The hooks are shared state, so default ones are put back; otherwise later tests would go on
  // recording into the statics above.
  void TearDown() override { KSetAttributeOwnerHooks(SAttributeOwnerHooks()); }
};

// A style attribute parses with result 0 and yields a value even when its text cannot be split.
// Refusing a bad declaration is left to the property that receives it, as the last check shows for
// an empty fill.
TEST_F(SyntaxStyle, TheStyleValueStaysWhateverTheDeclarations) {
  const struct {
    const char* pszText;
    SPairs applied;
  } cases[] = {
      {"fill:red;;stroke:blue", {{"fill", "red"}, {"stroke", "blue"}}},
      {"fill:;stroke:blue", {{"fill", ""}, {"stroke", "blue"}}},
      {"fill:red;stroke", {}},  // cannot be split: nothing is applied, nothing reported
      {"", {}},
  };
  for (const auto& c : cases) {
    // The hook appends, so without this a case would also see the pairs of the cases before it.
    s_applied.clear();
    SParsed parsed = ParseAttribute(87, "style", c.pszText);
    ASSERT_EQ(parsed.nResult, 0) << c.pszText;
    ASSERT_TRUE(parsed.value);
    EXPECT_EQ(parsed.value->GetValueType(), 89);
    // For "fill:red;stroke" the splitter itself hands back the "fill" pair along with its error,
    // yet the hook must receive nothing: a style is applied whole or not at all at this stage.
    EXPECT_EQ(s_applied, c.applied) << c.pszText;
  }
  // The empty fill reaches the fill property, which refuses it.
  EXPECT_EQ(ParseAttribute(71, "fill", "").nResult, kResultMalformedValue);
}

}  // namespace
}  // namespace SyntaxStyleTest_cpp
}  // namespace syntax_test

namespace decode_test {
namespace SyntaxStyleTest_cpp {
namespace {

class SyntaxStyleDecode : public DecodeTest {};

// Follows a style through a full decode. Three of the five non-empty declarations are refused and
// reported in the order they were written, while stroke and opacity still take effect.
TEST_F(SyntaxStyleDecode, DeclarationsBecomeStylePropertiesOneByOne) {
  const SDecoded d = DecodeSvg(
      "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1' "
      "style=' fill:;stroke : blue;;points:1,2; stroke-width:purple-ish;opacity:0.5'/></svg>");
  ASSERT_EQ(d.problems.size(), 3u);
  EXPECT_EQ(d.problems[0].nCode, 573);
  // A refused value is reported as name="value"; a name the element does not have is reported as
  // the bare name, as with points below.
  EXPECT_EQ(d.problems[0].detail, "fill=\"\"");
  EXPECT_EQ(d.problems[1].nCode, 573) << "points is no attribute of a rect";
  EXPECT_EQ(d.problems[1].detail, "points");
  EXPECT_EQ(d.problems[2].nCode, 573);
  EXPECT_EQ(d.problems[2].detail, "stroke-width=\"purple-ish\"");

  // The path runs from the document root: child 0 is the svg element, and its child 0 is the rect.
  TComPtr<VIVectorObject> rect = ChildAt(d.root.Get(), {0, 0});
  ASSERT_TRUE(rect);
  EXPECT_TRUE(rect->FindProperty(LookupAttributeId("stroke"), kPropertyKindStyle));
  EXPECT_TRUE(rect->FindProperty(LookupAttributeId("opacity"), kPropertyKindStyle));
  // A declaration is filed under the style kind alone, so looking it up as an attribute must find
  // nothing. The refused fill leaves no property of either kind.
  EXPECT_FALSE(rect->FindProperty(LookupAttributeId("stroke"), kPropertyKindAttribute));
  EXPECT_FALSE(rect->FindProperty(LookupAttributeId("fill"), kPropertyKindAll));
  // The style attribute itself also stays on the rect as an ordinary attribute property, next to
  // the properties made from its declarations.
  TComPtr<VIVectorProperty> style = rect->FindProperty(LookupAttributeId("style"), kPropertyKindAttribute);
  ASSERT_TRUE(style);
  TComPtr<VIVectorValue> value;
  style->GetValue(value);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetValueType(), 89);
}

}  // namespace
}  // namespace SyntaxStyleTest_cpp
}  // namespace decode_test
