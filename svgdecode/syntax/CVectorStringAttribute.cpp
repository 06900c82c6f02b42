/*
 * Both classes store through StoreString; they differ only in that the id is checked and unescaped
 * first, while other text goes in as it is.
 */
#include "svgdecode/syntax/CVectorStringAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/base/UriEscape.h"
#include "svgdecode/values/CVectorStringValue.h"

namespace {

int StoreString(CVectorXMLAttribute& attribute, const CString& strText) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(CVectorStringValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorStringValue> text;
  text.QueryFrom(value.Get());
  if (!text) return KMakeError(kResultNoValueClass);
  text->SetString(strText);
  attribute.SetValue(value.Get());
  return 0;
}

}  // namespace

int CVectorStringAttribute::Parse(const CString& strText) { return StoreString(*this, strText); }

int CVectorIdAttribute::Parse(const CString& strText) {
  // Unescaping works in place, so it needs a copy: "a%20b" passes the check and is stored as "a
  // b".
  CString strId = strText;
  // UnescapeUri checks the text first: empty or holding white space is 573.
  if (int nResult = UnescapeUri(strId)) return nResult;
  return StoreString(*this, strId);
}
