// Decoding the animation elements: from, to, by and values read with the class of the animated
// attribute once the target is known (a target later in the document once the svg element
// ends), references in them that resolve at the end of the svg element, the transform forms,
// and what is kept when no target attribute kind is found.

#include "DecodeTestSupport.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/core/VVectorPaintStyle.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorValueListValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"

namespace decode_test {
namespace DecodeAnimationTest_cpp {
namespace {

// These tests decode small SVG bodies and look at the values stored on the animation elements and
// at the problems listed. Each body is wrapped in an svg element, decoded into a shared fixture
// member, and then reached by child index paths and queried for the expected value interface. The
// cases move from a target known at once, through references to later paint servers, to targets
// that come later or never. Problems are matched on both the code and the exact detail text, so a
// change in either shows up here.
bool HasProblem(const SDecoded& d, int nCode, const std::string& detail) {
  for (const SProblem& p : d.problems)
    if (p.nCode == nCode && p.detail == detail) return true;
  return false;
}

// A paint server for url(#id) references: pattern elements.
class CPatternDouble final : public VVectorPaintStyle {
 public:
  static constexpr EVObjectType kTypeId = kTypePattern;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

// Adds a pattern class to the object factory for the time of each test, so that the url(#p)
// references have a paint server to find. It also keeps the last decoded result for the helpers.
class DecodeAnimation : public DecodeTest {
 protected:
  void SetUp() override {
    DecodeTest::SetUp();
    // Registered after the base set-up and removed before the base tear-down, so the two steps
    // nest.
    CVectorObjectFactory::RegisterConstructor(&TVectorObjectConstructor<CPatternDouble>::s_instance);
  }
  void TearDown() override {
    CVectorObjectFactory::UnregisterConstructor(&TVectorObjectConstructor<CPatternDouble>::s_instance);
    DecodeTest::TearDown();
  }

  // Decodes the body inside an svg element; the load must succeed.
  void Decode(const std::string& strBody) {
    // The xlink prefix is declared here because several bodies use xlink:href.
    m_decoded = DecodeSvg("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>" +
                          strBody + "</svg>");
    // A failed ASSERT leaves only this helper. The calling test goes on with whatever was decoded.
    ASSERT_EQ(m_decoded.nResult, kResultOk);
  }
  // The animation element at the path below the svg element.
  TComPtr<VIVectorObject> At(std::initializer_list<int> path) {
    // The first step goes from the root object to the svg element, so paths count from the body:
    // {0, 1} is the second child of the body's first element.
    return ChildAt(ChildAt(m_decoded.root.Get(), {0}).Get(), path);
  }
  template <class TValue>
  static TComPtr<TValue> Value(VIVectorObject* pElement, int nAttributeId) {
    // A null element is passed on as a null property. The property found is a temporary that lives
    // to the end of this expression, so the value is queried from it right here.
    return KQueryPropertyValue<TValue>(pElement ? pElement->FindProperty(nAttributeId, kPropertyKindAll).Get() : nullptr);
  }
  std::string Codes() const {
    std::string s;
    // Puts one problem on each line, for use as the message of a failed check.
    for (const SProblem& p : m_decoded.problems) s += std::to_string(p.nCode) + " " + p.detail + "\n";
    return s;
  }

  SDecoded m_decoded;
};

TEST_F(DecodeAnimation, ValuesTakeTheTargetAttributesKind) {
  Decode("<rect width='5' height='5'><animate attributeName='x' values='0;10;20'/>"
         "<animate attributeName='x' values='0;10;'/><animate attributeName='x' values='0;;20'/>"
         "<animate attributeName='x' from='1' to='2' by='3'/></rect>");
  for (int i : {0, 1}) {
    TComPtr<VIVectorValueListValue> list = Value<VIVectorValueListValue>(At({0, i}).Get(), kAttrValues);
    ASSERT_TRUE(list) << i;
    // The first list has three entries and the second two, since a semicolon at the end adds no
    // entry: 3 - 0 and 3 - 1.
    EXPECT_EQ(list->GetCount(), 3 - i);
    for (ValueListPosition pos = list->GetHeadPosition(); pos;) {
      TComPtr<VIVectorValue> item;
      // GetNext moves the position on and returns a reference that Attach takes over, so the item
      // is released on each pass.
      item.Attach(list->GetNext(pos));
      EXPECT_EQ(item->GetValueType(), CVectorCoordinateValue::kTypeId);
    }
  }
  // An empty entry between two semicolons spoils the whole attribute: not even the good entries 0
  // and 20 are kept.
  EXPECT_FALSE(At({0, 2})->FindProperty(kAttrValues, kPropertyKindAll)) << "a malformed list stores nothing";
  EXPECT_TRUE(HasProblem(m_decoded, kResultMalformedValue, "values=\"0;;20\"")) << Codes();
  for (int nId : {kAttrFrom, kAttrTo, kAttrBy})
    EXPECT_TRUE(Value<VIVectorCoordinateValue>(At({0, 3}).Get(), nId)) << nId;
}

TEST_F(DecodeAnimation, ReferenceToALaterPaintServerResolvesAtTheEnd) {
  Decode("<rect width='5' height='5'><animate attributeName='fill' to='url(#p)'/>"
         "<animate attributeName='fill' values='red; url(#p); blue'/></rect><pattern id='p'/>");
  // The pattern is read after both animations, so an empty list shows that waiting for a later id
  // is not itself reported.
  EXPECT_TRUE(m_decoded.problems.empty()) << Codes();
  TComPtr<VIVectorObject> pattern = At({1});
  TComPtr<VIVectorPaintStyleValue> to = Value<VIVectorPaintStyleValue>(At({0, 0}).Get(), kAttrTo);
  ASSERT_TRUE(to) << "the paint value replaced the placeholder";
  // Comparing addresses shows that the value holds the pattern of the document itself and not a
  // clone of it.
  EXPECT_EQ(to->GetPaint(), static_cast<VIVectorUnknown*>(static_cast<VIVectorObject*>(pattern.Get())));
  TComPtr<VIVectorValueListValue> list = Value<VIVectorValueListValue>(At({0, 1}).Get(), kAttrValues);
  ASSERT_TRUE(list && list->GetCount() == 3);
  TComPtr<VIVectorValue> middle;
  // Index 1 is the second of the three entries, the one written as url(#p). A reference inside a
  // list has to be resolved just like a single value.
  middle.Attach(list->GetAt(list->FindIndex(1)));
  TComPtr<VIVectorPaintStyleValue> paint;
  // The list hands out the general value interface. The query yields a paint value only if the
  // entry is no longer a placeholder.
  paint.QueryFrom(middle.Get());
  ASSERT_TRUE(paint);
  EXPECT_EQ(paint->GetPaint(), static_cast<VIVectorUnknown*>(static_cast<VIVectorObject*>(pattern.Get())));
}

TEST_F(DecodeAnimation, UnresolvedReferenceInAValueIsReported) {
  Decode("<rect width='5' height='5'><animate attributeName='fill' to='url(#missing)'/></rect>");
  EXPECT_EQ(m_decoded.problems.size(), 1u) << Codes();
  // The check above does not stop the test, so an empty list is handled before the first entry is
  // read.
  EXPECT_EQ(m_decoded.problems.empty() ? 0 : m_decoded.problems[0].nCode, kResultUnresolvedReference);
}

TEST_F(DecodeAnimation, TransformValuesAreReadWithTheType) {
  Decode("<rect width='5' height='5'>"
         "<animateTransform attributeName='transform' type='rotate' from='0 50 50' values='0;90'/>"
         "<animateTransform attributeName='transform' type='scale' from='1,2'/>"
         "<animateTransform attributeName='transform' from='0' values='0;90'/></rect>");
  TComPtr<VIVectorTransformValue> from = Value<VIVectorTransformValue>(At({0, 0}).Get(), kAttrFrom);
  ASSERT_TRUE(from && from->GetCount() == 1);
  std::vector<double> arguments;
  from->GetAt(0).GetArguments(arguments);
  EXPECT_EQ(from->GetAt(0).GetType(), CKTransform::kTypeRotate);
  // The rotation takes all three numbers from one value: the angle 0 and the centre 50, 50.
  EXPECT_EQ(arguments, (std::vector<double>{0, 50, 50}));
  TComPtr<VIVectorValueListValue> values = Value<VIVectorValueListValue>(At({0, 0}).Get(), kAttrValues);
  ASSERT_TRUE(values);
  // Each entry of 0;90 is read as a rotation of its own, here with the angle alone.
  EXPECT_EQ(values->GetCount(), 2);
  TComPtr<VIVectorTransformValue> scale = Value<VIVectorTransformValue>(At({0, 1}).Get(), kAttrFrom);
  ASSERT_TRUE(scale);
  scale->GetAt(0).GetArguments(arguments);
  EXPECT_EQ(scale->GetAt(0).GetType(), CKTransform::kTypeScale);
  // A comma separates the arguments just as a space does.
  EXPECT_EQ(arguments, (std::vector<double>{1, 2}));
  // Without a type the numbers have no meaning as a transform. The code says that an attribute is
  // missing, while the detail quotes the value that could not be read, once for each of the two.
  EXPECT_TRUE(HasProblem(m_decoded, kResultMissingAttribute, "from=\"0\"")) << Codes();
  EXPECT_TRUE(HasProblem(m_decoded, kResultMissingAttribute, "values=\"0;90\"")) << Codes();
  // The unread value is not stored under its own attribute either.
  EXPECT_FALSE(At({0, 2})->FindProperty(kAttrFrom, kPropertyKindAll));
}

TEST_F(DecodeAnimation, ValuesWithoutATargetKindAreKeptAsText) {
  Decode("<rect id='r' width='5' height='5'><animateMotion from='0,0' to='10,10' dur='2s'/>"
         "<animate to='3' dur='1s'/></rect>"
         "<animate xlink:href='#nowhere' attributeName='x' from='0' to='5'/><rect id='later' width='1' height='1'/>");
  EXPECT_TRUE(HasProblem(m_decoded, kResultNoValueClass, "from=\"0,0\"")) << Codes();
  EXPECT_TRUE(HasProblem(m_decoded, kResultNoValueClass, "to=\"10,10\"")) << Codes();
  // The kept texts are numbered in document order. The dur attribute is not among them, since it
  // does not depend on the target.
  EXPECT_EQ(StubAttribute(At({0, 0}).Get(), 0), "from=0,0");
  EXPECT_EQ(StubAttribute(At({0, 0}).Get(), 1), "to=10,10");
  // Without attributeName the element reports once and keeps its values as text.
  EXPECT_TRUE(HasProblem(m_decoded, kResultMissingAttribute, "dur=\"1s\"")) << Codes();
  // With no attributeName there is no kind to read the value with, although the parent rect is
  // there as the target.
  EXPECT_EQ(StubAttribute(At({0, 1}).Get(), 0), "to=3");
  // A target that never comes: the href is reported, and so is the element, once the svg ends.
  EXPECT_TRUE(HasProblem(m_decoded, kResultUnresolvedReference, "#nowhere")) << Codes();
  // The detail quotes the last attribute written on the element, as dur did in the case above.
  EXPECT_TRUE(HasProblem(m_decoded, kResultMalformedValue, "to=\"5\"")) << Codes();
  EXPECT_EQ(StubAttribute(At({1}).Get(), 0), "from=0");
  EXPECT_EQ(StubAttribute(At({1}).Get(), 1), "to=5");
  // The text is all that remains: no coordinate is stored for the to attribute, although
  // attributeName names x.
  EXPECT_FALSE(Value<VIVectorCoordinateValue>(At({1}).Get(), kAttrTo));
}

TEST_F(DecodeAnimation, TargetLaterInTheDocumentIsFoundWhenTheSvgEnds) {
  // Each animation names the rect that follows it; the paint server comes after both.
  Decode("<g><animate xlink:href='#r' attributeName='x' values='0;10;20' to='5'/>"
         "<animateColor xlink:href='#r' attributeName='fill' from='#ff0000' to='url(#p)'/>"
         "<animateTransform xlink:href='#r' attributeName='transform' type='rotate' from='0 50 50'/>"
         "<set xlink:href='#r' attributeName='visibility' to='hidden'/></g>"
         "<rect id='r' width='5' height='5'/><pattern id='p'/>");
  EXPECT_TRUE(m_decoded.problems.empty()) << Codes();
  // All four animations are children of the g element, so the rect is child 1 of the svg element
  // and the pattern child 2.
  TComPtr<VIVectorObject> animate = At({0, 0}), color = At({0, 1}), transform = At({0, 2}), set = At({0, 3});
  TComPtr<VIVectorValueListValue> values = Value<VIVectorValueListValue>(animate.Get(), kAttrValues);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->GetCount(), 3);
  TComPtr<VIVectorValue> first;
  first.Attach(values->GetAt(values->FindIndex(0)));
  // The entries are coordinates although the rect had not been read when the list was met, so the
  // list was read once the target was known.
  EXPECT_EQ(first->GetValueType(), CVectorCoordinateValue::kTypeId);
  EXPECT_TRUE(Value<VIVectorCoordinateValue>(animate.Get(), kAttrTo));
  // The kind comes from fill, not from the animation element: a plain colour is stored as a paint
  // value even on animateColor.
  EXPECT_TRUE(Value<VIVectorPaintStyleValue>(color.Get(), kAttrFrom));
  TComPtr<VIVectorPaintStyleValue> to = Value<VIVectorPaintStyleValue>(color.Get(), kAttrTo);
  ASSERT_TRUE(to);
  // This needs two steps in order at the end of the svg element. The text is first read with the
  // kind of the target, which creates the reference to p, and only then can that reference be
  // resolved.
  EXPECT_EQ(to->GetPaint(), static_cast<VIVectorUnknown*>(static_cast<VIVectorObject*>(At({2}).Get())));
  TComPtr<VIVectorTransformValue> rotate = Value<VIVectorTransformValue>(transform.Get(), kAttrFrom);
  ASSERT_TRUE(rotate && rotate->GetCount() == 1);
  EXPECT_EQ(rotate->GetAt(0).GetType(), CKTransform::kTypeRotate);
  EXPECT_TRUE(Value<VIVectorVisibilityValue>(set.Get(), kAttrTo));
}

TEST_F(DecodeAnimation, LateReadsInANestedSvgWaitForTheOuterOne) {
  // One nested document with the place where its pattern ends up, as the two bodies put it at
  // different child indexes.
  struct SCase {
    const char* pszBody;
    int nPattern;  // index of the pattern below the outer svg
  };
  const SCase aCases[] = {
      // The inner svg does not know r yet: the values are read when the outer svg ends, and
      // the paint server they name, later still, is found then too.
      {"<svg width='1' height='1'><animate xlink:href='#r' attributeName='fill' to='url(#p)'/></svg>"
       "<rect id='r' width='5' height='5'/><pattern id='p'/>", 2},
      // r is in the inner svg, p after it: the reference the late read makes waits again.
      {"<svg width='1' height='1'><animate xlink:href='#r' attributeName='fill' to='url(#p)'/>"
       "<rect id='r' width='5' height='5'/></svg><pattern id='p'/>", 1},
  };
  for (const SCase& c : aCases) {
    // Each call replaces the decoded result, so the problems of one case cannot leak into the
    // next.
    Decode(c.pszBody);
    EXPECT_TRUE(m_decoded.problems.empty()) << c.pszBody << "\n" << Codes();
    // In both bodies the animation is the first child of the inner svg, and only the rect and the
    // pattern change places.
    TComPtr<VIVectorPaintStyleValue> to = Value<VIVectorPaintStyleValue>(At({0, 0}).Get(), kAttrTo);
    ASSERT_TRUE(to) << c.pszBody;
    // The pattern is child 2 when the rect stands beside the inner svg, and child 1 when the rect
    // is inside it.
    EXPECT_EQ(to->GetPaint(), static_cast<VIVectorUnknown*>(static_cast<VIVectorObject*>(At({c.nPattern}).Get())))
        << c.pszBody;
  }
}

}  // namespace
}  // namespace DecodeAnimationTest_cpp
}  // namespace decode_test
