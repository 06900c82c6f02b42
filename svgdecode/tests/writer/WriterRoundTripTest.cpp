// Decode, save, decode again and save again: the two saved texts are the same, the second decode
// finds no problem the first did not, and nothing crashes (the writer fixtures). Over the shared
// suite of real SVG files, when it is there, the document decoded from the first save compares
// equal to the one decoded from the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/SuiteFolder.h"
#include "svgdecode/tests/WriterTempDir.h"
#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/tests/XmlSaxRead.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/writer/GzipCoding.h"

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/XMLString.hpp>

namespace WriterRoundTripTest_cpp {

namespace {

namespace fs = std::filesystem;

struct SLoaded {
  int nResult = -1;
  std::set<std::pair<int, std::string>> problems;
  TComPtr<VIVectorObject> root;
};

SLoaded Load(const std::string& strText, const std::string& strPath) {
  SLoaded out;
  CSVGDecoder3 decoder;
  out.nResult = decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(strText.data()), strText.size(),
                                    strPath.c_str());
  for (const decode_test::SProblem& p : decode_test::Problems(decoder)) out.problems.insert({p.nCode, p.detail});
  out.root = decoder.GetRootObject();
  return out;
}

std::string Save(VIVectorObject* pRoot, const CEncodeOptions& options) {
  std::vector<BYTE> bytes;
  CArchive archive(bytes, CArchive::store);
  CSVGVectorEncoder writer(&options);
  EXPECT_EQ(writer.EncodeToArchive(archive, pRoot), kResultOk);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> SvgFiles(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it) {
    const std::string strPath = it->path().string();
    if (it->is_regular_file() && it->path().extension() == ".svg" &&
        strPath.find("-expected.svg") == std::string::npos)
      files.push_back(strPath);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A namespace-aware reading of a text: "{namespace}name" of each element in order, each followed
// by its attributes' "@{namespace}name" in sorted order (declarations are not attributes here).
// Empty when the text is not well-formed XML with namespaces.
class CNamespacedNames : public TXmlCollector<CNamespacedNames> {
 public:
  void startElement(const XMLCh* const pUri, const XMLCh* const pLocal, const XMLCh* const,
                    const xercesc::Attributes& attributes) override {
    m_out.push_back(Name(pUri, pLocal));
    std::vector<std::string> names;
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
      names.push_back("@" + Name(attributes.getURI(i), attributes.getLocalName(i)));
    std::sort(names.begin(), names.end());
    m_out.insert(m_out.end(), names.begin(), names.end());
  }

 private:
  static std::string Name(const XMLCh* pUri, const XMLCh* pLocal) {
    auto Text = [](const XMLCh* p) {
      char* psz = xercesc::XMLString::transcode(p);
      std::string s(psz ? psz : "");
      xercesc::XMLString::release(&psz);
      return s;
    };
    return "{" + Text(pUri) + "}" + Text(pLocal);
  }
};

class WriterRoundTrip : public decode_test::DecodeTest {
 protected:
  void SetUp() override {
    decode_test::DecodeTest::SetUp();
    m_options.ReadProfile(m_profile);
  }

  // False when the first load failed (nothing to compare).
  bool RoundTrip(const std::string& strPath) {
    const std::string strText = CWriterTempDir::ReadFile(strPath);
    SLoaded first = Load(strText, strPath);
    if (first.nResult != kResultOk || !first.root) return false;
    const std::string strSecond = Save(first.root.Get(), m_options);
    // WRITER_DUMP_DIR keeps the saved texts for a look with other tools.
    if (const char* pszDump = std::getenv("WRITER_DUMP_DIR"))
      CWriterTempDir::WriteFile((fs::path(pszDump) / fs::path(strPath).filename()).string(), strSecond);
    SLoaded second = Load(strSecond, strPath);
    EXPECT_EQ(second.nResult, kResultOk) << strPath << "\n" << strSecond;
    if (!second.root) return true;
    for (const auto& problem : second.problems)
      EXPECT_TRUE(first.problems.count(problem)) << strPath << ": new problem " << problem.first << " "
                                                 << problem.second;
    const std::string strThird = Save(second.root.Get(), m_options);
    EXPECT_EQ(strSecond, strThird) << strPath;
    return true;
  }

  CMemoryEncodeProfile m_profile;
  CEncodeOptions m_options;
};

TEST_F(WriterRoundTrip, FixturesSaveStably) {
  const std::vector<std::string> files = SvgFiles(fs::path(SORVALE_TEST_DATA) / "writer");
  ASSERT_FALSE(files.empty());
  for (const std::string& strPath : files) EXPECT_TRUE(RoundTrip(strPath)) << strPath;
}

TEST_F(WriterRoundTrip, MixedContentKeepsItsText) {
  const std::string strPath = (fs::path(SORVALE_TEST_DATA) / "writer" / "mixed-content.svg").string();
  SLoaded first = Load(CWriterTempDir::ReadFile(strPath), strPath);
  ASSERT_TRUE(first.root);
  const std::string strSaved = Save(first.root.Get(), m_options);
  if (std::getenv("WRITER_DUMP")) printf("%s", strSaved.c_str());
  EXPECT_NE(strSaved.find("<title>Caf\xc3\xa9 &amp; \"friends\" &lt;3</title>"), std::string::npos) << strSaved;
  EXPECT_NE(strSaved.find("<![CDATA[if (a < b && c) { }]]>"), std::string::npos) << strSaved;
  EXPECT_NE(strSaved.find("<!-- a top-level comment - with a dash -->"), std::string::npos) << strSaved;
  // The style is read into declarations and written back under the colour option (rgb()).
  EXPECT_NE(strSaved.find("style=\"fill:none;stroke:rgb(0,0,0);stroke-width:2\""), std::string::npos) << strSaved;
}

// Tabs, line feeds and carriage returns that came from character references: a reader would
// turn them into blanks (in attributes) or line feeds (a carriage return in text) if they were
// written as they are.
TEST_F(WriterRoundTrip, WhiteSpaceFromCharacterReferencesSurvivesASave) {
  const std::string strPath = (fs::path(SORVALE_TEST_DATA) / "writer" / "whitespace-references.svg").string();
  SLoaded first = Load(CWriterTempDir::ReadFile(strPath), strPath);
  ASSERT_TRUE(first.root);
  const std::string strSaved = Save(first.root.Get(), m_options);
  EXPECT_NE(strSaved.find("class=\"a&#9;b&#10;c&#13;d\""), std::string::npos) << strSaved;
  EXPECT_NE(strSaved.find("<title>x&#13;y</title>"), std::string::npos) << strSaved;
  EXPECT_NE(strSaved.find("<desc>tab\tand\nline</desc>"), std::string::npos) << strSaved;  // text keeps them
  SLoaded second = Load(strSaved, strPath);
  ASSERT_TRUE(second.root);
  // The reloaded svg holds the same values as the first one (the saved text has a DOCTYPE the
  // fixture has not), and the tree saves the same text.
  VIVectorObject* svg = second.root->FindChildByType(kTypeSvg);
  ASSERT_TRUE(svg);
  EXPECT_EQ(first.root->FindChildByType(kTypeSvg)->Compare(svg), 0) << strSaved;
  TComPtr<VIVectorStringValue> cls = KQueryPropertyValue<VIVectorStringValue>(
      svg->FindProperty(kAttrClass, kPropertyKindAttribute).Get());
  ASSERT_TRUE(cls);
  EXPECT_EQ(std::string(cls->GetString()), "a\tb\nc\rd");
  EXPECT_EQ(Save(second.root.Get(), m_options), strSaved);
}

TEST_F(WriterRoundTrip, AnimationsSaveAsTheyWereRead) {
  // Timing, typed animation values, transform values written without their function name, and
  // animateMotion's values kept as text; values of a later target read once the svg ends, and
  // those of a target that never came kept as text.
  const std::vector<std::pair<const char*, std::set<std::pair<int, std::string>>>> cases = {
      {"animations.svg", {{575, "from=\"0,0\""}, {575, "to=\"10,10\""}}},
      {"animations-later-target.svg", {{573, "to=\"5\""}, {580, "#missing"}}},
  };
  for (const auto& [pszFile, expected] : cases) {
    const std::string strPath = (fs::path(SORVALE_TEST_DATA) / "writer" / pszFile).string();
    const std::string strText = CWriterTempDir::ReadFile(strPath);
    SLoaded loaded = Load(strText, strPath);
    ASSERT_TRUE(loaded.root) << pszFile;
    EXPECT_EQ(loaded.problems, expected) << pszFile;
    EXPECT_EQ(Save(loaded.root.Get(), m_options), strText) << pszFile;
  }
}

// Clock values come back from a first save as they were read: never in an exponent form the
// clock parser refuses, exact however small or large, negative offsets included.
TEST_F(WriterRoundTrip, ClockValuesReloadToTheSameTime) {
  const char* const values[] = {"0.00001s", "123456789s", "123456789.123s", "-1.5s",     "0.5ms",
                                "1.23456789s", "2147483647s", "1000000h", "25:00:00.25", "-0:30"};
  m_options.SetOmitDocType(true);  // the trees then compare whole
  for (const char* pszValue : values) {
    const std::string v = pszValue;
    const std::string strText =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
        "height=\"10\"><animate attributeName=\"x\" from=\"0\" to=\"5\" begin=\"" + v + ";2s\" dur=\"" +
        (v[0] == '-' ? "3s" : v) + "\" end=\"" + v + "\" repeatDur=\"" + (v[0] == '-' ? "4s" : v) +
        "\"/></rect></svg>";
    SLoaded original = Load(strText, "clock.svg");
    ASSERT_TRUE(original.root) << pszValue;
    EXPECT_TRUE(original.problems.empty()) << pszValue << ": " << original.problems.begin()->second;
    const std::string strSaved = Save(original.root.Get(), m_options);
    EXPECT_EQ(strSaved.find("e+"), std::string::npos) << strSaved;
    EXPECT_EQ(strSaved.find("e-"), std::string::npos) << strSaved;
    SLoaded saved = Load(strSaved, "clock.svg");
    ASSERT_TRUE(saved.root) << pszValue;
    EXPECT_TRUE(saved.problems.empty()) << pszValue << "\n" << strSaved;
    EXPECT_EQ(original.root->CompareObject(saved.root.Get()), 0) << pszValue << "\n" << strSaved;
  }
}

// SVG elements and XLink attributes are known by their namespace whatever the prefix: they load
// as the unprefixed ones do, a save writes them unprefixed with the declarations that keep their
// meaning, and the save loads into the same tree. An element of another namespace stays a stub.
TEST_F(WriterRoundTrip, PrefixedNamesLoadAndSaveUnprefixed) {
  const std::string kSvg = "http://www.w3.org/2000/svg", kXLink = "http://www.w3.org/1999/xlink";
  struct SCase {
    std::string text;
    int nChildType;        // the svg element's last child
    int nProblems;         // problems of the load
    const char* pszSaved;  // a piece of the first save
  };
  const SCase cases[] = {
      {"<svg:svg xmlns:svg='" + kSvg + "' width='10' height='10'><svg:rect width='5' height='5'/></svg:svg>", kTypeRect,
       0, "\txmlns=\"http://www.w3.org/2000/svg\""},
      {"<svg xmlns='" + kSvg + "' xmlns:x='" + kSvg + "' width='10' height='10'><x:rect width='5' height='5'/></svg>",
       kTypeRect, 0, "<rect width=\"5\""},
      {"<svg xmlns='" + kSvg + "' xmlns:l='" + kXLink + "' width='10' height='10'><rect id='r' width='5' height='5'/>"
       "<use l:href='#r'/></svg>",
       kTypeUse, 0, "xlink:href=\"#r\""},
      {"<svg xmlns='" + kSvg + "' xmlns:o='http://example.org/other' width='10' height='10'><o:rect/></svg>",
       kTypeStub, 1, "<o:rect"},
  };
  m_options.SetOmitDocType(true);  // the trees then compare whole
  for (const SCase& c : cases) {
    SLoaded original = Load(c.text, "prefixed.svg");
    ASSERT_EQ(original.nResult, kResultOk) << c.text;
    ASSERT_TRUE(original.root) << c.text;
    EXPECT_EQ(static_cast<int>(original.problems.size()), c.nProblems) << c.text;
    TComPtr<VIVectorObject> svg, child;
    original.root->GetChildAt(svg, original.root->GetChildCount() - 1);
    ASSERT_TRUE(svg) << c.text;
    EXPECT_EQ(svg->GetTypeId(), kTypeSvg) << c.text;
    svg->GetChildAt(child, svg->GetChildCount() - 1);
    ASSERT_TRUE(child) << c.text;
    EXPECT_EQ(child->GetTypeId(), c.nChildType) << c.text;
    if (c.nChildType == kTypeUse) {
      TComPtr<VIVectorURIValue> href =
          KQueryCurrentValue<VIVectorURIValue>(child->FindProperty(kAttrXlinkHref, kPropertyKindAll).Get());
      ASSERT_TRUE(href) << c.text;
      TComPtr<VIVectorUnknown> target;
      target.Attach(href->GetReference());
      EXPECT_TRUE(target) << c.text;
    }
    const std::string strSaved = Save(original.root.Get(), m_options);
    EXPECT_NE(strSaved.find(c.pszSaved), std::string::npos) << strSaved;
    EXPECT_EQ(strSaved.find("svg:"), std::string::npos) << strSaved;
    SLoaded saved = Load(strSaved, "prefixed.svg");
    ASSERT_TRUE(saved.root) << strSaved;
    EXPECT_EQ(saved.problems, original.problems) << strSaved;
    EXPECT_EQ(original.root->CompareObject(saved.root.Get()), 0) << strSaved;
  }
}

// An element whose own declaration binds its default namespace, or the xlink prefix, to another
// namespace than the one its renamed names need: a save keeps every element and attribute in the
// namespace the file gave it, declares each prefix once, and loads into the same tree.
TEST_F(WriterRoundTrip, SavedNamesKeepTheirNamespaces) {
  const std::string kSvg = "http://www.w3.org/2000/svg", kXLink = "http://www.w3.org/1999/xlink";
  const std::string kOpen = "<svg xmlns='" + kSvg + "' xmlns:s='" + kSvg + "' xmlns:l='" + kXLink + "'>";
  const std::string cases[] = {
      kOpen + "<s:g xmlns='urn:o'><s:rect width='5' height='5'/><o/></s:g></svg>",
      "<s:svg xmlns:s='" + kSvg + "' xmlns='urn:o'><s:rect width='5' height='5'/><o a='1'/></s:svg>",
      kOpen + "<s:g xmlns=''><k/></s:g></svg>",
      kOpen + "<rect id='r' width='1' height='1'/><use xmlns:xlink='urn:o' l:href='#r'/></svg>",
      kOpen + "<rect id='r' width='1' height='1'/><g xmlns:xlink='urn:o'><use l:href='#r'/></g></svg>",
  };
  m_options.SetOmitDocType(true);
  for (const std::string& strText : cases) {
    const std::vector<std::string> names = CNamespacedNames::Read(strText);
    ASSERT_FALSE(names.empty()) << strText;
    SLoaded original = Load(strText, "names.svg");
    ASSERT_TRUE(original.root) << strText;
    const std::string strSaved = Save(original.root.Get(), m_options);
    EXPECT_EQ(CNamespacedNames::Read(strSaved), names) << strText << "\n" << strSaved;
    SLoaded saved = Load(strSaved, "names.svg");
    ASSERT_TRUE(saved.root) << strSaved;
    EXPECT_EQ(original.root->CompareObject(saved.root.Get()), 0) << strSaved;
  }
}

// The core attributes on elements whose rows list few others: read without a problem and saved
// back as they were.
TEST_F(WriterRoundTrip, CoreAttributesReadAndSaveOnEveryElement) {
  const std::string strText =
      "<svg xmlns='http://www.w3.org/2000/svg'><defs><filter id='f'>"
      "<feConvolveMatrix id='k' xml:base='http://example.org/' order='3' kernelMatrix='1 2 3 4 5 6 7 8 9'/>"
      "<feComponentTransfer><feFuncR xml:space='preserve'/></feComponentTransfer></filter>"
      "<linearGradient id='g'><stop id='s' xml:space='default' offset='0'/></linearGradient></defs></svg>";
  SLoaded first = Load(strText, "core.svg");
  ASSERT_TRUE(first.root);
  EXPECT_TRUE(first.problems.empty()) << first.problems.begin()->first << " " << first.problems.begin()->second;
  m_options.SetOmitDocType(true);
  const std::string strSaved = Save(first.root.Get(), m_options);
  for (const char* psz : {"<feConvolveMatrix id=\"k\"", "xml:base=\"http://example.org/\"", "<feFuncR xml:space=\"preserve\"",
                          "<stop id=\"s\" xml:space=\"default\""})
    EXPECT_NE(std::string::npos, strSaved.find(psz)) << psz << "\n" << strSaved;
  SLoaded second = Load(strSaved, "core.svg");
  ASSERT_TRUE(second.root);
  EXPECT_EQ(0, first.root->CompareObject(second.root.Get())) << strSaved;
}

// A drawing read without declarations (as one made in the editor has none) and a library file
// the writer starts are written as SVG: the declaration first, every element in the SVG
// namespace, and the saved drawing saves again the same.
TEST_F(WriterRoundTrip, DrawingsAndNewLibraryFilesAreInTheSvgNamespace) {
  const std::string kSvg = "{http://www.w3.org/2000/svg}";
  auto AllSvg = [&](const std::string& strText) {
    const std::vector<std::string> names = CNamespacedNames::Read(strText);
    if (names.empty()) return false;
    for (const std::string& strName : names)
      if (strName[0] != '@' && strName.rfind(kSvg, 0) != 0) return false;
    return true;
  };
  SLoaded plain = Load("<svg width='5' height='5'><g><rect width='1' height='1'/><svg width='2' height='2'/></g></svg>",
                       "plain.svg");
  ASSERT_TRUE(plain.root);
  const std::string strSaved = Save(plain.root.Get(), m_options);
  EXPECT_EQ(0u, strSaved.rfind("<?xml", 0)) << strSaved;
  EXPECT_TRUE(AllSvg(strSaved)) << strSaved;
  EXPECT_EQ(std::string::npos, strSaved.find("xmlns", strSaved.find("<g"))) << "declared once, on the root";
  SLoaded again = Load(strSaved, "plain.svg");
  ASSERT_TRUE(again.root);
  EXPECT_EQ(strSaved, Save(again.root.Get(), m_options));

  CWriterTempDir dir;
  TComPtr<VIVectorObject> svg, g, rect;  // the rect goes into a new library file
  plain.root->GetChildAt(svg, 0);
  if (svg) svg->GetChildAt(g, 0);
  if (g) g->GetChildAt(rect, 0);
  ASSERT_TRUE(rect);
  CSVGVectorEncoder writer(&m_options);
  ASSERT_EQ(kResultOk, writer.AppendToFile(dir.Path("library.svg").c_str(), rect.Get()));
  const std::string strLibrary = CWriterTempDir::ReadFile(dir.Path("library.svg"));
  EXPECT_EQ(0u, strLibrary.rfind("<?xml", 0)) << strLibrary;
  EXPECT_TRUE(AllSvg(strLibrary)) << strLibrary;
}

// A drawing made in the editor has no namespace declarations: a save declares the XLink prefix
// where an image refers to its picture by "xlink:href". The picture's file name
// is written as a URI reference ("%" and the space escaped), so the saved file is well-formed,
// loads without a problem and finds its picture again.
TEST_F(WriterRoundTrip, AnEditorsImageSavesDeclaredAndFindsItsPicture) {
  CWriterTempDir dir;
  CWriterTempDir::WriteFile(dir.Path("a%20b c.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='5' height='5'/>");
  const std::string strDrawing = dir.Path("drawing.svg");
  SLoaded bare = Load("<svg width=\"40\" height=\"40\"/>", strDrawing);
  ASSERT_TRUE(bare.root);
  TComPtr<VIVectorObject> svg;
  bare.root->GetChildAt(svg, bare.root->GetChildCount() - 1);
  ASSERT_TRUE(svg);
  // An image element as the image tool makes one: taken from a drawing that declared XLink.
  SLoaded source = Load("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
                        "<image width='20' height='20' xlink:href='none.svg'/></svg>",
                        dir.Path("source.svg"));
  ASSERT_TRUE(source.root);
  TComPtr<VIVectorObject> sourceSvg, image;
  source.root->GetChildAt(sourceSvg, source.root->GetChildCount() - 1);
  ASSERT_TRUE(sourceSvg);
  sourceSvg->GetChildAt(image, 0);
  ASSERT_TRUE(image);
  ASSERT_FALSE(image->FindProperty(kAttrXmlnsXlink, kPropertyKindAll));
  TComPtr<VIVectorURIValue> uri =
      KQueryCurrentValue<VIVectorURIValue>(image->FindProperty(kAttrXlinkHref, kPropertyKindAll).Get());
  ASSERT_TRUE(uri);
  uri->SetURI(KUriFromFilePath("a%20b c.svg"), CString());
  sourceSvg->RemoveChildAt(0);
  svg->AppendChild(image.Get());
  image->SetParent(svg.Get());

  const std::string strSaved = Save(bare.root.Get(), m_options);
  EXPECT_NE(strSaved.find("xmlns:xlink=\"http://www.w3.org/1999/xlink\""), std::string::npos) << strSaved;
  EXPECT_NE(strSaved.find("xlink:href=\"a%2520b%20c.svg\""), std::string::npos) << strSaved;
  const std::vector<std::string> names = CNamespacedNames::Read(strSaved);
  EXPECT_NE(std::find(names.begin(), names.end(), "@{http://www.w3.org/1999/xlink}href"), names.end()) << strSaved;
  CWriterTempDir::WriteFile(strDrawing, strSaved);
  EXPECT_EQ(std::system(("xmllint --noout '" + strDrawing + "' 2>/dev/null").c_str()), 0) << strSaved;

  SLoaded saved = Load(strSaved, strDrawing);
  ASSERT_TRUE(saved.root) << strSaved;
  EXPECT_TRUE(saved.problems.empty()) << saved.problems.begin()->second;
  TComPtr<VIVectorObject> savedSvg, savedImage;
  saved.root->GetChildAt(savedSvg, saved.root->GetChildCount() - 1);
  ASSERT_TRUE(savedSvg);
  savedSvg->GetChildAt(savedImage, 0);
  ASSERT_TRUE(savedImage);
  TComPtr<VIVectorURIValue> savedHref =
      KQueryCurrentValue<VIVectorURIValue>(savedImage->FindProperty(kAttrXlinkHref, kPropertyKindAll).Get());
  ASSERT_TRUE(savedHref);
  TComPtr<VIVectorUnknown> picture;
  picture.Attach(savedHref->GetReference());
  EXPECT_TRUE(picture) << "the picture loads again";
  // A second save declares nothing twice.
  const std::string strSecond = Save(saved.root.Get(), m_options);
  EXPECT_EQ(strSecond.find("xmlns:xlink", strSecond.find("xmlns:xlink") + 1), std::string::npos) << strSecond;
  EXPECT_FALSE(CNamespacedNames::Read(strSecond).empty()) << strSecond;
}

TEST_F(WriterRoundTrip, CompressedFilesReopenAsTheSameTree) {
  const std::string strPath = (fs::path(SORVALE_TEST_DATA) / "writer" / "mixed-content.svg").string();
  SLoaded first = Load(CWriterTempDir::ReadFile(strPath), strPath);
  ASSERT_TRUE(first.root);
  // A saved tree (the DOCTYPE line the writer adds is part of it from here on).
  SLoaded saved = Load(Save(first.root.Get(), m_options), strPath);
  ASSERT_TRUE(saved.root);
  CWriterTempDir dir;
  CSVGVectorEncoder writer(&m_options);
  ASSERT_EQ(writer.EncodeToGzipFile(dir.Path("a.svgz").c_str(), saved.root.Get()), kResultOk);
  const std::string strPacked = CWriterTempDir::ReadFile(dir.Path("a.svgz"));
  std::vector<BYTE> text;
  ASSERT_EQ(KGzipDecompressBuffer(strPacked.data(), strPacked.size(), text), 0);
  SLoaded reopened = Load(std::string(text.begin(), text.end()), strPath);
  ASSERT_TRUE(reopened.root);
  // Lists of lengths compare by identity, so the trees are compared through their text.
  EXPECT_EQ(Save(reopened.root.Get(), m_options), Save(saved.root.Get(), m_options));
}

// The shared suite of real SVG files above the fixtures.
fs::path SuiteFolder() { return KFindSuiteFolder(SORVALE_TEST_DATA); }

// Files whose first save decodes into another tree, each with its reason. A file listed here
// that comes back equal fails too, so the list stays true.
struct SSuiteException {
  const char* pszName;
  const char* pszReason;
};
constexpr const char* kCubicsRounded =
    "quadratic and arc segments are kept as cubic curves, whose control points the writer "
    "rounds to six significant digits";
constexpr const char* kOwnDocType =
    "the writer writes its own SVG 1.0 DOCTYPE in place of the file's SVG 1.1 Basic one; the "
    "entities of its internal subset are already expanded into the content";
const SSuiteException s_aSuiteExceptions[] = {
    {"painting/marker/orient=1.5rad.svg",
     "orient is kept in degrees (85.94366...), which the writer rounds to six significant digits"},
    {"filters/feComponentTransfer/type=table-with-large-values.svg",
     "tableValues 9999999 is written with six significant digits (1e+007)"},
    {"structure/svg/attribute-value-via-ENTITY-reference.svg", kOwnDocType},
    {"structure/svg/elements-via-ENTITY-reference-2.svg", kOwnDocType},
    {"filters/filter/path-bbox.svg", kCubicsRounded},
    {"shapes/path/M-A-t.svg", kCubicsRounded},
    {"shapes/path/M-A.svg", kCubicsRounded},
    {"shapes/path/M-L-Z-A.svg", kCubicsRounded},
    {"shapes/path/M-Q-T-rel.svg", kCubicsRounded},
    {"shapes/path/M-Q.svg", kCubicsRounded},
    {"shapes/path/M-T-S-rel.svg", kCubicsRounded},
    {"shapes/path/M-T-S.svg", kCubicsRounded},
    {"shapes/path/M-T-T.svg", kCubicsRounded},
    {"shapes/path/no-commawsp-after-sweep-flag.svg", kCubicsRounded},
    {"shapes/path/no-commawsp-between-arc-flags.svg", kCubicsRounded},
};

bool HasDocumentType(VIVectorObject* pDocument) {
  for (int i = 0; i < pDocument->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pDocument->GetChildAt(child, i);
    if (child && child->GetTypeId() == kTypeDocumentType) return true;
  }
  return false;
}

// Every suite file that loads is saved and decoded again, the two documents compare equal, and
// the second save writes the text of the first.
// The save keeps each property where it was (attributes before the style attribute stay
// attributes, UseCSS 2) and adds no DOCTYPE the file did not have, so the trees can match.
TEST_F(WriterRoundTrip, PublicTestSuiteLosesNothing) {
  const fs::path suite = SuiteFolder();
  const std::vector<std::string> files = suite.empty() ? std::vector<std::string>() : SvgFiles(suite);
  if (files.empty()) GTEST_SKIP() << "no shared test suite above " << SORVALE_TEST_DATA;
  m_options.SetUseCSS(2);
  int nLoaded = 0;
  for (const std::string& strPath : files) {
    SLoaded original = Load(CWriterTempDir::ReadFile(strPath), strPath);
    if (original.nResult != kResultOk || !original.root) continue;
    ++nLoaded;
    m_options.SetOmitDocType(!HasDocumentType(original.root.Get()));
    const std::string strSaved = Save(original.root.Get(), m_options);
    SLoaded saved = Load(strSaved, strPath);
    const std::string strName = fs::relative(strPath, suite).string();
    const bool bEqual = saved.nResult == kResultOk && saved.root &&
                        original.root->CompareObject(saved.root.Get()) == 0;
    bool bException = false;
    for (const SSuiteException& e : s_aSuiteExceptions)
      if (strName == e.pszName) bException = true;
    EXPECT_NE(bEqual, bException) << strName << (bException ? ": listed, but comes back equal" : "")
                                  << "\n" << strSaved;
    for (const auto& problem : saved.problems)
      EXPECT_TRUE(original.problems.count(problem)) << strName << ": new problem " << problem.first << " "
                                                    << problem.second;
    // Listed or not, the saved text is a fixed point: saving it again writes it again.
    if (saved.root) {
      EXPECT_EQ(Save(saved.root.Get(), m_options), strSaved) << strName;
    }
  }
  EXPECT_GT(nLoaded, static_cast<int>(files.size()) * 9 / 10) << "most suite files load";
}

}  // namespace

}  // namespace WriterRoundTripTest_cpp
