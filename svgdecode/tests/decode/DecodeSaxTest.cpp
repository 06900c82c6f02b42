// The parser layer: events, attributes, positions, error records and the entity rules.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/decode/CSAXAttributeListImpl.h"
#include "svgdecode/decode/CXercesSAXDecoder.h"
#include "svgdecode/decode/XMLPlatform.h"

namespace DecodeSaxTest_cpp {

namespace {

std::string Narrow(const CKWString& s) { return KUtf16ToUtf8(static_cast<const char16_t*>(s)); }

// Writes every event as one line of text.
class CRecordingDecoder : public CXercesSAXDecoder {
 public:
  // Grows across parses, since nothing in this class empties it; a test that parses twice with one
  // decoder has to clear it in between.
  std::vector<std::string> events;
  // Element whose start tag triggers Abort. The empty default never matches, because an XML
  // element name has at least one character.
  std::string abortOnElement;

  // Passes the raw bytes with an explicit length, so the document's own encoding declaration
  // decides how they are read, and bytes such as \xe9 need not be valid UTF-8.
  int Parse(const std::string& text) {
    return ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "");
  }
  // The line is recorded before Abort is called, so the element that aborts is still in the
  // record. The answer is 0 either way; only Abort ends the parse early.
  int StartElement(const CKWString& name, VSAXAttributeList& attrs, int nCount) override {
    std::string line = "start " + Narrow(name);
    // Attributes keep the order of the list and are written without quotes, so a value with a
    // space in it runs on: n='p q' is recorded as n=p q.
    for (int i = 0; i < nCount; ++i)
      line += " " + Narrow(attrs.GetName(i)) + "=" + Narrow(attrs.GetValue(i));
    events.push_back(line);
    if (Narrow(name) == abortOnElement) Abort();
    return 0;
  }
  void EndElement(const CKWString& name) override { events.push_back("end " + Narrow(name)); }
  // Each call makes its own line, so a text delivered in several pieces gives several "text"
  // lines. A test with a long text has to join them before comparing.
  void Characters(const CKWString& text, bool bCData) override {
    events.push_back(std::string(bCData ? "cdata " : "text ") + Narrow(text));
  }
  void Comment(const CKWString& text) override { events.push_back("comment " + Narrow(text)); }
  void ProcessingInstruction(const CKWString& t, const CKWString& d) override {
    events.push_back("pi " + Narrow(t) + " " + Narrow(d));
  }
  // Missing ids leave their place between the bars empty, and the last part appears only with an
  // internal subset: a DOCTYPE for a with nothing but a subset gives "doctype a|||subset".
  void DocTypeDecl(const SSAXDocTypeDecl& d) override {
    events.push_back("doctype " + Narrow(d.strRootName) + "|" + Narrow(d.strPublicId) + "|" +
                     Narrow(d.strSystemId) + (d.bHasInternalSubset ? "|subset" : ""));
  }
  // Every event ends with a newline, the last one too, so expected texts must end with one; no
  // events at all gives the empty string.
  std::string Joined() const {
    std::string all;
    for (const std::string& e : events) all += e + "\n";
    return all;
  }
};

class DecodeSax : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests find the platform already started
  // and need not do it themselves.
  static void SetUpTestSuite() { ASSERT_EQ(kResultOk, InitializeXMLPlatform()); }
};

// The suite setup has already made the first call, so these are further ones: repeating the
// initialisation has to answer success and not an error.
TEST_F(DecodeSax, InitialisingTwiceAnswersZeroBothTimes) {
  EXPECT_EQ(kResultOk, InitializeXMLPlatform());
  EXPECT_EQ(kResultOk, InitializeXMLPlatform());
}

TEST_F(DecodeSax, DeliversEventsInDocumentOrder) {
  CRecordingDecoder d;
  // Covers both quote styles, an empty element, which still gives a start and an end, and text
  // next to a comment and a CDATA section, which must stay separate events. The XML declaration
  // gives no event.
  ASSERT_EQ(kResultOk, d.Parse("<?xml version='1.0'?><a x='1' y=\"two\"><b/>hi<!--c-->"
                               "<![CDATA[<raw>]]><?app do it?></a>"));
  EXPECT_EQ(
      "start a x=1 y=two\nstart b\nend b\ntext hi\ncomment c\ncdata <raw>\npi app do it\nend a\n",
      d.Joined());
  EXPECT_EQ(0, d.Errors().GetCount());
}

TEST_F(DecodeSax, DropsAttributesDefaultedByTheDtd) {
  CRecordingDecoder d;
  // An XML parser normally adds def='dflt' to the element because the DTD declares that default.
  // Only own, which the tag itself carries, may reach the event.
  ASSERT_EQ(kResultOk, d.Parse("<!DOCTYPE a [<!ATTLIST a def CDATA 'dflt' own CDATA #IMPLIED>]>"
                               "<a own='mine'/>"));
  EXPECT_EQ("doctype a|||subset\nstart a own=mine\nend a\n", d.Joined());
}

// The parser starts only the parts a non-validating SAX parse uses; documents that reach into
// declarations, typed and namespaced attributes, schema hints and other encodings still read
// as they are written.
TEST_F(DecodeSax, DeclarationsSchemaHintsAndEncodingsReadAsWritten) {
  struct SCase {
    const char* pszDocument;
    const char* pszEvents;
  };
  // In the first case n is declared NMTOKENS, so ' p  q ' is normalised to 'p q', while k is
  // absent from the event although its default is 'x'. The encoded cases hold raw bytes: \xb1 is
  // U+0105 in ISO-8859-2, and the pair \x93\xfa is U+65E5 in Shift_JIS.
  const SCase kCases[] = {
      {"<!DOCTYPE a [<!NOTATION png SYSTEM 'image/png'><!ENTITY e 'ent'>"
       "<!ATTLIST a id ID #IMPLIED ref IDREF #IMPLIED n NMTOKENS #IMPLIED k (x|y) 'x' f NOTATION (png) #IMPLIED>]>"
       "<a id='i1' ref='i2' n=' p  q ' f='png'>&e;</a>",
       "doctype a|||subset\nstart a id=i1 ref=i2 n=p q f=png\ntext ent\nend a\n"},
      {"<a xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='s.xsd'"
       " xml:space='preserve'><b xsi:type='t'> </b></a>",
       "start a xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance xsi:noNamespaceSchemaLocation=s.xsd"
       " xml:space=preserve\nstart b xsi:type=t\ntext  \nend b\nend a\n"},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a t='\xe9'>\xe0</a>",
       "start a t=\u00e9\ntext \u00e0\nend a\n"},
      {"<?xml version='1.0' encoding='ISO-8859-2'?><a t='\xb1'>\xbf</a>",
       "start a t=\u0105\ntext \u017c\nend a\n"},
      {"<?xml version='1.0' encoding='windows-1251'?><a>\xc0\xff</a>", "start a\ntext \u0410\u044f\nend a\n"},
      {"<?xml version='1.0' encoding='Shift_JIS'?><a>\x93\xfa\x96\x7b</a>", "start a\ntext \u65e5\u672c\nend a\n"},
  };
  // Each case gets a new decoder, so events and errors of one document cannot leak into the next.
  // The checks are EXPECTs, so one failing case does not hide the others.
  for (const SCase& c : kCases) {
    CRecordingDecoder d;
    EXPECT_EQ(kResultOk, d.Parse(c.pszDocument)) << c.pszDocument;
    EXPECT_EQ(c.pszEvents, d.Joined()) << c.pszDocument;
    EXPECT_EQ(0, d.Errors().GetCount()) << c.pszDocument;
  }
}

// A long text in a multibyte set crosses the parser's buffers many times, splitting its
// characters anywhere: it still reads whole; a byte the set does not allow is an error.
TEST_F(DecodeSax, AMultibyteCharacterSetReadsWholeAcrossBuffersAndRefusesBadBytes) {
  std::string strText;
  // Each round adds 5 bytes, 200,000 in all. As 5 does not divide a power of two, block boundaries
  // of such a size fall at changing places within the group, also between the two bytes of a
  // character.
  for (int i = 0; i < 40000; ++i) strText += "\x93\xfa\x96\x7b ";  // two characters and a space
  CRecordingDecoder d;
  ASSERT_EQ(kResultOk, d.Parse("<?xml version='1.0' encoding='Shift_JIS'?><a>" + strText + "</a>"));
  std::string strRead;
  // The text may arrive in many events. Those starting with "text " are joined without that
  // prefix, which is five characters long, hence substr(5).
  for (const std::string& e : d.events)
    if (e.rfind("text ", 0) == 0) strRead += e.substr(5);
  std::string strExpected;
  for (int i = 0; i < 40000; ++i) strExpected += "\u65e5\u672c ";
  // Compared inside EXPECT_TRUE so that a failure prints two sizes and not both texts; the
  // expected one has 40000 times 7 bytes, 280,000 in UTF-8.
  EXPECT_TRUE(strRead == strExpected) << strRead.size() << " bytes read of " << strExpected.size();

  CRecordingDecoder bad;
  // \xff cannot begin a character in EUC-JP. The number of records is left open; there has to be
  // at least one.
  EXPECT_EQ(kResultXmlParseErrors, bad.Parse("<?xml version='1.0' encoding='EUC-JP'?><a>ok\xff\xff</a>"));
  EXPECT_GE(bad.Errors().GetCount(), 1);
}

// An encoding nobody knows is a fatal error of the parse, not a crash or an empty document.
TEST_F(DecodeSax, AnUnknownEncodingIsReported) {
  CRecordingDecoder d;
  EXPECT_EQ(kResultXmlParseErrors, d.Parse("<?xml version='1.0' encoding='x-no-such-charset'?><a/>"));
  // The failure comes before the root element is delivered, so no event may have been recorded.
  EXPECT_EQ("", d.Joined());
  EXPECT_GE(d.Errors().GetCount(), 1);
}

TEST_F(DecodeSax, MalformedTextEndsWithAFatalRecordAtItsPosition) {
  CRecordingDecoder d;
  EXPECT_EQ(kResultXmlParseErrors, d.Parse("<a>\n  <b></a>"));
  ASSERT_EQ(1, d.Errors().GetCount());
  const CSAXParseException& e = d.Errors().GetAt(0);
  EXPECT_EQ(kSeverityFatal, e.nSeverity);
  EXPECT_EQ(2, e.nLine);
  EXPECT_GT(e.nColumn, 0);
  EXPECT_FALSE(e.strMessage.IsEmpty());
  EXPECT_FALSE(d.WasAborted());
}

// A start tag left open is found only at the next tag, lines further on: the record points at
// the open tag itself, from a buffer as from a file.
TEST_F(DecodeSax, AStartTagLeftOpenIsReportedWhereItBegins) {
  // Lines and columns count from 1, and columns count characters, not bytes. In the last case the
  // text element takes 6 + 1 + 7 = 14 characters, so the open rect is at column 15, though the
  // accented letter fills two bytes.
  const struct {
    const char* pszDoc;
    int nLine, nColumn;
  } cases[] = {
      {"<svg>\n<rect x='1'\n<rect y='2'/>\n</svg>", 2, 1},
      {"<svg>\n  <g>\n    <rect x='1'\n      width='2'\n    <rect/>\n  </g>\n</svg>", 3, 5},
      {"<svg>\n<circle r='1'\n\n\n<rect/></svg>", 2, 1},
      {"<svg>\n<text>\xc3\xa9</text><rect x='1'\n  <g/></svg>", 2, 15},
  };
  const std::string path = ::testing::TempDir() + "/sorvale_sax_open_tag.xml";
  for (const auto& c : cases) {
    { std::ofstream(path, std::ios::binary) << c.pszDoc; }
    // The same bytes go through both ways of reading; the file is written in binary mode so that
    // no platform changes its newlines.
    CRecordingDecoder fromBuffer, fromFile;
    EXPECT_EQ(kResultXmlParseErrors, fromBuffer.Parse(c.pszDoc));
    fromFile.ParseFile(path.c_str());
    for (CRecordingDecoder* pDecoder : {&fromBuffer, &fromFile}) {
      ASSERT_EQ(1, pDecoder->Errors().GetCount()) << c.pszDoc;
      const CSAXParseException& e = pDecoder->Errors().GetAt(0);
      EXPECT_EQ(c.nLine, e.nLine) << c.pszDoc;
      EXPECT_EQ(c.nColumn, e.nColumn) << c.pszDoc;
      EXPECT_NE(std::string::npos, Narrow(e.strMessage).find("start tag")) << Narrow(e.strMessage);
    }
  }
  std::remove(path.c_str());
  // Other malformed text keeps the parser's own place.
  CRecordingDecoder other;
  other.Parse("<a>\n<b x='1'/>\n</c>");
  ASSERT_EQ(1, other.Errors().GetCount());
  EXPECT_EQ(3, other.Errors().GetAt(0).nLine);
}

TEST_F(DecodeSax, AbortFromAnEventEndsTheParse) {
  CRecordingDecoder d;
  d.abortOnElement = "b";
  // An abort gives the same result code as malformed text; WasAborted tells the two apart. Even
  // the end event of the empty element b is not delivered any more.
  EXPECT_EQ(kResultXmlParseErrors, d.Parse("<a><b/><c/></a>"));
  EXPECT_TRUE(d.WasAborted());
  EXPECT_EQ("start a\nstart b\n", d.Joined());
  // The same decoder parses again from a clean state.
  d.abortOnElement.clear();
  d.events.clear();
  EXPECT_EQ(kResultOk, d.Parse("<c/>"));
  EXPECT_FALSE(d.WasAborted());
}

TEST_F(DecodeSax, ReportErrorAppendsTheDetailInParentheses) {
  CRecordingDecoder d;
  // An empty detail leaves the bare message, which then serves to build the expected second one,
  // so the test does not depend on the wording. The 5000 characters show that a long detail is not
  // cut.
  d.ReportError(kResultMalformedValue, CKWString(), nullptr);
  const std::string longDetail(5000, 'x');
  d.ReportError(kResultMalformedValue, CString(longDetail.c_str()), nullptr);
  ASSERT_EQ(2, d.Errors().GetCount());
  const std::string bare = Narrow(d.Errors().GetAt(0).strMessage);
  EXPECT_EQ(bare + " (" + longDetail + ")", Narrow(d.Errors().GetAt(1).strMessage));
  EXPECT_EQ(kSeverityDecoder, d.Errors().GetAt(0).nSeverity);
  EXPECT_EQ(-1, d.Errors().GetAt(0).nLine);  // outside a parse there is no position
}

TEST_F(DecodeSax, ExternalEntitiesNeverReadTheFile) {
  const std::string path = ::testing::TempDir() + "/sorvale_secret.txt";
  { std::ofstream(path) << "TOPSECRET"; }
  // Four ways to refer to the file: a general entity by file URL and by plain path, a parameter
  // entity, and the external DTD subset. The parse result is left unchecked, since the rule is
  // only that the content appears in no event and no message.
  for (const std::string& doc :
       {"<!DOCTYPE a [<!ENTITY x SYSTEM 'file://" + path + "'>]><a v='1'>&x;</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM '" + path + "'>]><a>&x;</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM '" + path + "'> %p;]><a/>",
        "<!DOCTYPE a SYSTEM '" + path + "'><a/>"}) {
    CRecordingDecoder d;
    d.Parse(doc);
    EXPECT_EQ(std::string::npos, d.Joined().find("TOPSECRET")) << doc;
    for (int i = 0; i < d.Errors().GetCount(); ++i)
      EXPECT_EQ(std::string::npos, Narrow(d.Errors().GetAt(i).strMessage).find("TOPSECRET"));
  }
  std::remove(path.c_str());
}

TEST_F(DecodeSax, EntityExpansionIsBounded) {
  std::string doc = "<!DOCTYPE a [<!ENTITY e0 'lollollollollollollollollollol'>";
  // Each entity refers ten times to the one before it, so &e9; stands for 10^9 copies of e0's
  // text, from a document of only a few hundred bytes.
  for (int i = 1; i < 10; ++i) {
    doc += "<!ENTITY e" + std::to_string(i) + " '";
    for (int j = 0; j < 10; ++j) doc += "&e" + std::to_string(i - 1) + ";";
    doc += "'>";
  }
  doc += "]><a>&e9;</a>";
  CRecordingDecoder d;
  EXPECT_EQ(kResultXmlParseErrors, d.Parse(doc));
  EXPECT_GT(d.Errors().GetCount(), 0);
}

TEST_F(DecodeSax, FewExpansionsOfALargeTextAreBounded) {
  std::string wide = "<!DOCTYPE a [<!ENTITY big '" + std::string(100000, 'w') + "'>]><a t='";
  // No nesting here: 400 references to one text of 100,000 characters would make an attribute
  // value of 40 million characters.
  for (int i = 0; i < 400; ++i) wide += "&big;";
  wide += "'/>";
  CRecordingDecoder d2;
  EXPECT_EQ(kResultXmlParseErrors, d2.Parse(wide));
  EXPECT_GT(d2.Errors().GetCount(), 0);
}

TEST_F(DecodeSax, ParseFileReadsALocalPathAndReportsAMissingOne) {
  const std::string path = ::testing::TempDir() + "/sorvale_sax_file.xml";
  { std::ofstream(path) << "<a>file</a>"; }
  CRecordingDecoder d;
  EXPECT_EQ(kResultOk, d.ParseFile(path.c_str()));
  EXPECT_EQ("start a\ntext file\nend a\n", d.Joined());
  std::remove(path.c_str());
  // A file that cannot be opened answers with the same code as malformed text. The path is the one
  // just used plus a suffix.
  CRecordingDecoder missing;
  EXPECT_EQ(kResultXmlParseErrors, missing.ParseFile((path + ".none").c_str()));
}

// A file is read as the parse goes, a buffer is parsed where it lies: both give the same
// events, result and messages, also across many read blocks, with entities, and where the
// message names an invalid byte that the reader passed long before.
TEST_F(DecodeSax, ParseFileGivesWhatParseBufferGivesForTheSameBytes) {
  // The root is left open here so that the text serves twice: closed in longDoc, and extended with
  // an invalid byte sequence in a later case.
  std::string longText = "<a>";
  for (int i = 0; i < 30000; ++i) longText += "<b n='" + std::to_string(i) + "'>t&amp;</b>";
  const std::string longDoc = longText + "</a>";
  std::string manyExpansions = "<!DOCTYPE a [<!ENTITY big '" + std::string(100000, 'w') + "'>]><a t='";
  for (int i = 0; i < 400; ++i) manyExpansions += "&big;";
  manyExpansions += "'/>";
  // In the fifth case \xe2\x82 begins a three-byte UTF-8 character, but an x follows in place of
  // the third byte. The unclosed and the empty document have to fail alike from both sources.
  const std::string cases[] = {
      "<a>file</a>",
      longDoc,
      "<!DOCTYPE a [<!ENTITY e 'xy'>]><a t='&e;&e;'>&e;</a>",
      manyExpansions,
      longText + "<c>ab\xe2\x82x</c></a>",
      "<a>unclosed",
      "",
  };
  const std::string path = ::testing::TempDir() + "/sorvale_sax_same.xml";
  for (const std::string& doc : cases) {
    { std::ofstream(path, std::ios::binary) << doc; }
    CRecordingDecoder fromFile, fromBuffer;
    const int nFile = fromFile.ParseFile(path.c_str());
    // The two results are compared with each other, not with a fixed code, so the test holds for
    // documents that parse and for those that fail.
    EXPECT_EQ(fromBuffer.Parse(doc), nFile) << doc.substr(0, 80);
    EXPECT_EQ(fromBuffer.Joined(), fromFile.Joined()) << doc.substr(0, 80);
    // An ASSERT, because the loop below reads both lists by the same index and needs them equally
    // long.
    ASSERT_EQ(fromBuffer.Errors().GetCount(), fromFile.Errors().GetCount()) << doc.substr(0, 80);
    for (int i = 0; i < fromFile.Errors().GetCount(); ++i) {
      EXPECT_EQ(Narrow(fromBuffer.Errors().GetAt(i).strMessage), Narrow(fromFile.Errors().GetAt(i).strMessage));
      EXPECT_EQ(fromBuffer.Errors().GetAt(i).nLine, fromFile.Errors().GetAt(i).nLine);
      EXPECT_EQ(fromBuffer.Errors().GetAt(i).nColumn, fromFile.Errors().GetAt(i).nColumn);
    }
  }
  std::remove(path.c_str());
}

TEST(DecodeSaxParts, AttributeListLooksNamesUpIgnoringCase) {
  CSAXAttributeListImpl list;
  // Both names differ only in case and both are kept; a lookup answers the first one added, hence
  // "10".
  list.AddAttribute(u"width", nullptr, u"10");
  list.AddAttribute(u"Width", nullptr, u"20");
  EXPECT_EQ(std::u16string(u"10"), list.GetValue(u"WIDTH"));
  EXPECT_EQ(nullptr, list.GetValue(u""));
  EXPECT_EQ(nullptr, list.GetValue(u"height"));
  // The list holds indexes 0 and 1, so 2 is just past the end. An index out of range answers null,
  // as does the type that was added as null.
  EXPECT_EQ(nullptr, list.GetName(2));
  EXPECT_EQ(nullptr, list.GetValue(-1));
  EXPECT_EQ(nullptr, list.GetType(0));
}

TEST(DecodeSaxParts, PathsResolveAgainstTheDocumentFolder) {
  // The folder comes without its trailing slash, and a bare file name has an empty one. Relative
  // names are joined to the folder, while absolute paths and URLs pass unchanged.
  EXPECT_EQ(std::string("/a/b"), (const char*)KGetPathFolder("/a/b/c.svg"));
  EXPECT_EQ(std::string(""), (const char*)KGetPathFolder("c.svg"));
  EXPECT_EQ(std::string("/a/b/img.png"), (const char*)KMakePathAbsolute("img.png", "/a/b"));
  EXPECT_EQ(std::string("/x.png"), (const char*)KMakePathAbsolute("/x.png", "/a/b"));
  EXPECT_EQ(std::string("http://h/x.png"),
            (const char*)KMakePathAbsolute("http://h/x.png", "/a/b"));
}

}  // namespace

}  // namespace DecodeSaxTest_cpp
