/*
 * Wraps the text in its value class without checking the syntax, so the only failures are a value
 * that cannot be created or lacks the expected interface.
 */
#include "svgdecode/syntax/CVectorPreserveAspectRatioAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/values/CVectorPreserveAspectRatioValue.h"

int CVectorPreserveAspectRatioAttribute::Parse(const CString& strText) {
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorPreserveAspectRatioValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorPreserveAspectRatioValue> ratio;
  ratio.QueryFrom(value.Get());
  if (!ratio) return KMakeError(kResultNoValueClass);
  ratio->SetText(strText);
  SetValue(value.Get());
  return 0;
}
