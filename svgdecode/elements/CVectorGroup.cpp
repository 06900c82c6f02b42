/*
 * Adds the link interface to the queries a plain group answers.
 */
#include "svgdecode/elements/CVectorGroup.h"

HRESULT CVectorALink::QueryInterface(REFIID riid, void** ppv) {
  if (CVectorGroup::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorALink>(this, riid, ppv);
}
