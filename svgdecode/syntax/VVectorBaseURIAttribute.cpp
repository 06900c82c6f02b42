#include "svgdecode/syntax/VVectorBaseURIAttribute.h"
#include "svgdecode/base/ElementTypes.h"

#include "platform/KResult.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/sax/CVectorXMLElement.h"
#include "svgdecode/sax/VSAXDecoder.h"

namespace {
}  // namespace

// VVectorBaseURIAttribute
// ========================

int VVectorBaseURIAttribute::Parse(const CString& strText) {
  CString strReference = strText;
  strReference.Trim();
  if (strReference.IsEmpty()) return KMakeError(kResultMalformedValue);
  int nForm = 0;
  CString strFile, strId;
  if (KParseUriReference(strReference, nForm, strFile, strId) != 0)
    return KMakeError(kResultMalformedValue);

  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorURIValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorURIValue> uri;
  uri.QueryFrom(value.Get());
  if (!uri) return KMakeError(kResultNoValueClass);
  uri->SetURI(strFile, strId);
  m_nParsedForm = nForm;
  m_strFile = strFile;
  m_strId = strId;
  m_pValue = uri.Get();
  m_pStoredValue = value.Get();
  SetValue(value.Get());

  const int nResult = Resolve();
  if (nResult == KMakeError(kResultUnresolvedReference)) return nResult;
  // Any other failure keeps the reference as written, without a binding and without a report.
  if (nResult != 0) m_pValue->SetURI(m_strFile, m_strId);
  return 0;
}

void VVectorBaseURIAttribute::MarkUnresolved() {
  if (m_pValue) m_pValue->SetWithSubKind(m_nExpectedForm, m_strFile, m_strId);
}

// VVectorBaseLocalURIAttribute
// =============================

VVectorBaseLocalURIAttribute::CFwdRef::CFwdRef(VVectorBaseLocalURIAttribute* pAttribute,
                                               const VSAXDecoder* pDecoder)
    : VVectorXMLFwdRef(static_cast<const VSAXLocator*>(nullptr)), m_pAttribute(pAttribute) {
  m_pAttribute->Retain();
  if (pDecoder) {
    SetLineNumber(pDecoder->GetLineNumber());
    SetColumnNumber(pDecoder->GetColumnNumber());
    SetPublicId(pDecoder->GetPublicId());
    SetSystemId(pDecoder->GetSystemId());
  }
}

VVectorBaseLocalURIAttribute::CFwdRef::~CFwdRef() { m_pAttribute->Release(); }

int VVectorBaseLocalURIAttribute::CFwdRef::Resolve() { return m_pAttribute->ResolveLocal(true); }

bool VVectorBaseLocalURIAttribute::CFwdRef::Describe(CString& strText) {
  return m_pAttribute->DescribeUnresolved(strText);
}

int VVectorBaseLocalURIAttribute::ResolveLocal(bool bSecondPass) {
  // Another document's element, or no id: kept as written and never reported.
  if (!GetFilePart().IsEmpty() || GetFragmentId().IsEmpty()) {
    MarkUnresolved();
    return KMakeError(kResultUnresolvedReference);
  }
  CVectorXMLElement* pOwner = GetOwnerElement();
  TComPtr<VIVectorObject> target;
  if (pOwner) target = pOwner->LookupId(GetFragmentId());
  if (target) {
    const int nResult = SetTarget(target.Get());
    if (nResult == 0 && bSecondPass) SetResolvedValue(GetStoredValue());
    return nResult;
  }
  MarkUnresolved();
  if (!bSecondPass && pOwner) {
    CFwdRef* pReference = new CFwdRef(this, GetDecoder());
    pOwner->AddForwardReference(pReference);
    pReference->Release();
  }
  return KMakeError(kResultUnresolvedReference);
}

int VVectorBaseLocalHrefAttribute::SetTarget(VIVectorObject* pElement) {
  if (VIVectorURIValue* pValue = GetURIValue()) pValue->SetObjectReference(pElement);
  return 0;
}

int VVectorBaseLocalUrlAttribute::SetTarget(VIVectorObject* pElement) {
  if (VIVectorURIValue* pValue = GetURIValue()) pValue->SetURLReference(pElement);
  return 0;
}

int CVectorMarkerUrlAttribute::CheckTarget(VIVectorObject* pElement) {
  return pElement && pElement->GetTypeId() == kTypeMarker ? 0
                                                           : KMakeError(kResultMalformedValue);
}

int CVectorClipPathUrlAttribute::CheckTarget(VIVectorObject* pElement) {
  return pElement && pElement->GetTypeId() == kTypeClipPath ? 0
                                                             : KMakeError(kResultMalformedValue);
}
