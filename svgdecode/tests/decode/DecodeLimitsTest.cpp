// Hostile and large input: nesting beyond the decoder's limit, long attribute values, bytes
// that are not UTF-8, and the same problem met again and again.

#include <string>

#include "DecodeTestSupport.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/decode/CVectorSAXDecoder.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"

namespace decode_test {
namespace DecodeLimitsTest_cpp {
namespace {

constexpr int kLimit = CVectorSAXDecoder::kMaxElementDepth;

// nLevels of elements: an svg (level 1), groups, and a title at the bottom.
std::string Nested(int nLevels) {
  std::string s = "<svg xmlns='http://www.w3.org/2000/svg'>";
  for (int i = 2; i < nLevels; ++i) s += "<g>";
  s += "<title>deepest</title>";
  for (int i = 2; i < nLevels; ++i) s += "</g>";
  return s + "</svg>";
}

// Levels of elements below the document node, down the first children.
int Depth(VIVectorObject* pRoot) {
  int nDepth = 0;
  TComPtr<VIVectorObject> node;
  node = pRoot;
  for (;;) {
    TComPtr<VIVectorObject> child;
    node->GetChildAt(child, 0);
    if (!child || child->GetTypeId() == kTypeSourceText) return nDepth;
    node = child;
    ++nDepth;
  }
}

std::string DepthDetail(int nDepth) {
  return "elements nested " + std::to_string(nDepth) + " deep; at most " + std::to_string(kLimit) +
         " levels are read";
}

using DecodeLimits = DecodeTest;

TEST_F(DecodeLimits, ADocumentNestedToTheLimitLoads) {
  const SDecoded d = DecodeSvg(Nested(kLimit));
  EXPECT_EQ(d.nResult, kResultOk);
  EXPECT_TRUE(d.problems.empty());
  ASSERT_TRUE(d.root);
  EXPECT_EQ(Depth(d.root.Get()), kLimit);
}

// One level more, or a hundred thousand, ends the parse at the first start tag below the limit:
// nothing deeper is built, and the message gives the depth met.
TEST_F(DecodeLimits, DeeperNestingIsRefusedBeforeItIsBuilt) {
  for (int nLevels : {kLimit + 1, 100000}) {
    const SDecoded d = DecodeSvg(Nested(nLevels));
    EXPECT_EQ(d.nResult, kResultXmlParseErrors) << nLevels;
    ASSERT_EQ(d.problems.size(), 1u) << nLevels;
    EXPECT_EQ(d.problems[0].nCode, kResultXmlParseErrors);
    EXPECT_EQ(d.problems[0].detail, DepthDetail(kLimit + 1));
    ASSERT_TRUE(d.root);
    EXPECT_EQ(Depth(d.root.Get()), kLimit) << nLevels;
  }
  // Levels inside a skipped subtree count too.
  std::string strSkipped = "<svg xmlns='http://www.w3.org/2000/svg'><linearGradient><rect>";
  for (int i = 0; i < kLimit; ++i) strSkipped += "<g>";
  const SDecoded d = DecodeSvg(strSkipped);
  EXPECT_EQ(d.nResult, kResultXmlParseErrors);
  ASSERT_FALSE(d.problems.empty());
  EXPECT_EQ(d.problems.back().detail, DepthDetail(kLimit + 1));
}

// Long values are read whole, the same as short ones.
TEST_F(DecodeLimits, LongListsAreReadWhole) {
  constexpr int kNumbers = 100000;
  std::string strDashes;
  for (int i = 0; i < kNumbers; ++i) strDashes += std::to_string(i % 7 + 1) + (i % 2 ? "," : " ");
  std::string strStyle;
  for (int i = 0; i < kNumbers; ++i) strStyle += i % 2 ? "fill:red;" : " stroke : blue ;";
  const SDecoded d = DecodeSvg("<svg xmlns='http://www.w3.org/2000/svg' stroke-dasharray='" + strDashes +
                               "' style='" + strStyle + "'/>");
  ASSERT_EQ(d.nResult, kResultOk);
  EXPECT_TRUE(d.problems.empty());
  TComPtr<VIVectorObject> svg = ChildAt(d.root.Get(), {0});
  ASSERT_TRUE(svg);
  TComPtr<VIVectorListOfNumbersValue> dashes = KQueryPropertyValue<VIVectorListOfNumbersValue>(
      svg->FindProperty(kAttrStrokeDasharray, kPropertyKindAttribute).Get());
  ASSERT_TRUE(dashes);
  ASSERT_EQ(dashes->GetCount(), kNumbers);
  EXPECT_EQ(dashes->GetAt(0), 1);
  EXPECT_EQ(dashes->GetAt(kNumbers - 1), (kNumbers - 1) % 7 + 1);
  EXPECT_TRUE(svg->FindProperty(kAttrFill, kPropertyKindStyle));
  EXPECT_TRUE(svg->FindProperty(kAttrStroke, kPropertyKindStyle));
}

// A byte that breaks UTF-8 is named by its value, never quoted as it is.
TEST_F(DecodeLimits, AnInvalidByteIsShownInHexadecimal) {
  const struct {
    const char* pszBytes;
    const char* pszByte;
  } aCases[] = {{"\xff\xfe", "0xFF"}, {"ab\xe2\x82x", "0x78"}, {"\xc0\xaf", "0xC0"}};
  for (const auto& c : aCases) {
    const SDecoded d = DecodeSvg(std::string("<svg xmlns='http://www.w3.org/2000/svg'><title>") + c.pszBytes +
                                 "</title></svg>");
    EXPECT_EQ(d.nResult, kResultXmlParseErrors);
    ASSERT_FALSE(d.problems.empty());
    const std::string& strMessage = d.problems.back().detail;
    EXPECT_NE(strMessage.find(std::string("invalid byte ") + c.pszByte + " at position"), std::string::npos)
        << strMessage;
    for (unsigned char ch : strMessage) EXPECT_LT(ch, 0x80) << strMessage;
  }
}

// A million reports of one unknown tag are one text shared, not a million copies.
TEST_F(DecodeLimits, RepeatedProblemsShareTheirTexts) {
  std::string s = "<svg xmlns='http://www.w3.org/2000/svg'>";
  for (int i = 0; i < 3; ++i) s += "<blink/>";
  s += "</svg>";
  CSVGDecoder3 decoder;
  ASSERT_EQ(decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(s.data()), s.size(), "/doc.svg"), kResultOk);
  const CSAXErrorCollection& errors = decoder.Errors();
  ASSERT_EQ(errors.GetCount(), 3);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(static_cast<const char16_t*>(errors.GetAt(i).strMessage),
              static_cast<const char16_t*>(errors.GetAt(0).strMessage));
    EXPECT_EQ(errors.GetAt(i).nColumn > errors.GetAt(i - 1).nColumn, true);
  }
}

}  // namespace
}  // namespace DecodeLimitsTest_cpp
}  // namespace decode_test
