#include "svgdecode/syntax/AttributeOwnerHooks.h"

#include <memory>
#include <new>

#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/sax/VVectorXMLFwdRef.h"
#include "svgdecode/syntax/CVectorXMLAttribute.h"

namespace {

SAttributeOwnerHooks s_hooks;

// A waiting reference of the decoder that runs the attribute's own resolution.
class CResolveFwdRef final : public VVectorXMLFwdRef {
 public:
  CResolveFwdRef(const VSAXDecoder* pDecoder, FnResolveReference fnResolve)
      : VVectorXMLFwdRef(pDecoder), m_fnResolve(std::move(fnResolve)) {}
  int Resolve() override { return m_fnResolve(); }

 private:
  FnResolveReference m_fnResolve;
};

}  // namespace

void KSetAttributeOwnerHooks(const SAttributeOwnerHooks& hooks) { s_hooks = hooks; }

const SAttributeOwnerHooks& KGetAttributeOwnerHooks() { return s_hooks; }

TComPtr<VIVectorObject> KLookupOwnerId(const CVectorXMLAttribute& attribute, const CString& strId) {
  if (s_hooks.pfnLookupId) return s_hooks.pfnLookupId(attribute.GetOwnerElement(), strId);
  CVectorXMLElement* pOwner = attribute.GetOwnerElement();
  return pOwner ? pOwner->LookupId(strId) : TComPtr<VIVectorObject>();
}

bool KDeferReference(CVectorXMLAttribute& attribute, FnResolveReference fnResolve) {
  CVectorXMLElement* pOwner = attribute.GetOwnerElement();
  if (!s_hooks.pfnDeferReference && !pOwner) return false;
  // The resolution runs on the attribute: it lives as long as the waiting reference does.
  attribute.Retain();
  std::shared_ptr<CVectorXMLAttribute> keep(&attribute, [](CVectorXMLAttribute* p) { p->Release(); });
  FnResolveReference fnKeeping = [keep, fn = std::move(fnResolve)]() { return fn(); };
  if (s_hooks.pfnDeferReference) {
    s_hooks.pfnDeferReference(attribute, std::move(fnKeeping));
    return true;
  }
  CResolveFwdRef* pReference = new (std::nothrow) CResolveFwdRef(attribute.GetDecoder(), std::move(fnKeeping));
  if (!pReference) return false;
  pOwner->AddForwardReference(pReference);
  pReference->Release();
  return true;
}

void KApplyDeclarations(const CVectorXMLAttribute& attribute, const std::vector<CKWString>& names,
                        const std::vector<CKWString>& values) {
  if (s_hooks.pfnApplyDeclarations)
    s_hooks.pfnApplyDeclarations(attribute.GetOwnerElement(), names, values);
}
