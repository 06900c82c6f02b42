#pragma once
// What the style attribute asks of the decoding element that owns it: decode the declarations
// of a style attribute as the element's style properties. The style attribute decodes them
// through the element's schema itself unless a hook replaces it (tests install fakes).
// References by id go through CVectorXMLAttribute (LookupId, DeferReference).

#include <vector>

#include "svgdecode/base/CKWString.h"

class CVectorXMLAttribute;
class CVectorXMLElement;

struct SAttributeOwnerHooks {
  // Decodes each name and value as an attribute of the owner into its style properties,
  // reporting each failure by itself; replaces the style attribute's own decoding.
  void (*pfnApplyDeclarations)(CVectorXMLElement* pOwner, const std::vector<CKWString>& names,
                               const std::vector<CKWString>& values) = nullptr;
};

// Installs the hooks (a default-constructed record removes them).
void KSetAttributeOwnerHooks(const SAttributeOwnerHooks& hooks);
const SAttributeOwnerHooks& KGetAttributeOwnerHooks();

void KApplyDeclarations(const CVectorXMLAttribute& attribute, const std::vector<CKWString>& names,
                        const std::vector<CKWString>& values);
