#pragma once
// Namespace prefixes in scope while a document is read by name (the parser's own namespace
// processing is off). Elements and attributes are known by namespace and local name: an element
// whose prefix is bound to the SVG namespace reaches the decoder unprefixed, an attribute whose
// prefix is bound to XLink as xlink:NAME, whatever prefix the file used. Everything else keeps
// its name as written. A save writes the names given here, so the scope also follows the
// declarations a save will hold: where a name would land in another namespace in a
// namespace-aware reading of the save, the element's own declaration of its prefix is set to
// the namespace the name needs, or a declaration is added at the end of its attributes.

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
  // Enter for an unprefixed name without attributes that declare a namespace or have a
  // prefix, where the name needs no declaration either (it is given as it stands); false, with
  // nothing entered, where it would need one.
  bool EnterPlain(std::u16string_view name);
  // Leaves the innermost element entered and answers the name Enter gave it.
  std::u16string Leave();
  void Clear();

 private:
  using CBindings = std::vector<std::pair<std::u16string, std::u16string>>;  // prefix, namespace
  struct SOpen {
    size_t nBindings;
    size_t nWritten;
    std::u16string strName;
  };

  // The namespace bound to a prefix ("" for the default), or null when none is.
  static const std::u16string* Lookup(const CBindings& bindings, std::u16string_view prefix);
  // Makes the prefix stand for the namespace in the save, declaring it on this element.
  void Need(std::u16string_view prefix, std::u16string_view uri, std::vector<SAttribute>& attributes);

  CBindings m_bindings;  // as the file declares them
  CBindings m_written;   // as a save of the names given declares them
  std::vector<SOpen> m_open;
};
