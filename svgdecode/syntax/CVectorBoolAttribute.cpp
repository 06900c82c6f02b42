/*
 * Stores a boolean value for the exact texts "true" and "false"; the text is checked before a
 * value is created, so malformed input leaves the attribute as it was.
 */
#include "svgdecode/syntax/CVectorBoolAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/values/CVectorBoolValue.h"

int KParseBool(const CString& strText, bool& bOut) {
  if (strText.Compare("true") == 0) {
    bOut = true;
  } else if (strText.Compare("false") == 0) {
    bOut = false;
  } else {
    return KMakeError(kResultMalformedValue);
  }
  return 0;
}

int CVectorBoolAttribute::Parse(const CString& strText) {
  bool bValue = false;
  if (int nResult = KParseBool(strText, bValue)) return nResult;
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorBoolValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorBoolValue> flag;
  // The value is created through the general interface, so the boolean one has to be queried
  // before the flag can be set.
  flag.QueryFrom(value.Get());
  if (!flag) return KMakeError(kResultNoValueClass);
  flag->SetValue(bValue);
  SetValue(value.Get());
  return 0;
}
