#include "svgdecode/syntax/CVectorXMLAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/core/VIVectorProperty.h"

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

bool CVectorXMLAttribute::DescribeUnresolved(CString&) { return false; }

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
  m_bSpecified = pValue != nullptr;
}
