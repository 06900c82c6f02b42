/*
 * Tries the points shape's interfaces first, then adds VIVectorPolyline.
 */
#include "svgdecode/elements/CVectorPolyline.h"

HRESULT CVectorPolyline::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorPointsShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorPolyline>(this, riid, ppv);
}
