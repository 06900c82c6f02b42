// Escapes that keep written XML well formed.

#include <gtest/gtest.h>

#include "svgdecode/writer/KXmlEscape.h"

namespace WriterXmlEscapeTest_cpp {

namespace {

struct SEscapeCase {
  CString (*pfn)(const CString&);
  const char* pszIn;
  const char* pszOut;
};

TEST(WriterXmlEscape, EachContextEscapesWhatWouldEndIt) {
  const SEscapeCase aCases[] = {
      {KEscapeXmlText, "a<b&c", "a&lt;b&amp;c"},
      {KEscapeXmlText, "x > \"y\" ]]> z", "x > \"y\" ]]&gt; z"},
      {KEscapeXmlAttribute, "say \"a<b\" & go", "say &quot;a&lt;b&quot; &amp; go"},
      {KEscapeXmlAttribute, "caf\xc3\xa9 >", "caf\xc3\xa9 >"},
      // A reader turns raw tabs and line breaks in a value into blanks.
      {KEscapeXmlAttribute, "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
      {KEscapeXmlLaidOutAttribute, "M0 0\n\t\tL1 1\r", "M0 0\n\t\tL1 1&#13;"},
      {KEscapeXmlText, "x\ry\n\tz", "x&#13;y\n\tz"},
      {KMakeCDataSection, "if (a<b)", "<![CDATA[if (a<b)]]>"},
      {KMakeCDataSection, "a]]>b", "<![CDATA[a]]]]><![CDATA[>b]]>"},
      {KGuardCommentText, " a -- b ---", " a - - b - - - "},
      {KGuardCommentText, "-", "- "},
      {KGuardInstructionText, "xml-stylesheet href=\"?>\"", "xml-stylesheet href=\"? >\""},
  };
  for (const SEscapeCase& c : aCases) EXPECT_EQ(c.pfn(c.pszIn), c.pszOut) << c.pszIn;
}

// A value escaped in place where it ends its line: what stands before it is left alone, and a
// value that needs nothing stays as it is.
TEST(WriterXmlEscape, InPlaceEscapingStartsAtTheValue) {
  const struct {
    const char* pszIn;
    size_t nStart;
    bool bLaidOut;
    const char* pszOut;
  } aCases[] = {
      {"t=\"a<b\" & \"c\"", 3, false, "t=\"a&lt;b&quot; &amp; &quot;c&quot;"},
      {"<p d=\"M0 0\n\tL1 1", 6, true, "<p d=\"M0 0\n\tL1 1"},
      {"<p d=\"M0 0\n\tL1 1", 6, false, "<p d=\"M0 0&#10;&#9;L1 1"},
      {"&<\"", 3, false, "&<\""},
      {"x=\"&", 3, false, "x=\"&amp;"},
  };
  for (const auto& c : aCases) {
    CString text(c.pszIn);
    KEscapeXmlAttributeFrom(text, c.nStart, c.bLaidOut);
    EXPECT_EQ(text, c.pszOut) << c.pszIn;
  }
}

}  // namespace

}  // namespace WriterXmlEscapeTest_cpp
