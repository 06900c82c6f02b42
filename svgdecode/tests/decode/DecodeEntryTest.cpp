// The entry points from SVG text and files to a document object.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DecodeTestSupport.h"
#include "platform/ErrorMessage.h"
#include "platform/KResult.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace decode_test {
namespace DecodeEntryTest_cpp {
namespace {

using DecodeEntry = DecodeTest;

// These tests call the buffer and file entry points and check the result code, the document handed
// out, the error records and the message boxes. Bad arguments are refused before any decoding,
// content that is merely unknown still gives a document, and a wrong root or broken markup gives
// none. Records are added to the caller's collection whether decoding succeeds or not. With
// display switched on, a scripted message box stands in for the user, and its answer decides
// whether a document that was built is delivered.
const std::string kGood = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>";

// Decodes without showing any message. The size leaves out the terminating zero, and the path is
// only a name for the text, not a file that is read.
int FromText(const std::string& text, TComPtr<VIVectorSVGDocument>* pDocument, CSAXErrorCollection* pErrors = nullptr) {
  return DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), pDocument,
                         false, pErrors, "/drawings/a.svg");
}

// Looks through all the records, so a test need not depend on their order or number.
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
  // The bytes are good here, so the missing place for the document is the only reason to refuse.
  EXPECT_EQ(kResultFailed, DecodeSVGBuffer(pBytes, static_cast<int>(kGood.size()), nullptr, false, nullptr, nullptr));
  EXPECT_EQ(kResultFailed, DecodeSVGFile("/nowhere.svg", nullptr, false, nullptr));
  EXPECT_FALSE(document);

  ASSERT_EQ(kResultOk, FromText(kGood, &document));
  VIVectorSVGDocument* pBefore = document.Get();
  // The output pointer must be empty on entry. One that already holds a document is refused and
  // keeps what it has, so a caller has to clear it before using it again.
  EXPECT_EQ(kResultFailed, FromText(kGood, &document));
  // The filled pointer is refused before the file matters: the answer is the one for bad
  // arguments, not the decoder failure that a missing file gives.
  EXPECT_EQ(kResultFailed, DecodeSVGFile("/nowhere.svg", &document, false, nullptr));
  EXPECT_EQ(pBefore, document.Get());
}

TEST_F(DecodeEntry, DocumentWithItsRootAndTheProblemsFound) {
  TComPtr<VIVectorSVGDocument> document;
  CSAXErrorCollection errors;
  CSAXParseException earlier;
  earlier.nCode = 1;
  // Stands for a record left by earlier work, to show that decoding does not clear the collection.
  errors.Add(earlier);
  // An unknown element is recorded but does not make the decoding fail.
  ASSERT_EQ(kResultOk, FromText("<svg xmlns='http://www.w3.org/2000/svg'><madeup/></svg>", &document, &errors));
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->GetRootSVGElement());
  // Stops the test here if records are lacking, so that reading entry 0 below is valid.
  ASSERT_GE(errors.GetCount(), 2);
  EXPECT_EQ(1, errors.GetAt(0).nCode);  // appended behind what the caller had
  EXPECT_TRUE(HasCode(errors, kResultUnknownElement));
}

// A style sheet is kept but not applied: the problems found say so, naming the element, so a
// drawing that opens black is explained; a drawing without one lists nothing.
TEST_F(DecodeEntry, StyleSheetIsNamedAsNotApplied) {
  TComPtr<VIVectorSVGDocument> document;
  CSAXErrorCollection errors;
  ASSERT_EQ(kResultOk, FromText("<svg xmlns='http://www.w3.org/2000/svg'><style type='text/css'>rect{fill:red}</style>"
                                "<rect width='5' height='5'/></svg>", &document, &errors));
  ASSERT_EQ(1, errors.GetCount());
  EXPECT_EQ(kResultNotHandled, errors.GetAt(0).nCode);
  // The message is stored as UTF-16 and is converted so that it can be searched and printed as a
  // plain string.
  const std::string message = KUtf16ToUtf8(static_cast<const char16_t*>(errors.GetAt(0).strMessage));
  EXPECT_NE(std::string::npos, message.find("<style>: its style rules are not applied")) << message;
  CSAXErrorCollection none;
  TComPtr<VIVectorSVGDocument> plain;
  ASSERT_EQ(kResultOk, FromText("<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/></svg>", &plain, &none));
  EXPECT_EQ(0, none.GetCount());
}

TEST_F(DecodeEntry, RootThatIsNotSvgAnswers571WithItsRecords) {
  TComPtr<VIVectorSVGDocument> document;
  CSAXErrorCollection errors;
  // This text is well formed, so the refusal comes from the root element alone.
  EXPECT_EQ(kResultDecoderFailure, FromText("<?xml version='1.0'?><html><body/></html>", &document, &errors));
  EXPECT_FALSE(document);
  EXPECT_TRUE(HasCode(errors, kResultRootNotSvg));
  CSAXErrorCollection broken;
  // The g element is never closed, so the parser fails before the document is complete.
  EXPECT_EQ(kResultDecoderFailure, FromText("<svg xmlns='http://www.w3.org/2000/svg'><g></svg>", &document, &broken));
  EXPECT_GT(broken.GetCount(), 0);
}

TEST_F(DecodeEntry, FilesDecodeTheSameWay) {
  // This has to be a writable array, because mkstemp puts the real name in place of the X
  // characters.
  char szPath[] = "/tmp/sorvale-decode-XXXXXX";
  int fd = mkstemp(szPath);
  ASSERT_GE(fd, 0);
  close(fd);
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before it is decoded.
  std::ofstream(szPath) << kGood;
  TComPtr<VIVectorSVGDocument> document;
  EXPECT_EQ(kResultOk, DecodeSVGFile(szPath, &document, false, nullptr));
  EXPECT_TRUE(document && document->GetRootSVGElement());
  // Removing the file also gives the second half a path that is known not to exist.
  unlink(szPath);
  TComPtr<VIVectorSVGDocument> missing;
  CSAXErrorCollection errors;
  EXPECT_EQ(kResultDecoderFailure, DecodeSVGFile(szPath, &missing, false, &errors));
  EXPECT_FALSE(missing);
  EXPECT_GT(errors.GetCount(), 0);
}

// Answers every box with a fixed button and keeps the texts it was shown.
class CScriptedDisplay : public VErrorMessageDisplay {
 public:
  // The display is installed for the lifetime of this object, and the destructor sets it to null
  // rather than to an earlier one. Two of these must therefore not overlap, which is why each test
  // part has its own block.
  explicit CScriptedDisplay(int nAnswer) : m_nAnswer(nAnswer) { KSetErrorMessageDisplay(this); }
  ~CScriptedDisplay() { KSetErrorMessageDisplay(nullptr); }
  int ShowMessage(const std::string& strText, const std::string&, bool bOkCancel) override {
    m_texts.push_back(strText);
    // Only a box that offers Cancel gets the scripted answer. A box with a single button is
    // answered with 1, which is OK.
    return bOkCancel ? m_nAnswer : 1;
  }
  int m_nAnswer;
  std::vector<std::string> m_texts;
};

// Decodes with message boxes switched on, under the same name as the silent helper, so that the
// name can be looked for in the text shown.
int Shown(const std::string& text, TComPtr<VIVectorSVGDocument>* pDocument, CSAXErrorCollection* pErrors) {
  return DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), pDocument,
                         true, pErrors, "/drawings/a.svg");
}

// Listed problems are shown under the unsupported-content text (a document was built) or the
// failure's text; OK keeps the result, Cancel answers 100. The records reach the caller's
// collection either way. A document without problems shows nothing.
TEST_F(DecodeEntry, ShownProblemsLetTheUserChoose) {
  const std::string kOdd = "<svg xmlns='http://www.w3.org/2000/svg'>\n<blink/></svg>";
  {
    CScriptedDisplay display(2);
    TComPtr<VIVectorSVGDocument> document;
    CSAXErrorCollection errors;
    EXPECT_EQ(kResultCancelled, Shown(kOdd, &document, &errors));
    // Cancel holds back a document that could have been delivered, as the OK case below shows with
    // the same text.
    EXPECT_FALSE(document);
    EXPECT_GT(errors.GetCount(), 0);
    ASSERT_EQ(display.m_texts.size(), 1u);
    EXPECT_NE(display.m_texts[0].find("content not supported by the application"), std::string::npos);
    EXPECT_NE(display.m_texts[0].find("line 2, column"), std::string::npos);
    EXPECT_NE(display.m_texts[0].find("/drawings/a.svg"), std::string::npos);
  }
  {
    CScriptedDisplay display(1);
    TComPtr<VIVectorSVGDocument> document;
    EXPECT_EQ(kResultOk, Shown(kOdd, &document, nullptr));
    EXPECT_TRUE(document);
    TComPtr<VIVectorSVGDocument> broken;
    // OK accepts only what was built. It does not turn a failure into a success.
    EXPECT_EQ(kResultDecoderFailure, Shown("<svg xmlns='http://www.w3.org/2000/svg'><g></svg>", &broken, nullptr));
    EXPECT_FALSE(broken);
    ASSERT_EQ(display.m_texts.size(), 2u);
    EXPECT_NE(display.m_texts[1].find("(571)"), std::string::npos);
    TComPtr<VIVectorSVGDocument> good;
    EXPECT_EQ(kResultOk, Shown(kGood, &good, nullptr));
    // The count is still 2 because the good text added no box.
    EXPECT_EQ(display.m_texts.size(), 2u);
  }
}

}  // namespace
}  // namespace DecodeEntryTest_cpp
}  // namespace decode_test
