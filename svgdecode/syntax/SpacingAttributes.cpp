/*
 * Reads text properties that accept keywords as well as lengths by sorting the text in a fixed
 * order: "inherit" first, then the property's own keywords, which go to the enum base class, then
 * a number with a unit or percentage. ParseLength and the percentage branch build a new value and
 * store it as their last step, so a failure there stores nothing.
 */
#include "svgdecode/syntax/SpacingAttributes.h"

#include "platform/KResult.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/syntax/ColorParse.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPercentValue.h"

namespace {

// KParseLength consumes its argument, hence the copy; what is left of it is not looked at.
int ParseLength(CVectorXMLAttribute& attribute, const CString& strText) {
  CString text = strText;
  CKLength length;
  if (int nResult = KParseLength(text, length)) return nResult;
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(CVectorLengthValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorLengthValue> lengthValue;
  lengthValue.QueryFrom(value.Get());
  if (!lengthValue) return KMakeError(kResultNoValueClass);
  lengthValue->SetLength(length);
  attribute.SetValue(value.Get());
  return 0;
}

}  // namespace

int CVectorKeywordOrLengthAttribute::Parse(const CString& strText) {
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  // Other letter cases of the keyword reach the exact keyword parse, which refuses them.
  if (strText.CompareNoCase(m_pszKeyword) == 0) return CVectorEnumAttribute::Parse(strText);
  return ParseLength(*this, strText);
}

// The keywords are matched in any letter case here so that "SUB" is judged by the enum parse and
// not by the length parse.
int CVectorTextBaselineShiftAttribute::Parse(const CString& strText) {
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  if (strText.CompareNoCase("baseline") == 0 || strText.CompareNoCase("sub") == 0 ||
      strText.CompareNoCase("super") == 0)
    return CVectorEnumAttribute::Parse(strText);
  // A "%" anywhere in the text selects the percent value, so "5" is stored as a length without a
  // unit but "5 %" as a number in a percent value.
  if (strText.find('%') == CString::npos) return ParseLength(*this, strText);
  CString text = strText;
  double dNumber = 0;
  bool bPercent = false;
  if (int nResult = KParseNumberPercent(text, dNumber, bPercent)) return nResult;
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorPercentValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorPercentValue> percent;
  percent.QueryFrom(value.Get());
  TComPtr<VIVectorRealValue> real;
  real.QueryFrom(value.Get());
  // One object must answer to both interfaces, and both are checked before either is used, because
  // the text decides which of them is filled.
  if (!percent || !real) return KMakeError(kResultNoValueClass);
  if (bPercent)
    percent->SetPercent(dNumber);
  else
    real->SetValue(dNumber);
  SetValue(value.Get());
  return 0;
}
