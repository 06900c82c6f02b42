/*
 * Parses attribute texts that hold several numbers, integers, lengths or points. Each parser first
 * reads the text into a local vector, then creates a value object, fills it through its typed
 * interface and hands it to the attribute's property last. Because of this order, malformed text
 * or a failed creation returns an error code and leaves the property with what it had before. The
 * separator set passed to the readers is what sets several of the list kinds apart.
 */
#include "svgdecode/syntax/ListAttributes.h"

#include <algorithm>
#include <new>

#include "platform/KResult.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ValueParse.h"
#include "geometry/CKPoint.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorPointsValue.h"

namespace {

constexpr const char* kListSeparators = " \t\r\n\f,";
// The comma is missing here on purpose of the syntax: in a key times list it is not skipped, so it
// reaches the number reader.
constexpr const char* kKeyTimesSeparators = " \t\r\n\f;";
constexpr const char* kWhiteSpace = " \t\r\n\f";

// Both pointers refer to the same new object: typed is used to fill it, and value is what SetValue
// takes. An object without the wanted interface counts as a missing value class.
template <class TInterface>
int CreateTyped(CVectorXMLAttribute& attribute, VectorValueType nType,
                TComPtr<VIVectorValue>& value, TComPtr<TInterface>& typed) {
  if (int nResult = attribute.CreateValue(nType, value)) return nResult;
  typed.QueryFrom(value.Get());
  return typed ? 0 : KMakeError(kResultNoValueClass);
}

// Sizes the list once and then sets each place by index. An empty vector is stored as a list of
// size 0, so a caller that does not accept empty lists must reject them before this call.
int StoreNumbers(CVectorXMLAttribute& attribute, const std::vector<double>& numbers) {
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorListOfNumbersValue> list;
  if (int nResult = CreateTyped(attribute, CVectorListOfNumbersValue::kTypeId, value, list))
    return nResult;
  list->SetSize(static_cast<int>(numbers.size()));
  for (size_t i = 0; i < numbers.size(); ++i) list->SetAt(static_cast<int>(i), numbers[i]);
  attribute.SetValue(value.Get());
  return 0;
}

int ParseNumbers(CVectorXMLAttribute& attribute, const CString& strText, const char* pszSeparators) {
  // The view reads the caller's text in place, so nothing is copied while the front is consumed.
  std::string_view strRest(strText);
  std::vector<double> numbers;
  if (int nResult = KParseNumberList(strRest, numbers, pszSeparators)) return nResult;
  return StoreNumbers(attribute, numbers);
}

// TList gives the type id to create and TListInterface the way to fill it; the two must belong
// together, or CreateTyped fails. The value is handed over after the last append, so a failure
// halfway never stores a shortened list.
template <class TList, class TListInterface>
int ParseLengths(CVectorXMLAttribute& attribute, const CString& strText) {
  std::string_view strRest(strText);
  std::vector<CKLength> lengths;
  if (int nResult = KParseLengthList(strRest, lengths, kWhiteSpace)) return nResult;
  TComPtr<VIVectorValue> value;
  TComPtr<TListInterface> list;
  if (int nResult = CreateTyped(attribute, TList::kTypeId, value, list)) return nResult;
  for (const CKLength& length : lengths)
    if (list->AppendLength(length) < 0) return KMakeError(kResultNoValueClass);
  attribute.SetValue(value.Get());
  return 0;
}

}  // namespace

// Each round reads one number and then skips the whole run of separators after it, so "1,,2" with
// the comma in the set gives 1 and 2. On an error, the numbers read so far stay in values, and new
// ones are appended to what the caller had there.
int KParseNumberList(std::string_view& text, std::vector<double>& values, const char* pszSeparators) {
  while (!text.empty()) {
    double dValue = 0;
    if (int nResult = KParseSvgNumber(text, dValue)) return nResult;
    values.push_back(dValue);
    KSkipRun(text, pszSeparators);
  }
  return 0;
}

int KParseNumberList(CString& strText, std::vector<double>& values, const char* pszSeparators) {
  std::string_view text(strText);
  // The local view selects the string_view overload, so this is not a call to itself.
  const int nResult = KParseNumberList(text, values, pszSeparators);
  // The difference in size is the count of characters read: with 5 characters at the start and 1
  // left, 4 are erased. This happens on failure as well, so the caller's text then starts where
  // the view stopped.
  strText.erase(0, strText.size() - text.size());
  return nResult;
}

int KParseIntegerList(std::string_view& text, std::vector<int>& values, const char* pszSeparators) {
  while (!text.empty()) {
    int nValue = 0;
    if (int nResult = KParseSvgInteger(text, nValue)) return nResult;
    values.push_back(nValue);
    KSkipRun(text, pszSeparators);
  }
  return 0;
}

int KParseIntegerList(CString& strText, std::vector<int>& values, const char* pszSeparators) {
  std::string_view text(strText);
  const int nResult = KParseIntegerList(text, values, pszSeparators);
  // Done before the result is returned, so text and values stay in step even after an error.
  strText.erase(0, strText.size() - text.size());
  return nResult;
}

int CVectorListOfNumbersAttribute::Parse(const CString& strText) {
  return ParseNumbers(*this, strText, kListSeparators);
}

int CVectorKeyTimesAttribute::Parse(const CString& strText) {
  return ParseNumbers(*this, strText, kKeyTimesSeparators);
}

int CVectorListOfIntegersAttribute::Parse(const CString& strText) {
  std::string_view strRest(strText);
  std::vector<int> integers;
  if (int nResult = KParseIntegerList(strRest, integers, kListSeparators)) return nResult;
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorListOfIntegersValue> list;
  if (int nResult = CreateTyped(*this, CVectorListOfIntegersValue::kTypeId, value, list))
    return nResult;
  // The list is complete before SetValue, so the property does not receive it half filled.
  list->SetSize(static_cast<int>(integers.size()));
  for (size_t i = 0; i < integers.size(); ++i) list->SetAt(static_cast<int>(i), integers[i]);
  SetValue(value.Get());
  return 0;
}

int CVectorListOfCoordinatesAttribute::Parse(const CString& strText) {
  return ParseLengths<CVectorListOfCoordinatesValue, VIVectorListOfCoordinatesValue>(*this, strText);
}

int CVectorListOfLengthsAttribute::Parse(const CString& strText) {
  return ParseLengths<CVectorListOfLengthsValue, VIVectorListOfLengthsValue>(*this, strText);
}

int CVectorStrokeDashArrayAttribute::Parse(const CString& strText) {
  // The keywords must match the whole text, in lower case, and are tested before it is read as
  // lengths.
  if (strText.Compare("none") == 0) return KStoreFlagValue(*this, CVectorNoneValue::kTypeId);
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  // Lengths, as drawing programs write them ("20px,10px"); a list of plain numbers stays a list of
  // numbers, any unit or percentage makes it a list of lengths.
  std::string_view strRest(strText);
  if (!strRest.empty() && strRest[0] == ',') return KMakeError(kResultMalformedValue);  // a list starts with a length
  std::vector<CKLength> lengths;
  if (int nResult = KParseLengthList(strRest, lengths, kListSeparators)) return nResult;
  // Must come before the unit test below: all_of is true for an empty range, which would store an
  // empty list of numbers.
  if (lengths.empty()) return KMakeError(kResultMalformedValue);
  // One unit decides for the whole list: "5,3" is stored as numbers, while "5,3px" becomes two
  // lengths, the first without a unit.
  if (std::all_of(lengths.begin(), lengths.end(), [](const CKLength& l) { return l.Unit() == kUnitNone; })) {
    std::vector<double> numbers;
    for (const CKLength& length : lengths) numbers.push_back(length.Value());
    return StoreNumbers(*this, numbers);
  }
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorListOfLengthsValue> list;
  if (int nResult = CreateTyped(*this, CVectorListOfLengthsValue::kTypeId, value, list)) return nResult;
  for (const CKLength& length : lengths)
    if (list->AppendLength(length) < 0) return KMakeError(kResultNoValueClass);
  SetValue(value.Get());
  return 0;
}

int CVectorPointsAttribute::Parse(const CString& strText) {
  std::string_view strRest(strText);
  std::vector<CKPoint> points;
  // Only white space may come before the first pair, so a leading comma stays in the text and
  // makes the number reader fail. After the first pair the set is widened to include the comma.
  const char* pszSeparators = kWhiteSpace;
  for (;;) {
    KSkipRun(strRest, pszSeparators);
    if (strRest.empty()) break;
    CKPoint point;
    if (int nResult = KParseSvgNumber(strRest, point.x)) return nResult;
    KSkipRun(strRest, kListSeparators);
    // An odd count ends here: for "10,20,30" the third number is taken as x, and reading y from
    // the empty rest fails.
    if (int nResult = KParseSvgNumber(strRest, point.y)) return nResult;
    points.push_back(point);
    KSkipRun(strRest, kWhiteSpace);
    if (strRest.empty()) break;
    pszSeparators = kListSeparators;
  }
  // Reached with no points when the text is empty or only white space.
  if (points.empty()) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorPointsValue> typed;
  if (int nResult = CreateTyped(*this, CVectorPointsValue::kTypeId, value, typed)) return nResult;
  // The points are added to a node collection, so a new value that has none gets one before
  // AddPoints runs.
  if (!typed->GetNodes()) {
    CVectorNodeCollection* pNodes = new (std::nothrow) CVectorNodeCollection;
    if (!pNodes) return KMakeError(kResultOutOfMemory);
    typed->SetNodes(pNodes);
  }
  // A failure here returns before SetValue, so the new value is dropped with its last reference.
  if (int nResult = typed->AddPoints(points)) return nResult;
  SetValue(value.Get());
  return 0;
}
