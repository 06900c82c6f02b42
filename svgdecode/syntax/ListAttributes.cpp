#include "svgdecode/syntax/ListAttributes.h"

#include "platform/KResult.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/syntax/NumberAttributes.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorNoneValue.h"

namespace {

const char kWhiteSpace[] = " \t\r\n\f";
const char kListSeparators[] = " \t\r\n\f,";
const char kKeyTimesSeparators[] = " \t\r\n\f;";

void SkipRun(CString& text, const char* pszChars) {
  const size_t n = text.find_first_not_of(pszChars);
  text.erase(0, n == CString::npos ? text.size() : n);
}

template <class TNumber, int (*pfnRead)(CString&, TNumber&)>
int ParseList(const CString& strText, std::vector<TNumber>& numbers, const char* pszSeparators) {
  CString text = strText;
  while (!text.empty()) {
    TNumber number{};
    if (int nResult = pfnRead(text, number)) return nResult;
    numbers.push_back(number);
    SkipRun(text, pszSeparators);
  }
  return 0;
}

template <class TList>
int StoreLengths(CVectorXMLAttribute& attribute, VectorValueType nType, const CString& strText) {
  CString text = strText;
  std::vector<CKLength> lengths;
  if (int nResult = KParseLengthList(text, lengths, kWhiteSpace)) return nResult;
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(nType, value)) return nResult;
  TComPtr<TList> list;
  list.QueryFrom(value.Get());
  if (!list) return KMakeError(kResultNoValueClass);
  for (const CKLength& length : lengths)
    if (list->AppendLength(length) < 0) return KMakeError(kResultNoValueClass);
  attribute.SetValue(value.Get());
  return 0;
}

int ParseNumbers(CVectorXMLAttribute& attribute, const CString& strText, const char* pszSeparators) {
  std::vector<double> numbers;
  if (int nResult = KParseNumberList(strText, numbers, pszSeparators)) return nResult;
  return KStoreNumberList(attribute, numbers);
}

}  // namespace

int KParseNumberList(const CString& strText, std::vector<double>& numbers, const char* pszSeparators) {
  return ParseList<double, &KParseSvgNumber>(strText, numbers, pszSeparators);
}

int KParseIntegerList(const CString& strText, std::vector<int>& numbers, const char* pszSeparators) {
  return ParseList<int, &KParseSvgInteger>(strText, numbers, pszSeparators);
}

int KStoreNumberList(CVectorXMLAttribute& attribute, const std::vector<double>& numbers) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(CVectorListOfNumbersValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorListOfNumbersValue> list;
  list.QueryFrom(value.Get());
  if (!list) return KMakeError(kResultNoValueClass);
  list->SetSize(static_cast<int>(numbers.size()));
  for (size_t i = 0; i < numbers.size(); ++i) list->SetAt(static_cast<int>(i), numbers[i]);
  attribute.SetValue(value.Get());
  return 0;
}

int CVectorListOfNumbersAttribute::Parse(const CString& strText) {
  return ParseNumbers(*this, strText, kListSeparators);
}

int CVectorKeyTimesAttribute::Parse(const CString& strText) {
  return ParseNumbers(*this, strText, kKeyTimesSeparators);
}

int CVectorListOfIntegersAttribute::Parse(const CString& strText) {
  std::vector<int> numbers;
  if (int nResult = KParseIntegerList(strText, numbers, kListSeparators)) return nResult;
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorListOfIntegersValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorListOfIntegersValue> list;
  list.QueryFrom(value.Get());
  if (!list) return KMakeError(kResultNoValueClass);
  list->SetSize(static_cast<int>(numbers.size()));
  for (size_t i = 0; i < numbers.size(); ++i) list->SetAt(static_cast<int>(i), numbers[i]);
  SetValue(value.Get());
  return 0;
}

int CVectorListOfCoordinatesAttribute::Parse(const CString& strText) {
  return StoreLengths<VIVectorListOfCoordinatesValue>(*this, CVectorListOfCoordinatesValue::kTypeId, strText);
}

int CVectorListOfLengthsAttribute::Parse(const CString& strText) {
  return StoreLengths<VIVectorListOfLengthsValue>(*this, CVectorListOfLengthsValue::kTypeId, strText);
}

int CVectorStrokeDashArrayAttribute::Parse(const CString& strText) {
  if (strText.Compare("none") == 0) return KStoreValueOfType(*this, CVectorNoneValue::kTypeId);
  if (strText.Compare("inherit") == 0) return KStoreValueOfType(*this, CVectorInheritValue::kTypeId);
  std::vector<double> numbers;
  if (int nResult = KParseNumberList(strText, numbers, kListSeparators)) return nResult;
  if (numbers.empty()) return KMakeError(kResultMalformedValue);
  return KStoreNumberList(*this, numbers);
}
