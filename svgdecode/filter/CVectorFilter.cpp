/*
 * Answers interface queries for the filter element, trying the base class first.
 */
#include "svgdecode/filter/CVectorFilter.h"

HRESULT CVectorFilter::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorFilter>(this, riid, ppv);
}
