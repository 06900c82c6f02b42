/*
 * Answers interface queries for linear gradients, radial gradients and gradient stops: each asks
 * its base class first and, if that does not return S_OK, tries the one interface it adds itself.
 */
#include "svgdecode/elements/CVectorLinearGradient.h"

HRESULT CVectorLinearGradient::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorGradient::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorLinearGradient>(this, riid, ppv);
}

HRESULT CVectorRadialGradient::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorGradient::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorRadialGradient>(this, riid, ppv);
}

HRESULT CVectorGradientStop::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorNodeObject::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorGradientStop>(this, riid, ppv);
}
