/*
 * Lets title and desc answer for the text-node interface, which is tried only after the base
 * object has declined the id.
 */
#include "svgdecode/elements/CVectorTitle.h"

HRESULT CVectorTitle::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextNode>(this, riid, ppv);
}

HRESULT CVectorDesc::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextNode>(this, riid, ppv);
}
