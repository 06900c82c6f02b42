/*
 * Supplies the defaults that value classes build on: assignment runs through CopyValue, CloneValue
 * through Clone, and comparison looks just at the kind.
 */
#include "svgdecode/values/VVectorValue.h"

#include "svgdecode/base/TComPtr.h"

void VVectorValue::CopyValue(const VIVectorUnknown*) {}

void VVectorValue::Dump(bool, int) {}

VIVectorValue* VVectorValue::CloneValue() {
  VIVectorUnknown* pClone = Clone();
  if (!pClone) return nullptr;
  VIVectorValue* pValue = KQueryInterface<VIVectorValue>(pClone);
  pClone->Release();  // the construction reference; pValue now holds the only one
  return pValue;
}

VIVectorUnknown* VVectorValue::Assign(VIVectorUnknown* pOther) {
  // CopyValue is virtual, so the Clone templates, which call Assign, reach the derived class's
  // copy through this line.
  CopyValue(pOther);
  return this;
}

int VVectorValue::Compare(VIVectorUnknown* pOther) {
  TComPtr<VIVectorValue> pValue;
  pValue.QueryFrom(pOther);
  if (!pValue) return -1;
  return pValue->GetValueType() == GetTypeId() ? 0 : -1;
}
