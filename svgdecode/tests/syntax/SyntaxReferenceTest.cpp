// Reference attributes: binding a known element, waiting for one read later, and keeping what
// cannot be resolved as written; the image and text references.

#include "platform/KResult.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/elements/VVectorNodeObject.h"
#include "svgdecode/syntax/VVectorBaseURIAttribute.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorStringValue.h"

namespace syntax_test {
namespace SyntaxReferenceTest_cpp {
namespace {

// An element of any type id, for types whose class lives elsewhere (text).
class CTypedNode final : public VVectorNodeObject {
 public:
  explicit CTypedNode(EVObjectType nType) : m_nType(nType) {}
  // Answers the id given at construction, so code that tells elements apart by type sees the
  // wanted kind.
  EVObjectType GetType() override { return m_nType; }

 private:
  EVObjectType m_nType;
};

class SyntaxReference : public SyntaxTest {
 protected:
  void SetUp() override {
    SyntaxTest::SetUp();
    m_pOwner = new CTestOwner;
  }
  void TearDown() override { m_pOwner->Release(); }

  // Parses as the attribute of the kind; the URI value stored, if any.
  TComPtr<VIVectorURIValue> Parse(int nKind, const char* pszName, const char* pszText,
                                  int& nResult) {
    // The attribute needs its property and its owner before ParseXML: the value is stored in the
    // first, and ids are looked up and waiting references queued in the second.
    CVectorXMLAttribute* pAttribute = CreateAttribute(nKind);
    EXPECT_NE(pAttribute, nullptr);
    // m_property is set up afresh for each call. A test that needs the property of an earlier
    // parse must keep its own pointer to it before parsing again.
    CreateVectorProperty(m_property, LookupAttributeId(pszName));
    pAttribute->SetProperty(m_property.Get());
    pAttribute->SetOwnerElement(m_pOwner);
    nResult = pAttribute->ParseXML(CKWString(pszText));
    // Only the fixture's reference ends here. References queued in m_pOwner are still described
    // and resolved after this point.
    pAttribute->Release();
    // The value is read back from the property and not taken from the parser, so a refused text
    // shows up as an empty pointer.
    return KQueryPropertyValue<VIVectorURIValue>(m_property.Get());
  }

  TComPtr<VIVectorObject> Element(EVObjectType nType, const char* pszId) {
    TComPtr<VIVectorObject> element;
    CreateVectorObject(element, nType);
    // CreateVectorObject leaves the pointer empty for a type it cannot build here; a CTypedNode
    // then stands in with the same type id.
    if (!element) element.Attach(new CTypedNode(nType));
    TComPtr<VIVectorValue> id;
    CreateVectorValue(id, CVectorStringValue::kTypeId);
    TComPtr<VIVectorStringValue> text;
    text.QueryFrom(id.Get());
    text->SetString(pszId);
    // The id is stored in two places: as a string value in the element's property 90, and in the
    // owner's map, where references find the element.
    element->GetOrCreateProperty(90, 0, nullptr)->SetValue(id.Get());
    EXPECT_TRUE(m_pOwner->ids.Add(pszId, element.Get()));
    return element;
  }

  static TComPtr<VIVectorUnknown> Target(VIVectorURIValue* pValue) {
    TComPtr<VIVectorUnknown> target;
    // GetReference hands over a reference that the caller owns. Attach takes it without adding
    // another, so nothing is left over when the pointer goes.
    target.Attach(pValue->GetReference());
    return target;
  }

  // The detail a waiting reference reports at the end of its svg element.
  CString WaitingDetail(size_t nIndex) {
    CString strDetail;
    // at() throws when nothing is waiting at that index, so the test fails instead of reading past
    // the list.
    EXPECT_FALSE(m_pOwner->waiting.at(nIndex)->Describe(strDetail)) << "never fatal";
    return strDetail;
  }

  CTestOwner* m_pOwner = nullptr;
  TComPtr<VIVectorProperty> m_property;
};

TEST_F(SyntaxReference, KnownIdsBindAtOnce) {
  TComPtr<VIVectorObject> a = Element(80, "a");
  int nResult = -1;
  TComPtr<VIVectorURIValue> href = Parse(64, "xlink:href", "#a", nResult);
  ASSERT_EQ(nResult, 0);
  ASSERT_TRUE(href);
  EXPECT_EQ(href->GetKind(), VIVectorURIValue::kKindObjectReference);
  EXPECT_EQ(Target(href.Get()).Get(), static_cast<VIVectorUnknown*>(a.Get()));

  // The xpointer form names the same element; url() binds in its own form.
  href = Parse(64, "xlink:href", "#xpointer(id(a))", nResult);
  ASSERT_EQ(nResult, 0);
  EXPECT_EQ(Target(href.Get()).Get(), static_cast<VIVectorUnknown*>(a.Get()));
  TComPtr<VIVectorURIValue> clip = Parse(24, "clip-path", "url(#a)", nResult);
  ASSERT_EQ(nResult, 0);
  EXPECT_EQ(clip->GetKind(), VIVectorURIValue::kKindURLReference);
  // Kind 24 is normally written as url(#a), yet the bare #a is accepted as well.
  clip = Parse(24, "clip-path", "#a", nResult);
  EXPECT_EQ(nResult, 0) << "the parsed form need not be the expected one";
  EXPECT_TRUE(m_pOwner->waiting.empty());
}

TEST_F(SyntaxReference, LaterIdsBindWhenTheSvgElementEnds) {
  int nResult = -1;
  TComPtr<VIVectorURIValue> href = Parse(64, "xlink:href", "#later", nResult);
  EXPECT_EQ(nResult, 580);
  ASSERT_TRUE(href) << "a waiting reference still stores its value";
  EXPECT_FALSE(Target(href.Get()));
  ASSERT_EQ(m_pOwner->waiting.size(), 1u);
  EXPECT_EQ(m_pOwner->waiting[0]->GetLineNumber(), -1) << "no decoder, no position";

  TComPtr<VIVectorObject> later = Element(80, "later");
  EXPECT_EQ(m_pOwner->ResolveAll(), std::vector<int>{0});
  // The property is queried again instead of reusing href, since resolving may have put another
  // value in its place.
  TComPtr<VIVectorURIValue> bound = KQueryPropertyValue<VIVectorURIValue>(m_property.Get());
  ASSERT_TRUE(bound);
  EXPECT_EQ(Target(bound.Get()).Get(), static_cast<VIVectorUnknown*>(later.Get()));
  EXPECT_STREQ(bound->GetText(), "#later");
}

TEST_F(SyntaxReference, MissingIdsStayAsWrittenAndFailAtTheEnd) {
  int nResult = -1;
  Parse(66, "marker-end", "url(#missing)", nResult);
  EXPECT_EQ(nResult, 580);
  // The report carries only the fragment, while the stored text checked below keeps the url()
  // around it.
  EXPECT_STREQ(WaitingDetail(0), "#missing") << "the report names what was looked for";
  EXPECT_EQ(m_pOwner->ResolveAll(), std::vector<int>{580});
  TComPtr<VIVectorURIValue> kept = KQueryPropertyValue<VIVectorURIValue>(m_property.Get());
  ASSERT_TRUE(kept);
  EXPECT_FALSE(Target(kept.Get()));
  EXPECT_STREQ(kept->GetText(), "url(#missing)") << "written back in its form";
}

TEST_F(SyntaxReference, OtherDocumentsAreKeptWithoutWaiting) {
  int nResult = -1;
  TComPtr<VIVectorURIValue> href = Parse(64, "xlink:href", "other.svg#a", nResult);
  // The result is the same 580 as for a waiting reference, so the code alone does not say whether
  // something was queued; only the waiting list does.
  EXPECT_EQ(nResult, 580);
  ASSERT_TRUE(href);
  EXPECT_TRUE(m_pOwner->waiting.empty()) << "never reported";
  EXPECT_STREQ(href->GetURI(), "other.svg");
  EXPECT_STREQ(href->GetFragment(), "a");
}

TEST_F(SyntaxReference, MalformedReferencesStoreNothing) {
  // In order: empty, no closing bracket, no # before the id, an id that starts with a digit, a
  // space after the bracket, an unclosed quote, and text after the reference.
  for (const char* pszBad : {"", "url(#a", "url(a)", "#1a", "url( #a", "url('#a)", "url(#a) x"}) {
    int nResult = -1;
    TComPtr<VIVectorURIValue> href = Parse(65, "filter", pszBad, nResult);
    EXPECT_EQ(nResult, 573) << pszBad;
    EXPECT_FALSE(href) << pszBad;
  }
}

TEST_F(SyntaxReference, SimpleHrefsAreKeptAsText) {
  int nResult = -1;
  // The text is split at the # into URI and fragment without any lookup, so the result is 0
  // although no element b exists.
  TComPtr<VIVectorURIValue> href = Parse(78, "xlink:href", "http://example.org/a.svg#b", nResult);
  ASSERT_EQ(nResult, 0);
  ASSERT_TRUE(href);
  EXPECT_STREQ(href->GetURI(), "http://example.org/a.svg");
  EXPECT_STREQ(href->GetFragment(), "b");
  EXPECT_TRUE(m_pOwner->waiting.empty());
}

TEST_F(SyntaxReference, TextReferencesBindTextElementsOnly) {
  TComPtr<VIVectorObject> text = Element(kTypeText, "t");
  // The title is registered under its id, so #notText is found and left unbound because of its
  // type, not because it is missing.
  Element(kTypeTitle, "notText");
  struct SCase {
    const char* pszText;
    bool bBound;
    const char* pszWritten;
  };
  const SCase cases[] = {{"#t", true, "#t"},
                         {"#notText", false, "#notText"},   // another kind: kept as written
                         {"other.svg#t", false, "other.svg#t"},  // another file: kept
                         {"other.svg", false, "other.svg"}};  // no id: kept
  for (const SCase& c : cases) {
    int nResult = -1;
    TComPtr<VIVectorURIValue> href = Parse(91, "xlink:href", c.pszText, nResult);
    ASSERT_EQ(nResult, 0) << c.pszText;
    ASSERT_TRUE(href) << c.pszText;
    // One comparison serves both outcomes: the target must be the text element exactly when bBound
    // is set.
    EXPECT_EQ(Target(href.Get()).Get() == static_cast<VIVectorUnknown*>(text.Get()), c.bBound) << c.pszText;
    EXPECT_STREQ(href->GetText(), c.pszWritten);
  }
  EXPECT_TRUE(m_pOwner->waiting.empty());

  // A text element read later binds when the svg element ends; a missing one is reported.
  int nResult = -1;
  Parse(91, "xlink:href", "#later", nResult);
  EXPECT_EQ(nResult, 580);
  // The next Parse replaces m_property, so the property waiting for #later is kept here to be
  // checked after resolving.
  TComPtr<VIVectorProperty> later = m_property;
  Parse(91, "xlink:href", "#never", nResult);
  EXPECT_EQ(nResult, 580);
  TComPtr<VIVectorObject> laterText = Element(kTypeText, "later");
  // The results follow the order of parsing: #later now has its text element, #never still has
  // none.
  EXPECT_EQ(m_pOwner->ResolveAll(), (std::vector<int>{0, 580}));
  TComPtr<VIVectorURIValue> bound = KQueryPropertyValue<VIVectorURIValue>(later.Get());
  EXPECT_EQ(Target(bound.Get()).Get(), static_cast<VIVectorUnknown*>(laterText.Get()));
}

TEST_F(SyntaxReference, ImageReferencesAreKeptAsWritten) {
  // An element with the id a does exist, so #a staying unbound below shows that image references
  // do not look ids up.
  Element(kTypeG, "a");
  for (const char* pszText : {"pic.png", "pic.png#x", "#a", "../../resources/image.png"}) {
    int nResult = -1;
    TComPtr<VIVectorURIValue> href = Parse(51, "xlink:href", pszText, nResult);
    ASSERT_EQ(nResult, 0) << pszText;
    ASSERT_TRUE(href) << pszText;
    EXPECT_FALSE(Target(href.Get())) << pszText;
    EXPECT_STREQ(href->GetText(), pszText);
  }
  EXPECT_TRUE(m_pOwner->waiting.empty()) << "files are never waited for";
}

}  // namespace
}  // namespace SyntaxReferenceTest_cpp
}  // namespace syntax_test
