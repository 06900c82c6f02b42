// Numbers, integers, lengths and coordinates, the stroke properties built on them, the number,
// integer and length lists, dash arrays, keyTimes and points.

#include <vector>

#include "platform/KResult.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/syntax/ListAttributes.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace syntax_test {
namespace {

// What a parse stored: the value type and its numbers (a length as number then unit).
struct SNumberCase {
  // Selects the attribute class through KFindAttributeClass, while pszName selects only the
  // property's id. The two are independent: "x" runs below as kind 32, a single coordinate, and as
  // kind 60, a list.
  int nKind;
  const char* pszName;
  const char* pszText;
  // Compared exactly, so a failing case must name the very code ParseXML returns. Any code other
  // than 0 also makes the test expect that no value was stored.
  int nResult;
  int nValueType;                // 0 when nothing is stored
  std::vector<double> numbers;   // lengths: value, unit, value, unit ...
};

// Flattens a value into doubles by asking for one interface after another and using the first that
// answers. A value that answers none of them gives an empty vector, which is how the "inherit" and
// "none" cases pass with no numbers. An empty keyTimes list gives the same empty vector, so the
// value type check is what tells them apart.
std::vector<double> NumbersOf(VIVectorValue* pValue) {
  std::vector<double> out;
  double dValue = 0;
  int nUnit = 0;
  // The condition is a comma expression: the query runs first, then the pointer itself is tested,
  // so the branch is taken only when the value supports the interface.
  if (TComPtr<VIVectorLengthValue> length; length.QueryFrom(pValue), length) {
    length->GetLength(dValue, nUnit);
    return {dValue, static_cast<double>(nUnit)};
  }
  if (TComPtr<VIVectorCoordinateValue> coordinate; coordinate.QueryFrom(pValue), coordinate) {
    coordinate->GetLength(dValue, nUnit);
    return {dValue, static_cast<double>(nUnit)};
  }
  if (TComPtr<VIVectorRealValue> real; real.QueryFrom(pValue), real) return {real->GetValue()};
  if (TComPtr<VIVectorIntValue> integer; integer.QueryFrom(pValue), integer)
    return {static_cast<double>(integer->GetValue())};
  if (TComPtr<VIVectorListOfNumbersValue> list; list.QueryFrom(pValue), list) {
    for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetAt(i));
  } else if (TComPtr<VIVectorListOfIntegersValue> ints; ints.QueryFrom(pValue), ints) {
    for (int i = 0; i < ints->GetCount(); ++i) out.push_back(ints->GetAt(i));
  } else if (TComPtr<VIVectorListOfLengthsValue> lengths; lengths.QueryFrom(pValue), lengths) {
    for (int i = 0; i < lengths->GetCount(); ++i) {
      TComPtr<VIVectorLengthValue> item;
      // Attach takes over the reference that GetAt hands out instead of adding one, so each item
      // is released at the end of its pass.
      item.Attach(lengths->GetAt(i));
      item->GetLength(dValue, nUnit);
      out.insert(out.end(), {dValue, static_cast<double>(nUnit)});
    }
  } else if (TComPtr<VIVectorListOfCoordinatesValue> coords; coords.QueryFrom(pValue), coords) {
    for (int i = 0; i < coords->GetCount(); ++i) {
      TComPtr<VIVectorCoordinateValue> item;
      item.Attach(coords->GetAt(i));
      item->GetLength(dValue, nUnit);
      out.insert(out.end(), {dValue, static_cast<double>(nUnit)});
    }
  } else if (TComPtr<VIVectorPointsValue> points; points.QueryFrom(pValue), points) {
    std::vector<CKPoint> pts;
    points->GetPoints(pts);
    // Points carry no unit, so each adds just x and then y: two points make four numbers.
    for (const CKPoint& pt : pts) out.insert(out.end(), {pt.x, pt.y});
  }
  return out;
}

class SyntaxNumber : public SyntaxTest, public ::testing::WithParamInterface<SNumberCase> {};

TEST_P(SyntaxNumber, StoresTheNumbersOrNothing) {
  const SNumberCase& c = GetParam();
  // No owner is passed, so the attribute is parsed with a null owner element; these kinds must not
  // need one.
  SParsed parsed = ParseAttribute(c.nKind, c.pszName, c.pszText);
  ASSERT_EQ(parsed.nResult, c.nResult) << c.pszName << "=\"" << c.pszText << '"';
  if (c.nResult != 0) {
    // ParseAttribute makes a new property for each case, so a value found here could only have
    // come from the parse that failed.
    EXPECT_FALSE(parsed.value) << "nothing is stored on failure";
    return;
  }
  ASSERT_TRUE(parsed.value);
  EXPECT_EQ(parsed.value->GetValueType(), c.nValueType) << c.pszText;
  const std::vector<double> numbers = NumbersOf(parsed.value.Get());
  // Stops the case on a count mismatch, because the loop below indexes both vectors by the size of
  // the first.
  ASSERT_EQ(numbers.size(), c.numbers.size()) << c.pszText;
  for (size_t i = 0; i < numbers.size(); ++i) EXPECT_DOUBLE_EQ(numbers[i], c.numbers[i]) << c.pszText << " #" << i;
}

constexpr int kMalformed = kResultMalformedValue;
// Held as double so that a unit can sit beside its number in the expected vector, matching the
// cast in NumbersOf.
constexpr double kPx = kUnitPx, kNone = kUnitNone, kEm = kUnitEm, kPercent = kUnitPercent, kMm = kUnitMm;

// One value per attribute. "10 px" gives 10 without a unit because the space ends the value, and
// "10PX" does the same because the case differs. Keywords depend on the kind: stroke-width takes
// "inherit" but width refuses it. A negative stroke-width is stored as it is, whereas a miter
// limit of 0.5 is refused and 1 accepted. The last numOctaves case has eleven digits, beyond the
// range of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Single, SyntaxNumber, ::testing::Values(
    // A unit must follow the number directly and is compared exactly; text after is ignored.
    SNumberCase{56, "width", "10px junk", 0, 65, {10, kPx}},
    SNumberCase{56, "width", "10 px", 0, 65, {10, kNone}},
    SNumberCase{56, "width", "10PX", 0, 65, {10, kNone}},
    SNumberCase{56, "width", "50%", 0, 65, {50, kPercent}},
    SNumberCase{56, "width", "inherit", kMalformed, 0, {}},
    SNumberCase{56, "width", "px", kMalformed, 0, {}},
    SNumberCase{32, "x", "-5mm", 0, 37, {-5, kMm}},
    SNumberCase{92, "startOffset", "2em", 0, 65, {2, kEm}},
    SNumberCase{86, "stroke-width", "inherit", 0, 61, {}},
    SNumberCase{86, "stroke-width", "-2", 0, 65, {-2, kNone}},
    SNumberCase{82, "stroke-dashoffset", "3px", 0, 65, {3, kPx}},
    SNumberCase{85, "stroke-miterlimit", "0.5", kMalformed, 0, {}},
    SNumberCase{85, "stroke-miterlimit", "1", 0, 83, {1}},
    SNumberCase{85, "stroke-miterlimit", "inherit", 0, 61, {}},
    SNumberCase{74, "font-size", "12.5abc", 0, 83, {12.5}},
    SNumberCase{74, "font-size", "abc", kMalformed, 0, {}},
    SNumberCase{53, "numOctaves", "3", 0, 62, {3}},
    SNumberCase{53, "numOctaves", "x3", kMalformed, 0, {}},
    SNumberCase{53, "numOctaves", "99999999999", kMalformed, 0, {}}));

// Each kind has its own separators and its own rule for empty text: "" fails for a dash array and
// for the list form of x but stores an empty keyTimes list. In "1.5.5" the second dot cannot
// belong to the first number, so it starts another and the text reads as 1.5 and 0.5. An integer
// list refuses "3.5" rather than cutting it to 3.
INSTANTIATE_TEST_SUITE_P(Lists, SyntaxNumber, ::testing::Values(
    // Dash arrays: runs of commas and white space; plain numbers, at least one.
    SNumberCase{81, "stroke-dasharray", "5,,3 2", 0, 72, {5, 3, 2}},
    SNumberCase{81, "stroke-dasharray", ",5", kMalformed, 0, {}},
    SNumberCase{81, "stroke-dasharray", "5px", kMalformed, 0, {}},
    SNumberCase{81, "stroke-dasharray", "", kMalformed, 0, {}},
    SNumberCase{81, "stroke-dasharray", "none", 0, 75, {}},
    SNumberCase{81, "stroke-dasharray", "inherit", 0, 61, {}},
    // keyTimes: ";" and white space, no comma; the empty list is a list.
    SNumberCase{55, "keyTimes", "0; 0.5;1", 0, 72, {0, 0.5, 1}},
    SNumberCase{55, "keyTimes", "0, 1", kMalformed, 0, {}},
    SNumberCase{55, "keyTimes", "", 0, 72, {}},
    SNumberCase{63, "viewBox", "0 0 100,100", 0, 72, {0, 0, 100, 100}},
    SNumberCase{63, "viewBox", "0 0 1.5.5", 0, 72, {0, 0, 1.5, 0.5}},
    SNumberCase{63, "viewBox", "0 0 a", kMalformed, 0, {}},
    SNumberCase{61, "order", "3, 4", 0, 70, {3, 4}},
    SNumberCase{61, "order", "3.5", kMalformed, 0, {}},
    // Coordinate and length lists: white space only, at least one.
    SNumberCase{60, "x", "10 20px 30%", 0, 69, {10, kNone, 20, kPx, 30, kPercent}},
    SNumberCase{60, "x", "10,20", kMalformed, 0, {}},
    SNumberCase{60, "x", "", kMalformed, 0, {}},
    SNumberCase{62, "dx", "1em\t2", 0, 71, {1, kEm, 2, kNone}}));

// A minus sign is enough to start the next number, so "10-20-30-40" gives the points (10, -20) and
// (-30, -40). Coordinates must pair up: "10,20 30" fails because 30 has no y. Empty text and a
// leading comma fail too.
INSTANTIATE_TEST_SUITE_P(Points, SyntaxNumber, ::testing::Values(
    SNumberCase{72, "points", "10,20 30,40", 0, 81, {10, 20, 30, 40}},
    SNumberCase{72, "points", "10 20, 30 40", 0, 81, {10, 20, 30, 40}},
    SNumberCase{72, "points", "10-20-30-40", 0, 81, {10, -20, -30, -40}},
    SNumberCase{72, "points", "10,20 30", kMalformed, 0, {}},
    SNumberCase{72, "points", ",10 20", kMalformed, 0, {}},
    SNumberCase{72, "points", "", kMalformed, 0, {}}));

// Calls the list parsers directly, with the separator characters as the last argument. Any mix of
// those characters may stand between numbers, but none may come before the first.
TEST(SyntaxNumberList, ReadsUntilTheTextIsUsedUp) {
  std::vector<double> numbers;
  EXPECT_EQ(KParseNumberList("1 2;3", numbers, " ;"), 0);
  EXPECT_EQ(numbers, (std::vector<double>{1, 2, 3}));
  numbers.clear();
  EXPECT_EQ(KParseNumberList(" 1", numbers, " "), kMalformed) << "the first number opens the text";
  std::vector<int> integers;
  // The doubled comma counts as one gap: it adds no zero and is no error, so three integers come
  // back.
  EXPECT_EQ(KParseIntegerList("1,2,,3", integers, ","), 0);
  EXPECT_EQ(integers, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace syntax_test
