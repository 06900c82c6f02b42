// The SVG writer: layout, property collection, escaping, the output character set, files and
// library appends. Trees are built by hand; the round trip through the decoder lives elsewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/tests/TreeTestSupport.h"
#include "svgdecode/tests/WriterTempDir.h"
#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/elements/CVectorComment.h"
#include "svgdecode/elements/CVectorSourceText.h"
#include "svgdecode/decode/CXercesSAXDecoder.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/writer/GzipCoding.h"
#include "svgdecode/writer/WriterResults.h"

namespace WriterSvgEncoderTest_cpp {

namespace {

using tree_test::AddValueProperty;
using tree_test::Link;
using tree_test::MakeElement;

// Element and node type ids used below.
enum : int { kDoc = 75, kSvg = 74, kRect = 69, kG = 52, kText = 78, kTitle = 80 };

// Each test builds a tree with the static helpers, then passes it to Write or Body, which run a
// new encoder over the shared m_options. Options changed by a test stay changed for the later
// writes of that same test, so the order of the setter calls matters.
class WriterSvgEncoder : public tree_test::TreeTest {
 protected:
  void SetUp() override {
    tree_test::TreeTest::SetUp();
    m_options.ReadProfile(m_profile);  // the defaults of a fresh installation
  }

  // nKind decides how the property counts when the writer sorts attributes from style: 0 marks a
  // plain attribute, 1 a declaration of the style attribute. The same holds for AddColor and
  // AddString.
  static void AddLength(VIVectorObject* p, int nId, double d, int nUnit = kUnitNone, int nKind = 0) {
    AddValueProperty<VIVectorLengthValue>(p, nId, 65, nKind)->SetLength(d, nUnit);
  }
  static void AddColor(VIVectorObject* p, int nId, COLORREF c, int nKind = 0) {
    AddValueProperty<VIVectorColorValue>(p, nId, 33, nKind)->SetColor(c);
  }
  static void AddString(VIVectorObject* p, int nId, const char* psz, int nKind = 0) {
    AddValueProperty<VIVectorStringValue>(p, nId, 87, nKind)->SetString(psz);
  }
  // Link makes the parent hold the child, so a caller may drop the returned pointer and the node
  // lives on in the tree.
  static TComPtr<VIVectorObject> AddChild(VIVectorObject* pParent, int nType) {
    TComPtr<VIVectorObject> child = MakeElement(nType);
    Link(pParent, child.Get());
    return child;
  }
  // A run is a child node of its own, not a property of the element. Runs and elements such as a
  // tspan can therefore alternate under one parent, and the writer sees them in the order they
  // were added.
  static void AddRun(VIVectorObject* pParent, const char16_t* psz, bool bCData = false) {
    TComPtr<VIVectorObject> run;
    run.Attach(new CVectorSourceText);
    Link(pParent, run.Get());
    TComPtr<VIVectorSourceText> text = tree_test::As<VIVectorSourceText>(run.Get());
    text->SetText(CKWString(psz));
    text->SetCData(bCData);
  }
  // The text is narrow, unlike that of AddRun, which lets a test pass in a byte that is not valid
  // UTF-8.
  static void AddComment(VIVectorObject* pParent, const char* psz) {
    TComPtr<VIVectorObject> comment;
    comment.Attach(new CVectorComment);
    Link(pParent, comment.Get());
    tree_test::As<VIVectorComment>(comment.Get())->SetText(psz);
  }

  // A document node holding an svg of 100 x 100.
  TComPtr<VIVectorObject> MakeDocument(TComPtr<VIVectorObject>* pSvg) {
    // The document is returned and the svg handed out through pSvg, because tests add to the svg
    // but write from the document. Width and height are added here first, which is why they lead
    // the root tag in the expected texts.
    TComPtr<VIVectorObject> doc = MakeElement(kDoc);
    *pSvg = AddChild(doc.Get(), kSvg);
    AddLength(pSvg->Get(), kAttrWidth, 100);
    AddLength(pSvg->Get(), kAttrHeight, 100);
    return doc;
  }

  // The written text without the declaration and DOCTYPE lines.
  std::string Body(VIVectorObject* pRoot, int* pnResult = nullptr) {
    // This stays set after the call, so a later Write in the same test leaves out the DOCTYPE too.
    // With it gone, only the XML declaration stands before the markup, and cutting at the first
    // line feed removes exactly that line. Text without a line feed, such as the empty output of a
    // failed write, is returned as it is.
    m_options.SetOmitDocType(true);
    std::string s = Write(pRoot, pnResult);
    const size_t n = s.find('\n');
    return n == std::string::npos ? s : s.substr(n + 1);
  }
  // Without pnResult the write is expected to succeed and a failure is recorded against the test.
  // A test that expects an error must pass the pointer and check the code itself. The bytes come
  // back in both cases, so partial output can be examined.
  std::string Write(VIVectorObject* pRoot, int* pnResult = nullptr) {
    std::vector<BYTE> bytes;
    CArchive archive(bytes, CArchive::store);
    CSVGVectorEncoder writer(&m_options);
    const int nResult = writer.EncodeToArchive(archive, pRoot);
    if (pnResult) *pnResult = nResult;
    else EXPECT_EQ(nResult, kResultOk);
    return std::string(bytes.begin(), bytes.end());
  }

  // Declared before m_options, so it is destroyed after it. Tests change "OutputEncoding" here
  // without calling ReadProfile again and the next write follows the change, so that setting is
  // looked up later than SetUp.
  CMemoryEncodeProfile m_profile;
  CEncodeOptions m_options;
};

// Uses Write rather than Body, with the options as SetUp left them, so the declaration and DOCTYPE
// lines are compared too. A change to any default that shows in this drawing has to be matched in
// the expected file.
TEST_F(WriterSvgEncoder, WorkedExampleIsWrittenByteForByte) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  TComPtr<VIVectorObject> rect = AddChild(svg.Get(), kRect);
  AddLength(rect.Get(), kAttrX, 10);
  AddLength(rect.Get(), kAttrY, 10);
  AddLength(rect.Get(), kAttrWidth, 50);
  AddLength(rect.Get(), kAttrHeight, 50);
  AddColor(rect.Get(), kAttrFill, RGB(255, 0, 0));
  EXPECT_EQ(Write(doc.Get()), CWriterTempDir::ReadFile(SORVALE_TEST_DATA "/writer/worked-example-expected.svg"));
}

// An empty g keeps a start and an end tag on separate lines, while an empty rect closes itself.
// The second g shows that each level of nesting adds one tab.
TEST_F(WriterSvgEncoder, ContainersKeepTheirEndTagsAndEmptyShapesClose) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  TComPtr<VIVectorObject> g = AddChild(svg.Get(), kG);
  AddChild(svg.Get(), kRect);
  TComPtr<VIVectorObject> outer = AddChild(svg.Get(), kG);
  AddChild(outer.Get(), kRect);
  EXPECT_EQ(Body(doc.Get()),
            "<svg width=\"100\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\">\n"
            "\t<g>\n\t</g>\n"
            "\t<rect/>\n"
            "\t<g>\n\t\t<rect/>\n\t</g>\n"
            "</svg>\n");
}

// Line breaks or tabs added inside an element with text would become part of that text, so the
// tspan is written inline with the runs around it.
TEST_F(WriterSvgEncoder, TextIsEscapedAndKeptOnItsLine) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  TComPtr<VIVectorObject> title = AddChild(svg.Get(), kTitle);
  AddRun(title.Get(), u"T\u00e9 \"q\" > x");
  TComPtr<VIVectorObject> text = AddChild(svg.Get(), kText);
  AddRun(text.Get(), u"a<b&c");
  TComPtr<VIVectorObject> tspan = AddChild(text.Get(), 82);
  AddRun(tspan.Get(), u"d");
  AddRun(text.Get(), u" e]]>");
  TComPtr<VIVectorObject> script = AddChild(svg.Get(), kText);
  AddRun(script.Get(), u"if (a<b && c) ]]> x", true);
  // A reader turns a carriage return into a line feed, even in a CDATA section.
  AddRun(AddChild(svg.Get(), kTitle).Get(), u"x\ry\tz", true);
  // In plain text "<" and "&" are escaped and a lone ">" is not, except after "]]", a sequence XML
  // forbids there. A CDATA section cannot contain "]]>", so it is split after the brackets: "]]"
  // ends the first section and ">" opens the second. References are not recognised inside CDATA,
  // so the run with the carriage return is written as ordinary text with &#13; instead.
  EXPECT_EQ(Body(doc.Get()),
            "<svg width=\"100\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\">\n"
            "\t<title>T\xc3\xa9 \"q\" > x</title>\n"
            "\t<text>a&lt;b&amp;c<tspan>d</tspan> e]]&gt;</text>\n"
            "\t<text><![CDATA[if (a<b && c) ]]]]><![CDATA[> x]]></text>\n"
            "\t<title>x&#13;y\tz</title>\n"
            "</svg>\n");
}

// The id is added after x yet written before it, so its place does not depend on the order in the
// tree. The blank becomes %20.
TEST_F(WriterSvgEncoder, IdComesFirstWithBlanksEscaped) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  TComPtr<VIVectorObject> rect = AddChild(svg.Get(), kRect);
  AddLength(rect.Get(), kAttrX, 1);
  AddString(rect.Get(), kAttrId, "my rect");
  EXPECT_EQ(Body(doc.Get()), "<svg width=\"100\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\">\n\t<rect id=\"my%20rect\" x=\"1\"/>\n</svg>\n");
}

// One UseCSS setting and the rect tag it must produce, without the leading tab and the line feed
// that the test adds around it.
struct SCssCase {
  int nUseCss;
  const char* pszRect;
};

// With 0 everything becomes an attribute, with 1 everything goes into style, and with 2 each
// property stays the kind it was added as. A new rect is built for each case, since the properties
// and their order are the input.
TEST_F(WriterSvgEncoder, UseCssDecidesWherePresentationPropertiesGo) {
  // fill as an attribute, then the style attribute holding stroke, then x.
  const SCssCase aCases[] = {
      {0, "<rect fill=\"#ff0000\" x=\"1\" stroke=\"#0000ff\"/>"},
      {1, "<rect style=\"fill:#ff0000;stroke:#0000ff\" x=\"1\"/>"},
      {2, "<rect fill=\"#ff0000\" style=\"stroke:#0000ff\" x=\"1\"/>"},
  };
  for (const SCssCase& c : aCases) {
    TComPtr<VIVectorObject> rect = MakeElement(kRect);
    AddColor(rect.Get(), kAttrFill, RGB(255, 0, 0));
    // This property marks where the style attribute stands among the others. Stroke is added last,
    // but with setting 2 it is written here, between fill and x. With setting 0 nothing is left
    // for it to hold and no style attribute appears.
    AddValueProperty<VIVectorValue>(rect.Get(), kAttrStyle, 89);
    AddLength(rect.Get(), kAttrX, 1);
    AddColor(rect.Get(), kAttrStroke, RGB(0, 0, 255), 1);
    m_options.SetUseCSS(c.nUseCss);
    // Selects the #rrggbb form; without this call colours come out as rgb(r,g,b), as the next test
    // shows.
    m_options.SetColor(CEncodeOptions::kColorHex);
    std::string s = Body(rect.Get());
    EXPECT_EQ(s, std::string("\t") + c.pszRect + "\n") << "UseCSS " << c.nUseCss;
  }
}

TEST_F(WriterSvgEncoder, StyleOnlyAndDuplicatedPropertiesAreWrittenOnce) {
  TComPtr<VIVectorObject> rect = MakeElement(kRect);
  AddColor(rect.Get(), kAttrFill, RGB(0, 128, 0), 1);
  // This rect has no style property to mark a place, and the declaration still produces a style
  // attribute.
  EXPECT_EQ(Body(rect.Get()), "\t<rect style=\"fill:rgb(0,128,0)\"/>\n") << "declarations alone are not lost";

  // The same rect now holds the same fill twice, once as a declaration and once as an attribute.
  // XML does not allow an attribute name to be repeated in a tag, so only one may be written.
  AddColor(rect.Get(), kAttrFill, RGB(0, 128, 0), 0);
  m_options.SetUseCSS(0);
  EXPECT_EQ(Body(rect.Get()), "\t<rect fill=\"rgb(0,128,0)\"/>\n");

  // Unequal values: as attributes the declaration wins, and no name is written twice.
  TComPtr<VIVectorObject> other = MakeElement(kRect);
  AddColor(other.Get(), kAttrFill, RGB(0, 0, 255), 0);
  AddColor(other.Get(), kAttrFill, RGB(255, 0, 0), 1);
  EXPECT_EQ(Body(other.Get()), "\t<rect fill=\"rgb(255,0,0)\"/>\n");
  m_options.SetUseCSS(1);
  // Inside style a repeated name is legal and the later declaration wins. The attribute's blue is
  // therefore written first and the declaration's red second, which gives the same red as the
  // attribute form above.
  EXPECT_EQ(Body(other.Get()), "\t<rect style=\"fill:rgb(0,0,255);fill:rgb(255,0,0)\"/>\n");
}

// XML forbids "--" inside a comment and a hyphen directly before its end. " a -- b -" therefore
// gets a space between the two hyphens and another after the last one. The comment was added to
// the document after the svg, so it follows the root's end tag.
TEST_F(WriterSvgEncoder, CommentsAndValuesCannotBreakTheMarkup) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  AddComment(doc.Get(), " a -- b -");
  TComPtr<VIVectorObject> g = AddChild(svg.Get(), kG);
  AddString(g.Get(), LookupAttributeId("font-family"), "\"A&B\" <x>");
  // Keeps font-family an attribute, so that the quotes in its value have to be escaped as &quot;.
  // Its ">" may stay as it is.
  m_options.SetUseCSS(0);
  EXPECT_EQ(Body(doc.Get()),
            "<svg width=\"100\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\">\n"
            "\t<g font-family=\"&quot;A&amp;B&quot; &lt;x>\">\n\t</g>\n"
            "</svg>\n"
            "<!-- a - - b - -->\n");
}

TEST_F(WriterSvgEncoder, OutputCharacterSetMatchesTheDeclaration) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  TComPtr<VIVectorObject> title = AddChild(svg.Get(), kTitle);
  std::u16string long_text;
  for (int i = 0; i < 700; ++i) long_text += u"\u00e9x";
  AddRun(title.Get(), long_text.c_str());
  m_options.SetOmitDocType(true);

  std::string strUtf8 = Write(doc.Get());
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix. The declaration names no encoding, since UTF-8 is what XML assumes without one.
  EXPECT_EQ(strUtf8.rfind("<?xml version=\"1.0\"?>\n", 0), 0u);
  std::string strExpected;
  for (int i = 0; i < 700; ++i) strExpected += "\xc3\xa9x";
  EXPECT_NE(strUtf8.find("<title>" + strExpected + "</title>"), std::string::npos);

  m_profile.SetString("Debug", "OutputEncoding", "US-ASCII");
  std::string strAscii = Write(doc.Get());
  EXPECT_EQ(strAscii.rfind("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n", 0), 0u);
  strExpected.clear();
  for (int i = 0; i < 700; ++i) strExpected += "&#xE9;x";
  EXPECT_NE(strAscii.find("<title>" + strExpected + "</title>"), std::string::npos) << "nothing lost between chunks";

  // An unknown set fails before anything is stored: not even the declaration reaches the archive.
  m_profile.SetString("Debug", "OutputEncoding", "no-such-set");
  int nResult = 0;
  EXPECT_EQ(Write(doc.Get(), &nResult), "");
  EXPECT_EQ(nResult, kResultBadArgument) << "a declaration never names a set that was not used";
}

// UTF-8 output, whether the profile names it or not: characters past the basic plane as four
// bytes, an unpaired surrogate or a stray byte in narrow text as the replacement character,
// never as bytes a reader refuses.
TEST_F(WriterSvgEncoder, Utf8OutputIsAlwaysWellFormed) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  // The literal is split before "c" because a hex escape takes in every hex digit that follows it.
  // \xD800 is a high surrogate followed by a letter and \xDC00 a low one with nothing before it,
  // so each must give its own replacement character, EF BF BD.
  AddRun(AddChild(svg.Get(), kTitle).Get(), u"a\U0001F600b\xD800" u"c\xDC00");
  AddComment(svg.Get(), "x\xFFy");
  for (const char* pszName : {"", "utf-8", "UTF8"}) {
    m_profile.SetString("Debug", "OutputEncoding", pszName);
    const std::string strText = Body(doc.Get());
    EXPECT_NE(strText.find("<title>a\xF0\x9F\x98\x80" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD</title>"), std::string::npos)
        << "encoding '" << pszName << "': " << strText;
    EXPECT_NE(strText.find("<!--x\xEF\xBF\xBDy-->"), std::string::npos) << strText;
    EXPECT_EQ(KFirstInvalidUtf8Byte(strText), -1);
  }
}

// An element whose children cannot be read.
class CBrokenGroup : public tree_test::CTestShape {
 public:
  // Not inlined: inlined into a new-expression, the virtual bases' set-up trips a false
  // array-bounds warning.
  [[gnu::noinline]] CBrokenGroup() : CTestShape(52) {}
  // Asking for the children is where the failure starts, and the code carried by the exception is
  // the one the encoder is expected to return.
  int GetChildCount() override { throw CKException(kResultOutOfMemory); }
};

// The sound siblings on both sides of the broken group are written, and no start tag of the group
// itself remains. The error is still returned although the g after it succeeded. An archive thus
// receives the partial text, whereas a file save with the same error replaces nothing.
TEST_F(WriterSvgEncoder, AnElementThatFailsIsLeftOutWholeAndReported) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  AddChild(svg.Get(), kRect);
  TComPtr<VIVectorObject> broken;
  broken.Attach(new CBrokenGroup);
  Link(svg.Get(), broken.Get());
  AddChild(svg.Get(), kG);
  int nResult = 0;
  EXPECT_EQ(Body(doc.Get(), &nResult), "<svg width=\"100\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\">\n\t<rect/>\n\t<g>\n\t</g>\n</svg>\n");
  EXPECT_EQ(nResult, kResultOutOfMemory);

  CWriterTempDir dir;
  CWriterTempDir::WriteFile(dir.Path("a.svg"), "old");
  CSVGVectorEncoder writer(&m_options);
  EXPECT_EQ(writer.EncodeToFile(dir.Path("a.svg").c_str(), doc.Get()), kResultOutOfMemory);
  EXPECT_EQ(CWriterTempDir::ReadFile(dir.Path("a.svg")), "old") << "a failed save keeps the old file";
}

// Far deeper than any decoded document: the writer keeps its own stack of open elements, so the
// depth of a tree is not bounded by the thread's stack. Written without indentation, which
// would grow with the square of the depth.
TEST_F(WriterSvgEncoder, DeepTreesAreWrittenWithoutOneCallPerLevel) {
  constexpr int kLevels = 100000;
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  VIVectorObject* pParent = svg.Get();
  // The temporary pointer from AddChild is gone at the end of each statement, leaving pParent a
  // plain pointer that stays valid only while the tree does.
  for (int i = 0; i < kLevels; ++i) pParent = AddChild(pParent, kG).Get();  // held by its parent
  AddChild(pParent, kRect);
  // With one tab per level the start tags alone would need about five billion tabs, and the end
  // tags as many again.
  m_options.SetIndent(0);
  m_options.SetSpacing(0);
  const std::string strText = Body(doc.Get());
  std::string strExpected = "<svg width=\"100\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\">\n";
  for (int i = 0; i < kLevels; ++i) strExpected += "<g>\n";
  strExpected += "<rect/>\n";
  for (int i = 0; i < kLevels; ++i) strExpected += "</g>\n";
  strExpected += "</svg>\n";
  // Compared as a truth value because EXPECT_EQ would print both strings, each about 900,000 bytes
  // long, on a mismatch.
  EXPECT_TRUE(strText == strExpected) << strText.substr(0, 200);
}

// The archive's text is the reference: the plain file must equal it byte for byte, and the
// compressed one after inflating. KGzipDecompressBuffer returns 0 on success.
TEST_F(WriterSvgEncoder, FilesAndCompressedFilesHoldTheSameText) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  AddChild(svg.Get(), kRect);
  const std::string strText = Write(doc.Get());
  CWriterTempDir dir;
  CSVGVectorEncoder writer(&m_options);
  ASSERT_EQ(writer.EncodeToFile(dir.Path("a.svg").c_str(), doc.Get()), kResultOk);
  EXPECT_EQ(CWriterTempDir::ReadFile(dir.Path("a.svg")), strText);
  ASSERT_EQ(writer.EncodeToGzipFile(dir.Path("a.svgz").c_str(), doc.Get()), kResultOk);
  std::string strPacked = CWriterTempDir::ReadFile(dir.Path("a.svgz"));
  std::vector<BYTE> unpacked;
  ASSERT_EQ(KGzipDecompressBuffer(strPacked.data(), strPacked.size(), unpacked), 0);
  EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), strText);
  // The writer does not create missing folders; it reports that the file could not be written.
  EXPECT_EQ(writer.EncodeToFile(dir.Path("no/such/folder.svg").c_str(), doc.Get()), kResultFileWriteFailed);
  // The check ignores case and accepts both .svgz and .svg.gz.
  EXPECT_TRUE(KIsCompressedSvgName("a.SVGZ"));
  EXPECT_TRUE(KIsCompressedSvgName("a.svg.gz"));
  EXPECT_FALSE(KIsCompressedSvgName("a.svg"));
}

// A file is written while the text is built, in pieces: a document of many pieces holds the
// archive's text; a stray byte far into it still comes out as the replacement character; a
// failure after pieces were written keeps the old file; no temporary file is left behind.
TEST_F(WriterSvgEncoder, LargeFilesHoldTheArchivesText) {
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  for (int i = 0; i < 20000; ++i) {
    TComPtr<VIVectorObject> rect = AddChild(svg.Get(), kRect);
    AddLength(rect.Get(), kAttrWidth, i);
    AddColor(rect.Get(), kAttrFill, RGB(i % 256, 0, 0), 1);
    if (i % 1000 == 0) AddRun(AddChild(svg.Get(), kTitle).Get(), u"\u00e9t\u00e9 \U0001F600");
  }
  CWriterTempDir dir;
  const std::string strPath = dir.Path("a.svg");
  CSVGVectorEncoder writer(&m_options);
  const std::string strText = Write(doc.Get());
  // Each rect takes at least 43 bytes, so 20,000 of them exceed this bound of 786,432 bytes. If
  // the output format gets shorter, raise the count rather than lower the bound.
  ASSERT_GT(strText.size(), 768u << 10);  // several pieces
  ASSERT_EQ(writer.EncodeToFile(strPath.c_str(), doc.Get()), kResultOk);
  EXPECT_TRUE(CWriterTempDir::ReadFile(strPath) == strText);

  AddComment(svg.Get(), "x\xFFy");
  // These add 45,000 bytes after the comment, so the stray byte is not at the very end of the
  // text.
  for (int i = 0; i < 5000; ++i) AddChild(svg.Get(), kRect);
  const std::string strStray = Write(doc.Get());
  ASSERT_EQ(KFirstInvalidUtf8Byte(strStray), -1);
  ASSERT_NE(strStray.find("<!--x\xEF\xBF\xBDy-->"), std::string::npos);
  ASSERT_EQ(writer.EncodeToFile(strPath.c_str(), doc.Get()), kResultOk);
  EXPECT_TRUE(CWriterTempDir::ReadFile(strPath) == strStray);

  // Linked as the last child, so everything before it has already been turned into text when the
  // failure comes.
  TComPtr<VIVectorObject> broken;
  broken.Attach(new CBrokenGroup);
  Link(svg.Get(), broken.Get());
  EXPECT_EQ(writer.EncodeToFile(strPath.c_str(), doc.Get()), kResultOutOfMemory);
  EXPECT_TRUE(CWriterTempDir::ReadFile(strPath) == strStray) << "a failed save keeps the old file";
  EXPECT_EQ(dir.FileCount(), 1);
}

// A file the decoder would refuse is never written: the limit is the decoder's, it holds for
// the text of a compressed file, for a file written in pieces and for one converted to another
// character set; the old file stays and no temporary file is left.
TEST_F(WriterSvgEncoder, AFileLargerThanTheDecoderReadsIsRefusedAndTheOldFileKept) {
  EXPECT_EQ(CSVGVectorEncoder::GetMaxFileBytes(), CXercesSAXDecoder::kMaxFileBytes);
  TComPtr<VIVectorObject> svg;
  TComPtr<VIVectorObject> doc = MakeDocument(&svg);
  // The rects alone come to about 679,000 bytes, enough to pass the check below.
  for (int i = 0; i < 30000; ++i) AddLength(AddChild(svg.Get(), kRect).Get(), kAttrWidth, i);
  const std::string strText = Write(doc.Get());
  ASSERT_GT(strText.size(), 512u << 10);  // written in several pieces
  CWriterTempDir dir;
  CSVGVectorEncoder writer(&m_options);
  // The limit is inclusive: a text of exactly nLimit bytes is saved and one byte more is refused.
  struct SCase {
    const char* pszName;
    size_t nLimit;
    int nResult;
  } cases[] = {
      {"a.svg", strText.size(), kResultOk},  // as large as the decoder reads
      {"a.svg", strText.size() - 1, kResultFileTooLarge},
      {"a.svg", 1000, kResultFileTooLarge},  // stops in the first piece
      {"a.svgz", strText.size(), kResultOk},
      {"a.svgz", strText.size() - 1, kResultFileTooLarge},  // the inflated text counts
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.pszName) + " " + std::to_string(c.nLimit));
    const std::string strPath = dir.Path(c.pszName);
    CWriterTempDir::WriteFile(strPath, "old");
    // The limit is static and so shared by every encoder in the process. It is set back right
    // after the save, before any expectation is checked, so that it cannot affect other writes.
    CSVGVectorEncoder::SetMaxFileBytes(c.nLimit);
    const int nResult = writer.SaveToFile(strPath.c_str(), doc.Get());
    CSVGVectorEncoder::SetMaxFileBytes(0);
    EXPECT_EQ(nResult, c.nResult);
    if (c.nResult != kResultOk) EXPECT_EQ(CWriterTempDir::ReadFile(strPath), "old");
    else EXPECT_NE(CWriterTempDir::ReadFile(strPath), "old");
    // With the target removed, any file still in the folder would be a leftover temporary one.
    std::filesystem::remove(strPath);
    EXPECT_EQ(dir.FileCount(), 0);
  }
  // Another character set: the converted bytes are what the decoder would read.
  m_profile.SetString("Debug", "OutputEncoding", "UTF-16");
  const std::string strWide = Write(doc.Get());
  const std::string strPath = dir.Path("wide.svg");
  CWriterTempDir::WriteFile(strPath, "old");
  // UTF-16 needs about twice the bytes of UTF-8 for this text. A check made on the text before
  // conversion would find it well below the limit and let it through.
  CSVGVectorEncoder::SetMaxFileBytes(strWide.size() - 1);
  EXPECT_EQ(writer.EncodeToFile(strPath.c_str(), doc.Get()), kResultFileTooLarge);
  CSVGVectorEncoder::SetMaxFileBytes(strWide.size());
  EXPECT_EQ(writer.EncodeToFile(strPath.c_str(), doc.Get()), kResultOk);
  CSVGVectorEncoder::SetMaxFileBytes(0);
  EXPECT_TRUE(CWriterTempDir::ReadFile(strPath) == strWide);
}

// Key times are joined with "; " in list order. The transform in from is written as its bare
// numbers, "10 20", not as translate(10 20), because in animateTransform the kind of transform is
// given by a separate attribute.
TEST_F(WriterSvgEncoder, KeyTimesAndAnimateTransformValues) {
  TComPtr<VIVectorObject> animate = MakeElement(11);  // animateTransform
  TComPtr<VIVectorListOfNumbersValue> times = AddValueProperty<VIVectorListOfNumbersValue>(animate.Get(), kAttrKeyTimes, 72);
  for (double d : {0.0, 0.5, 1.0}) times->InsertAt(times->GetCount(), d);
  CKTransform translate;
  translate.SetTranslate(10, 20);
  AddValueProperty<VIVectorTransformValue>(animate.Get(), kAttrFrom, 103)->Append(translate);
  EXPECT_EQ(Body(animate.Get()), "\t<animateTransform keyTimes=\"0; 0.5; 1\" from=\"10 20\"/>\n");
}

// strNew is the whole file after the append. In the refused cases it equals strOld, since the file
// must not be touched.
struct SAppendCase {
  const char* pszName;
  std::string strOld;
  int nResult;
  std::string strNew;
};

// The new element goes before the last line that holds only the closing tag, whatever its case or
// trailing blanks. That line is rewritten as "</svg>" with a line feed, while the other lines keep
// their CRLF. A closing tag that shares its line with other markup, or stands on the first line,
// is refused.
TEST_F(WriterSvgEncoder, AppendToFileInsertsBeforeTheClosingRootTag) {
  const std::string strRect = "\t<rect x=\"5\"/>\n";
  // A new file starts as a drawing is written: its declaration and document type, then the root.
  const std::string strDrawing = Write(MakeElement(kSvg).Get());
  // The lines before the root are taken from an ordinary write, so this expectation follows the
  // options; only the 500 by 500 root is spelled out.
  const std::string strStart = strDrawing.substr(0, strDrawing.find("<svg")) +
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"500\">\n";
  EXPECT_EQ(0u, strStart.rfind("<?xml version=\"1.0\"", 0)) << strStart;
  const SAppendCase aCases[] = {
      {"empty", "", kResultOk, strStart + strRect + "</svg>\n"},
      {"lf", "<svg>\n<g/>\n</svg>\n", kResultOk, "<svg>\n<g/>\n" + strRect + "</svg>\n"},
      {"crlf", "<svg>\r\n<g/>\r\n</SVG>  \r\n<!-- end -->\r\n", kResultOk,
       "<svg>\r\n<g/>\r\n" + strRect + "</svg>\n<!-- end -->\r\n"},
      {"nested", "<svg>\n<svg>\n</svg>\n</svg>", kResultOk, "<svg>\n<svg>\n</svg>\n" + strRect + "</svg>\n"},
      {"no close", "<svg><g/></svg>\n", kResultBadArgument, "<svg><g/></svg>\n"},
      {"first line", "</svg>\n<svg>\n", kResultBadArgument, "</svg>\n<svg>\n"},
  };
  CWriterTempDir dir;
  TComPtr<VIVectorObject> rect = MakeElement(kRect);
  AddLength(rect.Get(), kAttrX, 5);
  for (const SAppendCase& c : aCases) {
    const std::string strPath = dir.Path(c.pszName);
    CWriterTempDir::WriteFile(strPath, c.strOld);
    CSVGVectorEncoder writer(&m_options);
    EXPECT_EQ(writer.AppendToFile(strPath.c_str(), rect.Get()), c.nResult) << c.pszName;
    EXPECT_EQ(CWriterTempDir::ReadFile(strPath), c.strNew) << c.pszName;
  }
  CSVGVectorEncoder writer(&m_options);
  // A file that does not exist yet is treated like the empty one above.
  EXPECT_EQ(writer.AppendToFile(dir.Path("new.svg").c_str(), rect.Get()), kResultOk);
  EXPECT_EQ(CWriterTempDir::ReadFile(dir.Path("new.svg")), strStart + strRect + "</svg>\n");
}

}  // namespace

}  // namespace WriterSvgEncoderTest_cpp
