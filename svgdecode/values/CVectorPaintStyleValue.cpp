#include "svgdecode/values/CVectorPaintStyleValue.h"

#include "svgdecode/values/HeldObject_p.h"

void CVectorPaintStyleValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const auto* pOther = AsSameKind<CVectorPaintStyleValue>(pSource))
    m_pPaint.Attach(KCloneHeldObject(pOther->m_pPaint.Get()));
}

int CVectorPaintStyleValue::Compare(VIVectorUnknown* pOther) {
  const auto* pValue = AsSameKind<CVectorPaintStyleValue>(pOther);
  if (!pValue) return -1;
  return KCompareHeldObjects(m_pPaint.Get(), pValue->m_pPaint.Get());
}
