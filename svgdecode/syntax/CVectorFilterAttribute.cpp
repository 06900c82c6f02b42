/*
 * Turns a filter reference into a stored filter value, at once or in a second step. Parse looks
 * the id up; an element already known goes straight to StoreFilter, otherwise a placeholder is
 * stored and the id is deferred. ResolveForward later repeats the lookup with that deferred id and
 * ends in the same StoreFilter.
 */
#include "svgdecode/syntax/CVectorFilterAttribute.h"

#include "platform/KResult.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/syntax/CVectorPaintStyleAttribute.h"
#include "svgdecode/syntax/NumericAttributes.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorInheritValue.h"
#include "svgdecode/values/CVectorNoneValue.h"

int CVectorFilterAttribute::Parse(const CString& strText) {
  if (strText.Compare("none") == 0) return KStoreFlagValue(*this, CVectorNoneValue::kTypeId);
  if (strText.Compare("inherit") == 0) return KStoreFlagValue(*this, CVectorInheritValue::kTypeId);
  if (strText.compare(0, 4, "url(") != 0) return KMakeError(kResultMalformedValue);
  CString text = strText;
  CString strId;
  if (int nResult = KParseLocalUrlRef(text, strId)) return nResult;
  TComPtr<VIVectorObject> element = LookupId(strId);
  if (element) return StoreFilter(element.Get(), false);

  // The placeholder goes in first; if storing it fails, the id is not deferred.
  if (int nResult = KStoreUnresolvedUrl(*this, strId)) return nResult;
  return DeferReference(strId);
}

int CVectorFilterAttribute::ResolveForward() {
  TComPtr<VIVectorObject> target = LookupId(GetDeferredId());
  if (!target) return KMakeError(kResultUnresolvedReference);
  return StoreFilter(target.Get(), true);
}

int CVectorFilterAttribute::StoreFilter(VIVectorObject* pElement, bool bResolved) {
  TComPtr<VIVectorFilter> filter;
  // The query doubles as the type test: an id that names some other kind of element leaves filter
  // null and counts as malformed.
  filter.QueryFrom(pElement);
  if (!filter) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorFilterValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorFilterValue> filterValue;
  filterValue.QueryFrom(value.Get());
  if (!filterValue) return KMakeError(kResultNoValueClass);
  filterValue->SetFilter(filter.Get());
  // The flag tells the two callers apart: true replaces a waiting placeholder, false stores during
  // the first parse.
  if (bResolved)
    SetResolvedValue(value.Get());
  else
    SetValue(value.Get());
  return 0;
}
