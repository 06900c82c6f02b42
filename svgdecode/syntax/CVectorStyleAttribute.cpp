#include "svgdecode/syntax/CVectorStyleAttribute.h"

#include <cstring>

#include "platform/KResult.h"
#include "svgdecode/syntax/AttributeOwnerHooks.h"
#include "svgdecode/syntax/NumberAttributes.h"
#include "svgdecode/values/CVectorStyleValue.h"

namespace {

CString Trimmed(const CString& text, const char* pszTrim) {
  const size_t nFirst = text.find_first_not_of(pszTrim);
  if (nFirst == CString::npos) return CString();
  return CString(text.substr(nFirst, text.find_last_not_of(pszTrim) + 1 - nFirst));
}

}  // namespace

int KSplitDeclarations(const CString& strText, std::vector<CString>& names, std::vector<CString>& values,
                       const char* pszNameDelimiters, const char* pszDeclarationDelimiters,
                       bool bRequireFinalDelimiter, bool bTrimBeforeName, const char* pszTrimCharacters) {
  CString text = strText;
  while (!text.empty()) {
    if (bTrimBeforeName) {
      const size_t n = text.find_first_not_of(pszTrimCharacters);
      text.erase(0, n == CString::npos ? text.size() : n);
      // An empty declaration: nothing but its delimiter.
      if (!text.empty() && std::strchr(pszDeclarationDelimiters, text[0])) {
        text.erase(0, 1);
        continue;
      }
      if (text.empty()) break;
    }
    const size_t nName = text.find_first_of(pszNameDelimiters);
    if (nName == CString::npos) return KMakeError(kResultMalformedValue);
    names.push_back(Trimmed(text.substr(0, nName), pszTrimCharacters));
    text.erase(0, nName + 1);

    const size_t nEnd = text.find_first_of(pszDeclarationDelimiters);
    if (nEnd == CString::npos) {
      if (bRequireFinalDelimiter) return KMakeError(kResultMalformedValue);
      const CString value = Trimmed(text, pszTrimCharacters);
      if (value.empty()) return KMakeError(kResultMalformedValue);
      values.push_back(value);
      return 0;
    }
    values.push_back(Trimmed(text.substr(0, nEnd), pszTrimCharacters));
    text.erase(0, nEnd + 1);
  }
  return 0;
}

int CVectorStyleAttribute::Parse(const CString& strText) {
  if (int nResult = KStoreValueOfType(*this, CVectorStyleValue::kTypeId)) return nResult;
  // A style whose declarations cannot be split applies nothing, and the user is not told:
  // the style value is still kept.
  ApplyDeclarations(strText);
  return 0;
}

int CVectorStyleAttribute::ApplyDeclarations(const CString& strText) {
  std::vector<CString> names, values;
  if (int nResult = KSplitDeclarations(strText, names, values, ":", ";", false, true, " \t\r\n\f"))
    return nResult;
  std::vector<CKWString> wideNames, wideValues;
  wideNames.reserve(names.size());
  wideValues.reserve(values.size());
  for (size_t i = 0; i < names.size(); ++i) {
    wideNames.push_back(CKWString(names[i].c_str()));
    wideValues.push_back(CKWString(values[i].c_str()));
  }
  KApplyDeclarations(*this, wideNames, wideValues);
  return 0;
}
