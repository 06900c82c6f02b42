// What a text holds comes back from a decode and a save as it stands: every character, white
// space between tspans included, and no character data added. The content of each text is
// read three ways and compared: from the original file by a plain XML reader, from the tree
// decoded from it, and from the tree decoded from its first save (and the saved file itself).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/ElementTypes.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/tests/DecodeTestSupport.h"

#include "svgdecode/tests/XmlSaxRead.h"

#include <xercesc/sax2/Attributes.hpp>

namespace WriterTextContentTest_cpp {

namespace {

// The content of every text element of an XML text, one string each: its characters as they
// stand and its elements as "<name>" and "</name>". Empty when the text is not well-formed.
class CTextContents : public TXmlCollector<CTextContents> {
 public:
  void startElement(const XMLCh* const, const XMLCh* const pLocal, const XMLCh* const,
                    const xercesc::Attributes&) override {
    const std::string strName = Utf8(pLocal);
    if (m_nDepth == 0 && strName == "text") m_out.emplace_back();
    if (m_nDepth > 0 || strName == "text") {
      if (m_nDepth > 0) m_out.back() += "<" + strName + ">";
      ++m_nDepth;
    }
  }
  void endElement(const XMLCh* const, const XMLCh* const pLocal, const XMLCh* const) override {
    if (m_nDepth == 0) return;
    if (--m_nDepth > 0) m_out.back() += "</" + Utf8(pLocal) + ">";
  }
  void characters(const XMLCh* const pChars, const XMLSize_t nLength) override {
    if (m_nDepth > 0) m_out.back() += Utf8(std::u16string(reinterpret_cast<const char16_t*>(pChars), nLength));
  }
  void ignorableWhitespace(const XMLCh* const pChars, const XMLSize_t nLength) override { characters(pChars, nLength); }

 private:
  static std::string Utf8(const XMLCh* p) { return Utf8(std::u16string(reinterpret_cast<const char16_t*>(p))); }
  static std::string Utf8(const std::u16string& s) { return KUtf16ToUtf8(s); }

  int m_nDepth = 0;  // inside a text: 1 for the text itself, more below it
};

// The same reading of a decoded tree: source-text nodes give their characters.
void AppendContent(VIVectorObject* pElement, std::string& out) {
  for (int i = 0; i < pElement->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (!child) continue;
    if (child->GetTypeId() == kTypeSourceText) {
      TComPtr<VIVectorSourceText> source;
      source.QueryFrom(child.Get());
      CKWString strText;
      if (source) source->GetText(strText);
      out += decode_test::Narrow(strText);
      continue;
    }
    const std::string strName = GetElementName(child->GetTypeId());
    out += "<" + strName + ">";
    AppendContent(child.Get(), out);
    out += "</" + strName + ">";
  }
}

void CollectTexts(VIVectorObject* pElement, std::vector<std::string>& out) {
  for (int i = 0; i < pElement->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (!child) continue;
    if (child->GetTypeId() == kTypeText) {
      out.emplace_back();
      AppendContent(child.Get(), out.back());
    } else {
      CollectTexts(child.Get(), out);
    }
  }
}

std::vector<std::string> TreeTexts(VIVectorObject* pRoot) {
  std::vector<std::string> out;
  if (pRoot) CollectTexts(pRoot, out);
  return out;
}

class WriterTextContent : public decode_test::SaveBackTest {};

TEST_F(WriterTextContent, TextsComeBackAsTheyStand) {
  const char* const cases[] = {
      // White space alone between two tspans separates their words.
      "<text x='10' y='40'>Alpha <tspan>Beta</tspan> <tspan>Gamma</tspan></text>",
      // Tspans without white space between them run together: the writer adds none.
      "<text x='10' y='40'><tspan>One</tspan><tspan>Two</tspan><tspan>Three</tspan></text>",
      "<text x='10' y='40' xml:space='preserve'><tspan>A</tspan><tspan> B</tspan></text>",
      // The file's own indentation inside a text is kept as it was.
      "<text x='10' y='40'>\n    <tspan x='10'>A</tspan>\n    <tspan x='10' dy='20'>B</tspan>\n  </text>",
      "<text x='10' y='40'><tspan><tspan>A</tspan> <tspan>B</tspan></tspan></text>",
      "<text x='10' y='40'><textPath xlink:href='#p'><tspan>A</tspan> <tspan>B</tspan></textPath></text>",
      // An a in a text holds characters of the text.
      "<text x='10' y='40'>Go <a xlink:href='#x'>here</a> <a xlink:href='#y'>now</a></text>",
  };
  for (const char* pszText : cases) {
    const std::string strOriginal =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='200' "
        "height='100'>\n  <defs>\n    <path id='p' d='M0 50H200'/>\n  </defs>\n  " +
        std::string(pszText) + "\n</svg>\n";
    const std::vector<std::string> expected = CTextContents::Read(strOriginal);
    ASSERT_EQ(expected.size(), 1u) << pszText;
    const decode_test::SDecoded first = decode_test::DecodeSvg(strOriginal);
    ASSERT_EQ(first.nResult, kResultOk) << pszText;
    EXPECT_TRUE(first.problems.empty()) << pszText << "\n" << decode_test::Dump(first.problems);
    EXPECT_EQ(TreeTexts(first.root.Get()), expected) << "as read: " << pszText;
    const std::string strSaved = Save(first.root.Get());
    EXPECT_EQ(CTextContents::Read(strSaved), expected) << "as saved: " << pszText << "\n" << strSaved;
    const decode_test::SDecoded second = decode_test::DecodeSvg(strSaved);
    ASSERT_EQ(second.nResult, kResultOk) << strSaved;
    EXPECT_EQ(TreeTexts(second.root.Get()), expected) << "read from the save: " << pszText;
    // Outside the text the writer still lays the elements out on lines of their own.
    EXPECT_NE(strSaved.find("<defs>\n\t\t<path"), std::string::npos) << strSaved;
  }
}

}  // namespace

}  // namespace WriterTextContentTest_cpp
