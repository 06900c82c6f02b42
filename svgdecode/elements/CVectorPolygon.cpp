/*
 * Answers interface queries through the points shape first, then offers VIVectorPolygon.
 */
#include "svgdecode/elements/CVectorPolygon.h"

HRESULT CVectorPolygon::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorPointsShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorPolygon>(this, riid, ppv);
}
