// The entry points from SVG text and files to a document object.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "DecodeTestSupport.h"
#include "platform/KResult.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace decode_test {
namespace {

using DecodeEntry = DecodeTest;

const std::string kGood = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>";

int FromText(const std::string& text, TComPtr<VIVectorSVGDocument>* pDocument, CSAXErrorCollection* pErrors = nullptr) {
  return DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), pDocument,
                         false, pErrors, "/drawings/a.svg");
}

bool HasCode(const CSAXErrorCollection& errors, int nCode) {
  for (int i = 0; i < errors.GetCount(); ++i)
    if (errors.GetAt(i).nCode == nCode) return true;
  return false;
}

TEST_F(DecodeEntry, BadArgumentsAnswer110AndTouchNothing) {
  TComPtr<VIVectorSVGDocument> document;
  const auto* pBytes = reinterpret_cast<const unsigned char*>(kGood.data());
  EXPECT_EQ(kResultFailed, DecodeSVGBuffer(pBytes, 0, &document, false, nullptr, nullptr));
  EXPECT_EQ(kResultFailed, DecodeSVGBuffer(pBytes, -5, &document, false, nullptr, nullptr));
  EXPECT_EQ(kResultFailed, DecodeSVGBuffer(nullptr, 10, &document, false, nullptr, nullptr));
  EXPECT_EQ(kResultFailed, DecodeSVGBuffer(pBytes, static_cast<int>(kGood.size()), nullptr, false, nullptr, nullptr));
  EXPECT_EQ(kResultFailed, DecodeSVGFile("/nowhere.svg", nullptr, false, nullptr));
  EXPECT_FALSE(document);

  ASSERT_EQ(kResultOk, FromText(kGood, &document));
  VIVectorSVGDocument* pBefore = document.Get();
  EXPECT_EQ(kResultFailed, FromText(kGood, &document));
  EXPECT_EQ(kResultFailed, DecodeSVGFile("/nowhere.svg", &document, false, nullptr));
  EXPECT_EQ(pBefore, document.Get());
}

TEST_F(DecodeEntry, DocumentWithItsRootAndTheProblemsFound) {
  TComPtr<VIVectorSVGDocument> document;
  CSAXErrorCollection errors;
  CSAXParseException earlier;
  earlier.nCode = 1;
  errors.Add(earlier);
  ASSERT_EQ(kResultOk, FromText("<svg xmlns='http://www.w3.org/2000/svg'><madeup/></svg>", &document, &errors));
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->GetRootSVGElement());
  ASSERT_GE(errors.GetCount(), 2);
  EXPECT_EQ(1, errors.GetAt(0).nCode);  // appended behind what the caller had
  EXPECT_TRUE(HasCode(errors, kResultUnknownElement));
}

TEST_F(DecodeEntry, RootThatIsNotSvgAnswers571WithItsRecords) {
  TComPtr<VIVectorSVGDocument> document;
  CSAXErrorCollection errors;
  EXPECT_EQ(kResultDecoderFailure, FromText("<?xml version='1.0'?><html><body/></html>", &document, &errors));
  EXPECT_FALSE(document);
  EXPECT_TRUE(HasCode(errors, kResultRootNotSvg));
  CSAXErrorCollection broken;
  EXPECT_EQ(kResultDecoderFailure, FromText("<svg xmlns='http://www.w3.org/2000/svg'><g></svg>", &document, &broken));
  EXPECT_GT(broken.GetCount(), 0);
}

TEST_F(DecodeEntry, FilesDecodeTheSameWay) {
  char szPath[] = "/tmp/sorvale-decode-XXXXXX";
  int fd = mkstemp(szPath);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(szPath) << kGood;
  TComPtr<VIVectorSVGDocument> document;
  EXPECT_EQ(kResultOk, DecodeSVGFile(szPath, &document, false, nullptr));
  EXPECT_TRUE(document && document->GetRootSVGElement());
  unlink(szPath);
  TComPtr<VIVectorSVGDocument> missing;
  CSAXErrorCollection errors;
  EXPECT_EQ(kResultDecoderFailure, DecodeSVGFile(szPath, &missing, false, &errors));
  EXPECT_FALSE(missing);
  EXPECT_GT(errors.GetCount(), 0);
}

}  // namespace
}  // namespace decode_test
