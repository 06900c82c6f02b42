/*
 * Adds a begin-or-end flag and an element id to the copying, cloning and comparing of an offset
 * value.
 */
#include "svgdecode/values/CVectorSyncBaseValue.h"

#include <new>

HRESULT CVectorSyncBaseValue::QueryInterface(REFIID riid, void** ppv) {
  // This override replaces the inherited answer, so the base's interfaces are listed again beside
  // the new one.
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorOffsetValue, VIVectorSyncBaseValue>(
      this, riid, ppv);
}

void CVectorSyncBaseValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorSyncBaseValue* pOther = AsSameKind<CVectorSyncBaseValue>(pSource);
  if (!pOther) return;
  CVectorOffsetValue::CopyValue(pSource);
  m_bBegin = pOther->m_bBegin;
  m_strElementId = pOther->m_strElementId;
}

VIVectorUnknown* CVectorSyncBaseValue::Clone() {
  // When memory runs out the result is null, not an exception.
  CVectorSyncBaseValue* pClone = new (std::nothrow) CVectorSyncBaseValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorSyncBaseValue::Compare(VIVectorUnknown* pOther) {
  // Any nonzero base result, even a positive one, becomes -1.
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorSyncBaseValue* pValue = AsSameKind<CVectorSyncBaseValue>(pOther);
  if (!pValue) return -1;
  if (int nOffset = CompareOffset(*pValue)) return nOffset;
  return m_bBegin == pValue->m_bBegin && m_strElementId == pValue->m_strElementId ? 0 : -1;
}
