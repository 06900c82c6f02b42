/*
 * Counts a gradient's stops by asking each child for the stop marker interface, so children of
 * other kinds are passed over.
 */
#include "svgdecode/core/VVectorGradient.h"

VVectorGradient::VVectorGradient() = default;
VVectorGradient::~VVectorGradient() = default;

HRESULT VVectorGradient::QueryInterface(REFIID riid, void** ppv) {
  // The base answers first; only an id it refuses is tried as VIVectorGradient.
  if (VVectorPaintStyle::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorGradient>(this, riid, ppv);
}

int VVectorGradient::GetStopCount() {
  int nStops = 0;
  for (int i = 0; i < GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    GetChildAt(child, i);
    TComPtr<VIVectorGradientStop> stop;
    stop.QueryFrom(child.Get());
    if (stop) ++nStops;
  }
  return nStops;
}
