/*
 * Stores a URI reference as text and fragment, with an optional counted reference to the object
 * meant, and writes it back in the form its kind asks for. The setters write the kind together
 * with the fields it governs, so GetText and GetFragment choose their source from the kind alone.
 * For the two object kinds the id is read from the object at each call, through the finder that
 * KSetObjectIdValueFinder installs, so that call has to come before ids can be read or renamed.
 */
#include "svgdecode/values/CVectorURIValue.h"

#include "svgdecode/base/ValueParse.h"

namespace {

// One finder serves all URI values; while it is null, FindIdValue returns null and object
// references are written as empty text.
PFNFindObjectIdValue s_pfnFindObjectIdValue = nullptr;

TComPtr<VIVectorStringValue> FindIdValue(VIVectorUnknown* pObject) {
  TComPtr<VIVectorStringValue> pId;
  // Attach takes over the reference the finder hands out, so the id value is released when the
  // last holder of pId goes.
  if (pObject && s_pfnFindObjectIdValue) pId.Attach(s_pfnFindObjectIdValue(pObject));
  return pId;
}

// String comparison promises only the sign of its result; this reduces it to -1, 0 or 1.
int Sign(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

}  // namespace

void KSetObjectIdValueFinder(PFNFindObjectIdValue pfnFinder) { s_pfnFindObjectIdValue = pfnFinder; }

CString CVectorURIValue::ReferencedId() const {
  TComPtr<VIVectorStringValue> pId = FindIdValue(m_data.reference.Get());
  return pId ? pId->GetString() : CString();
}

CString CVectorURIValue::GetText() const {
  CString strText;
  if (m_data.kind == kKindObjectReference || m_data.kind == kKindURLReference) {
    const CString strId = ReferencedId();
    if (strId.IsEmpty()) return strText;  // no url() around nothing
    strText.Format("#%s", strId.c_str());
    if (m_data.kind == kKindURLReference) strText = CString("url(" + strText + ")");
    return strText;
  }
  // Text "a.svg" with fragment "g1" gives "a.svg#g1"; an empty text with the same fragment gives
  // "#g1", or "url(#g1)" for kind 5 with sub-kind kUriRefUrl.
  strText = m_data.text;
  if (!m_data.fragment.IsEmpty()) strText += "#" + m_data.fragment;
  if (m_data.kind == kKindWithSubKind && m_data.subKind == kUriRefUrl)
    strText = CString("url(" + strText + ")");
  return strText;
}

CString CVectorURIValue::GetFragment() const {
  if (m_data.kind == kKindObjectReference || m_data.kind == kKindURLReference)
    return ReferencedId();
  return m_data.fragment;
}

void CVectorURIValue::SetURI(const CString& strText, const CString& strFragment) {
  m_data.text = strText;
  m_data.fragment = strFragment;
  m_data.kind = kKindURI;
  m_data.subKind = 0;
  // Without this the value would keep the old object alive and GetReference would still return it.
  m_data.reference.Release();
}

void CVectorURIValue::SetWithSubKind(int nSubKind, const CString& strText,
                                     const CString& strFragment) {
  // SetURI resets kind and sub-kind, so it has to run before the two assignments below.
  SetURI(strText, strFragment);
  m_data.kind = kKindWithSubKind;
  m_data.subKind = nSubKind;
}

void CVectorURIValue::SetReference(int nKind, VIVectorUnknown* pObject) {
  m_data.kind = nKind;
  m_data.subKind = 0;
  m_data.reference = pObject;  // the new reference is taken before the old one goes
}

void CVectorURIValue::SetObjectReference(VIVectorUnknown* pObject) {
  // Compare reads both texts whatever the kind, so leftovers from an earlier setting would make
  // two equal object references differ.
  m_data.text.Empty();
  m_data.fragment.Empty();
  SetReference(kKindObjectReference, pObject);
}

void CVectorURIValue::SetURLReference(VIVectorUnknown* pObject) {
  m_data.text.Empty();
  m_data.fragment.Empty();
  SetReference(kKindURLReference, pObject);
}

void CVectorURIValue::SetWithReference(const CString& strText, const CString& strFragment,
                                       VIVectorUnknown* pObject) {
  m_data.text = strText;
  m_data.fragment = strFragment;
  SetReference(kKindWithReference, pObject);
}

void CVectorURIValue::Parse(const CString& strUri) {
  CString strRest = strUri;
  CString strFile;
  CString strId;
  int nKind = kUriRefNone;
  // The form found in nKind is not kept: after parsing "url(#g1)" the value is of kind 1 and
  // GetText gives "#g1".
  KParseUriReference(strRest, nKind, strFile, strId);  // a failure keeps what was split off
  SetURI(strFile, strId);
}

bool CVectorURIValue::SetReferencedId(const CString& strId) {
  TComPtr<VIVectorStringValue> pId = FindIdValue(m_data.reference.Get());
  if (!pId) return false;
  // The new id is written into the object's own id value, so other URI values of kinds 3 and 4
  // that reference this object show it too.
  pId->SetString(strId);
  return true;
}

void CVectorURIValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorURIValue* pOther = AsSameKind<CVectorURIValue>(pSource)) m_data = pOther->m_data;
}

int CVectorURIValue::Compare(VIVectorUnknown* pOther) {
  const CVectorURIValue* pValue = AsSameKind<CVectorURIValue>(pOther);
  if (!pValue) return -1;
  const SData& other = pValue->m_data;
  if (m_data.kind != other.kind) return m_data.kind < other.kind ? -1 : 1;
  if (m_data.kind == kKindWithSubKind && m_data.subKind != other.subKind)
    return m_data.subKind < other.subKind ? -1 : 1;
  // The fragment outranks the text: "b.svg#a" comes before "a.svg#b".
  if (const int n = Sign(m_data.fragment.compare(other.fragment))) return n;
  return Sign(m_data.text.compare(other.text));
}
