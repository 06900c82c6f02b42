/*
 * Adds a begin-or-end flag to the copying, cloning and comparing of an offset value; no element id
 * is held.
 */
#include "svgdecode/values/CVectorSyncToPrevValue.h"

#include <new>

HRESULT CVectorSyncToPrevValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorOffsetValue, VIVectorSyncToPrevValue>(
      this, riid, ppv);
}

void CVectorSyncToPrevValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorSyncToPrevValue* pOther = AsSameKind<CVectorSyncToPrevValue>(pSource);
  // The check comes before the base copy, so a source of another kind changes neither offset nor
  // flag.
  if (!pOther) return;
  CVectorOffsetValue::CopyValue(pSource);
  m_bBegin = pOther->m_bBegin;
}

VIVectorUnknown* CVectorSyncToPrevValue::Clone() {
  CVectorSyncToPrevValue* pClone = new (std::nothrow) CVectorSyncToPrevValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorSyncToPrevValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorSyncToPrevValue* pValue = AsSameKind<CVectorSyncToPrevValue>(pOther);
  if (!pValue) return -1;
  if (int nOffset = CompareOffset(*pValue)) return nOffset;
  if (m_bBegin == pValue->m_bBegin) return 0;
  // Unlike a plain mismatch code, this is a real order: swapping two values that differ only in
  // the flag flips the sign.
  return m_bBegin ? 1 : -1;
}
