// Reading pictures for the image tool and the image element made from them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "TestPng.h"
#include "TempFolder.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/doc/PictureReferences.h"
#include "app/res/AppStrings.h"
#include "app/tools/ImageImport.h"
#include "platform/ErrorText.h"
#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/sax/CSAXErrorCollection.h"

namespace ImageImportTest_cpp {

namespace {

// Follows a picture from a path to an image element in a saved drawing. LoadImageFile reads the
// file into an object, GetNaturalImageSize measures that object, and MakeImageElement joins it
// with a placeholder rectangle to give the element, which Insert puts under the root. The fixture
// writes input files into m_folder and compares saved text, so attribute order and the exact form
// of each reference count as well as the values. The last test works on files alone: it saves a
// drawing in several folders and decodes the results to see that their references still resolve.
class ImageImportTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_TRUE(KRegisterAppStrings());
  }
  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  // Binary mode keeps bytes such as the line ends in a PNG signature unchanged, and a second call
  // with the same name replaces the content.
  std::string Write(const std::string& strName, const std::string& strText) {
    const std::string strPath = (m_folder.Path() / strName).string();
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
  }
  std::string WritePng(const std::string& strName, int nWidth, int nHeight) {
    const std::string strPath = (m_folder.Path() / strName).string();
    EXPECT_TRUE(WriteTestPng(strPath, nWidth, nHeight));
    return strPath;
  }
  // The first element under the root as written.
  std::string FirstElement() const {
    const std::string strText = Save();
    // The inner search finds the root's own tag and the + 1 steps past its bracket, so the next
    // bracket opens the first child.
    const size_t nAt = strText.find("<", strText.find("<svg") + 1);
    // The + 2 keeps the closing "/>", so this suits only an element without children.
    std::string strElement = strText.substr(nAt, strText.find("/>", nAt) + 2 - nAt);
    // The writer breaks long tags into lines.
    for (size_t n; (n = strElement.find("\n\t\t")) != std::string::npos;) strElement.replace(n, 3, " ");
    return strElement;
  }
  void Insert(VIVectorObject* pElement) {
    auto* pCreate = new CCmdVectorObjectCreate;
    pCreate->AddObject(pElement);
    pCreate->SetParent(m_pDoc->GetRoot());
    ASSERT_TRUE(m_pDoc->DoCommand(pCreate, false));
  }
  CTempFolder m_folder;
};

}  // namespace

// Plain numbers are taken as they stand. Where both sides share a relative unit, the expected
// height is 100 and the width keeps the ratio: 100 * 200 / 100 = 200 for the percentages and 100 *
// 2 / 4 = 50 for the em lengths. Mixed units, missing sizes and a zero side give 100 by 100.
TEST_F(ImageImportTest, NaturalSizeOfAnSvgFollowsItsRoot) {
  struct SCase {
    const char* pszSize;
    double dWidth, dHeight;
  } cases[] = {
      {"width=\"200\" height=\"100\"", 200, 100},
      {"width=\"200%\" height=\"100%\"", 200, 100},
      {"width=\"2em\" height=\"4em\"", 50, 100},
      {"width=\"50%\" height=\"10em\"", 100, 100},
      {"", 100, 100},
      {"width=\"0\" height=\"40\"", 100, 100},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszSize);
    const std::string strPath =
        Write("pic.svg", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.pszSize + "><rect width=\"5\" height=\"5\"/></svg>");
    TComPtr<VIVectorObject> loaded;
    ASSERT_EQ(0, LoadImageFile(strPath.c_str(), loaded));
    EXPECT_EQ(loaded->GetTypeId(), kTypeSvgDocument);
    CKLength w, h;
    ASSERT_EQ(0, GetNaturalImageSize(loaded.Get(), w, h));
    // Only the numbers are compared here, not the units of the lengths.
    EXPECT_DOUBLE_EQ(w.Value(), c.dWidth);
    EXPECT_DOUBLE_EQ(h.Value(), c.dHeight);
  }
}

// Width and height differ so that swapped sides would show. The expected lengths carry kUnitNone,
// so the pixel counts become plain user units.
TEST_F(ImageImportTest, APictureReadsAsARasterImageOfItsPixelSize) {
  TComPtr<VIVectorObject> loaded;
  ASSERT_EQ(0, LoadImageFile(WritePng("pic.png", 30, 20).c_str(), loaded));
  EXPECT_EQ(loaded->GetTypeId(), kTypeRasterImage);
  CKLength w, h;
  ASSERT_EQ(0, GetNaturalImageSize(loaded.Get(), w, h));
  EXPECT_EQ(w, CKLength(30, kUnitNone));
  EXPECT_EQ(h, CKLength(20, kUnitNone));
  // The drawing's root element and a null pointer are refused with an error code instead of being
  // measured.
  EXPECT_EQ(kResultBadArgument, GetNaturalImageSize(m_pDoc->GetRoot(), w, h));
  EXPECT_EQ(kResultBadArgument, GetNaturalImageSize(nullptr, w, h));
}

TEST_F(ImageImportTest, AFileThatCannotBeReadSaysWhy) {
  struct SCase {
    std::string strPath;
    int nResult;
    // The return value and the reason can differ: the text file returns kResultXmlParseErrors
    // while its reason is kResultDecoderFailure. The message for the user is built from the
    // reason.
    int nReason;
  } cases[] = {
      {(m_folder.Path() / "missing.png").string(), kResultFileNotFound, kResultFileNotFound},
      {Write("notes.txt", "plain words, not a picture"), kResultXmlParseErrors, kResultDecoderFailure},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.strPath);
    TComPtr<VIVectorObject> loaded;
    // The start value differs from the expected reasons, so a call that left it unset would fail
    // the comparison below.
    int nReason = -1;
    EXPECT_EQ(LoadImageFile(c.strPath.c_str(), loaded, &nReason), c.nResult);
    EXPECT_EQ(nReason, c.nReason);
    EXPECT_FALSE(loaded);
    const std::string strText = ImageImportFailureText(c.strPath, nReason);
    EXPECT_NE(strText.find(c.strPath), std::string::npos) << strText;
    EXPECT_NE(strText.find(KGetErrorText(c.nReason)), std::string::npos) << strText;
  }
  // A damaged picture gives the picture reader's reason, not the SVG reader's.
  const std::string strDamaged = Write("cut.png", std::string("\x89PNG\r\n\x1a\n", 8) + "broken");
  TComPtr<VIVectorObject> loaded;
  int nReason = -1;
  // The content begins with the eight bytes of a PNG signature but no valid picture follows. The
  // return value is the same as for plain text, so only the reason tells the two apart.
  EXPECT_EQ(LoadImageFile(strDamaged.c_str(), loaded, &nReason), kResultXmlParseErrors);
  EXPECT_NE(nReason, kResultDecoderFailure);
  EXPECT_NE(nReason, kResultOk);
}

// A drag with either side below the limit counts as small: 9 by 200 gives way to the natural 30 by
// 20, while 10 by 10 is kept. Position and transform carry over; the placeholder's id, fill and
// stroke do not.
TEST_F(ImageImportTest, TheImageTakesThePlaceholdersPlaceAndTheNaturalSizeOfSmallDrags) {
  const std::string strPng = WritePng("pic.png", 30, 20);
  TComPtr<VIVectorObject> loaded;
  ASSERT_EQ(0, LoadImageFile(strPng.c_str(), loaded));
  struct SCase {
    const char* pszPlaceholder;
    const char* pszExpected;  // the image's attributes before its href
  } cases[] = {
      {"x=\"5\" y=\"6\" width=\"1\" height=\"1\"", "x=\"5\" y=\"6\" width=\"30\" height=\"20\""},
      {"x=\"5\" y=\"6\" width=\"9\" height=\"200\"", "x=\"5\" y=\"6\" width=\"30\" height=\"20\""},
      {"x=\"5\" y=\"6\" width=\"10\" height=\"10\"", "x=\"5\" y=\"6\" width=\"10\" height=\"10\""},
      {"x=\"5\" y=\"6\" width=\"40\" height=\"50\" fill=\"red\" stroke=\"blue\" transform=\"rotate(45)\"",
       "x=\"5\" y=\"6\" width=\"40\" height=\"50\" transform=\"rotate(45)\""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pszPlaceholder);
    Load(Svg(std::string("<rect id=\"p\" ") + c.pszPlaceholder + "/>"));
    TComPtr<VIVectorObject> image = MakeImageElement(ById("p").Get(), strPng, loaded.Get());
    ASSERT_TRUE(image);
    // The drawing is replaced by an empty one so that the image, not the placeholder, is the first
    // element found. The image outlives the reload through its own pointer.
    Load(Svg(""));
    Insert(image.Get());
    EXPECT_EQ(FirstElement(), std::string("<image ") + c.pszExpected + " xlink:href=\"" + strPng + "\"/>");
  }
}

// A drawing names the pictures in or below its folder relative to it and others by their whole
// path: a first save writes them so and the drawing takes them on with the path; a copy saved in
// another folder names them from there, the drawing's own references staying; each file written
// loads every picture, and one that is missing is named in the problem list.
TEST_F(ImageImportTest, PictureReferencesFollowTheDrawingsFolder) {
  const std::filesystem::path root = m_folder.Path();
  // The folders must exist before the pictures are written, because opening an output stream does
  // not create them.
  std::filesystem::create_directories(root / "art" / "sub");
  std::filesystem::create_directories(root / "elsewhere");
  const std::string strBeside = WritePng("art/pic.png", 4, 4), strBelow = WritePng("art/sub/low.png", 4, 4),
                    strOutside = WritePng("elsewhere/far.png", 4, 4);
  Load(Svg("<image width=\"4\" height=\"4\" xlink:href=\"" + strBeside + "\"/><image width=\"4\" height=\"4\" xlink:href=\"" +
           strBelow + "\"/><image width=\"4\" height=\"4\" xlink:href=\"file://" + strOutside + "\"/>"));
  // Kept to show further down that saving to a file does not by itself change the references in
  // memory.
  const std::string strUnsaved = Save();
  // Lists the references in document order, each followed by a space. The 12 is the length of the
  // searched text, so the copy starts just after the opening quote.
  auto hrefs = [](const std::string& strText) {
    std::string strOut;
    for (size_t n = strText.find("xlink:href=\""); n != std::string::npos; n = strText.find("xlink:href=\"", n + 1))
      strOut += strText.substr(n + 12, strText.find('"', n + 12) - n - 12) + " ";
    return strOut;
  };
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // Every picture a written file names loads: no problem when decoded.
  auto problems = [](const std::filesystem::path& path) {
    // Each problem becomes one line of code and text, so an empty result means that decoding
    // reported nothing.
    CSAXErrorCollection errors;
    TComPtr<VIVectorSVGDocument> document;
    EXPECT_EQ(kResultOk, DecodeSVGFile(path.c_str(), &document, false, &errors)) << path;
    std::string strOut;
    for (int i = 0; i < errors.GetCount(); ++i)
      strOut += std::to_string(errors.GetAt(i).nCode) + " " + KUtf16ToUtf8(static_cast<const char16_t*>(errors.GetAt(i).strMessage)) + "\n";
    return strOut;
  };
  const std::string strFar = "file://" + strOutside + " ";

  ASSERT_EQ(0, m_pDoc->SaveFile((root / "art" / "d.svg").c_str(), false));
  EXPECT_EQ(hrefs(read(root / "art" / "d.svg")), "pic.png sub/low.png " + strFar);
  // Writing the file leaves the open drawing as it was; the references in memory turn relative
  // only once SetPathName gives the drawing its folder.
  EXPECT_EQ(Save(), strUnsaved);
  m_pDoc->SetPathName((root / "art" / "d.svg").c_str(), FALSE);
  EXPECT_EQ(hrefs(Save()), "pic.png sub/low.png " + strFar);

  ASSERT_EQ(0, m_pDoc->SaveFile((root / "art" / "sub" / "copy.svg").c_str(), false));
  // From the sub folder, low.png lies beside the copy and gets a bare name. The picture one folder
  // up is named by its whole path, not by a step upwards.
  EXPECT_EQ(hrefs(read(root / "art" / "sub" / "copy.svg")), strBeside + " low.png " + strFar);
  EXPECT_EQ(hrefs(Save()), "pic.png sub/low.png " + strFar);
  EXPECT_EQ(problems(root / "art" / "d.svg"), "");
  EXPECT_EQ(problems(root / "art" / "sub" / "copy.svg"), "");

  // The folder moved elsewhere keeps its pictures; without the picture, the list names it.
  std::filesystem::rename(root / "art", root / "moved");
  // The relative names move along with the folder, and far.png was not moved, so its whole path
  // still holds. The copy is not decoded again, since its whole path to pic.png points into the
  // old folder.
  EXPECT_EQ(problems(root / "moved" / "d.svg"), "");
  std::filesystem::remove(root / "moved" / "pic.png");
  const std::string strMissing = problems(root / "moved" / "d.svg");
  // A backward search limited to position 0 is a test for how the text starts, so the first
  // problem must carry code 211.
  EXPECT_EQ(strMissing.rfind("211 ", 0), 0u) << strMissing;
  // The drawing holds only the bare name; the problem text must give the path it resolves to in
  // the moved folder.
  EXPECT_NE(strMissing.find((root / "moved" / "pic.png").string()), std::string::npos) << strMissing;
}

}  // namespace ImageImportTest_cpp
