/*
 * Reads an opacity, either "inherit" or a number, and stores it as a value. Parse reads the number
 * before any value is created, so a text that fails to parse changes nothing.
 */
#include "svgdecode/syntax/CVectorOpacityAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"

namespace {

// The opacity value clamps what it is given into [0, 1].
int StoreOpacity(CVectorXMLAttribute& attribute, double dValue) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(CVectorOpacityValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorRealValue> real;
  real.QueryFrom(value.Get());
  if (!real) return KMakeError(kResultNoValueClass);
  real->SetValue(dValue);
  attribute.SetValue(value.Get());
  return 0;
}

}  // namespace

int CVectorOpacityAttribute::Parse(const CString& strText) {
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  CString text = strText;
  double dValue = 0;
  if (int nResult = KParseSvgNumber(text, dValue)) return nResult;
  // The number is passed on without a range check: "1.5" arrives as 1.5 and the value holds it to
  // 1.
  return StoreOpacity(*this, dValue);
}
