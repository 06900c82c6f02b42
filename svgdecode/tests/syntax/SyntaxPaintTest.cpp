// Paint, colour text, opacity and filter references, with the url(#id) references resolved
// through a test owner: found at once, waiting for the end of the svg element, or never.

#include <string>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/elements/VVectorTextHolder.h"
#include "svgdecode/syntax/ColorParse.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace syntax_test {
namespace SyntaxPaintTest_cpp {
namespace {

// Feeds single attribute texts to the parser and checks the result code together with the value
// stored. Colours, keywords and opacities need no surroundings and go straight to ParseAttribute.
// References go through the fixture's Parse, which passes a CTestOwner holding the id map and the
// list of waiting references. The order of calls decides the path: an element added before the
// parse is found at once, one added after it is found only by ResolveAll.
constexpr int kPaintKind = 71;
constexpr int kOpacityKind = 68;
constexpr int kFilterKind = 45;

class VIFakePaintServer : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 131;
};

// An element that answers the paint-server or the filter interface, or neither.
class CFakeElement final : public VVectorTextHolder, public virtual VIFakePaintServer,
                           public virtual VIVectorFilter {
 public:
  // nRole is the id of the one extra interface the element answers; 0 matches neither, which gives
  // an element that can be found by id but not used as paint or filter.
  explicit CFakeElement(VectorInterfaceId nRole) : m_nRole(nRole) {}
  EVObjectType GetType() override { return 999; }
  // The class derives from both interfaces whatever its role, so the role has to be enforced here:
  // a query for the other interface falls through to the last line, which names no extra interface
  // to answer.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
    if (m_nRole == VIFakePaintServer::kInterfaceId) return KAnswerQuery<VIFakePaintServer>(this, riid, ppv);
    if (m_nRole == VIVectorFilter::kInterfaceId) return KAnswerQuery<VIVectorFilter>(this, riid, ppv);
    return KAnswerQuery<>(this, riid, ppv);
  }
  VIVectorUnknown* Clone() override { return nullptr; }

 private:
  VectorInterfaceId m_nRole;
};

class SyntaxPaint : public SyntaxTest {
 protected:
  void SetUp() override {
    SyntaxTest::SetUp();
    m_pOwner = new CTestOwner;
  }
  // The fixture holds the owner by a raw pointer, so the reference that came with new in SetUp is
  // given back by hand.
  void TearDown() override { m_pOwner->Release(); }
  void AddElement(const char* pszId, VectorInterfaceId nRole) {
    TComPtr<VIVectorObject> element;
    // Attach takes over the reference that came with new instead of adding one. Once this method
    // returns only the id map holds the element, which the reference count of 2 in
    // ReferencesToPaintServers depends on.
    element.Attach(new CFakeElement(nRole));
    m_pOwner->ids.Add(pszId, element.Get());
  }
  // The raw pointer carries no reference of its own and is good only while the id map holds the
  // element.
  VIVectorObject* Element(const char* pszId) { return m_pOwner->ids.Lookup(pszId).Get(); }
  SParsed Parse(int nKind, const char* pszName, const char* pszText) {
    return ParseAttribute(nKind, pszName, pszText, m_pOwner);
  }
  // Resolves the waiting references in order, as the end of the svg element does.
  std::vector<int> ResolveAll() { return m_pOwner->ResolveAll(); }
  static COLORREF PaintColor(const SParsed& parsed) {
    TComPtr<VIVectorPaintStyleValue> paint;
    paint.QueryFrom(parsed.value.Get());
    EXPECT_TRUE(paint);
    TComPtr<VIVectorColorValue> color;
    if (paint) color.QueryFrom(paint->GetPaint());
    EXPECT_TRUE(color);
    // RGB leaves the top byte zero, so this fallback can never equal an expected colour.
    return color ? color->GetColor() : 0xFFFFFFFF;
  }

  CTestOwner* m_pOwner = nullptr;
};

struct SColorCase {
  const char* pszText;
  int nResult;
  COLORREF color;
};

TEST_F(SyntaxPaint, ColourTextsAsPaint) {
  // Three hex digits are doubled, so #F0a is ff, 00, aa; five are refused. Numbers are clamped to
  // 0..255 and halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Percentages and plain
  // numbers may not be mixed, a space before the bracket is refused, and text after the closing
  // bracket is ignored.
  const SColorCase cases[] = {
      {"#F0a", 0, RGB(0xff, 0x00, 0xaa)},
      {"#ff00aa", 0, RGB(0xff, 0x00, 0xaa)},
      {"#ff00a", kResultMalformedValue, 0},
      {"#ggg", kResultMalformedValue, 0},
      {"#", kResultMalformedValue, 0},
      // 10% is 25.5, a half, rounded to the even 26; 50% is just below 127.5.
      {"rgb(10%, 0%, 100%)", 0, RGB(26, 0, 255)},
      {"rgb(50%,50%,50%)", 0, RGB(127, 127, 127)},
      {"rgb( 255 , 0 , 0 )", 0, RGB(255, 0, 0)},
      {"rgb(300,0,0)", 0, RGB(255, 0, 0)},
      {"rgb(-5,0,0)", 0, RGB(0, 0, 0)},
      {"rgb(2.5,3.5,0)", 0, RGB(2, 4, 0)},
      {"rgb(0,0,0) junk", 0, RGB(0, 0, 0)},
      {"rgb(10%, 0, 0)", kResultMalformedValue, 0},
      {"RGB(255,0,0)", 0, RGB(255, 0, 0)},
      {"rgb (255,0,0)", kResultMalformedValue, 0},
      {"rgb(255 0 0)", kResultMalformedValue, 0},
      {"rgb(255,0,0", kResultMalformedValue, 0},
      {"red", 0, RGB(255, 0, 0)},
      {"Red", 0, RGB(255, 0, 0)},
      {"DarkGreen", 0, RGB(0, 100, 0)},
      {"purple-ish", kResultMalformedValue, 0},
  };
  for (const SColorCase& c : cases) {
    SParsed parsed = ParseAttribute(kPaintKind, "fill", c.pszText);
    ASSERT_EQ(parsed.nResult, c.nResult) << c.pszText;
    if (c.nResult == 0) {
      EXPECT_EQ(PaintColor(parsed), c.color) << c.pszText;
    } else {
      // A refused text must leave no value at all, not a default colour.
      EXPECT_FALSE(parsed.value) << c.pszText;
    }
  }
}

TEST_F(SyntaxPaint, SystemColoursIgnoreCase) {
  for (const char* pszText : {"ButtonFace", "buttonface"}) {
    SParsed parsed = ParseAttribute(kPaintKind, "fill", pszText);
    ASSERT_EQ(parsed.nResult, 0) << pszText;
    TComPtr<VIVectorPaintStyleValue> paint;
    paint.QueryFrom(parsed.value.Get());
    ASSERT_TRUE(paint);
    TComPtr<VIVectorColorValue> color;
    color.QueryFrom(paint->GetPaint());
    ASSERT_TRUE(color);
    // A system colour is still a colour value inside a paint, but must stay distinguishable from a
    // fixed RGB one.
    EXPECT_FALSE(color->IsPlainColor()) << pszText;
  }
}

TEST_F(SyntaxPaint, KeywordsStoreTheirOwnValues) {
  const struct {
    const char* pszText;
    int nValueType;
  } cases[] = {{"none", 75}, {"inherit", 61}, {"currentColor", 38}};
  for (const auto& c : cases) {
    SParsed parsed = ParseAttribute(kPaintKind, "stroke", c.pszText);
    ASSERT_EQ(parsed.nResult, 0) << c.pszText;
    EXPECT_EQ(parsed.value->GetValueType(), c.nValueType) << c.pszText;
  }
  // Unlike colour names, where Red is as good as red, this keyword has to match in case.
  EXPECT_EQ(ParseAttribute(kPaintKind, "fill", "None").nResult, kResultMalformedValue);
}

TEST_F(SyntaxPaint, ReferencesToPaintServers) {
  AddElement("g", VIFakePaintServer::kInterfaceId);
  AddElement("r", 0);
  SParsed parsed = Parse(kPaintKind, "fill", "url(#g)");
  ASSERT_EQ(parsed.nResult, 0);
  TComPtr<VIVectorPaintStyleValue> paint;
  paint.QueryFrom(parsed.value.Get());
  ASSERT_TRUE(paint);
  // GetPaint returns the element itself as a VIVectorUnknown, so the cast brings both sides to the
  // same base before the addresses are compared.
  EXPECT_EQ(paint->GetPaint(), static_cast<VIVectorUnknown*>(Element("g")));
  EXPECT_EQ(Element("g")->GetReferenceCount(), 2) << "held by the map and by the paint";

  // An element that is already known but is no paint server is refused at once; waiting could not
  // change the outcome.
  EXPECT_EQ(Parse(kPaintKind, "fill", "url(#r)").nResult, kResultMalformedValue);
  EXPECT_EQ(Parse(kPaintKind, "fill", "url(#g) red blue").nResult, kResultMalformedValue);
  EXPECT_EQ(Parse(kPaintKind, "fill", "url(g)").nResult, kResultMalformedValue);
  EXPECT_TRUE(m_pOwner->waiting.empty());
}

TEST_F(SyntaxPaint, LaterElementsResolveAtTheEnd) {
  // None of the three ids exists yet, so the parser cannot tell them apart: even the reference to
  // the later wrong element is unresolved here, not malformed.
  SParsed later = Parse(kPaintKind, "fill", "url(#g)");
  SParsed never = Parse(kPaintKind, "stroke", "url(#missing)");
  SParsed wrong = Parse(kPaintKind, "fill", "url(#r)");
  for (const SParsed* p : {&later, &never, &wrong}) {
    ASSERT_EQ(p->nResult, kResultUnresolvedReference);
    TComPtr<VIVectorURIValue> uri;
    uri.QueryFrom(p->value.Get());
    ASSERT_TRUE(uri) << "a placeholder waits in the property";
  }
  TComPtr<VIVectorURIValue> uri;
  uri.QueryFrom(never.value.Get());
  EXPECT_STREQ(uri->GetText(), "url(#missing)");
  ASSERT_EQ(m_pOwner->waiting.size(), 3u);

  AddElement("g", VIFakePaintServer::kInterfaceId);
  AddElement("r", 0);
  // The results come in the order of the parses above: g is a paint server, missing was never
  // added, r answers no paint interface.
  EXPECT_EQ(ResolveAll(), (std::vector<int>{0, kResultUnresolvedReference, kResultMalformedValue}))
      << "found, still missing, no paint server";
  TComPtr<VIVectorValue> value;
  // The property has to be read again, because later.value still points to the placeholder taken
  // at parse time.
  later.property->GetValue(value);
  TComPtr<VIVectorPaintStyleValue> paint;
  paint.QueryFrom(value.Get());
  ASSERT_TRUE(paint) << "the paint replaces the placeholder";
  EXPECT_EQ(paint->GetPaint(), static_cast<VIVectorUnknown*>(Element("g")));
  wrong.property->GetValue(value);
  uri.QueryFrom(value.Get());
  EXPECT_TRUE(uri) << "an element of the wrong kind leaves the placeholder";
}

TEST_F(SyntaxPaint, FilterReferences) {
  AddElement("f", VIVectorFilter::kInterfaceId);
  AddElement("g", VIFakePaintServer::kInterfaceId);
  SParsed parsed = Parse(kFilterKind, "filter", "url(#f)");
  ASSERT_EQ(parsed.nResult, 0);
  TComPtr<VIVectorFilterValue> filter;
  filter.QueryFrom(parsed.value.Get());
  ASSERT_TRUE(filter);
  EXPECT_NE(filter->GetFilter(), nullptr);
  // The element g exists but has the paint role, so a filter reference to it is refused just as a
  // paint reference to a plain element is.
  EXPECT_EQ(Parse(kFilterKind, "filter", "url(#g)").nResult, kResultMalformedValue);
  EXPECT_EQ(Parse(kFilterKind, "filter", "blur").nResult, kResultMalformedValue);
  EXPECT_EQ(Parse(kFilterKind, "filter", "none").value->GetValueType(), 75);
  EXPECT_EQ(Parse(kFilterKind, "filter", "inherit").value->GetValueType(), 61);

  SParsed later = Parse(kFilterKind, "filter", "url(#later)");
  ASSERT_EQ(later.nResult, kResultUnresolvedReference);
  ASSERT_EQ(m_pOwner->waiting.size(), 1u);
  AddElement("later", VIVectorFilter::kInterfaceId);
  EXPECT_EQ(ResolveAll(), std::vector<int>{0});
  TComPtr<VIVectorValue> value;
  later.property->GetValue(value);
  EXPECT_EQ(value->GetValueType(), 54);
}

TEST_F(SyntaxPaint, WithoutAnOwnerAReferenceWaitsForNothing) {
  // The owner argument is left out, so there are no ids to search. The text is well formed, hence
  // unresolved and not malformed, and nothing is queued.
  SParsed parsed = ParseAttribute(kPaintKind, "fill", "url(#g)");
  EXPECT_EQ(parsed.nResult, kResultUnresolvedReference);
  EXPECT_TRUE(m_pOwner->waiting.empty());
}

TEST_F(SyntaxPaint, OpacityClampsAndIgnoresTrailingText) {
  // The percent sign counts as trailing text: 50% is read as 50 and then clamped to 1, not taken
  // as one half.
  const struct {
    const char* pszText;
    int nResult;
    double dValue;
  } cases[] = {{"0.25", 0, 0.25}, {"1.5", 0, 1}, {"-2", 0, 0}, {"50%", 0, 1}, {"x", kResultMalformedValue, 0}};
  for (const auto& c : cases) {
    SParsed parsed = ParseAttribute(kOpacityKind, "fill-opacity", c.pszText);
    ASSERT_EQ(parsed.nResult, c.nResult) << c.pszText;
    // A refused text has no value to query.
    if (c.nResult) continue;
    TComPtr<VIVectorRealValue> real;
    real.QueryFrom(parsed.value.Get());
    ASSERT_TRUE(real);
    EXPECT_EQ(parsed.value->GetValueType(), 76);
    EXPECT_DOUBLE_EQ(real->GetValue(), c.dValue) << c.pszText;
  }
  EXPECT_EQ(ParseAttribute(kOpacityKind, "opacity", "inherit").value->GetValueType(), 61);
}

// Seven digits of 4 bits each make 28 bits, the largest value being 0xFFFFFFF. The nine-digit text
// is refused and not cut down, and so are an empty text and one with a single bad digit.
TEST(SyntaxColorParse, HexDigitsStopAt28Bits) {
  unsigned long value = 0;
  EXPECT_TRUE(KParseHexDigits("FfFfFfF", value));
  EXPECT_EQ(value, 0xFFFFFFFul);
  EXPECT_FALSE(KParseHexDigits("100000000", value));
  EXPECT_FALSE(KParseHexDigits("", value));
  EXPECT_FALSE(KParseHexDigits("12g", value));
}

}  // namespace
}  // namespace SyntaxPaintTest_cpp
}  // namespace syntax_test
