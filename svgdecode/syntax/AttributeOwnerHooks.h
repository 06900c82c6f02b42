#pragma once
// What the reference and style attributes ask of the decoding element that owns them: look an
// id up, keep a reference for the end of the enclosing svg element, and decode the
// declarations of a style attribute as the element's style properties. Ids and waiting
// references go to the owning decoding element, and the style attribute decodes declarations
// through the element's schema itself, unless a hook replaces it (tests install fakes).

#include <functional>
#include <vector>

#include "platform/CString.h"
#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

class CVectorXMLAttribute;
class CVectorXMLElement;

// Runs when the enclosing svg element ends: 0 once the value is set, else the code to report
// at the position where the reference was read.
using FnResolveReference = std::function<int()>;

struct SAttributeOwnerHooks {
  // The element registered under the id as the nearest svg element sees it, or null.
  TComPtr<VIVectorObject> (*pfnLookupId)(CVectorXMLElement* pOwner, const CString& strId) = nullptr;
  // Records fnResolve with the decoder's current position; fnResolve keeps the attribute alive.
  void (*pfnDeferReference)(CVectorXMLAttribute& attribute, FnResolveReference fnResolve) = nullptr;
  // Decodes each name and value as an attribute of the owner into its style properties,
  // reporting each failure by itself; replaces the style attribute's own decoding.
  void (*pfnApplyDeclarations)(CVectorXMLElement* pOwner, const std::vector<CKWString>& names,
                               const std::vector<CKWString>& values) = nullptr;
};

// Installs the hooks (a default-constructed record removes them).
void KSetAttributeOwnerHooks(const SAttributeOwnerHooks& hooks);
const SAttributeOwnerHooks& KGetAttributeOwnerHooks();

// The calls the attribute classes make. Without a hook and without an owner no id is found
// and no reference waits.
TComPtr<VIVectorObject> KLookupOwnerId(const CVectorXMLAttribute& attribute, const CString& strId);
// True when the reference was kept for later.
bool KDeferReference(CVectorXMLAttribute& attribute, FnResolveReference fnResolve);
void KApplyDeclarations(const CVectorXMLAttribute& attribute, const std::vector<CKWString>& names,
                        const std::vector<CKWString>& values);
