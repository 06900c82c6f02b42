/*
 * Adds an element id and an iteration to the copying, cloning and comparing of an offset value.
 */
#include "svgdecode/values/CVectorRepeatValue.h"

#include <new>

HRESULT CVectorRepeatValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorOffsetValue, VIVectorRepeatValue>(
      this, riid, ppv);
}

void CVectorRepeatValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorRepeatValue* pOther = AsSameKind<CVectorRepeatValue>(pSource);
  if (!pOther) return;
  // The base copies the part it holds; without this call the offset would not follow the id and
  // iteration.
  CVectorOffsetValue::CopyValue(pSource);
  m_nIteration = pOther->m_nIteration;
  m_strElementId = pOther->m_strElementId;
}

VIVectorUnknown* CVectorRepeatValue::Clone() {
  CVectorRepeatValue* pClone = new (std::nothrow) CVectorRepeatValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorRepeatValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorRepeatValue* pValue = AsSameKind<CVectorRepeatValue>(pOther);
  if (!pValue) return -1;
  if (int nOffset = CompareOffset(*pValue)) return nOffset;
  // This -1 is no order: with equal offsets and different ids, both directions of the comparison
  // give -1.
  return m_strElementId == pValue->m_strElementId && m_nIteration == pValue->m_nIteration ? 0 : -1;
}
