/*
 * Reads and edits the x, y, dx and dy lists of text elements in user units. The functions on x and
 * y loop over two axes: find or create the property, get its coordinate list, then read or write
 * entries through Entry, which turns a bad index into null. Readers and the moving setter work on
 * the presented list, while the appending setter and KShiftTextPositions work on the base one.
 * KTextUnits supplies the font size that relative units need for conversion.
 */
#include "svgdecode/text/TextPositions_p.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/core/VVectorObject.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

constexpr VectorValueType kCoordinateListValueType = CVectorListOfCoordinatesValue::kTypeId;
// The index in this array is also the axis passed to the unit conversions, so x must stay first
// and y second.
constexpr int kPositionAttributes[] = {kAttrX, kAttrY};

TComPtr<VIVectorCoordinateValue> Entry(VIVectorListOfCoordinatesValue* pList, int nIndex) {
  TComPtr<VIVectorCoordinateValue> entry;
  // Any index outside the list, -1 included, gives null, as does a null list; callers rely on this
  // instead of checking ranges themselves.
  if (pList && nIndex >= 0 && nIndex < pList->GetCount()) entry.Attach(pList->GetAt(nIndex));
  return entry;
}

// The list of the property's value, after giving the property a new list when it has none.
// bPresented reads the animated value first.
TComPtr<VIVectorListOfCoordinatesValue> ListOf(VIVectorProperty* pProperty, bool bPresented,
                                               bool bSeedZero) {
  TComPtr<VIVectorListOfCoordinatesValue> list =
      bPresented ? KQueryCurrentValue<VIVectorListOfCoordinatesValue>(pProperty)
                 : KQueryPropertyValue<VIVectorListOfCoordinatesValue>(pProperty);
  if (list) return list;
  TComPtr<VIVectorValue> created;
  CreateVectorValue(created, kCoordinateListValueType);
  list.QueryFrom(created.Get());
  if (!list) return list;
  // The seed gives the moving setter an entry 0 to set; without it a new list would be skipped.
  // The appending setter asks for no seed, or its first value would land behind a zero.
  if (bSeedZero) list->AppendLength(CKLength(0, kUnitPx));
  pProperty->SetValue(created.Get());
  return list;
}

}  // namespace

CVectorUnitContext KTextUnits(VIVectorObject* pElement) {
  CVectorUnitContext units;
  if (pElement) pElement->ApplyInheritedFontSize(units);
  return units;
}

TComPtr<VIVectorListOfCoordinatesValue> KCoordinateList(VVectorObject* pElement, int nAttributeId) {
  return KQueryCurrentValue<VIVectorListOfCoordinatesValue>(
      pElement->FindProperty(nAttributeId, kPropertyKindAll).Get());
}

TComPtr<VIVectorListOfLengthsValue> KLengthList(VVectorObject* pElement, int nAttributeId) {
  return KQueryCurrentValue<VIVectorListOfLengthsValue>(
      pElement->FindProperty(nAttributeId, kPropertyKindAll).Get());
}

void KGetTextPosition(VVectorObject* pElement, double& x, double& y, int nIndex, bool bZeroWithout) {
  const CVectorUnitContext units = KTextUnits(pElement);
  double* aOut[] = {&x, &y};
  for (int nAxis = 0; nAxis < 2; ++nAxis) {
    TComPtr<VIVectorProperty> property =
        pElement->FindProperty(kPositionAttributes[nAxis], kPropertyKindAll);
    // bZeroWithout covers a missing property only. When the property exists but its list has no
    // such entry, the output keeps the caller's value, so callers should initialise x and y.
    if (!property) {
      if (bZeroWithout) *aOut[nAxis] = 0;
      continue;
    }
    TComPtr<VIVectorListOfCoordinatesValue> list =
        KQueryCurrentValue<VIVectorListOfCoordinatesValue>(property.Get());
    if (TComPtr<VIVectorCoordinateValue> entry = Entry(list.Get(), nIndex))
      *aOut[nAxis] = entry->GetUserValue(nAxis, &units);
  }
}

void KSetTextPositionMoving(VVectorObject* pElement, double x, double y, int nIndex,
                            VIVectorProperties* pOverrides) {
  const CVectorUnitContext units = KTextUnits(pElement);
  const double aValue[] = {x, y};
  for (int nAxis = 0; nAxis < 2; ++nAxis) {
    TComPtr<VIVectorProperty> property =
        pElement->GetOrCreateProperty(kPositionAttributes[nAxis], kPropertyKindAll, pOverrides);
    if (!property) continue;
    TComPtr<VIVectorListOfCoordinatesValue> list = ListOf(property.Get(), true, true);
    if (!list) continue;
    // With an explicit index the neighbours stay put, and an index past the end changes nothing;
    // the list is not extended.
    if (nIndex != -1) {
      if (TComPtr<VIVectorCoordinateValue> entry = Entry(list.Get(), nIndex))
        entry->SetUserValue(aValue[nAxis], nAxis, &units);
      continue;
    }
    TComPtr<VIVectorCoordinateValue> first = Entry(list.Get(), 0);
    if (!first) continue;
    // The shift must be taken before entry 0 is overwritten, or it would come out as zero. For x
    // entries 10, 20, 35 and a new x of 15 it is 5, giving 15, 25, 40.
    const double dShift = aValue[nAxis] - first->GetUserValue(nAxis, &units);
    first->SetUserValue(aValue[nAxis], nAxis, &units);
    for (int i = 1; i < list->GetCount(); ++i)
      if (TComPtr<VIVectorCoordinateValue> entry = Entry(list.Get(), i))
        entry->SetUserValue(entry->GetUserValue(nAxis, &units) + dShift, nAxis, &units);
  }
}

void KSetTextPositionAppending(VVectorObject* pElement, double x, double y, int nIndex,
                               VIVectorProperties* pOverrides) {
  const double aValue[] = {x, y};
  for (int nAxis = 0; nAxis < 2; ++nAxis) {
    TComPtr<VIVectorProperty> property =
        pElement->GetOrCreateProperty(kPositionAttributes[nAxis], kPropertyKindAll, pOverrides);
    if (!property) continue;
    TComPtr<VIVectorListOfCoordinatesValue> list = ListOf(property.Get(), false, false);
    if (!list) continue;
    // The value is stored as a plain number without a unit, replacing the entry's former unit, so
    // no unit context is needed. A missing index is not padded: index 5 on a list of two appends a
    // third entry.
    if (TComPtr<VIVectorCoordinateValue> entry = Entry(list.Get(), nIndex))
      entry->SetLength(aValue[nAxis], kUnitNone);
    else
      list->AppendLength(CKLength(aValue[nAxis], kUnitNone));
  }
}

void KShiftTextPositions(VIVectorObject* pElement, double dx, double dy) {
  const CVectorUnitContext units = KTextUnits(pElement);
  const double aShift[] = {dx, dy};
  for (int nAxis = 0; nAxis < 2; ++nAxis) {
    // Looks up without creating, so an element that inherits its position gains no list from being
    // shifted. Entries 10 and 20 shifted by 3 become 13 and 23.
    TComPtr<VIVectorListOfCoordinatesValue> list = KQueryPropertyValue<VIVectorListOfCoordinatesValue>(
        pElement->FindProperty(kPositionAttributes[nAxis], kPropertyKindAll).Get());
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (TComPtr<VIVectorCoordinateValue> entry = Entry(list.Get(), i))
        entry->SetUserValue(entry->GetUserValue(nAxis, &units) + aShift[nAxis], nAxis, &units);
  }
}

bool KHasOwnTextPositions(VIVectorObject* pElement) {
  for (int nAttributeId : kPositionAttributes)
    if (pElement->FindProperty(nAttributeId, kPropertyKindAll)) return true;
  return false;
}

bool KReadShift(VVectorObject* pElement, int nAttributeId, int nAxis, int nIndex, double& dOut) {
  TComPtr<VIVectorListOfLengthsValue> list = KLengthList(pElement, nAttributeId);
  if (!list || list->GetCount() == 0) return false;
  // For a list 1, 2, 4, index -1 reads 4, index 0 reads 1 and index 3 fails. Other negative
  // indexes fail too.
  if (nIndex == -1) nIndex = list->GetCount() - 1;
  if (nIndex < 0 || nIndex >= list->GetCount()) return false;
  TComPtr<VIVectorLengthValue> entry;
  entry.Attach(list->GetAt(nIndex));
  if (!entry) return false;
  const CVectorUnitContext units = KTextUnits(pElement);
  // dOut is written only once an entry is found, so a caller can preset its default.
  dOut = entry->GetUserValue(nAxis, &units);
  return true;
}
