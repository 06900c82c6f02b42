#include "svgdecode/syntax/ListAttributes.h"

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
constexpr const char* kKeyTimesSeparators = " \t\r\n\f;";
constexpr const char* kWhiteSpace = " \t\r\n\f";

void SkipRun(CString& strText, const char* pszSet) {
  size_t n = 0;
  while (n < strText.size() && std::char_traits<char>::find(pszSet, std::char_traits<char>::length(pszSet), strText[n]))
    ++n;
  strText.erase(0, n);
}

template <class TInterface>
int CreateTyped(CVectorXMLAttribute& attribute, VectorValueType nType,
                TComPtr<VIVectorValue>& value, TComPtr<TInterface>& typed) {
  if (int nResult = attribute.CreateValue(nType, value)) return nResult;
  typed.QueryFrom(value.Get());
  return typed ? 0 : KMakeError(kResultNoValueClass);
}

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
  CString strRest = strText;
  std::vector<double> numbers;
  if (int nResult = KParseNumberList(strRest, numbers, pszSeparators)) return nResult;
  return StoreNumbers(attribute, numbers);
}

template <class TList, class TListInterface>
int ParseLengths(CVectorXMLAttribute& attribute, const CString& strText) {
  CString strRest = strText;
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

int KParseNumberList(CString& strText, std::vector<double>& values, const char* pszSeparators) {
  while (!strText.IsEmpty()) {
    double dValue = 0;
    if (int nResult = KParseSvgNumber(strText, dValue)) return nResult;
    values.push_back(dValue);
    SkipRun(strText, pszSeparators);
  }
  return 0;
}

int KParseIntegerList(CString& strText, std::vector<int>& values, const char* pszSeparators) {
  while (!strText.IsEmpty()) {
    int nValue = 0;
    if (int nResult = KParseSvgInteger(strText, nValue)) return nResult;
    values.push_back(nValue);
    SkipRun(strText, pszSeparators);
  }
  return 0;
}

int CVectorListOfNumbersAttribute::Parse(const CString& strText) {
  return ParseNumbers(*this, strText, kListSeparators);
}

int CVectorKeyTimesAttribute::Parse(const CString& strText) {
  return ParseNumbers(*this, strText, kKeyTimesSeparators);
}

int CVectorListOfIntegersAttribute::Parse(const CString& strText) {
  CString strRest = strText;
  std::vector<int> integers;
  if (int nResult = KParseIntegerList(strRest, integers, kListSeparators)) return nResult;
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorListOfIntegersValue> list;
  if (int nResult = CreateTyped(*this, CVectorListOfIntegersValue::kTypeId, value, list))
    return nResult;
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
  if (strText.Compare("none") == 0) return KStoreFlagValue(*this, CVectorNoneValue::kTypeId);
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  CString strRest = strText;
  std::vector<double> numbers;
  if (int nResult = KParseNumberList(strRest, numbers, kListSeparators)) return nResult;
  if (numbers.empty()) return KMakeError(kResultMalformedValue);
  return StoreNumbers(*this, numbers);
}

int CVectorPointsAttribute::Parse(const CString& strText) {
  CString strRest = strText;
  std::vector<CKPoint> points;
  const char* pszSeparators = kWhiteSpace;
  for (;;) {
    SkipRun(strRest, pszSeparators);
    if (strRest.IsEmpty()) break;
    CKPoint point;
    if (int nResult = KParseSvgNumber(strRest, point.x)) return nResult;
    SkipRun(strRest, kListSeparators);
    if (int nResult = KParseSvgNumber(strRest, point.y)) return nResult;
    points.push_back(point);
    SkipRun(strRest, kWhiteSpace);
    if (strRest.IsEmpty()) break;
    pszSeparators = kListSeparators;
  }
  if (points.empty()) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorValue> value;
  TComPtr<VIVectorPointsValue> typed;
  if (int nResult = CreateTyped(*this, CVectorPointsValue::kTypeId, value, typed)) return nResult;
  if (!typed->GetNodes()) {
    CVectorNodeCollection* pNodes = new (std::nothrow) CVectorNodeCollection;
    if (!pNodes) return KMakeError(kResultOutOfMemory);
    typed->SetNodes(pNodes);
  }
  if (int nResult = typed->AddPoints(points)) return nResult;
  SetValue(value.Get());
  return 0;
}
