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

bool IsPaintServer(VIVectorObject* pElement) {
  if (!pElement) return false;
  void* pServer = pElement->QueryInterfaceById(kPaintServerInterfaceId);
  if (!pServer) return false;
  pElement->Release();  // the query's reference: every interface shares the one count
  return true;
}

int StorePaint(CVectorXMLAttribute& attribute, VIVectorUnknown* pPaint) {
  TComPtr<VIVectorValue> value;
  if (int nResult = attribute.CreateValue(CVectorPaintStyleValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorPaintStyleValue> paint;
  paint.QueryFrom(value.Get());
  if (!paint) return KMakeError(kResultNoValueClass);
  paint->SetPaint(pPaint);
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
  if (strText.compare(0, 4, "url(") == 0) return ParseReference(strText);
  TComPtr<VIVectorValue> color;
  if (int nResult = KCreateColorValue(*this, strText, color)) return nResult;
  return StorePaint(*this, color.Get());
}

int CVectorPaintStyleAttribute::ParseReference(const CString& strText) {
  CString text = strText;
  CString strId;
  if (int nResult = KParseLocalUrlRef(text, strId)) return nResult;
  TComPtr<VIVectorObject> element = LookupId(strId);
  if (element) return StorePaintServer(element.Get(), false);

  if (int nResult = KStoreUnresolvedUrl(*this, strId)) return nResult;
  return DeferReference(strId);
}

int CVectorPaintStyleAttribute::ResolveForward() {
  TComPtr<VIVectorObject> target = LookupId(GetDeferredId());
  if (!target) return KMakeError(kResultUnresolvedReference);
  return StorePaintServer(target.Get(), true);
}

int CVectorPaintStyleAttribute::StorePaintServer(VIVectorObject* pElement, bool bResolved) {
  if (!IsPaintServer(pElement)) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorPaintStyleValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorPaintStyleValue> paint;
  paint.QueryFrom(value.Get());
  if (!paint) return KMakeError(kResultNoValueClass);
  paint->SetPaint(pElement);
  if (bResolved)
    SetResolvedValue(value.Get());
  else
    SetValue(value.Get());
  return 0;
}
