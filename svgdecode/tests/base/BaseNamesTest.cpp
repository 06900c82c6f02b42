/*
 * Fixes the rules for names and references: attribute names against numeric ids, escaping of URI
 * text, file paths turned into references, paths relative to a folder, and valid XML names. Where
 * a conversion has an inverse, the tests go both ways and expect the starting text or file again.
 * The escape functions rewrite their string in place and report through a result code. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/base/XmlName.h"

namespace BaseNamesTest_cpp {

// The match is exact, so "Fill" and "fill " with its trailing space both miss.
TEST(BaseNames, AttributeLookups) {
  struct SCase {
    const char* pszName;
    int nId;
  };
  const SCase cases[] = {
      {"fill", 55},          {"Fill", 0},           {"xlink:href", 266}, {"marker", 285},
      {"#unknown", 0},       {"#stub", 2},          {"#comment", 282},   {"accent-height", 3},
      {"valueOffset", 284},  {"caption", 281},      {"zoomAndPan", 280}, {"stroke-width", 217},
      {"fill ", 0},          {"", 0},               {"font-size", 65},   {"xmlns", 273},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(c.nId, LookupAttributeId(c.pszName)) << c.pszName;
    // Id 0 is both the answer for a miss and the real id of "#unknown", so the way back to the
    // name is checked for 0 only with that name.
    if (c.nId != 0 || std::string(c.pszName) == "#unknown") {
      EXPECT_STREQ(c.pszName, GetAttributeName(c.nId));
    }
  }
  EXPECT_EQ(kAttrFill, LookupAttributeId("fill"));
  EXPECT_EQ(kAttrXlinkHref, LookupAttributeId("xlink:href"));
  // Sixteen ids inside the range have no name; 287 lies just past the end and -1 before the start.
  // All give null, not an empty string.
  for (int nId : {1, 8, 16, 63, 107, 135, 140, 141, 142, 151, 195, 221, 227, 231, 244, 283, 287, -1})
    EXPECT_EQ(nullptr, GetAttributeName(nId)) << nId;
}

TEST(BaseNames, AttributeTableIsConsistent) {
  std::set<int> ids;
  std::set<std::string> names;
  int nRows = 0;
  const SAttributeNameEntry* p = GetAttributeNameTable();
  // The table has no count; a row with a null name ends it. insert().second is false for a
  // repeated id or name, which catches duplicates.
  for (; p->pszName; ++p, ++nRows) {
    EXPECT_TRUE(ids.insert(p->nId).second) << p->nId;
    EXPECT_TRUE(names.insert(p->pszName).second) << p->pszName;
    EXPECT_EQ(p->nId, LookupAttributeId(p->pszName)) << p->pszName;  // every row round-trips
  }
  EXPECT_EQ(271, nRows);
  EXPECT_EQ(1, p->nId);  // the end row
  EXPECT_EQ(0, *ids.begin());
  EXPECT_EQ(286, *ids.rbegin());
  // Distinct ids from 0 to 286 in 271 rows leave exactly 287 - 271 = 16 gaps, the ones listed in
  // the test above.
  EXPECT_EQ(287u - 16u, ids.size());  // 0..286 less the sixteen ids without a name
}

TEST(BaseNames, UriCheckAndEscapes) {
  EXPECT_TRUE(CheckUriText("#a"));
  EXPECT_FALSE(CheckUriText(""));
  for (const char* psz : {"\t", "a\tb", "a b", "a\nb", "a\rb", "a\fb"}) EXPECT_FALSE(CheckUriText(psz)) << psz;

  // Only the whitespace changes here, into a percent sign and two lower-case hex digits: a tab is
  // %09, a line feed %0a.
  CString text("my id\twith tab");
  EXPECT_EQ(kResultOk, EscapeUri(text));
  EXPECT_EQ("my%20id%09with%20tab", text);
  EXPECT_EQ(kResultOk, UnescapeUri(text));
  EXPECT_EQ("my id\twith tab", text);
  CString lines("a\nb\rc\fd");
  EXPECT_EQ(kResultOk, EscapeUri(lines));
  EXPECT_EQ("a%0ab%0dc%0cd", lines);
  CString empty;
  EXPECT_EQ(kResultMalformedValue, EscapeUri(empty));

  struct SCase {
    const char* pszText;
    int nResult;
    const char* pszAfter;
  };
  // Cut-off or non-hex escapes fail, and so do an escaped zero byte, which would end a C string
  // early, raw whitespace and empty text. Hex digits are read in either case.
  const SCase cases[] = {
      {"%41%42", kResultOk, "AB"},
      {"x%2", kResultMalformedValue, "x%2"},
      {"x%", kResultMalformedValue, "x%"},
      {"%zz", kResultMalformedValue, "%zz"},
      {"%2g", kResultMalformedValue, "%2g"},
      {"a%00b", kResultMalformedValue, "a%00b"},
      {"%C3%A9t%c3%a9", kResultOk, "\xC3\xA9t\xC3\xA9"},
      {"%2541", kResultOk, "%41"},  // one pass: a decoded "%" does not start an escape
      {"plain", kResultOk, "plain"},
      {"a b", kResultMalformedValue, "a b"},
      {"", kResultMalformedValue, ""},
  };
  // On failure the text must come back whole, with no part of it decoded.
  for (const SCase& c : cases) {
    CString s(c.pszText);
    EXPECT_EQ(c.nResult, UnescapeUri(s)) << c.pszText;
    EXPECT_EQ(c.pszAfter, s) << c.pszText;
  }
}

// A file's name becomes a URI reference that names the same file again.
TEST(BaseNames, FileNamesBecomeReferencesToTheSameFile) {
  const struct {
    const char* pszPath;
    const char* pszUri;
  } files[] = {
      {"a%20b c.png", "a%2520b%20c.png"},
      {"/tmp/x#1?.png", "/tmp/x%231%3F.png"},
      {"c:d.png", "./c:d.png"},  // not a scheme
      {"dir/c:d.png", "dir/c:d.png"},
      {"\"quoted\" <1>.svg", "%22quoted%22%20%3C1%3E.svg"},
      {"caf\xC3\xA9.png", "caf\xC3\xA9.png"},
  };
  for (const auto& c : files) {
    // A literal "%" has to become "%25": left alone, "a%20b c.png" would come back as "a b c.png".
    // "#" and "?" are escaped because they would start a fragment or a query, and "./" keeps "c:"
    // from being read as a scheme. UTF-8 bytes pass unchanged.
    const CString strUri = KUriFromFilePath(c.pszPath);
    EXPECT_EQ(strUri, c.pszUri) << c.pszPath;
    CString strBack;
    EXPECT_EQ(kResultOk, KFilePathFromUri(strUri, strBack)) << c.pszPath;
    // Normalizing drops the "./" that the reference may have gained.
    EXPECT_EQ(std::filesystem::path(strBack.c_str()).lexically_normal(), std::filesystem::path(c.pszPath)) << c.pszPath;
  }
}

// A document names a file in or below its folder relative to it, any other by its whole path.
TEST(BaseNames, PathsFromAFolder) {
  // Folders are compared by whole components, so "/dd" is not below "/d", and "x/.." is resolved
  // first. A trailing slash makes no difference. An empty folder, a path that is already relative
  // and the folder itself leave the path as given.
  const struct {
    const char* pszPath;
    const char* pszFolder;
    const char* pszExpected;
  } cases[] = {
      {"/d/pic.png", "/d", "pic.png"},          {"/d/pic.png", "/d/", "pic.png"},
      {"/d/s/t/pic.png", "/d", "s/t/pic.png"},  {"/d/x/../pic.png", "/d", "pic.png"},
      {"/e/pic.png", "/d", "/e/pic.png"},       {"/dd/pic.png", "/d", "/dd/pic.png"},
      {"/pic.png", "/d", "/pic.png"},           {"/d/pic.png", "", "/d/pic.png"},
      {"pic.png", "/d", "pic.png"},             {"/d", "/d", "/d"},
  };
  for (const auto& c : cases) EXPECT_EQ(KPathFromFolder(c.pszPath, c.pszFolder), c.pszExpected) << c.pszPath << " from " << c.pszFolder;
}

TEST(BaseNames, XmlNames) {
  struct SCase {
    const char* pszName;
    bool bValid;
  };
  // Digits, "-" and "." may follow but not begin a name, while "_" and ":" may do both. Letters
  // beyond ASCII count as name characters in their UTF-8 form.
  const SCase cases[] = {
      {"xlink:href", true}, {"_private", true},  {"a-b.c_d:e9", true}, {":colon", true},
      {"Rect12", true},     {"\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9_1", true},  // a name in Cyrillic
      {"caf\xC3\xA9", true},
      {"9lives", false},    {"-dash", false},    {".dot", false},      {"a b", false},
      {"a\tb", false},      {"", false},         {"a/b", false},       {"a#b", false},
      {"a(b)", false},
  };
  for (const SCase& c : cases) EXPECT_EQ(c.bValid, CheckXmlName(c.pszName)) << c.pszName;
}

}  // namespace BaseNamesTest_cpp
