/*
 * Answers interface queries through the viewport group first, then offers VIVectorSVG.
 */
#include "svgdecode/elements/CVectorSVG.h"

HRESULT CVectorSVG::QueryInterface(REFIID riid, void** ppv) {
  if (CVectorViewportGroup::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorSVG>(this, riid, ppv);
}
