/*
 * Stores startOffset as a coordinate value in a new attribute property and reads it back through
 * CKLength, with the number-and-unit overloads passing through the CKLength ones.
 */
#include "svgdecode/text/CVectorTextPath.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

// The shape part answers first; only an interface it refuses is looked for among the two text
// ones.
HRESULT CVectorTextPath::QueryInterface(REFIID riid, void** ppv) {
  if (VVectorShape::QueryInterface(riid, ppv) == S_OK) return S_OK;
  return KAnswerQuery<VIVectorTextPath, VIVectorTextNode>(this, riid, ppv);
}

void CVectorTextPath::SetStartOffset(double dValue, const int& nUnit) {
  SetStartOffset(CKLength(dValue, nUnit));
}

// The value is filled before the property is made, and the property before it is added, so a
// failed creation returns with the attribute list untouched.
void CVectorTextPath::SetStartOffset(CKLength length) {
  TComPtr<VIVectorValue> created;
  CreateVectorValue(created, CVectorCoordinateValue::kTypeId);
  TComPtr<VIVectorCoordinateValue> coordinate;
  coordinate.QueryFrom(created.Get());
  if (!coordinate) return;
  coordinate->SetLength(length);
  TComPtr<VIVectorProperty> property;
  CreateVectorProperty(property, kAttrStartOffset);
  if (!property) return;
  property->SetValue(created.Get());
  AddProperty(property.Get(), kPropertyKindAttribute);
}

// The caller's number and unit seed the length, so without a startOffset the same pair is written
// back.
void CVectorTextPath::GetStartOffset(double& dValue, int& nUnit) {
  CKLength length(dValue, nUnit);
  GetStartOffset(length);
  dValue = length.Value();
  nUnit = length.Unit();
}

void CVectorTextPath::GetStartOffset(CKLength& out) {
  // A file's startOffset is read as a length, one set here as a coordinate: both count.
  TComPtr<VIVectorProperty> property = FindProperty(kAttrStartOffset, kPropertyKindAll);
  if (TComPtr<VIVectorCoordinateValue> coordinate =
          KQueryPropertyValue<VIVectorCoordinateValue>(property.Get()))
    coordinate->GetLength(out);
  else if (TComPtr<VIVectorLengthValue> length = KQueryPropertyValue<VIVectorLengthValue>(property.Get()))
    length->GetLength(out);
}
