/*
 * Copies and compares a paint together with its fallback and reference id.
 */
#include "svgdecode/values/CVectorPaintStyleValue.h"

#include "svgdecode/values/HeldObject_p.h"

void CVectorPaintStyleValue::CopyValue(const VIVectorUnknown* pSource) {
  if (const auto* pOther = AsSameKind<CVectorPaintStyleValue>(pSource)) {
    // Attach takes over the clone's reference; a plain assignment would add a second one.
    m_pPaint.Attach(KCloneHeldObject(pOther->m_pPaint.Get()));
    // Drops the old fallback even when the source has none.
    m_pFallback = nullptr;
    if (pOther->m_pFallback) {
      TComPtr<VIVectorUnknown> clone;
      clone.Attach(pOther->m_pFallback->Clone());
      m_pFallback.QueryFrom(clone.Get());
    }
    m_strReferenceId = pOther->m_strReferenceId;
  }
}

int CVectorPaintStyleValue::Compare(VIVectorUnknown* pOther) {
  const auto* pValue = AsSameKind<CVectorPaintStyleValue>(pOther);
  if (!pValue) return -1;
  if (m_strReferenceId != pValue->m_strReferenceId) return -1;
  // True when exactly one side has a fallback. Past this line both have one or neither does, so
  // testing m_pFallback alone is enough below.
  if (!m_pFallback != !pValue->m_pFallback) return -1;
  if (m_pFallback && (m_pFallback->GetValueType() != pValue->m_pFallback->GetValueType() ||
                      m_pFallback->Compare(pValue->m_pFallback.Get()) != 0))
    return -1;
  return KCompareHeldObjects(m_pPaint.Get(), pValue->m_pPaint.Get());
}
