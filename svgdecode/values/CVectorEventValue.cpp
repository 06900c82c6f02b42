#include "svgdecode/values/CVectorEventValue.h"

#include <new>

HRESULT CVectorEventValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorOffsetValue, VIVectorEventValue>(
      this, riid, ppv);
}

void CVectorEventValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorEventValue* pOther = AsSameKind<CVectorEventValue>(pSource);
  if (!pOther) return;
  CVectorOffsetValue::CopyValue(pSource);
  m_strElementId = pOther->m_strElementId;
  m_nEventCode = pOther->m_nEventCode;
}

VIVectorUnknown* CVectorEventValue::Clone() {
  CVectorEventValue* pClone = new (std::nothrow) CVectorEventValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorEventValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorEventValue* pValue = AsSameKind<CVectorEventValue>(pOther);
  if (!pValue) return -1;
  if (m_strElementId != pValue->m_strElementId || m_nEventCode != pValue->m_nEventCode) return 1;
  return CompareOffset(*pValue) != 0 ? 1 : 0;
}
