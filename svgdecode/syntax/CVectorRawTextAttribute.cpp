/*
 * Stores the unparsed text together with the attribute's name, writing both through two interfaces
 * of one stub value.
 */
#include "svgdecode/syntax/CVectorRawTextAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorStubValue.h"

int CVectorRawTextAttribute::Parse(const CString& strText) {
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorStubValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorStubValue> stub;
  stub.QueryFrom(value.Get());
  TComPtr<VIVectorName> name;
  name.QueryFrom(value.Get());
  if (!stub || !name) return KMakeError(kResultNoValueClass);
  const char* pszName = GetAttributeName(GetPropertyId());
  // An id without a known name gets an empty name, and the text is still stored.
  name->SetName(pszName ? pszName : "");
  stub->SetText(strText);
  SetValue(value.Get());
  return 0;
}
