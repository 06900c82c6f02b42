/*
 * Holds one reference-counted object through a raw pointer: SetValue shares the object it is
 * given, while CopyValue stores a clone.
 */
#include "svgdecode/values/CVectorDashArrayValue.h"

void CVectorDashArrayValue::SetValue(VIVectorUnknown* pValue) {
  // The new object gains its reference before the old one loses its own, so setting the object
  // already held cannot destroy it.
  if (pValue) pValue->AddRef();
  VIVectorUnknown* pOld = m_pValue;
  m_pValue = pValue;
  if (pOld) pOld->Release();
}

void CVectorDashArrayValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorDashArrayValue* pOther = AsSameKind<CVectorDashArrayValue>(pSource);
  if (!pOther || pOther == this) return;
  VIVectorUnknown* pClone = pOther->m_pValue ? pOther->m_pValue->Clone() : nullptr;
  SetValue(pClone);
  if (pClone) pClone->Release();  // the construction reference; the value holds its own
}

int CVectorDashArrayValue::Compare(VIVectorUnknown* pOther) {
  const CVectorDashArrayValue* p = AsSameKind<CVectorDashArrayValue>(pOther);
  if (!p) return -1;
  // At least one side is empty here, so equal pointers mean both are.
  if (!m_pValue || !p->m_pValue) return m_pValue == p->m_pValue ? 0 : -1;
  return m_pValue->Compare(p->m_pValue);
}
