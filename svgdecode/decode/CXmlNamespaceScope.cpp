/*
 * Rewrites qualified names so that SVG elements come out unprefixed and XLink attributes carry the
 * prefix xlink, whatever prefixes the document chose. Two stacks of prefix and namespace pairs
 * drive this: m_bindings holds what the document declared, m_written what the rewritten output has
 * declared so far. Enter resolves names against the first and, through Need, adds a declaration
 * where the second lacks it. Each successful Enter or EnterPlain records both stack sizes, and the
 * matching Leave cuts the stacks back to them.
 */
#include "svgdecode/decode/CXmlNamespaceScope.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kSvgNamespace = u"http://www.w3.org/2000/svg";
constexpr std::u16string_view kXLinkNamespace = u"http://www.w3.org/1999/xlink";
constexpr std::u16string_view kDeclaration = u"xmlns";

}  // namespace

// Searches from the innermost entry outward, so a later declaration hides an earlier one. The
// pointer refers into the vector and holds only until that vector changes.
const std::u16string* CXmlNamespaceScope::Lookup(const CBindings& bindings, std::u16string_view prefix) {
  for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
    if (it->first == prefix) return &it->second;
  return nullptr;
}

void CXmlNamespaceScope::Need(std::u16string_view prefix, std::u16string_view uri,
                              std::vector<SAttribute>& attributes) {
  const std::u16string* pWritten = Lookup(m_written, prefix);
  // With nothing written for the prefix, an empty namespace already holds and needs no
  // declaration.
  if (pWritten ? *pWritten == uri : uri.empty()) return;
  std::u16string strName(kDeclaration);
  if (!prefix.empty()) strName.append(u":").append(prefix);
  // An element declares a prefix once: its own declaration takes the namespace its names need.
  auto own = std::find_if(attributes.begin(), attributes.end(),
                          [&](const SAttribute& a) { return a.strName == strName; });
  if (own != attributes.end()) own->strValue = std::u16string(uri);
  else attributes.push_back(SAttribute{strName, std::u16string(uri)});
  m_written.emplace_back(std::u16string(prefix), std::u16string(uri));
}

std::u16string CXmlNamespaceScope::Enter(std::u16string_view qname, std::vector<SAttribute>& attributes) {
  // The sizes are taken before this element's own declarations go in, so Leave removes those too.
  m_open.push_back(SOpen{m_bindings.size(), m_written.size(), std::u16string()});
  // Declarations are gathered before any name is resolved, because a prefix may be used ahead of
  // its declaration in the same tag.
  for (const SAttribute& a : attributes) {
    const std::u16string_view name(a.strName);
    std::u16string_view prefix;
    if (name == kDeclaration) {
      prefix = u"";
    } else if (name.size() > kDeclaration.size() + 1 && name.substr(0, kDeclaration.size() + 1) == u"xmlns:") {
      prefix = name.substr(kDeclaration.size() + 1);
    } else {
      continue;
    }
    m_bindings.emplace_back(std::u16string(prefix), a.strValue);
    m_written.emplace_back(std::u16string(prefix), a.strValue);
  }

  std::u16string strName(qname);
  const size_t nColon = qname.find(u':');
  const std::u16string_view elementPrefix = nColon == std::u16string_view::npos ? u"" : qname.substr(0, nColon);
  if (const std::u16string* pUri = Lookup(m_bindings, elementPrefix)) {
    // Need adds to the written declarations and the attributes, never to the bindings, so
    // the binding stays in place while it is read.
    const std::u16string_view strUri = *pUri;
    // With s bound to SVG, s:rect becomes rect, and a default declaration is added unless SVG is
    // already the written default.
    if (!elementPrefix.empty() && strUri == kSvgNamespace) {
      // Unprefixed, it is an SVG element only where SVG is the default namespace.
      strName = std::u16string(qname.substr(nColon + 1));
      Need(u"", kSvgNamespace, attributes);
    } else if (elementPrefix != u"xml") {
      Need(elementPrefix, strUri, attributes);
    }
  }

  // Fixed before the loop: declarations that Need appends have no name to rewrite.
  const size_t nCount = attributes.size();
  for (size_t i = 0; i < nCount; ++i) {
    const std::u16string_view name(attributes[i].strName);
    const size_t nAt = name.find(u':');
    if (nAt == std::u16string_view::npos) continue;
    const std::u16string prefix(name.substr(0, nAt));
    if (prefix == kDeclaration || prefix == u"xml") continue;
    const std::u16string* pUri = Lookup(m_bindings, prefix);
    if (!pUri) continue;
    const std::u16string strUri = *pUri;
    // The local name is copied first: a declaration added below may move the attributes.
    std::u16string strLocal(name.substr(nAt + 1));
    // With l bound to XLink, l:href becomes xlink:href.
    if (strUri == kXLinkNamespace) {
      attributes[i].strName = u"xlink:" + strLocal;
      Need(u"xlink", kXLinkNamespace, attributes);
    } else if (strUri == kSvgNamespace) {
      attributes[i].strName = std::move(strLocal);
    } else {
      Need(prefix, strUri, attributes);
    }
  }
  m_open.back().strName = strName;
  return strName;
}

// Shortcut for an unprefixed name that needs no added declaration. On false nothing was pushed, so
// no Leave belongs to that call.
bool CXmlNamespaceScope::EnterPlain(std::u16string_view name) {
  if (const std::u16string* pUri = Lookup(m_bindings, u"")) {
    const std::u16string* pWritten = Lookup(m_written, u"");
    if (!(pWritten ? *pWritten == *pUri : pUri->empty())) return false;
  }
  m_open.push_back(SOpen{m_bindings.size(), m_written.size(), std::u16string(name)});
  return true;
}

std::u16string CXmlNamespaceScope::Leave() {
  if (m_open.empty()) return std::u16string();
  std::u16string strName = std::move(m_open.back().strName);
  m_bindings.resize(m_open.back().nBindings);
  m_written.resize(m_open.back().nWritten);
  m_open.pop_back();
  return strName;
}

void CXmlNamespaceScope::Clear() {
  m_bindings.clear();
  m_written.clear();
  m_open.clear();
}
