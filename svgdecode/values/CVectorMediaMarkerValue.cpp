/*
 * Copies, clones and compares a trigger made of an element id and a marker name. Clone builds a
 * fresh object and fills it through Assign.
 */
#include "svgdecode/values/CVectorMediaMarkerValue.h"

#include <new>

HRESULT CVectorMediaMarkerValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorMediaMarkerValue>(this, riid, ppv);
}

void CVectorMediaMarkerValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorMediaMarkerValue* pOther = AsSameKind<CVectorMediaMarkerValue>(pSource)) {
    m_strElementId = pOther->m_strElementId;
    m_strMarkerName = pOther->m_strMarkerName;
  }
}

VIVectorUnknown* CVectorMediaMarkerValue::Clone() {
  // When memory runs out, new gives null here and Clone returns that null.
  CVectorMediaMarkerValue* pClone = new (std::nothrow) CVectorMediaMarkerValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorMediaMarkerValue::Compare(VIVectorUnknown* pOther) {
  // The base part must match first. Any difference there becomes -1, even if the base answers 1,
  // so no order leaks out.
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorMediaMarkerValue* pValue = AsSameKind<CVectorMediaMarkerValue>(pOther);
  if (!pValue) return -1;
  return m_strElementId == pValue->m_strElementId && m_strMarkerName == pValue->m_strMarkerName ? 0 : -1;
}
