/*
 * Keeps one hooks record for the whole program and passes a style attribute's declarations, with
 * its owner element, to the installed function.
 */
#include "svgdecode/syntax/AttributeOwnerHooks.h"

#include "svgdecode/syntax/CVectorXMLAttribute.h"

namespace {

SAttributeOwnerHooks s_hooks;

}  // namespace

void KSetAttributeOwnerHooks(const SAttributeOwnerHooks& hooks) { s_hooks = hooks; }

const SAttributeOwnerHooks& KGetAttributeOwnerHooks() { return s_hooks; }

void KApplyDeclarations(const CVectorXMLAttribute& attribute, const std::vector<CKWString>& names,
                        const std::vector<CKWString>& values) {
  // Without a hook the call does nothing and reports nothing.
  if (s_hooks.pfnApplyDeclarations)
    s_hooks.pfnApplyDeclarations(attribute.GetOwnerElement(), names, values);
}
