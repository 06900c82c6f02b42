// References by id across a whole document: what waits for the end of an svg element, what a
// nested svg hands to the enclosing one, and what is reported with which detail.

#include <string>
#include <vector>

#include "DecodeTestSupport.h"
#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VVectorObject.h"
#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace decode_test {
namespace DecodeReferenceTest_cpp {
namespace {

constexpr char kSvgOpen[] = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>";


// The element an attribute of the element refers to: a paint value's paint, a filter value's
// filter or a URI value's target, or null.
VIVectorUnknown* Referenced(VIVectorObject* pElement, int nAttributeId) {
  TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll);
  if (TComPtr<VIVectorPaintStyleValue> paint = KQueryPropertyValue<VIVectorPaintStyleValue>(property.Get()))
    return paint->GetPaint();
  if (TComPtr<VIVectorFilterValue> filter = KQueryPropertyValue<VIVectorFilterValue>(property.Get()))
    return filter->GetFilter();
  TComPtr<VIVectorURIValue> uri = KQueryPropertyValue<VIVectorURIValue>(property.Get());
  if (!uri) return nullptr;
  TComPtr<VIVectorUnknown> target;
  target.Attach(uri->GetReference());
  return target.Get();  // the tree holds it
}

using DecodeReference = DecodeTest;

TEST_F(DecodeReference, ANestedSvgReachesTheIdsOfTheEnclosingDocument) {
  const SDecoded d = DecodeSvg(std::string(kSvgOpen) +
                               "<defs><linearGradient id='g'/></defs>"
                               "<svg><rect fill='url(#g)'/><use xlink:href='#later'/></svg>"
                               "<g id='later'/></svg>");
  ASSERT_EQ(kResultOk, d.nResult);
  EXPECT_TRUE(d.problems.empty()) << Dump(d.problems);
  TComPtr<VIVectorObject> gradient = ChildAt(RootSvg(d).Get(), {0, 0});
  ASSERT_EQ(gradient->GetTypeId(), kTypeLinearGradient);
  EXPECT_EQ(Referenced(ChildAt(RootSvg(d).Get(), {1, 0}).Get(), kAttrFill),
            static_cast<VIVectorUnknown*>(gradient.Get()));
  EXPECT_EQ(Referenced(ChildAt(RootSvg(d).Get(), {1, 1}).Get(), kAttrXlinkHref),
            static_cast<VIVectorUnknown*>(ChildAt(RootSvg(d).Get(), {2}).Get()));
}

TEST_F(DecodeReference, WhatStaysOpenIsReportedOnceWithItsCodeWhereItWasMade) {
  const SDecoded d = DecodeSvg(std::string(kSvgOpen) +
                               "\n<use xlink:href='#missing'/>"
                               "\n<rect fill='url(#r)'/>"
                               "\n<svg><rect stroke='url(#nowhere)'/></svg>"
                               "\n<rect id='r'/></svg>");
  ASSERT_EQ(kResultOk, d.nResult);
  struct SExpected {
    int nCode;
    const char* pszDetail;
    int nLine;
  };
  // The nested svg hands its open reference up: it is reported at the end of the document,
  // after the outer svg's own ones. An element of the wrong kind is malformed, not missing.
  const SExpected expected[] = {{580, "#missing", 2}, {573, "#r", 3}, {580, "#nowhere", 4}};
  ASSERT_EQ(d.problems.size(), std::size(expected)) << Dump(d.problems);
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(d.problems[i].nCode, expected[i].nCode) << i;
    EXPECT_EQ(d.problems[i].detail, expected[i].pszDetail) << i;
    EXPECT_EQ(d.problems[i].nLine, expected[i].nLine) << i;
  }

  // The missing reference is written back as it was read.
  CMemoryEncodeProfile profile;
  CEncodeOptions options;
  options.ReadProfile(profile);
  std::vector<BYTE> bytes;
  CArchive archive(bytes, CArchive::store);
  CSVGVectorEncoder writer(&options);
  ASSERT_EQ(writer.EncodeToArchive(archive, d.root.Get()), kResultOk);
  const std::string strSaved(bytes.begin(), bytes.end());
  EXPECT_NE(strSaved.find("xlink:href=\"#missing\""), std::string::npos) << strSaved;
  EXPECT_NE(strSaved.find("url(#nowhere)"), std::string::npos) << strSaved;
}

TEST_F(DecodeReference, IdsAreUnescapedAndXPointersNameThem) {
  const SDecoded d = DecodeSvg(std::string(kSvgOpen) +
                               "<g id='a'/><use xlink:href='#xpointer(id(a))'/><g id='a%20b'/>"
                               "<g id='a b'/><g id='a%2'/></svg>");
  ASSERT_EQ(kResultOk, d.nResult);
  TComPtr<VIVectorObject> svg = RootSvg(d);
  EXPECT_EQ(Referenced(ChildAt(svg.Get(), {1}).Get(), kAttrXlinkHref),
            static_cast<VIVectorUnknown*>(ChildAt(svg.Get(), {0}).Get()));
  TComPtr<VIVectorStringValue> id = KQueryPropertyValue<VIVectorStringValue>(
      ChildAt(svg.Get(), {2})->FindProperty(kAttrId, kPropertyKindAttribute).Get());
  ASSERT_TRUE(id);
  EXPECT_STREQ(id->GetString(), "a b");
  ASSERT_EQ(d.problems.size(), 2u) << Dump(d.problems);
  EXPECT_EQ(d.problems[0].nCode, 573);
  EXPECT_EQ(d.problems[0].detail, "id=\"a b\"");
  EXPECT_EQ(d.problems[1].nCode, 573);
  EXPECT_EQ(d.problems[1].detail, "id=\"a%2\"");
}

// Values hold the elements they name with a reference, so references within one document can
// form cycles. Releasing the document must still delete every object it made.
TEST_F(DecodeReference, ADocumentWithReferenceCyclesLeavesNothingBehindWhenReleased) {
  struct SCase {
    const char* pszName;
    const char* pszBody;  // inside the root svg
    std::initializer_list<int> referrer;  // path below the root svg
    int nAttributeId;
    std::initializer_list<int> target;  // path below the root svg; empty: the root svg
  };
  const SCase cases[] = {
      {"pattern filled with itself", "<pattern id='p' width='4' height='4' fill='url(#p)'><rect width='2' height='2'/></pattern>",
       {0}, kAttrFill, {0}},
      {"child filled with its pattern", "<pattern id='p' width='4' height='4'><rect width='4' height='4' fill='url(#p)'/></pattern>"
       "<rect width='9' height='9' fill='url(#p)'/>",
       {0, 0}, kAttrFill, {0}},
      {"patterns naming each other", "<pattern id='a' width='4' height='4'><rect width='4' height='4' fill='url(#b)'/></pattern>"
       "<pattern id='b' width='4' height='4'><rect width='4' height='4' stroke='url(#a)'/></pattern>",
       {0, 0}, kAttrFill, {1}},
      {"use of its own group", "<g id='g'><use xlink:href='#g'/></g>", {0, 0}, kAttrXlinkHref, {0}},
      {"use of the root", "<use xlink:href='#root'/>", {0}, kAttrXlinkHref, {}},
      {"marker marking its own content", "<marker id='m'><path d='M0 0L1 1' marker-start='url(#m)'/></marker>",
       {0, 0}, kAttrMarkerStart, {0}},
      {"clip path clipping its own content", "<clipPath id='c'><rect width='1' height='1' clip-path='url(#c)'/></clipPath>",
       {0, 0}, kAttrClipPath, {0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    const long nBefore = VReferenceCountedObject::GetLiveObjectCount();
    {
      const SDecoded d = DecodeSvg("<svg id='root' xmlns='http://www.w3.org/2000/svg' "
                                   "xmlns:xlink='http://www.w3.org/1999/xlink'>" +
                                   std::string(c.pszBody) + "</svg>");
      ASSERT_EQ(kResultOk, d.nResult);
      EXPECT_TRUE(d.problems.empty()) << Dump(d.problems);
      const TComPtr<VIVectorObject> referrer = ChildAt(RootSvg(d).Get(), c.referrer);
      const TComPtr<VIVectorObject> target = ChildAt(RootSvg(d).Get(), c.target);
      ASSERT_TRUE(referrer && target);
      // The cycle is really there: the value holds the element it names.
      EXPECT_EQ(Referenced(referrer.Get(), c.nAttributeId), static_cast<VIVectorUnknown*>(target.Get()));
      EXPECT_GT(VReferenceCountedObject::GetLiveObjectCount(), nBefore);
    }
    EXPECT_EQ(VReferenceCountedObject::GetLiveObjectCount(), nBefore);
  }
}

// An element still held after its document goes stays whole, references and all; its holder,
// now the owner of the tree, ends the tree's cycles when it lets go, and nothing is left. The
// cycle may run through an element below the held root or through the root itself.
TEST_F(DecodeReference, AnElementKeptPastItsDocumentKeepsItsReferences) {
  const struct {
    const char* pszBody;
    std::initializer_list<int> referrer;  // path below the root svg
    int nAttributeId;
    std::initializer_list<int> target;  // path below the root svg; empty: the root svg
  } cases[] = {
      {"<pattern id='p' width='4' height='4'><rect width='4' height='4' fill='url(#p)'/></pattern>", {0, 0}, kAttrFill, {0}},
      {"<g><use xlink:href='#root'/></g>", {0, 0}, kAttrXlinkHref, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszBody);
    const long nBefore = VReferenceCountedObject::GetLiveObjectCount();
    TComPtr<VIVectorObject> svg;
    {
      const SDecoded d = DecodeSvg("<svg id='root' xmlns='http://www.w3.org/2000/svg' "
                                   "xmlns:xlink='http://www.w3.org/1999/xlink'>" + std::string(c.pszBody) + "</svg>");
      ASSERT_EQ(kResultOk, d.nResult);
      svg = RootSvg(d);
    }
    EXPECT_EQ(Referenced(ChildAt(svg.Get(), c.referrer).Get(), c.nAttributeId),
              static_cast<VIVectorUnknown*>(ChildAt(svg.Get(), c.target).Get()));
    KDropTreeProperties(svg.Get());
    svg.Release();
    EXPECT_EQ(nBefore, VReferenceCountedObject::GetLiveObjectCount());
  }
}

// The same over thousands of elements, so that the release finds each element and each
// reference among many: every object the document made is deleted, whether the document
// goes with its tree or the tree's root is kept past it and dropped by its holder.
TEST_F(DecodeReference, ALargeTreeOfCyclesLeavesNothingBehind) {
  constexpr int kPatterns = 3000;
  std::string strText = kSvgOpen;
  for (int i = 0; i < kPatterns; ++i) {
    const std::string strId = "p" + std::to_string(i);
    strText += "<g><pattern id='" + strId + "' width='4' height='4'><rect width='4' height='4' fill='url(#" + strId +
               ")'/></pattern></g>";
  }
  strText += "</svg>";
  for (const bool bKeepRoot : {false, true}) {
    SCOPED_TRACE(bKeepRoot ? "root kept past the document" : "document released");
    const long nBefore = VReferenceCountedObject::GetLiveObjectCount();
    TComPtr<VIVectorObject> svg;
    {
      const SDecoded d = DecodeSvg(strText);
      ASSERT_EQ(kResultOk, d.nResult);
      if (bKeepRoot) svg = RootSvg(d);
    }
    if (bKeepRoot) {
      // Still whole: the last rect still names its pattern.
      EXPECT_EQ(Referenced(ChildAt(svg.Get(), {kPatterns - 1, 0, 0}).Get(), kAttrFill),
                static_cast<VIVectorUnknown*>(ChildAt(svg.Get(), {kPatterns - 1, 0}).Get()));
      KDropTreeProperties(svg.Get());
      svg.Release();
    }
    EXPECT_EQ(VReferenceCountedObject::GetLiveObjectCount(), nBefore);
  }
}

}  // namespace
}  // namespace DecodeReferenceTest_cpp
}  // namespace decode_test
