/*
 * Gives an svg element its own scope of ids and forward references. While the subtree is read, ids
 * go into m_ids and references to later elements gather in m_references; EndElement then resolves
 * them, passes unresolved ones outward or reports them. Validate runs earlier, after the start
 * tag's attributes are read, and a failure code from it makes CreateChild abort the parse.
 * GetEnclosingElement links nested scopes, and m_bEnded decides whether lookups may leave this
 * one.
 */
#include "svgdecode/decode/CVectorSVGElement.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/sax/VSAXDecoder.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

void CVectorSVGElement::AddForwardReference(VVectorXMLFwdRef* pReference) {
  if (!pReference) return;
  TTempRefPtr<VVectorXMLFwdRef> reference;
  // Assignment takes a reference of its own, where Attach would adopt the caller's.
  // DecodeAttributes relies on this, as it lets go of its reference right after the call.
  reference = pReference;
  m_references.push_back(std::move(reference));
}

bool CVectorSVGElement::RegisterId(const CString& strId, VIVectorObject* pObject) {
  if (!m_ids.Add(strId, pObject)) return false;
  CVectorXMLElement* pEnclosing = GetEnclosingElement();
  return pEnclosing ? pEnclosing->RegisterId(strId, pObject) : true;
}

CVectorXMLElement* CVectorSVGElement::GetEnclosingElement() const {
  CVectorXMLElement* pParent = GetParent();
  // The direct parent need not be an svg: the inherited methods of a plain element pass calls
  // further up. The document element is left out because its inherited RegisterId, having no
  // parent to ask, answers false and would make the outermost svg refuse its ids.
  return pParent && pParent->GetElementType() != kTypeSvgDocument ? pParent : nullptr;
}

TComPtr<VIVectorObject> CVectorSVGElement::LookupId(const CString& strId) {
  TComPtr<VIVectorObject> found = m_ids.Lookup(strId);
  if (!found && m_bEnded) {
    if (CVectorXMLElement* pEnclosing = GetEnclosingElement()) found = pEnclosing->LookupId(strId);
  }
  return found;
}

int CVectorSVGElement::EndElement() {
  // Set before anything is resolved, so the lookups made by Resolve below can already reach the
  // enclosing ids.
  m_bEnded = true;
  CVectorXMLElement* pEnclosing = GetEnclosingElement();
  // Taken out first: a reference that reports and aborts unwinds through here. A resolution
  // may leave references of its own (values an animation reads only now): they follow in turn.
  while (!m_references.empty()) {
    std::vector<TTempRefPtr<VVectorXMLFwdRef>> references;
    references.swap(m_references);
    for (TTempRefPtr<VVectorXMLFwdRef>& reference : references) {
      const int nResult = reference->Resolve();
      if (nResult == kResultOk) continue;
      // An id this svg does not know may belong to the enclosing document: the reference waits
      // for the end of the enclosing svg, keeping this element alive for its lookups.
      if (nResult == kResultUnresolvedReference && pEnclosing) {
        reference->AddWaiting(this);
        pEnclosing->AddForwardReference(reference.Get());
        continue;
      }
      // GiveUp chooses the code to report. kResultOk means the reference has dealt with the
      // failure itself, as the waiting attributes of an element do by keeping their text as stubs.
      const int nReported = reference->GiveUp(nResult);
      if (nReported == kResultOk) continue;
      CString strDetail;
      const bool bFatal = reference->Describe(strDetail);
      if (VSAXDecoder* pDecoder = GetDecoder()) {
        pDecoder->ReportError(nReported, strDetail, reference.Get());
        if (bFatal) pDecoder->Abort();
      }
    }
  }
  return kResultOk;
}

int CVectorSVGElement::Validate() {
  VIVectorObject* pObject = GetObjectPtr();
  if (!pObject) return kResultOk;
  for (int nId : {kAttrWidth, kAttrHeight}) {
    TComPtr<VIVectorProperty> property = pObject->FindProperty(nId, kPropertyKindAttribute);
    TComPtr<VIVectorLengthValue> length = KQueryPropertyValue<VIVectorLengthValue>(property.Get());
    // A missing size, or one that is not a length value, passes, and so does 0; a negative one
    // fails the element.
    if (length && length->GetValue() < 0) return KMakeError(kResultMalformedValue);
  }
  // The version is kept as the text read; a number made some other way is a real value.
  TComPtr<VIVectorProperty> versionProperty = pObject->FindProperty(kAttrVersion, kPropertyKindAll);
  std::optional<double> version;
  if (TComPtr<VIVectorRealValue> real = KQueryPropertyValue<VIVectorRealValue>(versionProperty.Get())) {
    version = real->GetValue();
  } else if (TComPtr<VIVectorStringValue> text = KQueryPropertyValue<VIVectorStringValue>(versionProperty.Get())) {
    CString strRest = text->GetString();
    double dValue = 0;
    if (KParseSvgNumber(strRest, dValue) == kResultOk) version = dValue;
  }
  // A missing version, or text that is no number, passes. "1.0" differs by 0 and is read; "1.1"
  // differs by 0.1 and is refused.
  if (version && std::fabs(*version - 1.0) >= 1e-6) {
    if (VSAXDecoder* pDecoder = GetDecoder()) {
      // The reader's one version, and the version the file names.
      char szDetail[96];
      std::snprintf(szDetail, sizeof szDetail, "only SVG 1.0 files are read; this file is version %g", *version);
      pDecoder->ReportError(kResultDecoderFailure, CKWString(szDetail), nullptr);
      pDecoder->Abort();
    }
    return KMakeError(kResultDecoderFailure);
  }
  TComPtr<VIVectorListOfNumbersValue> viewBox = KQueryPropertyValue<VIVectorListOfNumbersValue>(
      pObject->FindProperty(kAttrViewBox, kPropertyKindAll).Get());
  if (viewBox) {
    const int nCount = viewBox->GetCount();
    // The count is tested first, so items 2 and 3 are read only from a list of four. A bad viewBox
    // such as "0 0 -10 20" is reported, but the element is kept and reading goes on.
    if (nCount != 4 || viewBox->GetAt(2) < 0 || viewBox->GetAt(3) < 0) {
      std::string detail = "viewBox=\"";
      for (int i = 0; i < nCount && i < 4; ++i) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%g", viewBox->GetAt(i));
        detail += buf;
        // Spaces go between printed numbers only, and at most four are shown: a list 1 2 3 4 5
        // appears as "1 2 3 4".
        if (i + 1 < nCount && i + 1 < 4) detail += ' ';
      }
      detail += '"';
      if (VSAXDecoder* pDecoder = GetDecoder())
        pDecoder->ReportError(kResultMalformedValue, CString(detail.c_str()), nullptr);
    }
  }
  return kResultOk;
}
