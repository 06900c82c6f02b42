#include "svgdecode/syntax/AttributeOwnerHooks.h"

#include <memory>

#include "svgdecode/syntax/CVectorXMLAttribute.h"

namespace {
SAttributeOwnerHooks s_hooks;
}  // namespace

void KSetAttributeOwnerHooks(const SAttributeOwnerHooks& hooks) { s_hooks = hooks; }

const SAttributeOwnerHooks& KGetAttributeOwnerHooks() { return s_hooks; }

TComPtr<VIVectorObject> KLookupOwnerId(const CVectorXMLAttribute& attribute, const CString& strId) {
  if (!s_hooks.pfnLookupId) return TComPtr<VIVectorObject>();
  return s_hooks.pfnLookupId(attribute.GetOwnerElement(), strId);
}

bool KDeferReference(CVectorXMLAttribute& attribute, FnResolveReference fnResolve) {
  if (!s_hooks.pfnDeferReference) return false;
  // The resolution runs on the attribute: it lives as long as the waiting reference does.
  attribute.Retain();
  std::shared_ptr<CVectorXMLAttribute> keep(&attribute, [](CVectorXMLAttribute* p) { p->Release(); });
  s_hooks.pfnDeferReference(attribute, [keep, fn = std::move(fnResolve)]() { return fn(); });
  return true;
}

void KApplyDeclarations(const CVectorXMLAttribute& attribute, const std::vector<CKWString>& names,
                        const std::vector<CKWString>& values) {
  if (s_hooks.pfnApplyDeclarations)
    s_hooks.pfnApplyDeclarations(attribute.GetOwnerElement(), names, values);
}
