#include "svgdecode/syntax/CVectorStyleAttribute.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/syntax/StubProperty.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/sax/VSAXDecoder.h"
#include "svgdecode/schema/VVectorXMLDescriptor.h"
#include "svgdecode/syntax/AttributeClasses.h"
#include "svgdecode/syntax/AttributeOwnerHooks.h"
#include "svgdecode/syntax/CVectorRawTextAttribute.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/CVectorStyleValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VIVectorName.h"

namespace {

CString Trimmed(std::string_view text, const char* pszTrim) {
  const size_t nFirst = text.find_first_not_of(pszTrim);
  if (nFirst == std::string_view::npos) return CString();
  return CString(text.substr(nFirst, text.find_last_not_of(pszTrim) + 1 - nFirst));
}

// The declaration as text under the stub id, with its name, in the style list.
void KeepByName(VIVectorObject& object, const CString& strName, const CString& strValue) {
  TComPtr<VIVectorProperty> property;
  TComPtr<VIVectorValue> value;
  if (!KMakeStubProperty(strName, strValue, property, value)) return;
  property->SetValue(value.Get());
  object.AddProperty(property.Get(), kPropertyKindStyle);
}

// One declaration decoded like an attribute of the owning element, into its style properties.
// A failure is reported by itself: the name of a known attribute the element does not take,
// 575 for a name of no attribute or a kind without a class, the parse code with the detail
// name="value".
void DecodeDeclaration(CVectorXMLAttribute& style, const CString& strName, const CString& strValue) {
  CVectorXMLElement* pOwner = style.GetOwnerElement();
  VSAXDecoder* pDecoder = style.GetDecoder();
  VIVectorObject* pObject = pOwner ? pOwner->GetObjectPtr() : nullptr;
  const VVectorXMLDescriptor* pDescriptor = pOwner ? pOwner->GetDescriptor() : nullptr;
  if (!pObject || !pDescriptor) return;
  auto report = [pDecoder](int nCode, const CString& strDetail) {
    if (pDecoder) pDecoder->ReportError(nCode, strDetail, nullptr);
  };

  const int nId = pDescriptor->GetAttributeId(pObject->GetTypeId(), strName);
  if (nId == 0) {
    const bool bKnown = LookupAttributeId(strName) != 0;
    report(bKnown ? kResultMalformedValue : kResultNoValueClass, strName);
    // An SVG property the schema has no id for is kept by its name, as its attribute is.
    if (!bKnown && IsPropertyKeptByName(strName)) KeepByName(*pObject, strName, strValue);
    return;
  }
  const SXMLAttributeClass* pClass = KFindAttributeClass(pDescriptor->GetAttributeKind(pObject->GetTypeId(), nId));
  CVectorXMLAttribute* pAttribute = nullptr;
  if (pClass) {
    pAttribute = pClass->pfnCreate();
    if (pAttribute) pAttribute->SetKind(pClass->nKind);
  } else {
    // A property the element takes but no value class reads (display, mask, overflow...) is
    // kept as text under its own id, as its attribute form is, so that a save writes it back
    // into the style; those the schema does not list as kept as text are reported.
    if (!pDescriptor->IsStubAttribute(pObject->GetTypeId(), nId)) report(kResultNoValueClass, strName);
    pAttribute = new (std::nothrow) CVectorRawTextAttribute;
  }
  if (!pAttribute) {
    report(kResultNoValueClass, strName);
    return;
  }
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, nId);
  pAttribute->SetProperty(property.Get());
  pAttribute->SetOwnerElement(pOwner);
  pAttribute->SetDecoder(pDecoder);
  int nCode = kResultOk;
  try {
    nCode = property ? pAttribute->Parse(strValue) : KMakeError(kResultNoValueClass);
  } catch (const CKException& e) {
    nCode = e.GetErrorCode();
  } catch (...) {
    nCode = KMakeError(kResultFailed);
  }
  pAttribute->Release();
  if (nCode != kResultOk && nCode != kResultUnresolvedReference) {
    CString strDetail;
    strDetail.Format("%s=\"%s\"", strName.c_str(), strValue.c_str());
    report(nCode, strDetail);
    return;
  }
  pObject->AddProperty(property.Get(), kPropertyKindStyle);
}

// Finds the ends of the quoted strings of one text, walked from the front. A quote that no
// other closes is an ordinary character, and so is every later quote of its kind, which is not
// searched for again.
class CStringEnds {
 public:
  explicit CStringEnds(std::string_view text) : m_text(text) {}
  // The position of the quote that closes the string opened at nOpen (a backslash takes the
  // next character as it is), or npos.
  size_t At(size_t nOpen) {
    bool& bUnclosed = m_text[nOpen] == '"' ? m_bDoubleUnclosed : m_bSingleUnclosed;
    if (bUnclosed) return std::string_view::npos;
    for (size_t i = nOpen + 1; i < m_text.size(); ++i) {
      if (m_text[i] == '\\') ++i;
      else if (m_text[i] == m_text[nOpen]) return i;
    }
    bUnclosed = true;
    return std::string_view::npos;
  }

 private:
  std::string_view m_text;
  bool m_bDoubleUnclosed = false;
  bool m_bSingleUnclosed = false;
};

// The first of the characters outside a quoted string, or npos.
size_t FindOutsideStrings(std::string_view text, const char* pszChars) {
  CStringEnds ends(text);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const size_t nEnd = ends.At(i);
      if (nEnd != std::string_view::npos) i = nEnd;
    } else if (std::strchr(pszChars, c)) {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

CString KStripCssComments(const CString& strText) {
  const std::string_view text(strText);
  if (text.find("/*") == std::string_view::npos) return strText;
  CString out;
  out.reserve(text.size());
  CStringEnds ends(text);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const size_t nStringEnd = c == '"' || c == '\'' ? ends.At(i) : std::string_view::npos;
    if (nStringEnd != std::string_view::npos) {
      out.append(text.substr(i, nStringEnd + 1 - i));
      i = nStringEnd;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t nEnd = text.find("*/", i + 2);
      i = nEnd == std::string_view::npos ? text.size() : nEnd + 1;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

CString KStripImportant(const CString& strValue) {
  static const char kTrim[] = " \t\r\n\f";
  std::string_view value(strValue);
  const size_t nBang = FindOutsideStrings(value, "!");
  if (nBang == std::string_view::npos) return strValue;
  std::string_view rest = value.substr(nBang + 1);
  KSkipRun(rest, kTrim);
  const size_t nEnd = rest.find_last_not_of(kTrim);
  rest = rest.substr(0, nEnd == std::string_view::npos ? 0 : nEnd + 1);
  if (rest.size() != 9 || !std::equal(rest.begin(), rest.end(), "important",
                                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
    return strValue;
  return Trimmed(value.substr(0, nBang), kTrim);
}

int KSplitDeclarations(const CString& strText, std::vector<CString>& names, std::vector<CString>& values,
                       const char* pszNameDelimiters, const char* pszDeclarationDelimiters,
                       bool bRequireFinalDelimiter, bool bTrimBeforeName, const char* pszTrimCharacters) {
  // A view walked from the front: a long style is read once, not erased piece by piece.
  std::string_view text(strText);
  // Room for the declarations, counted with a table of the delimiters (a search of the
  // delimiter text per character cost more than the split itself).
  bool abDelimiter[256] = {};
  for (const char* p = pszDeclarationDelimiters; *p; ++p) abDelimiter[static_cast<unsigned char>(*p)] = true;
  size_t nDeclarations = 1;
  for (const char c : text) nDeclarations += abDelimiter[static_cast<unsigned char>(c)];
  names.reserve(names.size() + nDeclarations);
  values.reserve(values.size() + nDeclarations);
  while (!text.empty()) {
    if (bTrimBeforeName) {
      const size_t n = text.find_first_not_of(pszTrimCharacters);
      text.remove_prefix(n == std::string_view::npos ? text.size() : n);
      // An empty declaration: nothing but its delimiter.
      if (!text.empty() && std::strchr(pszDeclarationDelimiters, text[0])) {
        text.remove_prefix(1);
        continue;
      }
      if (text.empty()) break;
    }
    const size_t nName = text.find_first_of(pszNameDelimiters);
    if (nName == std::string_view::npos) return KMakeError(kResultMalformedValue);
    names.push_back(Trimmed(text.substr(0, nName), pszTrimCharacters));
    text.remove_prefix(nName + 1);

    const size_t nEnd = FindOutsideStrings(text, pszDeclarationDelimiters);
    if (nEnd == std::string_view::npos) {
      if (bRequireFinalDelimiter) return KMakeError(kResultMalformedValue);
      const CString value = Trimmed(text, pszTrimCharacters);
      if (value.empty()) return KMakeError(kResultMalformedValue);
      values.push_back(value);
      return 0;
    }
    values.push_back(Trimmed(text.substr(0, nEnd), pszTrimCharacters));
    text.remove_prefix(nEnd + 1);
  }
  return 0;
}

int CVectorStyleAttribute::Parse(const CString& strText) {
  if (int nResult = KStoreFlagValue(*this, CVectorStyleValue::kTypeId)) return nResult;
  // A style whose declarations cannot be split applies nothing, and the user is not told:
  // the style value is still kept.
  ApplyDeclarations(strText);
  return 0;
}

int CVectorStyleAttribute::ApplyDeclarations(const CString& strText) {
  std::vector<CString> names, values;
  if (int nResult = KSplitDeclarations(KStripCssComments(strText), names, values, ":", ";", false, true,
                                       " \t\r\n\f"))
    return nResult;
  for (CString& value : values) value = KStripImportant(value);
  if (!KGetAttributeOwnerHooks().pfnApplyDeclarations) {
    for (size_t i = 0; i < names.size(); ++i) DecodeDeclaration(*this, names[i], values[i]);
    return 0;
  }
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
