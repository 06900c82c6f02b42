// Typed attribute classes: the registry by kind, keyword sets, the inherit forms, booleans,
// texts, ids and the classes that keep their text until their syntax is read.

#include <set>

#include "platform/KResult.h"
#include "svgdecode/syntax/CVectorEnumAttribute.h"
#include "svgdecode/syntax/CVectorRawTextAttribute.h"
#include "svgdecode/syntax/CVectorStringAttribute.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorAttributeNameValue.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/CVectorTextDecorationValue.h"
#include "svgdecode/values/VVectorKeywordValue.h"
#include "svgdecode/values/VVectorSwitchTestValue.h"

namespace syntax_test {
namespace SyntaxAttributeTest_cpp {
namespace {

// Checks how attribute text becomes a typed value, from the table of classes by kind to the value
// stored on a property. The registry tests walk the table and create an object from its rows. The
// later tests mostly go through ParseAttribute, which returns a result code together with the
// stored value: 0 is success, and 573 is refused text, which leaves no value. The last ones build
// attribute objects by hand to reach deferred parsing, a missing property and a missing value
// class. Objects made by hand must be released by the test.
TEST(SyntaxRegistry, EveryKindWithAClassCreatesItsOwnClass) {
  int nCount = 0;
  const SXMLAttributeClass* pRows = KGetAttributeClasses(nCount);
  // The count is fixed on purpose, so adding or removing a row means changing this number too.
  ASSERT_EQ(nCount, 94);
  std::set<int> kinds;
  for (int i = 0; i < nCount; ++i) {
    // insert reports false in its second member when the kind is already in the set.
    EXPECT_TRUE(kinds.insert(pRows[i].nKind).second) << "kind listed twice: " << pRows[i].nKind;
    // Kinds must rise strictly from row to row. The first row has no predecessor, so i == 0 passes
    // before pRows[i - 1] could read outside the table.
    EXPECT_TRUE(i == 0 || pRows[i - 1].nKind < pRows[i].nKind) << "out of order at " << i;
    CVectorXMLAttribute* pAttribute = pRows[i].pfnCreate();
    ASSERT_NE(pAttribute, nullptr) << pRows[i].pszClassName;
    EXPECT_EQ(pAttribute->GetKind(), 0) << "the factory sets the kind, not the class";
    // A new object starts with one reference, which belongs to the caller and is given back by the
    // Release below.
    EXPECT_EQ(pAttribute->GetReferenceCount(), 1);
    pAttribute->Release();
  }
  // These kinds have no row, so a lookup must be checked for nullptr. The schema descriptor can
  // return such a kind, for example 112 for version on g.
  for (int nKind : {1, 2, 30, 33, 57, 58, 75, 76, 93, 94, 98, 100, 103, 105, 112})
    EXPECT_EQ(KFindAttributeClass(nKind), nullptr) << nKind;
}

TEST(SyntaxRegistry, KindsCreateTheClassesTheirRowsName) {
  struct SCase {
    int nKind;
    // A plain function pointer is enough because the lambdas below capture nothing. Their
    // dynamic_cast also accepts a class derived from the one named.
    bool (*pfnIsClass)(CVectorXMLAttribute*);
  };
  const SCase cases[] = {
      {56, [](CVectorXMLAttribute* p) { return dynamic_cast<CVectorLengthAttribute*>(p) != nullptr; }},
      {80, [](CVectorXMLAttribute* p) { return dynamic_cast<CVectorStringAttribute*>(p) != nullptr; }},
      {50, [](CVectorXMLAttribute* p) { return dynamic_cast<CVectorIdAttribute*>(p) != nullptr; }},
      {44, [](CVectorXMLAttribute* p) {
         // The enum class serves more than one keyword set, so the class alone proves little. The
         // value type, 53 for fill-rule, tells which set the object was created with.
         auto* pEnum = dynamic_cast<CVectorEnumAttribute*>(p);
         return pEnum && pEnum->GetValueType() == 53;
       }},
      {47, [](CVectorXMLAttribute* p) {
         return dynamic_cast<CVectorInheritEnumAttribute*>(p) != nullptr;
       }},
  };
  for (const SCase& c : cases) {
    CVectorXMLAttribute* pAttribute = CreateAttribute(c.nKind);
    ASSERT_NE(pAttribute, nullptr);
    // CreateAttribute sets the kind, unlike the bare pfnCreate above, which leaves it at 0.
    EXPECT_EQ(pAttribute->GetKind(), c.nKind);
    EXPECT_TRUE(c.pfnIsClass(pAttribute)) << KFindAttributeClass(c.nKind)->pszClassName;
    pAttribute->Release();
  }
}

// Keyword attributes: the text, the code stored (or -1 for an inherit value), the result.
struct SKeywordCase {
  int nKind;
  const char* pszName;
  const char* pszText;
  int nResult;
  // Not looked at when nResult is not 0, so the refused rows simply carry 0.
  int nCode;
};

class SyntaxKeyword : public SyntaxTest, public ::testing::WithParamInterface<SKeywordCase> {};

// Negative because 0 is a real code: attributeType "XML" is stored as 0.
constexpr int kInherit = -1;

TEST_P(SyntaxKeyword, StoresTheCodeOrNothing) {
  const SKeywordCase& c = GetParam();
  SParsed parsed = ParseAttribute(c.nKind, c.pszName, c.pszText);
  ASSERT_EQ(parsed.nResult, c.nResult) << c.pszName << "=\"" << c.pszText << "\"";
  if (c.nResult != 0) {
    EXPECT_FALSE(parsed.value) << "a refused keyword stores no value";
    return;
  }
  ASSERT_TRUE(parsed.value);
  // The inherit value has type 61 and carries no keyword code, so the check ends here.
  if (c.nCode == kInherit) {
    EXPECT_EQ(parsed.value->GetValueType(), 61);
    return;
  }
  // Keyword values and switch-test values are reached through different base classes, each with
  // its own GetCode, so both are tried.
  if (auto* pKeyword = dynamic_cast<VVectorKeywordValue*>(parsed.value.Get())) {
    EXPECT_EQ(pKeyword->GetCode(), c.nCode);
  } else if (auto* pTest = dynamic_cast<VVectorSwitchTestValue*>(parsed.value.Get())) {
    EXPECT_EQ(pTest->GetCode(), c.nCode);
  } else {
    // Without this branch a value of some other class would pass with its code never compared.
    ADD_FAILURE() << "no keyword value: type " << parsed.value->GetValueType();
  }
}

// Keywords match exactly and with case: "EvenOdd" and "400.0" are refused where "evenodd" and
// "400" pass. "inherit" depends on the set: fill-rule stores code 3, font-style stores the inherit
// value, and spreadMethod refuses it. text-decoration combines flags, so "underline overline"
// stores both bits plus kDecorationSet, while a repeated word or "none" with another word gives
// 573. An unsupported systemLanguage such as "fr" still parses, with code 3 instead of the 2 of
// "en".
INSTANTIATE_TEST_SUITE_P(
    Sets, SyntaxKeyword,
    ::testing::Values(
        // "inherit" is a keyword of the fill-rule set, not the inherit value.
        SKeywordCase{44, "fill-rule", "inherit", 0, 3}, SKeywordCase{44, "fill-rule", "evenodd", 0, 1},
        SKeywordCase{44, "fill-rule", "EvenOdd", 573, 0}, SKeywordCase{25, "clip-rule", "nonzero", 0, 2},
        // A set never takes the keywords of another.
        SKeywordCase{47, "font-style", "bold", 573, 0}, SKeywordCase{47, "font-style", "italic", 0, 1},
        SKeywordCase{47, "font-style", "inherit", 0, kInherit},
        SKeywordCase{49, "font-weight", "400", 0, 7}, SKeywordCase{49, "font-weight", "400.0", 573, 0},
        SKeywordCase{49, "font-weight", "inherit", 0, kInherit},
        SKeywordCase{109, "text-decoration", "underline overline", 0, kDecorationSet | kDecorationUnderline | kDecorationOverline},
        SKeywordCase{109, "text-decoration", "underline underline", 573, 0},
        SKeywordCase{109, "text-decoration", "none underline", 573, 0},
        SKeywordCase{99, "visibility", "collapse", 0, 3}, SKeywordCase{83, "stroke-linecap", "square", 0, 2},
        SKeywordCase{79, "spreadMethod", "inherit", 573, 0},
        SKeywordCase{97, "gradientUnits", "objectBoundingBox", 0, 2},
        // Switch tests: the supported text, the empty text, and any other text kept as such
        // (so that a switch never takes a French child for an English one).
        SKeywordCase{90, "systemLanguage", "en", 0, 2}, SKeywordCase{90, "systemLanguage", "", 0, 1},
        SKeywordCase{90, "systemLanguage", "fr", 0, 3},
        SKeywordCase{88, "requiredFeatures", "org.w3c.svg.static", 0, 2},
        SKeywordCase{89, "requiredExtensions", "x", 0, 2},
        // Animation and effect-document modes.
        SKeywordCase{6, "calcMode", "spline", 0, 4}, SKeywordCase{6, "calcMode", "Linear", 573, 0},
        SKeywordCase{22, "attributeType", "XML", 0, 0}, SKeywordCase{22, "attributeType", "xml", 573, 0},
        SKeywordCase{16, "rotate", "auto-reverse", 0, 2}, SKeywordCase{16, "rotate", "30", 573, 0},
        SKeywordCase{31, "type", "rotation", 0, 2}, SKeywordCase{37, "operator", "arithmetic", 0, 5}));

TEST_F(SyntaxTest, AttributeNameStoresTheAttributeId) {
  SParsed parsed = ParseAttribute(21, "attributeName", "stroke-width");
  ASSERT_EQ(parsed.nResult, 0);
  auto* pName = dynamic_cast<CVectorAttributeNameValue*>(parsed.value.Get());
  ASSERT_NE(pName, nullptr);
  // The value holds the numeric id and not the name. The expectation uses the same lookup, so
  // renumbering the ids does not break the test.
  EXPECT_EQ(pName->GetValue(), LookupAttributeId("stroke-width"));
  EXPECT_EQ(ParseAttribute(21, "attributeName", "no-such-attribute").nResult, 573);
}

TEST_F(SyntaxTest, BooleansAreExactlyTrueOrFalse) {
  // Other spellings of a boolean, a different case and the empty text are refused, not taken as
  // false.
  for (const char* pszBad : {"TRUE", "1", "yes", ""})
    EXPECT_EQ(ParseAttribute(23, "externalResourcesRequired", pszBad).nResult, 573) << pszBad;
  for (bool bValue : {false, true}) {
    SParsed parsed = ParseAttribute(23, "externalResourcesRequired", bValue ? "true" : "false");
    ASSERT_EQ(parsed.nResult, 0);
    TComPtr<VIVectorBoolValue> flag;
    flag.QueryFrom(parsed.value.Get());
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->GetValue(), bValue);
  }
}

TEST_F(SyntaxTest, StringsAreKeptAsWritten) {
  // The two spaces and the tab must survive: white space is neither collapsed nor normalised.
  SParsed parsed = ParseAttribute(80, "class", "a  b\tc");
  ASSERT_EQ(parsed.nResult, 0);
  TComPtr<VIVectorStringValue> text;
  text.QueryFrom(parsed.value.Get());
  ASSERT_TRUE(text);
  EXPECT_STREQ(text->GetString(), "a  b\tc");
}

TEST_F(SyntaxTest, IdsRefuseWhiteSpaceAndDecodeEscapes) {
  // %2D is the escape for character 0x2D, the hyphen, so the stored id is "a-b".
  SParsed parsed = ParseAttribute(50, "id", "a%2Db");
  ASSERT_EQ(parsed.nResult, 0);
  TComPtr<VIVectorStringValue> id;
  id.QueryFrom(parsed.value.Get());
  ASSERT_TRUE(id);
  EXPECT_STREQ(id->GetString(), "a-b");
  // In turn: an empty id, a space inside, an escape cut off after one digit, and an escape whose
  // digits are not hexadecimal.
  for (const char* pszBad : {"", "a b", "a%2", "a%zz"}) {
    SParsed bad = ParseAttribute(50, "id", pszBad);
    EXPECT_EQ(bad.nResult, 573) << pszBad;
    EXPECT_FALSE(bad.value);
  }
}

TEST_F(SyntaxTest, AnimationValuesNeedTheirAnimationElement) {
  // from, to, by and values are read only by an animation's decoding element, in its second pass.
  for (int nKind : {10, 17, 19, 20}) {
    CVectorXMLAttribute* pAttribute = CreateAttribute(nKind);
    ASSERT_NE(pAttribute, nullptr);
    TComPtr<VIVectorProperty> property;
    CreateVectorProperty(property, LookupAttributeId("values"));
    // The attribute gets a property so that a value would have somewhere to go. Without one,
    // IsSpecified is false anyway and the check below would prove nothing.
    pAttribute->SetProperty(property.Get());
    EXPECT_EQ(pAttribute->ParseXML(CKWString("0;10;20")), 110) << nKind;
    // With no animation element around it, the second pass gives 579 for kinds 17 and 19, while 10
    // and 20 repeat the 110 of the first pass.
    EXPECT_EQ(pAttribute->ParseDeferredXML(CKWString("0;10;20")), nKind == 17 || nKind == 19 ? 579 : 110) << nKind;
    EXPECT_FALSE(pAttribute->IsSpecified());
    pAttribute->Release();
  }
}

TEST_F(SyntaxTest, BaseAnswersMalformedAndNeverDescribes) {
  CVectorXMLAttribute* pAttribute = new CVectorStringAttribute;
  EXPECT_EQ(pAttribute->ParseDeferredXML(CKWString("x")), 573);
  // Seeded with a text so that a write by DescribeUnresolved would show, even though it returns
  // false.
  CString strText = "unchanged";
  EXPECT_FALSE(pAttribute->DescribeUnresolved(strText));
  EXPECT_STREQ(strText, "unchanged");
  // Without a property nothing is stored and nothing counts as specified.
  EXPECT_EQ(pAttribute->Parse("x"), 0);
  EXPECT_FALSE(pAttribute->IsSpecified());
  pAttribute->Release();
}

TEST_F(SyntaxTest, MissingValueClassIs575) {
  CVectorEnumAttribute* pAttribute = new CVectorEnumAttribute(2);  // no value kind 2
  // The property is needed to get as far as creating a value: as the test above shows for a string
  // attribute, parsing without one can return 0 and store nothing.
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, LookupAttributeId("fill-rule"));
  pAttribute->SetProperty(property.Get());
  // 575 is a separate answer from the 573 of a refused text: here the value object cannot be made.
  EXPECT_EQ(pAttribute->Parse("nonzero"), 575);
  pAttribute->Release();
}

}  // namespace
}  // namespace SyntaxAttributeTest_cpp
}  // namespace syntax_test
