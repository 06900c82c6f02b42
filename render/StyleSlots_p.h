#pragma once
// Reading the render world's style table: the real number or the length a slot holds.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

// The real number of a slot; dDefault when the slot holds none.
inline double KSlotReal(const SVectorStyleTable& table, int nSlot, double dDefault) {
  TComPtr<VIVectorRealValue> value = KQueryCurrentValue<VIVectorRealValue>(table.pSlots[nSlot]);
  return value ? value->GetValue() : dDefault;
}

// A length slot in user units on the diagonal axis; dDefault without a length.
inline double KSlotLength(const SVectorStyleTable& table, int nSlot, const CVectorUnitContext& units,
                          double dDefault) {
  TComPtr<VIVectorLengthValue> value = KQueryCurrentValue<VIVectorLengthValue>(table.pSlots[nSlot]);
  return value ? value->GetUserValue(2, &units) : dDefault;
}
