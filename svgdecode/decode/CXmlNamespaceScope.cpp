#include "svgdecode/decode/CXmlNamespaceScope.h"

namespace {

constexpr std::u16string_view kSvgNamespace = u"http://www.w3.org/2000/svg";
constexpr std::u16string_view kXLinkNamespace = u"http://www.w3.org/1999/xlink";
constexpr std::u16string_view kDeclaration = u"xmlns";

}  // namespace

const std::u16string* CXmlNamespaceScope::Lookup(std::u16string_view prefix) const {
  for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it)
    if (it->first == prefix) return &it->second;
  return nullptr;
}

void CXmlNamespaceScope::Bind(std::u16string_view prefix, std::u16string_view uri,
                              std::vector<SAttribute>& attributes) {
  std::u16string strName(kDeclaration);
  if (!prefix.empty()) strName.append(u":").append(prefix);
  attributes.push_back(SAttribute{strName, std::u16string(uri)});
  m_bindings.emplace_back(std::u16string(prefix), std::u16string(uri));
}

std::u16string CXmlNamespaceScope::Enter(std::u16string_view qname, std::vector<SAttribute>& attributes) {
  const size_t nBefore = m_bindings.size();
  bool bOwnDefault = false;
  for (const SAttribute& a : attributes) {
    const std::u16string_view name(a.strName);
    if (name == kDeclaration) {
      m_bindings.emplace_back(std::u16string(), a.strValue);
      bOwnDefault = true;
    } else if (name.size() > kDeclaration.size() + 1 && name.substr(0, kDeclaration.size() + 1) == u"xmlns:") {
      m_bindings.emplace_back(std::u16string(name.substr(kDeclaration.size() + 1)), a.strValue);
    }
  }

  std::u16string strName(qname);
  const size_t nColon = qname.find(u':');
  if (nColon != std::u16string_view::npos) {
    const std::u16string* pUri = Lookup(qname.substr(0, nColon));
    if (pUri && *pUri == kSvgNamespace) {
      strName = std::u16string(qname.substr(nColon + 1));
      // Unprefixed, it is an SVG element only where SVG is the default namespace.
      const std::u16string* pDefault = Lookup(u"");
      if (!bOwnDefault && (!pDefault || *pDefault != kSvgNamespace)) Bind(u"", kSvgNamespace, attributes);
    }
  }

  const size_t nCount = attributes.size();
  for (size_t i = 0; i < nCount; ++i) {
    const std::u16string_view name(attributes[i].strName);
    const size_t nAt = name.find(u':');
    if (nAt == std::u16string_view::npos) continue;
    const std::u16string_view prefix = name.substr(0, nAt);
    if (prefix == kDeclaration || prefix == u"xml") continue;
    const std::u16string* pUri = Lookup(prefix);
    if (!pUri) continue;
    // The local name is copied first: a declaration added below may move the attributes.
    std::u16string strLocal(name.substr(nAt + 1));
    if (*pUri == kXLinkNamespace && prefix != u"xlink") {
      const std::u16string* pXLink = Lookup(u"xlink");
      if (!pXLink || *pXLink != kXLinkNamespace) Bind(u"xlink", kXLinkNamespace, attributes);
      attributes[i].strName = u"xlink:" + strLocal;
    } else if (*pUri == kSvgNamespace) {
      attributes[i].strName = std::move(strLocal);
    }
  }
  m_open.emplace_back(nBefore, strName);
  return strName;
}

std::u16string CXmlNamespaceScope::Leave() {
  if (m_open.empty()) return std::u16string();
  std::u16string strName = std::move(m_open.back().second);
  m_bindings.resize(m_open.back().first);
  m_open.pop_back();
  return strName;
}

void CXmlNamespaceScope::Clear() {
  m_bindings.clear();
  m_open.clear();
}
