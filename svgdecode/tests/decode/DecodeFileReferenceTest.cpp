// References to other files: image files load as raster images or SVG documents, a tref into
// another file binds a copy of its text element, paths are found against the document's
// location, and files that refer back to a file in load load once.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DecodeTestSupport.h"
#include "platform/KResult.h"
#include "pixel/BitmapInfo.h"
#include "raster/fileformat/ReadCompositeImage.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/elements/VIVectorRasterImage.h"
#include "svgdecode/sax/CFileLoadScope.h"
#include "svgdecode/tests/WriterTempDir.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace decode_test {
namespace DecodeFileReferenceTest_cpp {
namespace {

const std::string kOpen = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>";

// A 3 x 2 colour picture our own PPM reader takes.
std::string Picture() {
  std::string bytes = "P6\n3 2\n255\n";
  for (int i = 0; i < 6; ++i) bytes += std::string{char(40 * i), char(200 - 30 * i), char(7 * i)};
  return bytes;
}

struct SLoad {
  int nResult = -1;
  std::vector<SProblem> problems;
  TComPtr<VIVectorObject> root;  // the document object
};

class DecodeFileReference : public DecodeTest {
 protected:
  // Writes a file below the test's folder (folders made as needed); its path.
  std::string Write(const std::string& strName, const std::string& strBytes) {
    const std::string strPath = m_dir.Path(strName.c_str());
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    CWriterTempDir::WriteFile(strPath, strBytes);
    return strPath;
  }
  std::string Svg(const std::string& strName, const std::string& strBody) {
    return Write(strName, kOpen + strBody + "</svg>");
  }
  static SLoad Load(const std::string& strPath) {
    SLoad load;
    CSVGDecoder3 decoder;
    load.nResult = decoder.ParseFile(strPath.c_str());
    load.problems = Problems(decoder);
    load.root = decoder.GetRootObject();
    return load;
  }
  CWriterTempDir m_dir;
};

TComPtr<VIVectorURIValue> Href(VIVectorObject* pElement) {
  return KQueryCurrentValue<VIVectorURIValue>(pElement->FindProperty(kAttrXlinkHref, kPropertyKindAll).Get());
}

// What the element's xlink:href holds beside its text, or null.
TComPtr<VIVectorUnknown> Target(VIVectorObject* pElement) {
  TComPtr<VIVectorUnknown> target;
  if (TComPtr<VIVectorURIValue> uri = Href(pElement)) target.Attach(uri->GetReference());
  return target;
}

int TypeOf(VIVectorUnknown* pObject) {
  TComPtr<VIVectorObject> object;
  object.QueryFrom(pObject);
  return object ? object->GetTypeId() : -1;
}

std::vector<SProblem> WithCode(const std::vector<SProblem>& problems, int nCode) {
  std::vector<SProblem> out;
  for (const SProblem& p : problems)
    if (p.nCode == nCode) out.push_back(p);
  return out;
}

TEST(FileReferencePath, UrisNameLocalFilesOnly) {
  struct SCase {
    const char* pszUri;
    int nResult;
    const char* pszPath;
  };
  const SCase cases[] = {
      {"pic.png", kResultOk, "pic.png"},
      {"../r/my%20pic.png", kResultOk, "../r/my pic.png"},
      {"file:///abs/my%20pic.png", kResultOk, "/abs/my pic.png"},
      {"FILE://localhost/abs/p.png", kResultOk, "/abs/p.png"},
      {"file:/abs/p.png", kResultOk, "/abs/p.png"},
      {"file://server/share/p.png", kResultMalformedValue, ""},
      {"http://example.org/p.png", kResultMalformedValue, ""},
      {"https://example.org/p.svg", kResultMalformedValue, ""},
      {"data:image/png;base64,AAAA", kResultMalformedValue, ""},
      {"p%2.png", kResultMalformedValue, ""},
      {"p%00.png", kResultMalformedValue, ""},
      {"file://", kResultMalformedValue, ""},
  };
  for (const SCase& c : cases) {
    CString strPath = "unchanged";
    EXPECT_EQ(c.nResult, KFilePathFromUri(c.pszUri, strPath)) << c.pszUri;
    EXPECT_EQ(std::string(c.nResult == kResultOk ? c.pszPath : "unchanged"), std::string(strPath)) << c.pszUri;
  }
}

TEST_F(DecodeFileReference, PathsResolveAgainstTheDocumentsLocation) {
  struct SCase {
    const char* pszName;  // the document's name
    const char* pszReference;
    int nResult;
    const char* pszPath;
  };
  const SCase cases[] = {
      {"/a/b/doc.svg", "pic.png", kResultOk, "/a/b/pic.png"},
      {"/a/b/doc.svg", "../../../resources/image.png", kResultOk, "/a/b/../../../resources/image.png"},
      {"/a/b/doc.svg", "/c/pic.png", kResultOk, "/c/pic.png"},
      {"/a/b/doc.svg", "file:///c/my%20pic.png", kResultOk, "/c/my pic.png"},
      {"/a/b/doc.svg", "./x:y.png", kResultOk, "/a/b/./x:y.png"},
      {"doc.svg", "pic.png", kResultOk, "./pic.png"},
      {"", "pic.png", kResultMalformedValue, "pic.png"},  // no location: nothing to resolve against
      {"", "/c/pic.png", kResultOk, "/c/pic.png"},
      {"/a/b/doc.svg", "http://example.org/pic.png", kResultMalformedValue, "http://example.org/pic.png"},
  };
  const std::string text = kOpen + "</svg>";
  for (const SCase& c : cases) {
    CSVGDecoder3 decoder;
    ASSERT_EQ(kResultOk, decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), c.pszName));
    CString strPath = c.pszReference;
    EXPECT_EQ(c.nResult, decoder.ResolvePath(strPath)) << c.pszName << " " << c.pszReference;
    EXPECT_EQ(std::string(c.pszPath), std::string(strPath)) << c.pszName << " " << c.pszReference;
  }
}

TEST_F(DecodeFileReference, RasterFilesLoadIntoRasterImagesFromTheDocumentsFolder) {
  const std::string strPicture = Write("resources/pic.ppm", Picture());
  Write("resources/notes.txt", "neither a picture nor a drawing");
  const std::string strDoc = Svg("tests/structure/image/case.svg",
                                 "<image xlink:href='../../../resources/pic.ppm' width='3' height='2'/>"
                                 "<image xlink:href='file://" + m_dir.Path("resources/pic.ppm") + "'/>"
                                 "<image xlink:href='../../../resources/missing.png'/>"
                                 "<image xlink:href='../../../resources/notes.txt'/>"
                                 "<image xlink:href='../../../resources/pic.ppm#part'/>"
                                 "<image xlink:href='http://example.org/pic.png'/>");
  // Loaded from another working folder: the references follow the document, not the process.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path("/");
  const SLoad load = Load(strDoc);
  std::filesystem::current_path(before);
  ASSERT_EQ(kResultOk, load.nResult) << Dump(load.problems);

  HGLOBAL hExpected = nullptr;
  ASSERT_EQ(kResultOk, LoadImageFileToDIB(strPicture.c_str(), &hExpected));
  const std::uint32_t nSize = KML_GlobalSize(hExpected, __FILE__, __LINE__);
  for (int i : {0, 1}) {
    TComPtr<VIVectorRasterImage> raster;
    raster.QueryFrom(Target(ChildAt(load.root.Get(), {0, i}).Get()).Get());
    ASSERT_TRUE(raster) << i;
    HGLOBAL hImage = raster->GetImage();
    ASSERT_EQ(nSize, KML_GlobalSize(hImage, __FILE__, __LINE__));
    const void* pActual = KML_GlobalLock(hImage, __FILE__, __LINE__);
    const void* pExpected = KML_GlobalLock(hExpected, __FILE__, __LINE__);
    EXPECT_EQ(0, std::memcmp(pActual, pExpected, nSize)) << i;
    const auto* pHeader = static_cast<const BITMAPINFOHEADER*>(pActual);
    EXPECT_EQ(3, pHeader->biWidth);
    EXPECT_EQ(2, std::abs(pHeader->biHeight));
    KML_GlobalUnlock(hImage, __FILE__, __LINE__);
    KML_GlobalUnlock(hExpected, __FILE__, __LINE__);
    // The text is kept as written.
    EXPECT_EQ(0u, std::string(Href(ChildAt(load.root.Get(), {0, i}).Get())->GetText()).find(i ? "file://" : "../"));
  }
  KML_GlobalFree(hExpected, __FILE__, __LINE__);

  // A fragment and a network reference: plain references, nothing loaded or reported. A missing
  // file: a plain reference, reported at its element with the path it was looked for at. An
  // existing file that is no picture and no drawing: reported once with its path.
  for (int i : {2, 3, 4, 5}) EXPECT_FALSE(Target(ChildAt(load.root.Get(), {0, i}).Get())) << i;
  EXPECT_EQ("../../../resources/pic.ppm#part", std::string(Href(ChildAt(load.root.Get(), {0, 4}).Get())->GetText()));
  EXPECT_EQ("../../../resources/missing.png", std::string(Href(ChildAt(load.root.Get(), {0, 2}).Get())->GetText()));
  const std::vector<SProblem> missing = WithCode(load.problems, kResultFileNotFound);
  ASSERT_EQ(1u, missing.size()) << Dump(load.problems);
  EXPECT_EQ(m_dir.Path("tests/structure/image") + "/../../../resources/missing.png", missing[0].detail);
  EXPECT_EQ(1, missing[0].nLine);
  const std::vector<SProblem> reported = WithCode(load.problems, kResultUnresolvedReference);
  ASSERT_EQ(1u, reported.size()) << Dump(load.problems);
  EXPECT_EQ(m_dir.Path("tests/structure/image") + "/../../../resources/notes.txt", reported[0].detail);
  EXPECT_EQ(-1, reported[0].nLine);
  EXPECT_EQ(2u, load.problems.size()) << Dump(load.problems);
}

// A referenced file larger than a document may be is refused by its size before any of it is
// read (a sparse file of 2 GB: reading it would take its whole size in memory), and the
// reference is reported like any file that cannot be taken; the decoder says why.
TEST_F(DecodeFileReference, FilesPastTheDocumentLimitAreRefusedUnread) {
  const std::string strLarge = Write("large.bin", "");
  std::filesystem::resize_file(strLarge, std::uintmax_t{2} << 30);
  const std::string strDoc = Svg("doc.svg", "<image xlink:href='large.bin' width='4' height='4'/>");
  const SLoad load = Load(strDoc);
  ASSERT_EQ(kResultOk, load.nResult);
  EXPECT_FALSE(Target(ChildAt(load.root.Get(), {0, 0}).Get()));
  const std::vector<SProblem> reported = WithCode(load.problems, kResultUnresolvedReference);
  ASSERT_EQ(1u, reported.size()) << Dump(load.problems);
  EXPECT_EQ(strLarge, reported[0].detail);

  CSVGDecoder3 decoder;
  EXPECT_NE(kResultOk, decoder.ParseFile(strLarge.c_str()));
  const std::vector<SProblem> problems = Problems(decoder);
  ASSERT_EQ(1u, problems.size()) << Dump(problems);
  EXPECT_NE(std::string::npos, problems[0].detail.find("larger than 256 MB")) << Dump(problems);
}

TEST_F(DecodeFileReference, SvgFilesLoadAsDocumentsSharedWithinOneLoad) {
  Svg("pictures/drawing.svg", "<rect width='4' height='4'/>");
  const std::string strDoc = Svg("doc.svg",
                                 "<image xlink:href='pictures/drawing.svg'/>"
                                 "<image xlink:href='./pictures/../pictures/drawing.svg'/>");
  const SLoad load = Load(strDoc);
  ASSERT_EQ(kResultOk, load.nResult);
  EXPECT_TRUE(load.problems.empty()) << Dump(load.problems);
  TComPtr<VIVectorUnknown> first = Target(ChildAt(load.root.Get(), {0, 0}).Get());
  EXPECT_EQ(kTypeSvgDocument, TypeOf(first.Get()));
  // Named twice (spelled two ways), decoded once.
  EXPECT_EQ(first.Get(), Target(ChildAt(load.root.Get(), {0, 1}).Get()).Get());
  // The next load decodes it anew.
  EXPECT_NE(first.Get(), Target(ChildAt(Load(strDoc).root.Get(), {0, 0}).Get()).Get());
  EXPECT_EQ(0, CFileLoadScope::GetDepth());
}

TEST_F(DecodeFileReference, FilesThatReferBackLoadOnceAndAreReportedOnce) {
  // A file naming itself, twice.
  const std::string strSelf = Svg("self.svg", "<image xlink:href='self.svg'/><image xlink:href='self.svg'/>");
  SLoad load = Load(strSelf);
  ASSERT_EQ(kResultOk, load.nResult);
  EXPECT_FALSE(Target(ChildAt(load.root.Get(), {0, 0}).Get()));
  EXPECT_FALSE(Target(ChildAt(load.root.Get(), {0, 1}).Get()));
  std::vector<SProblem> reported = WithCode(load.problems, kResultUnresolvedReference);
  ASSERT_EQ(1u, reported.size()) << Dump(load.problems);
  EXPECT_EQ(m_dir.Path("self.svg"), reported[0].detail);

  // Two files naming each other: a.svg holds b.svg, whose image of a.svg holds nothing.
  const std::string strA = Svg("a.svg", "<image xlink:href='b.svg'/>");
  Svg("b.svg", "<image xlink:href='a.svg'/>");
  load = Load(strA);
  ASSERT_EQ(kResultOk, load.nResult);
  TComPtr<VIVectorUnknown> b = Target(ChildAt(load.root.Get(), {0, 0}).Get());
  ASSERT_EQ(kTypeSvgDocument, TypeOf(b.Get()));
  TComPtr<VIVectorObject> bDocument;
  bDocument.QueryFrom(b.Get());
  EXPECT_FALSE(Target(ChildAt(bDocument.Get(), {0, 0}).Get()));
  reported = WithCode(load.problems, kResultUnresolvedReference);
  ASSERT_EQ(1u, reported.size()) << Dump(load.problems);
  EXPECT_EQ(m_dir.Path("a.svg"), reported[0].detail);
  EXPECT_EQ(0, CFileLoadScope::GetDepth());
}

TEST_F(DecodeFileReference, ChainsOfFilesNestOnlySoDeep) {
  const int nFiles = CFileLoadScope::kMaxDepth + 4;
  for (int i = 0; i < nFiles; ++i)
    Svg("chain" + std::to_string(i) + ".svg", "<image xlink:href='chain" + std::to_string(i + 1) + ".svg'/>");
  const SLoad load = Load(m_dir.Path("chain0.svg"));
  ASSERT_EQ(kResultOk, load.nResult);
  // Each document holds the next down to the deepest allowed.
  TComPtr<VIVectorObject> document = load.root;
  int nDepth = 1;
  for (;;) {
    TComPtr<VIVectorObject> next;
    next.QueryFrom(Target(ChildAt(document.Get(), {0, 0}).Get()).Get());
    if (!next) break;
    document = next;
    ++nDepth;
  }
  EXPECT_EQ(CFileLoadScope::kMaxDepth, nDepth);
  const std::vector<SProblem> reported = WithCode(load.problems, kResultUnresolvedReference);
  ASSERT_EQ(1u, reported.size()) << Dump(load.problems);
  EXPECT_EQ(m_dir.Path(("chain" + std::to_string(CFileLoadScope::kMaxDepth) + ".svg").c_str()), reported[0].detail);
}

TEST_F(DecodeFileReference, TrefsBindACopyOfATextElementOfAnotherFile) {
  Svg("texts/words.svg", "<g><rect id='T1'/></g><text id='T2'>Hello</text><g><text id='other'>x</text></g>");
  const std::string strDoc = Svg("doc.svg",
                                 "<text><tref xlink:href='texts/words.svg#t2'/></text>"
                                 "<text><tref xlink:href='texts/words.svg#t1'/></text>"
                                 "<text><tref xlink:href='texts/words.svg#none'/></text>"
                                 "<text><tref xlink:href='texts/missing.svg#t2'/></text>"
                                 "<text><tref xlink:href='doc.svg#t2'/></text>");
  const SLoad load = Load(strDoc);
  ASSERT_EQ(kResultOk, load.nResult);
  // Found ignoring case, and copied: the text is no element of the other document.
  TComPtr<VIVectorUnknown> found = Target(ChildAt(load.root.Get(), {0, 0, 0}).Get());
  TComPtr<VIVectorObject> text;
  text.QueryFrom(found.Get());
  ASSERT_TRUE(text);
  EXPECT_EQ(kTypeText, text->GetTypeId());
  TComPtr<VIVectorObject> parent;
  text->GetParent(parent);
  EXPECT_FALSE(parent);
  EXPECT_EQ("T2", std::string(KQueryCurrentValue<VIVectorStringValue>(text->FindProperty(kAttrId, kPropertyKindAttribute).Get())->GetString()));
  EXPECT_EQ("texts/words.svg#t2", std::string(Href(ChildAt(load.root.Get(), {0, 0, 0}).Get())->GetText()));
  // A childless element is taken too (the element is as the walk finds it).
  EXPECT_EQ(kTypeRect, TypeOf(Target(ChildAt(load.root.Get(), {0, 1, 0}).Get()).Get()));
  // No such id, no such file, the document itself (in load): plain references.
  for (int i : {2, 3, 4}) EXPECT_FALSE(Target(ChildAt(load.root.Get(), {0, i, 0}).Get())) << i;
  const std::vector<SProblem> reported = WithCode(load.problems, kResultUnresolvedReference);
  ASSERT_EQ(1u, reported.size()) << Dump(load.problems);
  EXPECT_EQ(m_dir.Path("doc.svg"), reported[0].detail);
}

}  // namespace
}  // namespace DecodeFileReferenceTest_cpp
}  // namespace decode_test
