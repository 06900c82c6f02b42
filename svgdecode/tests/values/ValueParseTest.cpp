// Reading numbers, units, lengths, references and clock values off the front of a text.

#include "svgdecode/base/ValueParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/KResult.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/base/CKLength.h"

namespace ValueParseTest_cpp {

namespace {

// Parsers for SVG numbers, integers, units, lengths, references and clock times take a text by
// reference, consume what they recognise from its front, and report a result code beside the
// output value. The tests mostly run tables of input, expected result, value and remaining text.
// Outputs are seeded with values no case expects, so a parser that fails without resetting them is
// caught. Lengths combine the number and unit steps, and length lists repeat that pair between
// separators. References and clock values are stricter: leftover characters make them fail.
struct SNumberCase {
  const char* pszText;
  int nResult;
  double dValue;
  const char* pszRest;
};

class ValueParseNumber : public ::testing::TestWithParam<SNumberCase> {};

TEST_P(ValueParseNumber, ReadsTheFrontAndLeavesTheRest) {
  const SNumberCase& c = GetParam();
  CString text(c.pszText);
  double value = 99.0;
  ASSERT_EQ(c.nResult, KParseSvgNumber(text, value)) << c.pszText;
  EXPECT_DOUBLE_EQ(c.dValue, value) << c.pszText;
  // A null rest means the case makes no promise about how much text was consumed, as for the
  // overflowing "1e999".
  if (c.pszRest) {
    EXPECT_EQ(CString(c.pszRest), text) << c.pszText;
  }
}

// An "e" counts as an exponent only when digits follow, which leaves "2e" with its "e" unread. A
// second sign is consumed before the refusal, so "--1" leaves "1". A lone dot reads as 0. Overflow
// is refused with value 0, while underflow such as "1e-999" succeeds as 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ValueParseNumber,
    ::testing::Values(SNumberCase{"-1.5e-3px", kResultOk, -0.0015, "px"},
                      SNumberCase{"2e", kResultOk, 2.0, "e"},
                      SNumberCase{"2e+", kResultOk, 2.0, "e+"},
                      SNumberCase{"3E+2x", kResultOk, 300.0, "x"},
                      SNumberCase{"1e10", kResultOk, 1e10, ""},
                      SNumberCase{".5", kResultOk, 0.5, ""},
                      SNumberCase{"+7", kResultOk, 7.0, ""},
                      // A second dot starts the next number, as SVG number lists write it.
                      SNumberCase{"1.2.3", kResultOk, 1.2, ".3"},
                      SNumberCase{"1.5.5", kResultOk, 1.5, ".5"},
                      SNumberCase{".", kResultOk, 0.0, ""},
                      SNumberCase{"--1", kResultMalformedValue, 0.0, "1"},
                      SNumberCase{"+-1", kResultMalformedValue, 0.0, "1"},
                      SNumberCase{"-", kResultMalformedValue, 0.0, ""},
                      SNumberCase{"px", kResultMalformedValue, 0.0, "px"},
                      SNumberCase{"", kResultMalformedValue, 0.0, ""},
                      SNumberCase{"1e999", kResultMalformedValue, 0.0, nullptr},
                      SNumberCase{"1e-999", kResultOk, 0.0, ""}));

// Every number reads to the very double strtod gives in the C locale: halfway and long
// mantissas, the edges of the normal and subnormal ranges, "5." and values that round to 0.
TEST(ValueParseNumberBits, GivesTheBitsOfStrtod) {
  // Several entries sit on rounding borders. 9007199254740993 is 2^53 + 1, halfway between two
  // doubles, and goes to the even one, ...992. 2.4703282292062327e-324 lies just under half the
  // smallest subnormal and gives 0, while the same number ending in 8 rounds up to that subnormal.
  // 1.7976931348623158e308 still rounds down to the largest finite double, so it must not be
  // refused as overflow.
  const char* const texts[] = {
      "0.1", "0.3", "1.005", "123456789012345678901234567890", "9007199254740993",
      "2.2250738585072011e-308", "2.2250738585072014e-308", "4.9406564584124654e-324",
      "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623157e308",
      "1.7976931348623158e308", "5.", "0.000000000000000000000000000001e30",
      "7.038531e-26", "1e-400", "179769313486231580793728971405301e276", "0e999", "00012.50",
      // Decimals of 15 digits and fewer, and just more: digits and places either side.
      "999999999999999", "9999999999999999", "99999999999999.99", "999999999999999.9",
      "0.0000000000000000000001", "0.00000000000000000000001", "1234567.12345678", "0.30000000000000004"};
  for (const char* pszText : texts) {
    CString text(pszText);
    double value = 99.0;
    ASSERT_EQ(kResultOk, KParseSvgNumber(text, value)) << pszText;
    const double expected = std::strtod(pszText, nullptr);
    // Comparing bytes allows no tolerance and also tells -0.0 from 0.0, which == would treat as
    // equal.
    EXPECT_EQ(0, std::memcmp(&expected, &value, sizeof value)) << pszText << ": " << value << " vs " << expected;
    EXPECT_TRUE(text.empty()) << pszText;
  }
}

// Random short decimals, as path data and lengths write them, of every count of digits and
// places up to 18: the bits of strtod and the rest of the text untouched.
TEST(ValueParseNumberBits, RandomDecimalsGiveTheBitsOfStrtod) {
  // The fixed seed gives the same sequence on each run, so a failing number can be reproduced.
  std::mt19937_64 rng(9);
  for (int i = 0; i < 40000; ++i) {
    const int nDigits = 1 + static_cast<int>(rng() % 18);
    // The range includes 0 and nDigits, so both "123." and ".123" forms occur. With digits "12345"
    // and 2 places the text becomes "123.45".
    const int nPlaces = static_cast<int>(rng() % (nDigits + 1));
    std::string digits;
    for (int k = 0; k < nDigits; ++k) digits += static_cast<char>('0' + rng() % 10);
    std::string number = digits.substr(0, digits.size() - nPlaces) + "." + digits.substr(digits.size() - nPlaces);
    if (rng() % 2) number = "-" + number;
    // The trailing " 7" shows that reading stops at the space and doesn't take a following digit
    // into the number.
    CString text((number + " 7").c_str());
    double value = 99.0;
    ASSERT_EQ(kResultOk, KParseSvgNumber(text, value)) << number;
    const double expected = std::strtod(number.c_str(), nullptr);
    ASSERT_EQ(0, std::memcmp(&expected, &value, sizeof value)) << number << ": " << value << " vs " << expected;
    ASSERT_EQ(CString(" 7"), text) << number;
  }
}

TEST(ValueParseInteger, SignDigitsAndRange) {
  // The whole int range is accepted, and one past its upper end is refused with value 0 although
  // its digits are consumed. A fraction isn't rounded: "+3.5" gives 3 and leaves ".5". The minimum
  // is written as -2147483647 - 1 because 2147483648 doesn't fit an int literal.
  struct {
    const char* pszText;
    int nResult;
    int nValue;
    const char* pszRest;
  } cases[] = {{"42px", kResultOk, 42, "px"},   {"-7", kResultOk, -7, ""},
               {"+3.5", kResultOk, 3, ".5"},    {"--1", kResultMalformedValue, 0, "1"},
               {"x", kResultMalformedValue, 0, "x"},
               {"2147483647", kResultOk, 2147483647, ""},
               {"-2147483648", kResultOk, -2147483647 - 1, ""},
               {"2147483648", kResultMalformedValue, 0, ""},
               {"99999999999999999999999", kResultMalformedValue, 0, ""}};
  for (const auto& c : cases) {
    CString text(c.pszText);
    int value = 5;
    EXPECT_EQ(c.nResult, KParseSvgInteger(text, value)) << c.pszText;
    EXPECT_EQ(c.nValue, value) << c.pszText;
    EXPECT_EQ(CString(c.pszRest), text) << c.pszText;
  }
}

TEST(ValueParseUnit, SuffixesAreCaseSensitive) {
  // A missing or unknown suffix is no error: the result is still kResultOk, with unit 0 and the
  // text untouched. Leading spaces aren't skipped, so " px" has no unit, and a partial match such
  // as "p" is not consumed.
  struct {
    const char* pszText;
    int nUnit;
    const char* pszRest;
  } cases[] = {{"%", 9, ""},     {"em", 1, ""},  {"ex", 2, ""},     {"px;", 3, ";"}, {"pt", 4, ""},
               {"pc", 5, ""},    {"cm", 6, ""},  {"mm", 7, ""},     {"in", 8, ""},   {"PX", 0, "PX"},
               {"p", 0, "p"},    {"", 0, ""},    {" px", 0, " px"}};
  for (const auto& c : cases) {
    CString text(c.pszText);
    int unit = -1;
    EXPECT_EQ(kResultOk, KParseUnit(text, unit)) << c.pszText;
    EXPECT_EQ(c.nUnit, unit) << c.pszText;
    EXPECT_EQ(CString(c.pszRest), text) << c.pszText;
  }
}

TEST(ValueParseLength, NumberThenUnit) {
  CString text("12.5mm,3");
  CKLength length;
  ASSERT_EQ(kResultOk, KParseLength(text, length));
  EXPECT_EQ(CKLength(12.5, 7), length);
  EXPECT_EQ(CString(",3"), text);

  // Without a number the unit isn't read either: "mm" fails, and both outputs go back to 0 from
  // their seeds 1.0 and 4.
  CString bad("mm");
  double value = 1.0;
  int unit = 4;
  EXPECT_EQ(kResultMalformedValue, KParseLengthParts(bad, value, unit));
  EXPECT_EQ(0.0, value);
  EXPECT_EQ(0, unit);
}

TEST(ValueParseLength, ListsWithAndWithoutSeparators) {
  // Lengths are appended to the caller's list, and success depends on that list being non-empty at
  // the end, not on what this call added. Separators are optional where the next number is
  // unambiguous: "1.5.5" gives 1.5 and .5. A failure part way keeps what was already read, so "1,
  // x, 3" leaves one length.
  struct {
    const char* pszText;
    size_t nBefore;
    int nResult;
    size_t nAfter;
  } cases[] = {{", 1 2,", 0, kResultOk, 2},
               {"10px20px", 0, kResultOk, 2},
               {"1.5.5", 0, kResultOk, 2},
               {"", 0, kResultMalformedValue, 0},
               {", ,", 0, kResultMalformedValue, 0},
               // Lengths from before the call count for a list that holds only separators.
               {", ,", 1, kResultOk, 1},
               {"1, x, 3", 0, kResultMalformedValue, 1}};
  for (const auto& c : cases) {
    CString text(c.pszText);
    std::vector<CKLength> lengths(c.nBefore);
    EXPECT_EQ(c.nResult, KParseLengthList(text, lengths, " ,")) << c.pszText;
    EXPECT_EQ(c.nAfter, lengths.size()) << c.pszText;
  }
  // The counts above don't show the contents, so this checks that each unit stays with its own
  // number when no separator divides them.
  CString text("10px20%");
  std::vector<CKLength> lengths;
  ASSERT_EQ(kResultOk, KParseLengthList(text, lengths, " ,"));
  ASSERT_EQ(2u, lengths.size());
  EXPECT_EQ(CKLength(10, 3), lengths[0]);
  EXPECT_EQ(CKLength(20, 9), lengths[1]);
}

// A null pszFile or pszId leaves that output unchecked for the case; "old" means the parser must
// not touch it.
struct SUriCase {
  const char* pszText;
  int nResult;
  int nKind;
  const char* pszFile;
  const char* pszId;
};

class ValueParseUri : public ::testing::TestWithParam<SUriCase> {};

TEST_P(ValueParseUri, KindFileAndId) {
  const SUriCase& c = GetParam();
  CString text(c.pszText), file("old"), id("old");
  int kind = 9;
  EXPECT_EQ(c.nResult, KParseUriReference(text, kind, file, id)) << c.pszText;
  EXPECT_EQ(c.nKind, kind) << c.pszText;
  if (c.pszFile) {
    EXPECT_EQ(CString(c.pszFile), file) << c.pszText;
  }
  if (c.pszId) {
    EXPECT_EQ(CString(c.pszId), id) << c.pszText;
  }
  // Success requires the whole text to be consumed. After a refusal the remaining text is left
  // unchecked.
  if (c.nResult == kResultOk) {
    EXPECT_TRUE(text.IsEmpty()) << c.pszText;
  }
}

// Kind 4 is the url(#id) form, 3 a bare fragment and 2 a file with or without a fragment; a
// refusal gives 0. The url form leaves the file output alone, whereas "#a" empties it. An
// xpointer(id(...)) wrapper is stripped down to its id. The prefix is case-sensitive: "URL(#a)" is
// split at the hash as a file name "URL(", and then "a)" fails as an id.
INSTANTIATE_TEST_SUITE_P(
    References, ValueParseUri,
    ::testing::Values(SUriCase{"url(#a)", kResultOk, 4, "old", "a"},
                      SUriCase{"#a", kResultOk, 3, "", "a"},
                      SUriCase{"file.svg#a", kResultOk, 2, "file.svg", "a"},
                      SUriCase{"file.svg", kResultOk, 2, "file.svg", "old"},
                      SUriCase{"#xpointer(id(g_1))", kResultOk, 3, "", "g_1"},
                      SUriCase{"url(#xpointer(id(b)))", kResultOk, 4, nullptr, "b"},
                      SUriCase{"url(a)", kResultMalformedValue, 0, nullptr, nullptr},
                      SUriCase{"url(#)", kResultMalformedValue, 0, nullptr, nullptr},
                      SUriCase{"url(#a", kResultMalformedValue, 0, nullptr, nullptr},
                      SUriCase{"URL(#a)", kResultMalformedValue, 0, "URL(", nullptr},
                      SUriCase{"#1a", kResultMalformedValue, 0, nullptr, nullptr},
                      SUriCase{"#a b", kResultMalformedValue, 0, nullptr, nullptr},
                      SUriCase{"#f(x)", kResultMalformedValue, 0, nullptr, nullptr},
                      SUriCase{"#xpointer(id())", kResultMalformedValue, 0, nullptr, nullptr},
                      SUriCase{"#xpointer(id(a)", kResultMalformedValue, 0, nullptr, nullptr},
                      SUriCase{"", kResultMalformedValue, 0, nullptr, nullptr}));

// The two helpers differ in the wrapper they expect: KParseFragmentId needs the text to start with
// a hash, and KParseLocalUrlRef takes the id from inside url(#...). Both refuse an absent id or
// fragment.
TEST(ValueParseUri, FragmentNeedsAHash) {
  CString text("a"), id;
  EXPECT_EQ(kResultMalformedValue, KParseFragmentId(text, id));
  CString empty;
  EXPECT_EQ(kResultMalformedValue, KParseFragmentId(empty, id));
  CString url("url(#ab)");
  EXPECT_EQ(kResultOk, KParseLocalUrlRef(url, id));
  EXPECT_EQ(CString("ab"), id);
  CString shortUrl("url(#)");
  EXPECT_EQ(kResultMalformedValue, KParseLocalUrlRef(shortUrl, id));
}

struct SClockCase {
  const char* pszText;
  int nResult;
  double dSeconds;
};

class ValueParseClock : public ::testing::TestWithParam<SClockCase> {};

TEST_P(ValueParseClock, SecondsOrRefusal) {
  const SClockCase& c = GetParam();
  CString text(c.pszText);
  CClockValue clock;
  // Starting from 77 seconds proves that a refused text resets the clock to 0, the value the
  // malformed cases expect.
  clock.Set(77, kClockUnitSeconds);
  ASSERT_EQ(c.nResult, KParseClockValue(text, clock)) << c.pszText;
  // The tolerance allows for rounding in unit conversion and fractional seconds.
  EXPECT_NEAR(c.dSeconds, clock.GetValueIn(kClockUnitSeconds), 1e-9) << c.pszText;
}

// Colon forms add up by place: "1:02:03.5" is 3600 + 120 + 3.5 = 3723.5 seconds. Fields after the
// first must stay below 60, but the leading one may exceed it, so "90:00" is 5400. A plain number
// counts as seconds. Units are lower case, directly follow the number, and can't be combined with
// colons.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ValueParseClock,
    ::testing::Values(SClockCase{"01:30", kResultOk, 90.0}, SClockCase{"1:02:03.5", kResultOk, 3723.5},
                      SClockCase{"90:00", kResultOk, 5400.0}, SClockCase{"2.5min", kResultOk, 150.0},
                      SClockCase{"500ms", kResultOk, 0.5}, SClockCase{"2h", kResultOk, 7200.0},
                      SClockCase{"3s", kResultOk, 3.0}, SClockCase{"4", kResultOk, 4.0},
                      SClockCase{"0.25", kResultOk, 0.25}, SClockCase{"125", kResultOk, 125.0},
                      SClockCase{"1:59.75", kResultOk, 119.75},
                      SClockCase{"1:60", kResultMalformedValue, 0.0},
                      SClockCase{"1:60:00", kResultMalformedValue, 0.0},
                      SClockCase{"1:-5", kResultMalformedValue, 0.0},
                      SClockCase{"1:30s", kResultMalformedValue, 0.0},
                      SClockCase{"1:00:00h", kResultMalformedValue, 0.0},
                      SClockCase{"1:2:3:4", kResultMalformedValue, 0.0},
                      SClockCase{"1:", kResultMalformedValue, 0.0},
                      SClockCase{"5S", kResultMalformedValue, 0.0},
                      SClockCase{"5 s", kResultMalformedValue, 0.0},
                      SClockCase{"5sec", kResultMalformedValue, 0.0},
                      SClockCase{"5s.5", kResultMalformedValue, 0.0},
                      SClockCase{"1.5.5s", kResultMalformedValue, 0.0},
                      SClockCase{"", kResultMalformedValue, 0.0},
                      SClockCase{"indefinite", kResultMalformedValue, 0.0}));

}  // namespace

}  // namespace ValueParseTest_cpp
