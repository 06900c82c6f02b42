#pragma once
// Namespace prefixes in scope while a document is read by name (the parser's own namespace
// processing is off). Elements and attributes are known by namespace and local name: an element
// whose prefix is bound to the SVG namespace reaches the decoder unprefixed, an attribute whose
// prefix is bound to XLink as xlink:NAME, whatever prefix the file used. Where such a renaming
// would leave the name without its namespace in a namespace-aware reading of a save, the
// declaration it needs (xmlns or xmlns:xlink) is added to the element's attributes.
// Everything else keeps its name as written.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CXmlNamespaceScope {
 public:
  struct SAttribute {
    std::u16string strName;
    std::u16string strValue;
  };

  // Takes one element's declarations into scope and answers its name in the decoder's terms;
  // its attributes are renamed in place and may gain a declaration at the end.
  std::u16string Enter(std::u16string_view qname, std::vector<SAttribute>& attributes);
  // Leaves the innermost element entered and answers the name Enter gave it.
  std::u16string Leave();
  void Clear();

 private:
  // The namespace bound to a prefix ("" for the default), or null when none is.
  const std::u16string* Lookup(std::u16string_view prefix) const;
  void Bind(std::u16string_view prefix, std::u16string_view uri, std::vector<SAttribute>& attributes);

  std::vector<std::pair<std::u16string, std::u16string>> m_bindings;  // prefix, namespace
  std::vector<std::pair<size_t, std::u16string>> m_open;  // bindings before, name given
};
