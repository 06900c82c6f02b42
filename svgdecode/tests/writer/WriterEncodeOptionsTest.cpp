// The encode options record: construction values, the profile section and the indentation rule.

#include <gtest/gtest.h>

#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/EncodeOptionFlags.h"

namespace WriterEncodeOptionsTest_cpp {

namespace {

TEST(WriterEncodeOptions, FreshProfileGivesTheDefaults) {
  CMemoryEncodeProfile profile(false);
  CEncodeOptions options;
  EXPECT_EQ(options.GetUseCSS(), 0);  // the record's own value differs from the profile's
  // Reading an empty profile still changes the record: each missing entry takes the profile
  // default, which is how UseCSS goes from 0 to 1.
  options.ReadProfile(profile);
  EXPECT_EQ(options.GetUseCSS(), 1);
  EXPECT_EQ(options.GetColBreak(), 80);
  EXPECT_EQ(options.GetIndent(), 1);
  EXPECT_EQ(options.GetTabSpacing(), 1);
  EXPECT_EQ(options.GetSpacing(), 0);
  EXPECT_EQ(options.GetColor(), 2);
  EXPECT_EQ(options.GetNewline(), 0);
  EXPECT_EQ(options.GetNewlineText(), "\n");
  EXPECT_FALSE(options.GetOmitDocType());
}

// ReadProfile does no range check, so code that uses these options has to cope with odd numbers
// such as a Newline of 5, which gives the same "\r\n" as 1. The command line flags are stricter
// and refuse values out of range.
TEST(WriterEncodeOptions, StoredValuesAreTakenAsTheyStand) {
  CMemoryEncodeProfile profile(false);
  profile.WriteProfileInt("EncodeOptions", "ColBreak", 200);
  profile.WriteProfileInt("EncodeOptions", "Newline", 5);
  profile.WriteProfileInt("EncodeOptions", "Color", 7);
  profile.WriteProfileInt("EncodeOptions", "UseCSS", 0);
  CEncodeOptions options;
  options.ReadProfile(profile);
  EXPECT_EQ(options.GetColBreak(), 200);
  EXPECT_EQ(options.GetNewline(), 5);
  EXPECT_EQ(options.GetNewlineText(), "\r\n");
  EXPECT_EQ(options.GetColor(), 7);
  EXPECT_EQ(options.GetUseCSS(), 0);
}

TEST(WriterEncodeOptions, WriteStoresSevenEntriesAndNeverTheDocTypeFlag) {
  CMemoryEncodeProfile profile(false);
  CEncodeOptions options;
  options.SetColBreak(100);
  options.SetSpacing(3);
  options.SetNewline(1);
  options.SetOmitDocType(true);
  ASSERT_EQ(options.WriteProfile(profile), kResultOk);
  for (const char* pszEntry : {"Color", "ColBreak", "Indent", "Spacing", "TabSpacing", "Newline", "UseCSS"})
    EXPECT_TRUE(profile.HasInt("EncodeOptions", pszEntry)) << pszEntry;
  EXPECT_FALSE(profile.HasInt("EncodeOptions", "OmitDocType"));
  // A fresh record is used for reading back, so its values can come only from the profile or from
  // construction.
  CEncodeOptions back;
  back.ReadProfile(profile);
  EXPECT_EQ(back.GetColBreak(), 100);
  EXPECT_EQ(back.GetSpacing(), 3);
  EXPECT_EQ(back.GetNewlineText(), "\r\n");
  // UseCSS was not set above, so the record's own 0 was stored, and that entry now wins over the
  // profile default of 1.
  EXPECT_EQ(back.GetUseCSS(), 0);
  EXPECT_FALSE(back.GetOmitDocType());

  // A profile that refuses writes makes WriteProfile report failure instead of passing it over in
  // silence.
  profile.SetFailWrites(true);
  EXPECT_EQ(options.WriteProfile(profile), kResultFailed);
}

struct SIndentCase {
  int nIndent, nTabSpacing, nSpacing, nDepth;
  const char* pszExpected;
};

TEST(WriterEncodeOptions, IndentationUnits) {
  // With tabs, the count is depth times tab spacing, and the spaces are added once: depth 3 with
  // spacings 1 and 2 gives three tabs and two spaces. With spaces only, the space unit repeats per
  // level, 3 times 2 making six, and the tab spacing is ignored.
  const SIndentCase aCases[] = {
      {1, 1, 2, 3, "\t\t\t  "},  // tabs per level, one space unit
      {0, 1, 2, 3, "      "},    // spaces only: one space unit per level
      {1, 2, 0, 2, "\t\t\t\t"},
      {1, 1, 2, 0, ""},          // depth 0 has no space unit either
      {5, 1, 2, 2, ""},          // an unknown kind adds nothing
  };
  for (const SIndentCase& c : aCases) {
    CEncodeOptions options;
    options.SetIndent(c.nIndent);
    options.SetTabSpacing(c.nTabSpacing);
    options.SetSpacing(c.nSpacing);
    EXPECT_EQ(options.GetIndentString(c.nDepth), c.pszExpected)
        << c.nIndent << " " << c.nTabSpacing << " " << c.nSpacing << " " << c.nDepth;
  }
  CEncodeOptions options;
  options.SetIndent(0);
  EXPECT_EQ(options.GetTabIndent(), "");
  options.SetSpacing(2);
  EXPECT_EQ(options.GetSpaceIndent(), "  ");
}

TEST(WriterEncodeOptions, CommandLineFlags) {
  CEncodeOptions options;
  // The encoding is not part of the options record, so its flag writes to this separate string.
  CString strEncoding;
  for (const char* psz : {"--css=2", "--colbreak=100", "--tabs=2", "--spaces=3", "--indent=0", "--color=0",
                          "--newline=1", "--omit-doctype", "--encoding=ISO-8859-1"})
    EXPECT_TRUE(KApplyEncodeOptionFlag(psz, options, strEncoding)) << psz;
  EXPECT_EQ(options.GetUseCSS(), 2);
  EXPECT_EQ(options.GetColBreak(), 100);
  EXPECT_EQ(options.GetTabSpacing(), 2);
  EXPECT_EQ(options.GetSpacing(), 3);
  EXPECT_EQ(options.GetIndent(), 0);
  EXPECT_EQ(options.GetColor(), 0);
  EXPECT_EQ(options.GetNewlineText(), "\r\n");
  EXPECT_TRUE(options.GetOmitDocType());
  EXPECT_EQ(strEncoding, "ISO-8859-1");
  // The refused arguments are numbers out of range, a value that is not a number, an empty value,
  // an unknown name, a plain file name and a flag without "=". All return false, so the result
  // alone does not tell a bad flag from an argument that is no flag.
  for (const char* psz : {"--css=3", "--colbreak=x", "--colbreak=", "--indent=2", "--unknown=1", "in.svg", "--css"})
    EXPECT_FALSE(KApplyEncodeOptionFlag(psz, options, strEncoding)) << psz;
  EXPECT_EQ(options.GetUseCSS(), 2) << "a refused flag changes nothing";
}

}  // namespace

}  // namespace WriterEncodeOptionsTest_cpp
