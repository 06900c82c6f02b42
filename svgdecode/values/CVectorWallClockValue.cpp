/*
 * Holds a time as a 64-bit integer that starts at the current system time, and copies, clones and
 * orders values by it.
 */
#include "svgdecode/values/CVectorWallClockValue.h"

#include <ctime>
#include <new>

// Values made at different moments can therefore differ before anything is set.
CVectorWallClockValue::CVectorWallClockValue() : m_nTime(static_cast<std::int64_t>(std::time(nullptr))) {}

HRESULT CVectorWallClockValue::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorTriggerValue, VIVectorWallClockValue>(this, riid, ppv);
}

void CVectorWallClockValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const CVectorWallClockValue* pOther = AsSameKind<CVectorWallClockValue>(pSource))
    m_nTime = pOther->m_nTime;
}

VIVectorUnknown* CVectorWallClockValue::Clone() {
  CVectorWallClockValue* pClone = new (std::nothrow) CVectorWallClockValue;
  if (pClone) pClone->Assign(this);
  return pClone;
}

int CVectorWallClockValue::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorWallClockValue* pValue = AsSameKind<CVectorWallClockValue>(pOther);
  if (!pValue) return -1;
  // Comparing instead of subtracting avoids overflow and the loss of high bits in an int result.
  if (m_nTime == pValue->m_nTime) return 0;
  return m_nTime < pValue->m_nTime ? -1 : 1;
}
