/*
 * Creates a value of the attribute's own kind and lets that value judge the keyword. It is stored
 * only once it accepts the text, so a rejected keyword leaves the attribute unchanged.
 */
#include "svgdecode/syntax/CVectorEnumAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/values/VIVectorEnumValue.h"

namespace {
constexpr VectorValueType kInheritValueType = 61;
}  // namespace

int CVectorEnumAttribute::Parse(const CString& strText) {
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(m_nValueType, value)) return nResult;
  TComPtr<VIVectorEnumValue> keyword;
  keyword.QueryFrom(value.Get());
  if (!keyword || !keyword->SetKeyword(strText)) return KMakeError(kResultMalformedValue);
  SetValue(value.Get());
  return 0;
}

int CVectorInheritEnumAttribute::Parse(const CString& strText) {
  // Tested first, since the base would store "inherit" as an ordinary keyword wherever the kind's
  // set lists it.
  if (strText.Compare("inherit") != 0) return CVectorEnumAttribute::Parse(strText);
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(kInheritValueType, value)) return nResult;
  SetValue(value.Get());
  return 0;
}
