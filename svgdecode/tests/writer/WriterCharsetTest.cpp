// The output character set: conversion into an archive, chunking and the escape callbacks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/KResult.h"
#include "svgdecode/writer/CCharsetConverter.h"

namespace WriterCharsetTest_cpp {

namespace {

std::string Convert(const char* pszSet, const std::u16string& text, int nMode, int* pnResult = nullptr) {
  std::unique_ptr<CCharsetConverter> converter(CCharsetConverter::OpenCharsetConverter(pszSet));
  EXPECT_TRUE(converter) << pszSet;
  if (!converter) return std::string();
  converter->SetFromUnicodeCallback(nMode);
  std::vector<BYTE> bytes;
  CArchive archive(bytes, CArchive::store);
  long nBytes = -1;
  int nResult = converter->WriteConverted(archive, text.data(), static_cast<int>(text.size()), &nBytes);
  if (pnResult) *pnResult = nResult;
  EXPECT_EQ(nBytes, static_cast<long>(bytes.size()));
  return std::string(bytes.begin(), bytes.end());
}

TEST(WriterCharset, UnknownNamesDoNotOpen) {
  EXPECT_EQ(CCharsetConverter::OpenCharsetConverter("no-such-charset-xyz"), nullptr);
  std::unique_ptr<CCharsetConverter> utf8(CCharsetConverter::OpenCharsetConverter("utf8"));
  ASSERT_TRUE(utf8);
  EXPECT_EQ(utf8->GetName(), "UTF-8");
}

struct SEscapeCase {
  const char* pszSet;
  int nMode;
  std::u16string text;
  const char* pszExpected;
  int nResult;
};

TEST(WriterCharset, CharactersTheSetLacksFollowTheCallback) {
  const SEscapeCase aCases[] = {
      {"US-ASCII", CCharsetConverter::kXmlHex, u"caf\u00e9!", "caf&#xE9;!", kResultOk},
      {"US-ASCII", CCharsetConverter::kXmlDecimal, u"caf\u00e9", "caf&#233;", kResultOk},
      {"US-ASCII", CCharsetConverter::kSkip, u"caf\u00e9!", "caf!", kResultOk},
      {"US-ASCII", CCharsetConverter::kStop, u"caf\u00e9!", "caf", kResultFailed},
      {"ISO-8859-1", CCharsetConverter::kXmlHex, u"\u00e9\u20ac", "\xe9&#x20AC;", kResultOk},
      {"UTF-8", CCharsetConverter::kXmlHex, u"\u00e9\U0001F600", "\xc3\xa9\xf0\x9f\x98\x80", kResultOk},
      // An unpaired surrogate cannot be encoded in any set: it is escaped, never copied.
      {"UTF-8", CCharsetConverter::kXmlHex, std::u16string(u"a") + char16_t(0xD800) + u"b", "a&#xD800;b", kResultOk},
  };
  for (const SEscapeCase& c : aCases) {
    int nResult = -1;
    EXPECT_EQ(Convert(c.pszSet, c.text, c.nMode, &nResult), c.pszExpected) << c.pszSet << " mode " << c.nMode;
    EXPECT_EQ(nResult, c.nResult) << c.pszSet << " mode " << c.nMode;
  }
}

TEST(WriterCharset, LongTextsLoseNothingBetweenChunks) {
  // Two-byte and escaped characters land across the 1024-byte chunk edges.
  std::u16string text;
  std::string strExpected;
  for (int i = 0; i < 1500; ++i) {
    text += u"x\u00e9";
    strExpected += "x&#xE9;";
  }
  EXPECT_EQ(Convert("US-ASCII", text, CCharsetConverter::kXmlHex), strExpected);

  std::u16string wide(3000, u'\u00e9');
  std::string strUtf8;
  for (int i = 0; i < 3000; ++i) strUtf8 += "\xc3\xa9";
  EXPECT_EQ(Convert("UTF-8", wide, CCharsetConverter::kXmlHex), strUtf8);
}

TEST(WriterCharset, EachCallIsACompleteConversion) {
  // A stateful set closes its shift state at the end of every call.
  std::unique_ptr<CCharsetConverter> converter(CCharsetConverter::OpenCharsetConverter("UTF-16"));
  ASSERT_TRUE(converter);
  std::vector<BYTE> bytes;
  CArchive archive(bytes, CArchive::store);
  std::u16string a = u"A";
  ASSERT_EQ(converter->WriteConverted(archive, a.data(), 1), kResultOk);
  size_t nFirst = bytes.size();
  ASSERT_EQ(converter->WriteConverted(archive, a.data(), 1), kResultOk);
  EXPECT_EQ(bytes.size(), 2 * nFirst) << "the byte-order mark is written again by each call";
}

// ICU's clean-up releases data that other users in the process (the XML parser) may hold, so it
// runs in a child process.
void CleanUpTwice() {
  if (CCharsetConverter::CleanupIcu()) std::exit(1);
  if (CCharsetConverter::MarkIcuInUse() != 0) std::exit(2);
  if (!CCharsetConverter::CleanupIcu()) std::exit(3);
  if (CCharsetConverter::CleanupIcu()) std::exit(4);
  // ICU starts again on demand after a clean-up.
  std::unique_ptr<CCharsetConverter> converter(CCharsetConverter::OpenCharsetConverter("UTF-8"));
  std::exit(converter ? 0 : 5);
}

TEST(WriterCharset, CleanupRunsOnceAndOnlyAfterMarking) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(CleanUpTwice(), ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace WriterCharsetTest_cpp
