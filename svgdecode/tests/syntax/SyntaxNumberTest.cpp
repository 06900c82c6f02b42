// Numbers, integers, lengths, coordinates, stroke properties and lists.

#include <vector>

#include "svgdecode/base/CKLength.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace syntax_test {
namespace SyntaxNumberTest_cpp {
namespace {

// One attribute text and what it stores: the value type and its numbers (a length gives its
// number and unit; lists give their items; points x and y in turn). Result 573 stores nothing.
struct SNumberCase {
  int nKind;
  const char* pszName;
  const char* pszText;
  int nResult;
  // Compared only after a successful parse; refused rows carry 0.
  int nValueType;
  // Left empty where the stored value has no numbers to give, such as inherit, a dash array of
  // "none" or the version text, so those rows rest on the value type.
  std::vector<double> numbers;
};

// Flattens a stored value into plain doubles so that one table can cover many value classes. It
// asks for one numeric interface after another and returns at the first the value supports. For
// example, "10px" answers as a length and gives {10, 3}, the number and its unit code.
std::vector<double> NumbersOf(VIVectorValue* pValue) {
  std::vector<double> out;
  TComPtr<VIVectorRealValue> real;
  real.QueryFrom(pValue);
  if (real) return {real->GetValue()};
  TComPtr<VIVectorIntValue> integer;
  integer.QueryFrom(pValue);
  if (integer) return {static_cast<double>(integer->GetValue())};
  TComPtr<VIVectorLengthValue> length;
  length.QueryFrom(pValue);
  if (length) return {length->GetValue(), static_cast<double>(length->GetUnit())};
  TComPtr<VIVectorCoordinateValue> coordinate;
  coordinate.QueryFrom(pValue);
  if (coordinate) return {coordinate->GetValue(), static_cast<double>(coordinate->GetUnit())};
  TComPtr<VIVectorListOfNumbersValue> numbers;
  numbers.QueryFrom(pValue);
  if (numbers) {
    for (int i = 0; i < numbers->GetCount(); ++i) out.push_back(numbers->GetAt(i));
    return out;
  }
  TComPtr<VIVectorListOfIntegersValue> integers;
  integers.QueryFrom(pValue);
  if (integers) {
    for (int i = 0; i < integers->GetCount(); ++i) out.push_back(integers->GetAt(i));
    return out;
  }
  TComPtr<VIVectorListOfCoordinatesValue> coordinates;
  coordinates.QueryFrom(pValue);
  if (coordinates) {
    for (int i = 0; i < coordinates->GetCount(); ++i) {
      TComPtr<VIVectorCoordinateValue> item;
      // Attach takes over the reference that GetAt hands out, without adding another; an
      // assignment that adds one would leak an item in each round.
      item.Attach(coordinates->GetAt(i));
      // The unit is dropped here, unlike for a single coordinate, so list rows cannot show a wrong
      // unit.
      out.push_back(item->GetValue());
    }
    return out;
  }
  TComPtr<VIVectorPointsValue> points;
  points.QueryFrom(pValue);
  if (points) {
    std::vector<CKPoint> anchors;
    // The points come back as x and y pairs and are laid out flat, so "10,20 30,40" gives 10, 20,
    // 30, 40.
    points->GetPoints(anchors);
    for (const CKPoint& p : anchors) {
      out.push_back(p.x);
      out.push_back(p.y);
    }
  }
  // Reached after the points were copied, or with an empty vector when no interface matched.
  return out;
}

class SyntaxNumber : public SyntaxTest, public ::testing::WithParamInterface<SNumberCase> {};

TEST_F(SyntaxTest, MarkerOrientIsAnAngleInDegreesOrAuto) {
  const struct {
    const char* pszText;
    int nResult;
    // Units are converted to degrees: 100 grad is 100 * 360 / 400 = 90, and 1.5 rad is 1.5 * 180 /
    // pi, about 85.94. A number without a unit counts as degrees.
    double dDegrees;
  } cases[] = {{"45", 0, 45},       {"-30.5deg", 0, -30.5}, {"100grad", 0, 90},
               {"1.5rad", 0, 85.94366926962348}, {"45px", 573, 0}, {"45 deg", 573, 0},
               {"Auto", 573, 0},    {"", 573, 0}};
  for (const auto& c : cases) {
    SParsed parsed = ParseAttribute(69, "orient", c.pszText);
    ASSERT_EQ(parsed.nResult, c.nResult) << c.pszText;
    // A refused text stores no value, so there is nothing to query.
    if (c.nResult != 0) continue;
    TComPtr<VIVectorRealValue> real;
    real.QueryFrom(parsed.value.Get());
    ASSERT_TRUE(real) << c.pszText;
    // Converting from radians can round, so the comparison allows a small error.
    EXPECT_NEAR(real->GetValue(), c.dDegrees, 1e-9) << c.pszText;
  }
  // Kept out of the table because it stores a string value, not a number. The match is exact, as
  // "Auto" is refused above.
  SParsed automatic = ParseAttribute(69, "orient", "auto");
  ASSERT_EQ(automatic.nResult, 0);
  TComPtr<VIVectorStringValue> text;
  text.QueryFrom(automatic.value.Get());
  ASSERT_TRUE(text) << "auto is kept as its text";
  EXPECT_STREQ(text->GetString(), "auto");
}

TEST_P(SyntaxNumber, StoresTheNumbersOrNothing) {
  const SNumberCase& c = GetParam();
  SParsed parsed = ParseAttribute(c.nKind, c.pszName, c.pszText);
  ASSERT_EQ(parsed.nResult, c.nResult) << c.pszName << "=\"" << c.pszText << "\"";
  if (c.nResult != 0) {
    EXPECT_FALSE(parsed.value);
    return;
  }
  ASSERT_TRUE(parsed.value);
  EXPECT_EQ(parsed.value->GetValueType(), c.nValueType);
  // Compares doubles exactly. That holds because the rows use numbers binary floating point
  // represents exactly, such as -1.5 and 0.5; a row with a value like 0.1 needs the same rounding
  // on both sides.
  EXPECT_EQ(NumbersOf(parsed.value.Get()), c.numbers) << c.pszName << "=\"" << c.pszText << "\"";
}

// Unit codes as doubles, because they share a vector with the numbers. kNone also results when the
// text after the number is not recognised as a unit, as for "10PX".
constexpr double kPx = 3, kPercent = 9, kNone = 0, kEm = 1;

// Single numbers stop at the first character that does not fit: "-2e1x" gives -20 and "3.5" read
// as an integer gives 3. Lists are stricter, so "5q" is refused as a whole. Separators differ by
// kind: stroke-dasharray accepts "5,,3 2" but no leading comma, keyTimes wants semicolons, and the
// x list refuses commas. An empty viewBox stores an empty list and "0 0 1" stores three numbers,
// so success does not promise four. points needs complete pairs, so "10,20 30" is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, SyntaxNumber,
    ::testing::Values(
        // One number; text after it is ignored.
        // The version is kept as its text (a string value) once it reads as a number.
        SNumberCase{74, "version", "1.1", 0, 87, {}},
        SNumberCase{74, "version", "1.0000001", 0, 87, {}},
        SNumberCase{74, "font-size", "-2e1x", 0, 83, {-20}},
        SNumberCase{74, "font-size", "x1", 573, 0, {}},
        SNumberCase{53, "numOctaves", "+3", 0, 62, {3}},
        SNumberCase{53, "numOctaves", "3.5", 0, 62, {3}},
        SNumberCase{53, "numOctaves", "--3", 573, 0, {}},
        // Lengths: the unit follows the number directly and is compared exactly.
        SNumberCase{56, "width", "10px junk", 0, 65, {10, kPx}},
        SNumberCase{56, "width", "10 px", 0, 65, {10, kNone}},
        SNumberCase{56, "width", "10PX", 0, 65, {10, kNone}},
        SNumberCase{56, "width", "50%", 0, 65, {50, kPercent}},
        SNumberCase{56, "width", "inherit", 573, 0, {}},
        SNumberCase{32, "x", "-1.5em", 0, 37, {-1.5, kEm}},
        // Stroke properties.
        SNumberCase{86, "stroke-width", "inherit", 0, 61, {}},
        SNumberCase{86, "stroke-width", "-2", 0, 65, {-2, kNone}},
        SNumberCase{82, "stroke-dashoffset", "3px", 0, 65, {3, kPx}},
        SNumberCase{85, "stroke-miterlimit", "0.5", 573, 0, {}},
        SNumberCase{85, "stroke-miterlimit", "1", 0, 83, {1}},
        SNumberCase{81, "stroke-dasharray", "5,,3 2", 0, 72, {5, 3, 2}},
        SNumberCase{81, "stroke-dasharray", "none", 0, 75, {}},
        SNumberCase{81, "stroke-dasharray", ",5", 573, 0, {}},
        SNumberCase{81, "stroke-dasharray", "5q", 573, 0, {}},
        SNumberCase{81, "stroke-dasharray", "", 573, 0, {}},
        // Lists.
        SNumberCase{63, "viewBox", "0 0 100,100", 0, 72, {0, 0, 100, 100}},
        SNumberCase{63, "viewBox", "0 0 1", 0, 72, {0, 0, 1}},
        SNumberCase{63, "viewBox", "", 0, 72, {}},
        SNumberCase{63, "viewBox", "0 0 a 1", 573, 0, {}},
        SNumberCase{55, "keyTimes", "0; 0.5;1", 0, 72, {0, 0.5, 1}},
        SNumberCase{55, "keyTimes", "0, 1", 573, 0, {}},
        SNumberCase{61, "order", "3, 4", 0, 70, {3, 4}},
        SNumberCase{60, "x", "10 20 30", 0, 69, {10, 20, 30}},
        SNumberCase{60, "x", "10,20", 573, 0, {}},
        SNumberCase{72, "points", "10,20 30,40", 0, 81, {10, 20, 30, 40}},
        SNumberCase{72, "points", "10 20, 30 40", 0, 81, {10, 20, 30, 40}},
        SNumberCase{72, "points", "10,20 30", 573, 0, {}},
        SNumberCase{72, "points", ",10 20", 573, 0, {}},
        SNumberCase{72, "points", "", 573, 0, {}}));

}  // namespace
}  // namespace SyntaxNumberTest_cpp
}  // namespace syntax_test
