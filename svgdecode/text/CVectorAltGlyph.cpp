/*
 * Gives altGlyph its coordinates and shifts by passing calls on to the text-position helpers, with
 * the attribute id where one is needed. The three elements answer interface queries alike: the
 * shape base is asked first, and the element's own list, which includes VIVectorTextNode, is tried
 * only when the base does not return S_OK.
 */
#include "svgdecode/text/CVectorAltGlyph.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/text/TextPositions_p.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"

HRESULT CVectorAltGlyph::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorAltGlyph, VIVectorTextNode>(this, riid, ppv);
}

void CVectorAltGlyph::SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) {
  KSetTextPositionMoving(this, x, y, nIndex, pOverrides);
}

void CVectorAltGlyph::GetPosition(double& x, double& y, int nIndex) {
  KGetTextPosition(this, x, y, nIndex, false);
}

// Detach takes the pointer out of the temporary, which would otherwise let go of it at the end of
// the statement, so the caller receives the reference.
VIVectorListOfCoordinatesValue* CVectorAltGlyph::GetXList() { return KCoordinateList(this, kAttrX).Detach(); }
VIVectorListOfCoordinatesValue* CVectorAltGlyph::GetYList() { return KCoordinateList(this, kAttrY).Detach(); }
VIVectorListOfLengthsValue* CVectorAltGlyph::GetDxList() { return KLengthList(this, kAttrDx).Detach(); }
VIVectorListOfLengthsValue* CVectorAltGlyph::GetDyList() { return KLengthList(this, kAttrDy).Detach(); }
// The 0 here and the 1 for dy go with the attribute id, so the two arguments must change together.
void CVectorAltGlyph::GetLastDx(double& out) { KReadShift(this, kAttrDx, 0, -1, out); }
void CVectorAltGlyph::GetLastDy(double& out) { KReadShift(this, kAttrDy, 1, -1, out); }

HRESULT CVectorAltGlyphDef::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextNode, VIVectorAltGlyphDef>(this, riid, ppv);
}

HRESULT CVectorAltGlyphItem::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextNode, VIVectorAltGlyphItem>(this, riid, ppv);
}
