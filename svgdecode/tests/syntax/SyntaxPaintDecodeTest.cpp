// Attribute syntax inside a decoded document: waiting paint references reported at the end of
// their svg element, path data and transform lists read from real markup.

#include <string>

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace decode_test {
namespace SyntaxPaintDecodeTest_cpp {
namespace {

// Decodes whole documents from markup and checks what attribute parsing leaves behind, both the
// problems reported and the values stored. Each test wraps its elements with Svg, runs DecodeSvg
// and looks at the problem list; where a stored value matters, FirstChildValue fetches it from the
// first element inside the svg.
class SyntaxPaintDecode : public DecodeTest {};

std::string Svg(const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg'>" + body + "</svg>";
}

// The path {0, 0} leads through the svg element to its first child. A missing child or property,
// or a value without TInterface, gives an empty pointer, so callers assert the result before using
// it.
template <class TInterface>
TComPtr<TInterface> FirstChildValue(const SDecoded& d, const char* pszAttribute) {
  TComPtr<VIVectorObject> child = ChildAt(d.root.Get(), {0, 0});
  TComPtr<TInterface> out;
  if (!child) return out;
  TComPtr<VIVectorProperty> property = child->FindProperty(LookupAttributeId(pszAttribute), kPropertyKindAll);
  if (!property) return out;
  TComPtr<VIVectorValue> value;
  property->GetValue(value);
  out.QueryFrom(value.Get());
  return out;
}

TEST_F(SyntaxPaintDecode, UnresolvedPaintIsReportedOnceAtTheEnd) {
  const SDecoded d = DecodeSvg(Svg("\n<rect width='1' height='1' fill='url(#missing)'/>\n<g/>"));
  ASSERT_EQ(d.problems.size(), 1u);
  EXPECT_EQ(d.problems[0].nCode, 580);
  EXPECT_EQ(d.problems[0].nLine, 2) << "where the reference was read";
  TComPtr<VIVectorURIValue> uri = FirstChildValue<VIVectorURIValue>(d, "fill");
  ASSERT_TRUE(uri) << "the placeholder stays and writes back as the reference";
  EXPECT_EQ(std::string(uri->GetText()), "url(#missing)");
}

TEST_F(SyntaxPaintDecode, AnElementThatIsNoPaintServerIsRefused) {
  const SDecoded d = DecodeSvg(Svg("<rect id='r' width='1' height='1'/><rect width='1' height='1' fill='url(#r)'/>"));
  ASSERT_EQ(d.problems.size(), 1u);
  EXPECT_EQ(d.problems[0].nCode, 573);
  EXPECT_EQ(d.problems[0].detail, "fill=\"url(#r)\"");
}

TEST_F(SyntaxPaintDecode, PathAndTransformFromMarkup) {
  // In 1.5.5 the second point starts a new number, so L reads (1.5, 0.5) and (2, 3). With the
  // moveto that makes 3 nodes, as z adds none.
  const SDecoded d = DecodeSvg(Svg("<path d='M 0 0 L 1.5.5 2 3 z' transform='translate(10,20), rotate (45)'/>"));
  EXPECT_TRUE(d.problems.empty());
  TComPtr<VIVectorDValue> path = FirstChildValue<VIVectorDValue>(d, "d");
  ASSERT_TRUE(path);
  ASSERT_NE(path->GetNodes(), nullptr);
  EXPECT_EQ(path->GetNodes()->GetCount(), 3);
  TComPtr<VIVectorTransformValue> transform = FirstChildValue<VIVectorTransformValue>(d, "transform");
  ASSERT_TRUE(transform);
  EXPECT_EQ(transform->GetCount(), 2);
}

}  // namespace
}  // namespace SyntaxPaintDecodeTest_cpp
}  // namespace decode_test
