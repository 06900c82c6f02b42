/*
 * Gives a clip-path value its own clone of the source's held object and compares the held objects
 * by content.
 */
#include "svgdecode/values/CVectorClipPathValue.h"

#include "svgdecode/values/HeldObject_p.h"

void CVectorClipPathValue::CopyValue(const VIVectorUnknown* pSource) {
  // A source of another kind leaves the held object as it was.
  if (const auto* pOther = AsSameKind<CVectorClipPathValue>(pSource))
    m_pValue.Attach(KCloneHeldObject(pOther->m_pValue.Get()));
}

int CVectorClipPathValue::Compare(VIVectorUnknown* pOther) {
  const auto* pValue = AsSameKind<CVectorClipPathValue>(pOther);
  if (!pValue) return -1;
  return KCompareHeldObjects(m_pValue.Get(), pValue->m_pValue.Get());
}
