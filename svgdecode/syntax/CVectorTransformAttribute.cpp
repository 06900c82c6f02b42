/*
 * Reads a transform list by consuming a view from the front, one item per round: name, argument
 * text, numbers, then the finished transform. For "translate(10,20) scale(2)" the first round
 * appends a translation by 10 and 20 and leaves "scale(2)". Both public ways in share
 * AppendTransforms and give it a scratch list, because it keeps the items read before a failure.
 */
#include "svgdecode/syntax/CVectorTransformAttribute.h"

#include <cstring>

#include "platform/KResult.h"
#include "svgdecode/base/ValueParse.h"
#include "geometry/CKTransform.h"
#include "geometry/CKTransformList.h"
#include "svgdecode/syntax/ListAttributes.h"
#include "svgdecode/values/CVectorTransformValue.h"

namespace {

const char kWhiteSpace[] = " \t\r\n\f";
// The index found here also selects from kTypes and matches the kTransform constants in the
// header, so all three must keep the same order.
const char* const kNames[] = {"matrix", "rotate", "scale", "skewX", "skewY", "translate"};
const int kTypes[] = {CKTransform::kTypeMatrix, CKTransform::kTypeRotate, CKTransform::kTypeScale,
                      CKTransform::kTypeSkewX,  CKTransform::kTypeSkewY,  CKTransform::kTypeTranslate};

void TrimRun(std::string_view& text, const char* pszChars) {
  const size_t n = text.find_last_not_of(pszChars);
  text = text.substr(0, n == std::string_view::npos ? 0 : n + 1);
}

}  // namespace

int KParseTransformName(std::string_view& text, int& nIndex) {
  const size_t nOpen = text.find('(');
  if (nOpen == std::string_view::npos || nOpen == 0) return KMakeError(kResultMalformedValue);
  std::string_view name = text.substr(0, nOpen);
  TrimRun(name, kWhiteSpace);
  for (int i = 0; i < 6; ++i) {
    if (name == kNames[i]) {
      nIndex = i;
      // The "(" stays in the view, because KParseTransformArguments expects to start on it.
      text.remove_prefix(nOpen);
      return 0;
    }
  }
  return KMakeError(kResultMalformedValue);
}

int KParseTransformArguments(std::string_view& text, std::string_view& strArguments) {
  if (text.empty() || text[0] != '(') return KMakeError(kResultMalformedValue);
  text.remove_prefix(1);
  KSkipRun(text, kWhiteSpace);  // white space may stand on either side of the numbers
  const size_t nClose = text.find(')');
  if (nClose == std::string_view::npos) return KMakeError(kResultMalformedValue);
  // Blanks are already skipped, so both "()" and "(  )" are rejected here.
  if (nClose == 0) return KMakeError(kResultMalformedValue);
  // This is a view into the caller's text, not a copy, and is valid only as long as that text
  // lives.
  strArguments = text.substr(0, nClose);
  text.remove_prefix(nClose + 1);
  KSkipRun(text, kWhiteSpace);
  // One comma may separate two items; it may not end the list.
  if (!text.empty() && text[0] == ',') {
    text.remove_prefix(1);
    KSkipRun(text, kWhiteSpace);
    if (text.empty()) return KMakeError(kResultMalformedValue);
  }
  return 0;
}

int KMakeTransform(CKTransformList& list, int nIndex, const std::vector<double>& numbers) {
  // The index may come from another caller, and kTypes must not be read outside its six entries.
  if (nIndex < 0 || nIndex >= 6) return KMakeError(kResultMalformedValue);
  CKTransform transform;
  // Set refuses a count of numbers that the type does not take, and nothing is appended then.
  if (!transform.Set(kTypes[nIndex], numbers)) return KMakeError(kResultMalformedValue);
  list.Append(transform);
  return 0;
}

namespace {

// Appends the transforms of the text to list as it reads them; on a failure the list holds
// those read before it.
int AppendTransforms(std::string_view text, CKTransformList& list) {
  while (!text.empty()) {
    int nIndex = -1;
    if (int nResult = KParseTransformName(text, nIndex)) return nResult;
    std::string_view arguments;
    if (int nResult = KParseTransformArguments(text, arguments)) return nResult;
    std::vector<double> numbers;
    // Commas and blanks both separate numbers, so "10,20" and "10 20" give the same two.
    if (int nResult = KParseNumberList(arguments, numbers, " \r\n\t\f,")) return nResult;
    if (int nResult = KMakeTransform(list, nIndex, numbers)) return nResult;
  }
  return 0;
}

}  // namespace

int KParseTransformList(const CString& strText, CKTransformList& list) {
  // Items reach the caller's list only after the whole text has parsed; the caller's earlier items
  // stay in front.
  CKTransformList parsed;
  if (int nResult = AppendTransforms(strText, parsed)) return nResult;
  for (int i = 0; i < parsed.GetCount(); ++i) list.Append(parsed.GetAt(i));
  return 0;
}

int CVectorTransformAttribute::Parse(const CString& strText) {
  // A list of its own, dropped on a failure: read straight into it.
  CKTransformList list;
  if (int nResult = AppendTransforms(strText, list)) return nResult;
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorTransformValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorTransformValue> transforms;
  transforms.QueryFrom(value.Get());
  if (!transforms) return KMakeError(kResultNoValueClass);
  // Empty text leaves the list empty, so a value without transforms is stored rather than an error
  // returned.
  for (int i = 0; i < list.GetCount(); ++i) transforms->Append(list.GetAt(i));
  SetValue(value.Get());
  return 0;
}
