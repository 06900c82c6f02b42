/*
 * Copies, clones and compares access-key triggers; a source of another kind leaves the key
 * untouched when copying, and an operand of another kind gives -1 when comparing.
 */
#include "svgdecode/values/CVectorAccessKeyValue.h"

#include <new>

HRESULT CVectorAccessKeyValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorAccessKeyValue>(this, riid, ppv);
}

void CVectorAccessKeyValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorAccessKeyValue* pOther = AsSameKind<CVectorAccessKeyValue>(pSource))
    m_cKey = pOther->m_cKey;
}

VIVectorUnknown* CVectorAccessKeyValue::Clone() {
  CVectorAccessKeyValue* pClone = new (std::nothrow) CVectorAccessKeyValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorAccessKeyValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorAccessKeyValue* pValue = AsSameKind<CVectorAccessKeyValue>(pOther);
  if (!pValue) return -1;
  // A result of -1 means either a smaller key or another kind, so it alone doesn't prove an order.
  if (m_cKey == pValue->m_cKey) return 0;
  return m_cKey < pValue->m_cKey ? -1 : 1;
}
