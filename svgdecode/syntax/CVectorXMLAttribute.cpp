/*
 * Supplies what the attribute parsers share: text conversion, value creation by type, delivery to
 * a property, and references to elements that are not read yet. Parse and ParseDeferred fail here,
 * so a derived class overrides the pass it supports; the wide forms convert the text and call
 * these virtual methods. DeferReference queues a record with the owner element, and that record
 * later leads back to the attribute's ResolveForward, or to DescribeUnresolved for the missing id.
 */
#include "svgdecode/syntax/CVectorXMLAttribute.h"

#include <new>

#include "platform/KResult.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/sax/VVectorXMLFwdRef.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// The one forward reference of every reference kind: it holds the attribute and hands the
// second pass back to it.
class CAttributeFwdRef final : public VVectorXMLFwdRef {
 public:
  explicit CAttributeFwdRef(CVectorXMLAttribute* pAttribute)
      : VVectorXMLFwdRef(pAttribute->GetDecoder()), m_pAttribute(pAttribute) {
    // Paired with the Release in the destructor, so the attribute still exists when the second
    // pass calls it, even if its other holders have let go.
    m_pAttribute->Retain();
  }
  int Resolve() override { return m_pAttribute->ResolveForward(); }
  bool Describe(CString& strText) override { return m_pAttribute->DescribeUnresolved(strText); }

 private:
  ~CAttributeFwdRef() override { m_pAttribute->Release(); }

  CVectorXMLAttribute* m_pAttribute;  // one reference, released with the record
};

}  // namespace

CVectorXMLAttribute::CVectorXMLAttribute() = default;
CVectorXMLAttribute::~CVectorXMLAttribute() = default;

int CVectorXMLAttribute::Parse(const CString&) { return KMakeError(kResultMalformedValue); }

int CVectorXMLAttribute::ParseXML(const CKWString& strText) { return Parse(strText.AsCString()); }

int CVectorXMLAttribute::ParseDeferred(const CString&) {
  return KMakeError(kResultMalformedValue);
}

int CVectorXMLAttribute::ParseDeferredXML(const CKWString& strText) {
  return ParseDeferred(strText.AsCString());
}

bool CVectorXMLAttribute::DescribeUnresolved(CString& strText) {
  if (!m_strDeferredId.IsEmpty()) strText = "#" + m_strDeferredId;
  return false;
}

TComPtr<VIVectorObject> CVectorXMLAttribute::LookupId(const CString& strId) const {
  return m_pOwner ? m_pOwner->LookupId(strId) : TComPtr<VIVectorObject>();
}

int CVectorXMLAttribute::DeferReference(const CString& strId) {
  // Stored before the owner is checked, so the id can be read back even when nothing is queued.
  m_strDeferredId = strId;
  if (m_pOwner) {
    if (CAttributeFwdRef* pReference = new (std::nothrow) CAttributeFwdRef(this)) {
      m_pOwner->AddForwardReference(pReference);
      // Gives up the reference from creation; from here on the record lives by the references
      // others hold.
      pReference->Release();
    }
  }
  return KMakeError(kResultUnresolvedReference);
}

TComPtr<VIVectorProperty> CVectorXMLAttribute::GetProperty() const { return m_pProperty; }

void CVectorXMLAttribute::SetProperty(VIVectorProperty* pProperty) { m_pProperty = pProperty; }

int CVectorXMLAttribute::GetPropertyId() const { return m_pProperty ? m_pProperty->GetId() : 0; }

int CVectorXMLAttribute::CreateValue(VectorValueType nType, TComPtr<VIVectorValue>& out) {
  CreateVectorValue(out, nType);
  return out ? 0 : KMakeError(kResultNoValueClass);
}

void CVectorXMLAttribute::SetValue(VIVectorValue* pValue) {
  if (!m_pProperty) return;
  m_pProperty->SetValue(pValue);
  // A null value clears the flag again, so it follows the latest call made while a property was
  // set.
  m_bSpecified = pValue != nullptr;
}
