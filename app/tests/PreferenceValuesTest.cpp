// The preference pages' values without their windows: the Source Format page's radios and
// numbers against the encode options, the grid spacing rule and the typed guide position.

#include "app/shell/PreferenceValues.h"
#include "svgdecode/writer/CEncodeOptions.h"

#include <gtest/gtest.h>

namespace PreferenceValuesTest_cpp {

namespace {

// FromOptions turns each stored code into the control ID of the radio to check and copies the
// plain numbers across; ToOptions does the reverse. The second half writes into a fresh options
// object, so a field that ToOptions forgot would show up as a default.
TEST(PreferenceValuesTest, SourceFormatPageShowsTheOptions) {
  CEncodeOptions options;
  options.SetColor(1);
  options.SetIndent(0);
  options.SetNewline(1);
  options.SetUseCSS(2);
  options.SetColBreak(200);
  options.SetTabSpacing(3);
  options.SetSpacing(4);
  SEncodePageValues page;
  page.FromOptions(options);
  EXPECT_EQ(page.nColorId, IDC_ENCODE_COLOR_NAME);
  EXPECT_EQ(page.nIndentId, IDC_ENCODE_SPACES_ONLY);
  EXPECT_EQ(page.nNewlineId, IDC_ENCODE_NEWLINE_CRLF);
  EXPECT_EQ(page.nStylingId, IDC_ENCODE_XML_AND_CSS);
  EXPECT_EQ(page.nColBreak, 200);
  EXPECT_EQ(page.nTabSpacing, 3);
  EXPECT_EQ(page.nSpacing, 4);

  // OK writes every field back as it was shown.
  CEncodeOptions back;
  page.ToOptions(back);
  EXPECT_EQ(back.GetColor(), 1);
  EXPECT_EQ(back.GetIndent(), 0);
  EXPECT_EQ(back.GetNewline(), 1);
  EXPECT_EQ(back.GetNewlineText(), "\r\n");
  EXPECT_EQ(back.GetUseCSS(), 2);
  EXPECT_EQ(back.GetColBreak(), 200);
  EXPECT_EQ(back.GetTabSpacing(), 3);
  EXPECT_EQ(back.GetSpacing(), 4);
}

// A radio ID of 0 means that nothing in the group is checked, and ToOptions stores 0 for such a
// group. Line-break code 5 still yields CRLF, so one round trip through the page changes the
// written line ending to LF. Styling code 1 has a radio and survives.
TEST(PreferenceValuesTest, CodesOutsideAGroupCheckNoRadioAndStoreZero) {
  CEncodeOptions options;
  options.SetNewline(5);
  options.SetColor(7);
  options.SetUseCSS(1);
  EXPECT_EQ(options.GetNewlineText(), "\r\n");
  SEncodePageValues page;
  page.FromOptions(options);
  EXPECT_EQ(page.nNewlineId, 0);
  EXPECT_EQ(page.nColorId, 0);
  EXPECT_EQ(page.nStylingId, IDC_ENCODE_CSS);
  page.ToOptions(options);
  EXPECT_EQ(options.GetNewline(), 0);
  EXPECT_EQ(options.GetNewlineText(), "\n");
  EXPECT_EQ(options.GetColor(), 0);
  EXPECT_EQ(options.GetUseCSS(), 1);
}

TEST(PreferenceValuesTest, GridSpacingBelowOne) {
  struct SCase {
    int nUnits;
    int nSpacing;
    int nExpected;
  } const cases[] = {
      {2, 0, 1}, {3, -4, 1}, {5, 0, 1}, {2, 7, 7},  // pixel, point, pica
      {0, 0, 0}, {1, -2, -2}, {4, 0, 0},            // inch, cm, mm keep what was typed
  };
  // Only units 2, 3 and 5 raise a spacing below 1 to 1.
  for (const SCase& c : cases) EXPECT_EQ(CorrectGridSpacing(c.nUnits, c.nSpacing), c.nExpected) << c.nUnits << " " << c.nSpacing;
}

// The whole text must be a number apart from surrounding blanks, or the result is 100. Halves
// round upwards, so 12.5 gives 13 but -2.5 gives -2, and 1e300 is held at the largest int.
TEST(PreferenceValuesTest, TypedGuidePositions) {
  struct SCase {
    const char* psz;
    int nExpected;
  } const cases[] = {
      {" 12.6 ", 13}, {"12x", 100},     {"", 100},  {"-2.5", -2}, {"12.5", 13}, {"+7", 7},
      {"1e2", 100},   {"abc", 100},     {"inf", 100}, {"1e300", 2147483647}, {"3 4", 100},
  };
  for (const SCase& c : cases) EXPECT_EQ(ReadGuidePosition(c.psz), c.nExpected) << c.psz;
}

}  // namespace

}  // namespace PreferenceValuesTest_cpp
