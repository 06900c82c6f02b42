// Long attribute values kept out of the XML parser (CLongValueFilter): which values the filter
// takes, what the parser then reads, and that a document read through it decodes, reports and
// saves exactly as the same document does where the filter stands aside (UTF-16).

#include <algorithm>
#include <string>
#include <vector>

#include "DecodeTestSupport.h"
#include "platform/Utf.h"
#include "svgdecode/decode/CLongValueFilter.h"

namespace decode_test {
namespace DecodeLongValueTest_cpp {
namespace {

// What the parser reads of text through a filter that takes values of 4 bytes or more, handed
// over nChunk bytes at a time, with every placeholder replaced by the value taken for it.
struct SFiltered {
  std::string strRestored;
  size_t nTaken = 0;
};

SFiltered Filter(const std::string& text, size_t nChunk) {
  size_t nPos = 0;
  CLongValueFilter filter(
      [&](unsigned char* pFill, size_t nMax) {
        const size_t n = std::min({nMax, nChunk, text.size() - nPos});
        std::copy(text.begin() + static_cast<long>(nPos), text.begin() + static_cast<long>(nPos + n), pFill);
        nPos += n;
        return n;
      },
      0, 4);
  std::string out;
  unsigned char buffer[3];  // less than any placeholder: the parser's reads cut through them
  while (const size_t n = filter.Read(buffer, sizeof buffer)) out.append(reinterpret_cast<char*>(buffer), n);
  SFiltered result;
  const std::string kMark = "\xEE\x80\x80";
  for (size_t nAt = 0; (nAt = out.find(kMark, nAt)) != std::string::npos;) {
    // The key's hexadecimal digits, ':' and the index, then the value's line breaks, which the
    // parser reads as spaces.
    size_t nEnd = out.find(':', nAt) + 1;
    while (nEnd < out.size() && out[nEnd] >= '0' && out[nEnd] <= '9') ++nEnd;
    while (nEnd < out.size() && out[nEnd] == '\n') ++nEnd;
    std::u16string placeholder = KUtf8ToUtf16(out.substr(nAt, nEnd - nAt));
    std::replace(placeholder.begin(), placeholder.end(), u'\n', u' ');
    CString strValue;
    if (!filter.Take(placeholder, strValue)) {
      ADD_FAILURE() << "a placeholder the filter does not take back";
      return result;
    }
    out.replace(nAt, nEnd - nAt, strValue);
    nAt += strValue.size();
  }
  result.strRestored = out;
  result.nTaken = filter.GetCount();
  return result;
}

TEST(LongValueFilter, TakesPlainValuesInTagsOnly) {
  const std::string kUtf16 = std::string("\xFF\xFE<\0a\0 \0d\0=\0\"\0M\0 \0""0\0 \0""0\0\"\0/\0>\0", 26);
  const struct {
    const char* pszName;
    std::string strText;
    std::string strRead;  // what the parser reads; the text itself where empty
    size_t nTaken;
  } aCases[] = {
      {"double quotes", "<a d=\"M0 0 L1 1\"/>", "", 1},
      {"single quotes around a double one", "<a b='x\"yz w'/>", "", 1},
      {"two values, then a short one", "<a d=\"M0 0\" e='L1 1'><b f=\"ab\"/></a>", "", 2},
      {"line breaks and tabs become spaces", "<a d=\"M0\r\n0\tL\r1\n1\"/>", "<a d=\"M0 0 L 1 1\"/>", 1},
      {"a reference stays", "<a d=\"M0 &amp; 1\"/>", "", 0},
      {"a byte past ASCII stays", "<a d=\"M0 \xC3\xA9 1\"/>", "", 0},
      {"in a comment", "<!-- <a d=\"M0 0 L1 1\"/> --><a/>", "", 0},
      {"in a CDATA section", "<a><![CDATA[<b d=\"M0 0 L1 1\"/>]]></a>", "", 0},
      {"in a processing instruction", "<?pi d=\"M0 0 L1 1\"?><a/>", "", 0},
      {"quotes in text", "<a>he said \"hello world\"</a>", "", 0},
      {"after a document type", "<!DOCTYPE a PUBLIC \"-//x//y\" \"a.dtd\"><a d=\"M0 0 L1 1\"/>", "", 1},
      {"after an internal subset", "<!DOCTYPE a [<!ENTITY e \"x\">]><a d=\"M0 0 L1 1\"/>", "", 0},
      {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a d=\"M0 0 L1 1\"/>", "", 1},
      {"declared ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a d=\"M0 0 L1 1\"/>", "", 0},
      {"declared US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a d=\"M0 0 L1 1\"/>", "", 0},
      {"declared windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a d=\"M0 0 L1 1\"/>", "", 0},
      {"UTF-16", kUtf16, "", 0},
      {"a value never closed", "<a d=\"M0 0 L1 1", "", 0},
  };
  for (const auto& c : aCases) {
    for (size_t nChunk : {size_t(1), size_t(5), size_t(1) << 16}) {
      const SFiltered filtered = Filter(c.strText, nChunk);
      EXPECT_EQ(filtered.strRestored, c.strRead.empty() ? c.strText : c.strRead) << c.pszName << ", chunk " << nChunk;
      EXPECT_EQ(filtered.nTaken, c.nTaken) << c.pszName << ", chunk " << nChunk;
    }
  }
}

// A placeholder is taken back once, in document order, and only by the filter that made it.
TEST(LongValueFilter, GivesEachValueOnceToItsOwnPlaceholder) {
  const std::string text = "<a d=\"M0 0 L1 1\" e=\"L2 2 L3 3\"/>";
  auto read = [](const std::string& s, size_t& nPos) {
    return [&s, &nPos](unsigned char* pFill, size_t nMax) {
      const size_t n = std::min(nMax, s.size() - nPos);
      std::copy(s.begin() + static_cast<long>(nPos), s.begin() + static_cast<long>(nPos + n), pFill);
      nPos += n;
      return n;
    };
  };
  size_t nPosA = 0, nPosB = 0;
  CLongValueFilter a(read(text, nPosA), 0, 4), b(read(text, nPosB), 0, 4);
  std::string outA(256, '\0'), outB(256, '\0');
  outA.resize(a.Read(reinterpret_cast<unsigned char*>(outA.data()), outA.size()));
  outB.resize(b.Read(reinterpret_cast<unsigned char*>(outB.data()), outB.size()));
  ASSERT_EQ(a.GetCount(), 2u);
  // The text between the quotes of the nIndex-th value.
  auto placeholder = [](const std::string& out, int nIndex) {
    size_t nOpen = 0;
    for (int i = 0; i <= 2 * nIndex; ++i) nOpen = out.find('"', nOpen) + 1;
    return KUtf8ToUtf16(out.substr(nOpen, out.find('"', nOpen) - nOpen));
  };
  CString strValue;
  EXPECT_FALSE(a.Take(placeholder(outB, 0), strValue)) << "another filter's placeholder";
  EXPECT_FALSE(a.Take(placeholder(outA, 1), strValue)) << "out of order";
  ASSERT_TRUE(a.Take(placeholder(outA, 0), strValue));
  EXPECT_EQ(strValue, "M0 0 L1 1");
  EXPECT_FALSE(a.Take(placeholder(outA, 0), strValue)) << "taken twice";
  ASSERT_TRUE(a.Take(placeholder(outA, 1), strValue));
  EXPECT_EQ(strValue, "L2 2 L3 3");
  EXPECT_FALSE(a.Take(u"M0 0 L1 1", strValue));
}

std::string Utf16Document(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (char16_t ch : KUtf8ToUtf16(utf8)) {
    out += static_cast<char>(ch & 0xFF);
    out += static_cast<char>(ch >> 8);
  }
  return out;
}

using LongValueDecode = SaveBackTest;

// The filter takes values of 64 KB and more from UTF-8 documents and none from UTF-16 ones or
// those declared in a single-byte encoding: the same document in each decodes to the same problems at the same lines and columns and saves
// to the same text.
TEST_F(LongValueDecode, ReadsAsTheParserWould) {
  std::string strPath = "M0 0";
  for (int i = 0; strPath.size() < 80000; ++i) strPath += " L" + std::to_string(i % 97) + " " + std::to_string(i % 89);
  std::string strBroken = strPath;  // line breaks and tabs, as an editor might wrap it
  for (size_t i = 1000; i < strBroken.size(); i += 1000)
    if (strBroken[i] == ' ') strBroken[i] = i % 3000 == 0 ? '\t' : (i % 2000 ? '\n' : '\r');
  const std::string kOpen = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>";
  const struct {
    const char* pszName;
    std::string strBody;
  } aCases[] = {
      {"a problem after it on its line", "<path d='" + strPath + "' fill='bogus' frobnicate='1'/>"},
      {"line breaks in it, a problem after", "<path d='" + strBroken + "' frobnicate='1'/>\n<rect frobnicate='2'/>"},
      {"spaces around it", "<path d='  " + strPath + " \n' frobnicate='1'/>"},
      {"kept as text", "<g frobnicate='" + strBroken + "'/><path d='M0 0' frobnicate='1'/>"},
      {"beside a prefixed attribute", "<path xmlns:x='urn:x' x:y='1' d='" + strPath + "' frobnicate='1'/>"},
      {"malformed", "<path d='" + strPath + " Q1' frobnicate='1'/>"},
      {"in a comment", "<!-- <path d='" + strPath + "'/> --><g frobnicate='1'/>"},
  };
  auto expectSame = [this](const SDecoded& narrow, const SDecoded& wide, const std::string& strName) {
    EXPECT_EQ(narrow.nResult, wide.nResult) << strName;
    ASSERT_FALSE(narrow.problems.empty()) << strName;
    ASSERT_EQ(narrow.problems.size(), wide.problems.size()) << strName;
    for (size_t i = 0; i < narrow.problems.size(); ++i) {
      const SProblem& n = narrow.problems[i];
      const SProblem& w = wide.problems[i];
      EXPECT_EQ(n.nCode, w.nCode) << strName;
      EXPECT_TRUE(n.detail == w.detail) << strName << ", " << n.detail.substr(0, 40);
      EXPECT_EQ(n.nLine, w.nLine) << strName << ", " << n.detail.substr(0, 40);
      EXPECT_EQ(n.nColumn, w.nColumn) << strName << ", " << n.detail.substr(0, 40);
    }
    if (narrow.nResult == kResultOk) {
      EXPECT_TRUE(Save(narrow.root.Get()) == Save(wide.root.Get())) << strName;
    }
  };
  for (const auto& c : aCases) {
    const std::string text = kOpen + c.strBody + "</svg>";
    expectSame(DecodeSvg(text), DecodeSvg(Utf16Document(text)), c.pszName);
    // A document declared in a single-byte encoding reads the same as one declared UTF-8
    // (its problems lie after the declaration's line).
    const SDecoded utf8 = DecodeSvg("<?xml version='1.0' encoding='UTF-8'?>\n" + text);
    for (const char* pszEncoding : {"ISO-8859-1", "US-ASCII"})
      expectSame(DecodeSvg("<?xml version='1.0' encoding='" + std::string(pszEncoding) + "'?>\n" + text), utf8,
                 std::string(c.pszName) + ", declared " + pszEncoding);
  }
}

}  // namespace
}  // namespace DecodeLongValueTest_cpp
}  // namespace decode_test
