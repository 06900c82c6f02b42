// Text elements decode from text into their classes and save back unchanged, character data
// beyond ASCII included: each case is the writer's own form, so the first save must equal it.

#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace TextDecodeTest_cpp {

namespace {

struct STextCase {
  const char* pszElement;  // one element, as the writer writes it
  EVObjectType nType;
  VectorInterfaceId nInterface;
};

std::string Document(const std::string& element) {
  return "<?xml version=\"1.0\"?>\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\"\n"
         "\t\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n"
         "<svg width=\"200\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\"\n"
         "\txmlns:xlink=\"http://www.w3.org/1999/xlink\">\n\t" +
         element + "\n</svg>\n";
}

class TextDecode : public decode_test::SaveBackTest,
                   public ::testing::WithParamInterface<STextCase> {};

TEST_P(TextDecode, DecodesIntoItsClassAndSavesBackUnchanged) {
  const STextCase& c = GetParam();
  const std::string text = Document(c.pszElement);
  const decode_test::SDecoded d = decode_test::DecodeSvg(text);
  ASSERT_EQ(d.nResult, kResultOk);
  EXPECT_TRUE(d.problems.empty()) << decode_test::Dump(d.problems);
  TComPtr<VIVectorObject> element = decode_test::ChildAt(d.root.Get(), {1, 0});
  ASSERT_TRUE(element);
  EXPECT_EQ(element->GetTypeId(), c.nType);
  void* pInterface = element->QueryInterfaceById(c.nInterface);
  EXPECT_TRUE(pInterface) << "interface " << c.nInterface;
  if (pInterface) element->Release();
  EXPECT_EQ(Save(d.root.Get()), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextDecode,
    ::testing::Values(
        STextCase{"<text x=\"10\" y=\"20\">Hello</text>", kTypeText, 154},
        STextCase{"<text x=\"10 20\" y=\"5mm\" dx=\"1 2\" style=\"text-anchor:middle\">A<tspan dy=\"3\">B</tspan>C</text>",
                  kTypeText, 154},
        STextCase{"<text>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E</text>", kTypeText, 154},
        STextCase{"<text id=\"t\">x<tref xlink:href=\"#t\"/></text>", kTypeText, 154},
        STextCase{"<text>\n\t\t<textPath xlink:href=\"#p\" startOffset=\"12%\">on a path</textPath>\n\t</text>",
                  kTypeText, 154},
        STextCase{"<text>\n\t\t<altGlyph x=\"1 2\" glyphRef=\"g\">a</altGlyph>\n\t</text>", kTypeText, 154},
        // font-size keeps its unit and the size keywords (the writer puts it in the style).
        STextCase{"<text style=\"font-size:12pt\">a<tspan style=\"font-size:1.5em\">b</tspan></text>", kTypeText, 154},
        STextCase{"<text style=\"font-size:50%\">a<tspan style=\"font-size:larger\">b</tspan></text>", kTypeText, 154},
        STextCase{"<text style=\"font-size:x-large\">a<tspan style=\"font-size:inherit\">b</tspan></text>", kTypeText, 154}));

}  // namespace

}  // namespace TextDecodeTest_cpp
