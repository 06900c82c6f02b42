/*
 * Copies and compares the held marker through the shared held-object helpers.
 */
#include "svgdecode/values/CVectorMarkerValue.h"

#include "svgdecode/values/HeldObject_p.h"

void CVectorMarkerValue::CopyValue(const VIVectorUnknown* pSource) {
  const auto* pOther = AsSameKind<CVectorMarkerValue>(pSource);
  // A source of another kind leaves the marker held so far in place.
  if (!pOther) return;
  TComPtr<VIVectorUnknown> pClone;
  pClone.Attach(KCloneHeldObject(pOther->m_pMarker.Get()));
  // The clone arrives as a plain VIVectorUnknown, so the marker interface must be asked for.
  m_pMarker.QueryFrom(pClone.Get());  // the clone's own reference goes with pClone
}

int CVectorMarkerValue::Compare(VIVectorUnknown* pOther) {
  const auto* pValue = AsSameKind<CVectorMarkerValue>(pOther);
  if (!pValue) return -1;
  return KCompareHeldObjects(m_pMarker.Get(), pValue->m_pMarker.Get());
}
