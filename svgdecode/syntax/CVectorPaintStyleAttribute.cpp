/*
 * Turns the text of a paint property into one stored value. Keywords become flag values and a
 * colour is wrapped in a paint value. For a url reference the fallback is read first and then the
 * element is looked up: one that is found becomes the paint, while a missing one leaves a
 * placeholder and a deferred id. ResolveForward later repeats the lookup with that id, and
 * m_pFallback carries the parsed fallback from the first pass to the second.
 */
#include "svgdecode/syntax/CVectorPaintStyleAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/syntax/CVectorColorAttribute.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorURIValue.h"

namespace {

// Gradients and patterns answer the paint-server interface.
constexpr VectorInterfaceId kPaintServerInterfaceId = 131;

// Tests by interface rather than by element type, so whatever answers the id is accepted as a
// paint; null counts as no paint server.
bool IsPaintServer(VIVectorObject* pElement) {
  if (!pElement) return false;
  void* pServer = pElement->QueryInterfaceById(kPaintServerInterfaceId);
  if (!pServer) return false;
  pElement->Release();  // the query's reference: every interface shares the one count
  return true;
}

// A new paint value holding the paint (null for a missing reference), the fallback (or null) and
// the id of a missing reference.
int NewPaint(CVectorXMLAttribute& attribute, VIVectorUnknown* pPaint, VIVectorValue* pFallback,
             const CString& strMissingId, TComPtr<VIVectorValue>& value) {
  // On failure the callers return before SetValue, so a half-made value never reaches the
  // property.
  if (int nResult = attribute.CreateValue(CVectorPaintStyleValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorPaintStyleValue> paint;
  paint.QueryFrom(value.Get());
  if (!paint) return KMakeError(kResultNoValueClass);
  paint->SetPaint(pPaint);
  paint->SetFallback(pFallback);
  paint->SetReferenceId(strMissingId);
  return 0;
}

// For a plain colour: no fallback and an empty id, since nothing is missing.
int StorePaint(CVectorXMLAttribute& attribute, VIVectorUnknown* pPaint) {
  TComPtr<VIVectorValue> value;
  if (int nResult = NewPaint(attribute, pPaint, nullptr, CString(), value)) return nResult;
  attribute.SetValue(value.Get());
  return 0;
}

void Trim(CString& text) {
  static const char kWhiteSpace[] = " \t\r\n\f";
  const size_t nFirst = text.find_first_not_of(kWhiteSpace);
  if (nFirst == CString::npos) {
    text.clear();
    return;
  }
  // For "  red " nFirst is 2: erasing from index 5, then the first 2 characters, leaves "red".
  text.erase(text.find_last_not_of(kWhiteSpace) + 1);
  text.erase(0, nFirst);
}

}  // namespace

int KStoreUnresolvedUrl(CVectorXMLAttribute& attribute, const CString& strId) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(CVectorURIValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorURIValue> uri;
  uri.QueryFrom(value.Get());
  if (!uri) return KMakeError(kResultNoValueClass);
  // Only the id is kept, as there is no element to point to yet.
  uri->SetWithSubKind(VIVectorURIValue::kKindURLReference, CString(), strId);
  attribute.SetValue(value.Get());
  return 0;
}

int CVectorPaintStyleAttribute::Parse(const CString& strInput) {
  CString strText = strInput;
  Trim(strText);
  if (strText.Compare("none") == 0) return KStoreFlagValue(*this, CVectorNoneValue::kTypeId);
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  if (strText.Compare("currentColor") == 0) return KStoreFlagValue(*this, CVectorCurrentColorValue::kTypeId);
  // Only the prefix is compared, because a fallback may follow the closing parenthesis.
  if (strText.compare(0, 4, "url(") == 0) return ParseReference(strText);
  TComPtr<VIVectorValue> color;
  if (int nResult = KCreateColorValue(*this, strText, color)) return nResult;
  return StorePaint(*this, color.Get());
}

int CVectorPaintStyleAttribute::ParseReference(const CString& strText) {
  CString text = strText;
  CString strInner, strId;
  // Consumes the function from the local copy: "url(#g) red" leaves " red", which the trim below
  // turns into the fallback "red".
  if (KReadUrlFunction(text, strInner) != 0) return KMakeError(kResultMalformedValue);
  if (int nResult = KParseFragmentId(strInner, strId)) return nResult;
  // What follows the reference is its fallback.
  Trim(text);
  // The fallback is read before the lookup, so a malformed one rejects the whole text even when
  // the element exists.
  if (!text.empty()) {
    int nResult = 0;
    if (text.Compare("none") == 0)
      nResult = CreateValue(CVectorNoneValue::kTypeId, m_pFallback);
    else if (text.Compare("currentColor") == 0)
      nResult = CreateValue(CVectorCurrentColorValue::kTypeId, m_pFallback);
    else
      nResult = KCreateColorValue(*this, text, m_pFallback);
    if (nResult) return nResult;
  }
  TComPtr<VIVectorObject> element = LookupId(strId);
  if (element) return StorePaintServer(element.Get(), strId, false);

  // The placeholder is stored before the reference is deferred, so the property already has a
  // value while it waits.
  if (int nResult = m_pFallback ? StoreMissingWithFallback(strId) : KStoreUnresolvedUrl(*this, strId))
    return nResult;
  return DeferReference(strId);
}

int CVectorPaintStyleAttribute::ResolveForward() {
  // If the target is still missing, the placeholder from the first pass stays in the property.
  TComPtr<VIVectorObject> target = LookupId(GetDeferredId());
  if (!target) return KMakeError(kResultUnresolvedReference);
  return StorePaintServer(target.Get(), GetDeferredId(), true);
}

int CVectorPaintStyleAttribute::StoreMissingWithFallback(const CString& strId) {
  TComPtr<VIVectorValue> value;
  if (int nResult = NewPaint(*this, nullptr, m_pFallback.Get(), strId, value)) return nResult;
  SetValue(value.Get());
  return 0;
}

// bResolved is false when called from Parse and true after a wait, when a placeholder has already
// been stored.
int CVectorPaintStyleAttribute::StorePaintServer(VIVectorObject* pElement, const CString& strId, bool bResolved) {
  if (!IsPaintServer(pElement)) {
    // With a fallback the reference is kept (the placeholder already stands after a wait) and
    // the fallback paints.
    if (!m_pFallback) return KMakeError(kResultMalformedValue);
    return bResolved ? 0 : StoreMissingWithFallback(strId);
  }
  TComPtr<VIVectorValue> value;
  // The id stays empty because the reference was found; the fallback is still kept beside the
  // server.
  if (int nResult = NewPaint(*this, pElement, m_pFallback.Get(), CString(), value)) return nResult;
  if (bResolved)
    SetResolvedValue(value.Get());
  else
    SetValue(value.Get());
  return 0;
}
