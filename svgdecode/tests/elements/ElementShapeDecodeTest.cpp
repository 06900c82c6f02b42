// Every shape decodes from text into its element class and saves back unchanged: the text of
// each case is the writer's own form (styles under the default options, "%g" numbers, long
// tags broken), so the first save must equal it.

#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/base/ElementTypeIds.h"

namespace ElementShapeDecodeTest_cpp {

namespace {

struct SShapeText {
  const char* pszElement;  // one element, as the writer writes it
  EVObjectType nType;
  VectorInterfaceId nGeometryInterface;
};

std::string Document(const std::string& element) {
  return "<?xml version=\"1.0\"?>\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\"\n"
         "\t\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n"
         "<svg width=\"200\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\">\n\t" +
         element + "\n</svg>\n";
}

class ShapeDecode : public decode_test::SaveBackTest,
                   public ::testing::WithParamInterface<SShapeText> {};

TEST_P(ShapeDecode, DecodesIntoItsClassAndSavesBackUnchanged) {
  const SShapeText& c = GetParam();
  const std::string text = Document(c.pszElement);
  const decode_test::SDecoded d = decode_test::DecodeSvg(text);
  ASSERT_EQ(d.nResult, kResultOk);
  EXPECT_TRUE(d.problems.empty()) << d.problems[0].nCode << " " << d.problems[0].detail;
  // The document holds the document type, then the svg element.
  TComPtr<VIVectorObject> shape = decode_test::ChildAt(d.root.Get(), {1, 0});
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->GetTypeId(), c.nType);
  void* pGeometry = shape->QueryInterfaceById(c.nGeometryInterface);
  EXPECT_TRUE(pGeometry) << "interface " << c.nGeometryInterface;
  if (pGeometry) shape->Release();
  EXPECT_EQ(Save(d.root.Get()), text);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeDecode,
    ::testing::Values(
        SShapeText{"<rect x=\"10\" y=\"20.5\" width=\"100\" height=\"5cm\" rx=\"4\" ry=\"2\"/>", kTypeRect, 140},
        SShapeText{"<rect width=\"50%\" height=\"1e-005\" transform=\"rotate(30)\"\n\t\t style=\"fill:none\"/>",
                   kTypeRect, 140},
        SShapeText{"<circle cx=\"5\" cy=\"6\" r=\"7\"/>", kTypeCircle, 115},
        SShapeText{"<ellipse cx=\"-5\" cy=\"6mm\" rx=\"7%\" ry=\"8\"/>", kTypeEllipse, 115},
        SShapeText{"<line x1=\"1\" y1=\"2\" x2=\"3.25\" y2=\"4\"\n\t\t style=\"stroke:rgb(0,0,255)\"/>",
                   kTypeLine, 125},
        SShapeText{"<polyline points=\"0,0 10,0 10,10\"/>", kTypePolyline, 135},
        SShapeText{"<polygon points=\"0,0 10,0 10,10\" style=\"fill:none\"/>", kTypePolygon, 134},
        SShapeText{"<path d=\"M0 0 L10 10 C1 2 3 4 5 6 z\"/>", kTypePath, 132},
        SShapeText{"<path d=\"M0 0 L10 10 M20 20 L30 30\" pathLength=\"8\">\n\t\t<title>t</title>\n\t</path>",
                   kTypePath, 132}));

}  // namespace

}  // namespace ElementShapeDecodeTest_cpp
