/*
 * Parses URI references and binds them to the elements they name. VVectorBaseURIAttribute::Parse
 * stores the value and its parts first and then calls Resolve, which looks the id up. An id not
 * found yet is deferred, and a second pass, through ResolveLocal with bSecondPass or through
 * ResolveForward, tries again. The smaller classes decide how a target is written into the value
 * and which element types are accepted.
 */
#include "svgdecode/syntax/VVectorBaseURIAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorNoneValue.h"


// VVectorBaseURIAttribute
// ========================

int VVectorBaseURIAttribute::Parse(const CString& strText) {
  // The reference is trimmed before the empty test, so a text of blanks is malformed and creates
  // no value.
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
  // The parts and the value are recorded before Resolve runs, since resolving works from them and
  // a deferred reference needs them again later.
  m_nParsedForm = nForm;
  m_strFile = strFile;
  m_strId = strId;
  m_pValue = uri.Get();
  m_pStoredValue = value.Get();
  SetValue(value.Get());

  // An unresolved reference is returned to the caller with its value already stored; other
  // failures end as success with the plain reference.
  const int nResult = Resolve();
  if (nResult == KMakeError(kResultUnresolvedReference)) return nResult;
  // Any other failure keeps the reference as written, without a binding and without a report.
  if (nResult != 0) m_pValue->SetURI(m_strFile, m_strId);
  return 0;
}

void VVectorBaseURIAttribute::MarkUnresolved() {
  // There is a value to mark only once Parse has created one.
  if (m_pValue) m_pValue->SetWithSubKind(m_nExpectedForm, m_strFile, m_strId);
}

// VVectorBaseLocalURIAttribute
// =============================

int VVectorBaseLocalURIAttribute::ResolveLocal(bool bSecondPass) {
  // Another document's element, or no id: kept as written and never reported.
  if (!GetFilePart().IsEmpty() || GetFragmentId().IsEmpty()) {
    MarkUnresolved();
    return KMakeError(kResultUnresolvedReference);
  }
  // This lookup serves both passes; an element that stands later in the document than its
  // reference may be found only in the second.
  TComPtr<VIVectorObject> target = LookupId(GetFragmentId());
  if (target) {
    const int nResult = SetTarget(target.Get());
    // In the first pass Parse has already stored the value, so only the second pass has to set it
    // as resolved.
    if (nResult == 0 && bSecondPass) SetResolvedValue(GetStoredValue());
    return nResult;
  }
  // Marked before deferring, so the value already holds the reference's form and parts while it
  // waits.
  MarkUnresolved();
  if (!bSecondPass) return DeferReference(GetFragmentId());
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

int VVectorNoneOrUrlAttribute::Parse(const CString& strText) {
  CString strKeyword = strText;
  // Only the comparison uses the trimmed copy; the base parse gets the original text and trims it
  // itself. Keywords match in exact letter case.
  strKeyword.Trim();
  if (strKeyword == "none") return KStoreFlagValue(*this, CVectorNoneValue::kTypeId);
  if (strKeyword == "inherit") return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  return VVectorBaseLocalUrlAttribute::Parse(strText);
}

int CVectorMarkerUrlAttribute::CheckTarget(VIVectorObject* pElement) {
  // A null element is refused in the same way as one of another type.
  return pElement && pElement->GetTypeId() == kTypeMarker ? 0
                                                           : KMakeError(kResultMalformedValue);
}

int CVectorClipPathUrlAttribute::CheckTarget(VIVectorObject* pElement) {
  return pElement && pElement->GetTypeId() == kTypeClipPath ? 0
                                                             : KMakeError(kResultMalformedValue);
}

// CVectorTextHrefAttribute (the file branches are in FileReferences.cpp)
// ========================

int CVectorTextHrefAttribute::BindText(VIVectorObject* pElement, bool bSecondPass) {
  // The type is checked before anything is written, so a refused element leaves the value as it
  // was. A URI value must already exist when this is called.
  if (!pElement || pElement->GetTypeId() != kTypeText) return KMakeError(kResultMalformedValue);
  GetURIValue()->SetWithReference(GetFilePart(), GetFragmentId(), pElement);
  if (bSecondPass) SetResolvedValue(GetStoredValue());
  return 0;
}

int CVectorTextHrefAttribute::Resolve() {
  // A reference without an id names no element; Parse turns this failure into a reference kept as
  // written.
  if (GetFragmentId().IsEmpty()) return KMakeError(kResultMalformedValue);
  if (!GetFilePart().IsEmpty()) {
    TComPtr<VIVectorObject> target;
    // A file in load (580, reported by the load) is a failure like any other here, not a wait.
    if (int nResult = FindInExternalDocument(GetFilePart(), GetFragmentId(), target))
      return nResult == kResultUnresolvedReference ? KMakeError(kResultFailed) : nResult;
    GetURIValue()->SetWithReference(GetFilePart(), GetFragmentId(), target.Get());
    return 0;
  }
  TComPtr<VIVectorObject> target = LookupId(GetFragmentId());
  if (target) return BindText(target.Get(), false);
  // An id not found yet is left to ResolveForward.
  return DeferReference(GetFragmentId());
}

// Only an id that is still missing is reported; an element of the wrong type counts as handled and
// returns 0.
int CVectorTextHrefAttribute::ResolveForward() {
  TComPtr<VIVectorObject> target = LookupId(GetFragmentId());
  if (!target) return KMakeError(kResultUnresolvedReference);
  // Another kind of element keeps the reference as written, as it does when found at once.
  if (BindText(target.Get(), true) != 0) GetURIValue()->SetURI(GetFilePart(), GetFragmentId());
  return 0;
}
