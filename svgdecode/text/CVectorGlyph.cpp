/*
 * Stores glyph and glyphRef metrics as pairs of separate real-number attributes. The setters and
 * getters only choose attribute ids; two local helpers do the work. WriteReal may create a
 * property and its value, while ReadReal only looks them up. No call reports failure, so a caller
 * presets the outputs of a getter to the defaults it wants.
 */
#include "svgdecode/text/CVectorGlyph.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// Writes a real number into the attribute, giving a property without a value a real-number
// value; a property that holds another kind of value is left as it is.
void WriteReal(VVectorObject* pElement, int nAttributeId, double dValue, VIVectorProperties* pOverrides) {
  TComPtr<VIVectorProperty> property =
      pElement->GetOrCreateProperty(nAttributeId, kPropertyKindAll, pOverrides);
  // Without a property there is nowhere to store the number, and the write ends silently.
  if (!property) return;
  TComPtr<VIVectorValue> value;
  property->GetValue(value);
  if (!value) {
    CreateVectorValue(value, CVectorRealValue::kTypeId);
    if (!value) return;
    property->SetValue(value.Get());
  }
  // This query is what protects other kinds of value: for one without the real-number interface
  // real stays null and the number is not written.
  TComPtr<VIVectorRealValue> real;
  real.QueryFrom(value.Get());
  if (real) real->SetValue(dValue);
}

void ReadReal(VVectorObject* pElement, int nAttributeId, double& dOut) {
  // The result of FindProperty lives until the end of this full expression, so the raw pointer
  // from Get is valid throughout the query. Splitting the statement would need a named smart
  // pointer.
  TComPtr<VIVectorRealValue> real = KQueryPropertyValue<VIVectorRealValue>(
      pElement->FindProperty(nAttributeId, kPropertyKindAttribute).Get());
  if (real) dOut = real->GetValue();
}

}  // namespace

HRESULT CVectorGlyph::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorGlyph, VIVectorTextNode>(this, riid, ppv);
}

// Writes both attributes on every call; to change one, pass the present value of the other.
void CVectorGlyph::SetAdvance(double dHorizontal, double dVertical, VIVectorProperties* pOverrides) {
  WriteReal(this, kAttrHorizAdvX, dHorizontal, pOverrides);
  WriteReal(this, kAttrVertAdvY, dVertical, pOverrides);
}

// The two outputs are filled independently: starting from 0 and 0, an element whose only real
// value is a horizontal advance of 500 gives 500 and 0.
void CVectorGlyph::GetAdvance(double& dHorizontal, double& dVertical) {
  ReadReal(this, kAttrHorizAdvX, dHorizontal);
  ReadReal(this, kAttrVertAdvY, dVertical);
}

void CVectorGlyph::SetVertOrigin(double x, double y, VIVectorProperties* pOverrides) {
  WriteReal(this, kAttrVertOriginX, x, pOverrides);
  WriteReal(this, kAttrVertOriginY, y, pOverrides);
}

void CVectorGlyph::GetVertOrigin(double& x, double& y) {
  ReadReal(this, kAttrVertOriginX, x);
  ReadReal(this, kAttrVertOriginY, y);
}

HRESULT CVectorGlyphRef::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorGlyphRef, VIVectorTextNode>(this, riid, ppv);
}

// Unlike altGlyph, glyphRef takes no index here: x and y are single numbers, not lists.
void CVectorGlyphRef::SetPosition(double x, double y, VIVectorProperties* pOverrides) {
  WriteReal(this, kAttrX, x, pOverrides);
  WriteReal(this, kAttrY, y, pOverrides);
}

void CVectorGlyphRef::GetPosition(double& x, double& y) {
  ReadReal(this, kAttrX, x);
  ReadReal(this, kAttrY, y);
}

void CVectorGlyphRef::SetOffset(double dx, double dy, VIVectorProperties* pOverrides) {
  WriteReal(this, kAttrDx, dx, pOverrides);
  WriteReal(this, kAttrDy, dy, pOverrides);
}

void CVectorGlyphRef::GetOffset(double& dx, double& dy) {
  ReadReal(this, kAttrDx, dx);
  ReadReal(this, kAttrDy, dy);
}
