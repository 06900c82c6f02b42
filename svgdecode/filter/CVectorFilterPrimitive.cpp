/*
 * Offers the primitive interface once the base class has declined a query.
 */
#include "svgdecode/filter/CVectorFilterPrimitive.h"

HRESULT CVectorFilterPrimitive::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorFilterPrimitive>(this, riid, ppv);
}
