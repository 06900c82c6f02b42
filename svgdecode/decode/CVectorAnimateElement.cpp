// The decoding element of the animation tags (declared in sax/VVectorAnimBaseElement.h).

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/decode/CVectorXMLAttributeFactory.h"
#include "svgdecode/sax/VVectorAnimBaseElement.h"
#include "svgdecode/sax/VVectorXMLFwdRef.h"
#include "svgdecode/schema/VVectorXMLDescriptor.h"
#include "svgdecode/syntax/AnimationValueAttributes.h"
#include "svgdecode/values/CVectorAttributeNameValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace {

// The attribute kinds that wait for the target: from/to/by, their transform forms, values.
constexpr int kKindFromToBy = 10;
constexpr int kKindTransformFromToBy = 17;
constexpr int kKindTransformValues = 19;
constexpr int kKindValues = 20;

}  // namespace

VVectorAnimBaseElement::VVectorAnimBaseElement() = default;
VVectorAnimBaseElement::~VVectorAnimBaseElement() = default;

// While ParseWithTarget runs, a reference is first offered to the attribute being parsed, and the
// wrapper it returns is registered instead. Outside a parse, or when no wrapper comes back, the
// reference is registered as it is.
void VVectorAnimBaseElement::AddForwardReference(VVectorXMLFwdRef* pReference) {
  if (m_pParsing && pReference) {
    TTempRefPtr<VVectorXMLFwdRef> wrapper = m_pParsing->WrapForwardReference(pReference);
    if (wrapper) {
      CVectorXMLElement::AddForwardReference(wrapper.Get());
      return;
    }
  }
  CVectorXMLElement::AddForwardReference(pReference);
}

// The order matters: ResolveTarget stores the target's type, which ResolveTargetAttribute needs to
// look up the attribute's kind.
int VVectorAnimBaseElement::ResolveDeferredAttributes() {
  if (int nResult = ResolveTarget()) return nResult;
  return ResolveTargetAttribute();
}

// The target is the object the href names or, without an href, the parent object. The members are
// written only at the end, so a failure leaves the previous target and type as they were.
int VVectorAnimBaseElement::ResolveTarget() {
  VIVectorObject* pObject = GetObjectPtr();
  if (!pObject) return KMakeError(kResultFailed);
  TComPtr<VIVectorObject> target;
  if (TComPtr<VIVectorProperty> href = pObject->FindProperty(kAttrXlinkHref, kPropertyKindAttribute)) {
    TComPtr<VIVectorURIValue> uri = KQueryPropertyValue<VIVectorURIValue>(href.Get());
    const CString strId = uri ? uri->GetFragment() : CString();
    if (!uri || strId.IsEmpty()) return KMakeError(kResultMalformedValue);
    // A same-document id the href could not find when it was read waits, like the href, for
    // the end of the svg element (580 until then).
    const bool bWaiting = uri->GetKind() == VIVectorURIValue::kKindWithSubKind && uri->GetURI().IsEmpty();
    if (uri->GetKind() != VIVectorURIValue::kKindObjectReference && !bWaiting)
      return KMakeError(kResultMalformedValue);
    // Looked up for a waiting href too, since its id may exist by now. A miss gives the
    // unresolved-reference error, distinct from the malformed-value error for an unusable href.
    target = LookupId(strId);
    if (!target) return KMakeError(kResultUnresolvedReference);
  } else {
    pObject->GetParent(target);
    if (!target) return KMakeError(kResultMalformedValue);
  }
  m_pTarget = target;
  m_nTargetType = target->GetTypeId();
  return 0;
}

int VVectorAnimBaseElement::ResolveTargetAttribute() {
  const VVectorXMLDescriptor* pDescriptor = GetDescriptor();
  VIVectorObject* pObject = GetObjectPtr();
  // An element type that does not allow attributeName succeeds here without setting a target kind.
  if (!pDescriptor || !pObject || !pDescriptor->IsAttributeAllowed(GetObjectType(), kAttrAttributeName)) return 0;
  TComPtr<VIVectorAttributeNameValue> name = KQueryPropertyValue<VIVectorAttributeNameValue>(
      pObject->FindProperty(kAttrAttributeName, kPropertyKindAttribute).Get());
  if (!name) return KMakeError(kResultMissingAttribute);
  m_nTargetAttributeId = name->GetValue();
  // The kind depends on the pair of target type and attribute id; 0 means the pair has none, and
  // is reported as an error.
  m_nTargetKind = pDescriptor->GetAttributeKind(m_nTargetType, m_nTargetAttributeId);
  return m_nTargetKind != 0 ? 0 : KMakeError(kResultNoValueClass);
}

// Makes a new attribute of the animated attribute's kind with a property of its own, so that the
// animation's text is parsed as that kind and not as the animation attribute's. Null when the kind
// is 0 or the factory makes nothing.
CVectorXMLAttribute* VVectorAnimBaseElement::CreateTargetAttribute() {
  if (m_nTargetKind == 0) return nullptr;
  TTempRefPtr<CVectorXMLAttribute> attribute;
  attribute.Attach(CVectorXMLAttributeFactory::Create(m_nTargetKind));
  if (!attribute) return nullptr;
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, m_nTargetAttributeId);
  attribute->SetProperty(property.Get());
  attribute->SetOwnerElement(this);
  attribute->SetDecoder(GetDecoder());
  // The reference passes to the caller, which has to attach or release it.
  return attribute.Detach();
}

// Parses the text as a value of the target attribute. Both exception types caught below become
// return codes, so the caller checks one result.
int VVectorAnimBaseElement::ParseWithTarget(const CString& strText, VVectorAnimBaseAttribute* pAttribute) {
  if (!pAttribute) return KMakeError(kResultFailed);
  // Forgets the attribute however the parse ends.
  struct SParsing {
    // Refers to m_pParsing itself, so the destructor clears the member on early returns and after
    // a caught exception too. Left set, it would make AddForwardReference offer later references
    // to an attribute whose parse is over.
    VVectorAnimBaseAttribute*& pSlot;
    ~SParsing() { pSlot = nullptr; }
  } parsing{m_pParsing};
  m_pParsing = pAttribute;
  try {
    TTempRefPtr<CVectorXMLAttribute> target;
    target.Attach(CreateTargetAttribute());
    if (!target) return KMakeError(kResultNoValueClass);
    // Set before Parse, so that pAttribute already has its target attribute if the parse comes
    // back to it through AddForwardReference.
    pAttribute->SetTargetAttribute(target.Get());
    return target->Parse(strText);
  } catch (const CKException& e) {
    return e.GetErrorCode();
  } catch (KelmErrorCode nCode) {
    return nCode;
  }
}

// True for the kinds whose text cannot be parsed until the target attribute's kind is known; a
// null attribute is not deferred.
bool CVectorAnimateElement::IsDeferredAttribute(CVectorXMLAttribute* pAttribute) {
  if (!pAttribute) return false;
  const int nKind = pAttribute->GetKind();
  return nKind == kKindFromToBy || nKind == kKindTransformFromToBy || nKind == kKindTransformValues ||
         nKind == kKindValues;
}
