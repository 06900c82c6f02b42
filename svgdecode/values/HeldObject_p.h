#pragma once
// What the values that hold another object (paint, filter, clip path, marker) do with it.

#include "svgdecode/base/VIVectorUnknown.h"

// A clone of p with the one reference the caller owns; null for null or when the object
// cannot be cloned.
inline VIVectorUnknown* KCloneHeldObject(VIVectorUnknown* p) { return p ? p->Clone() : nullptr; }

// Two empty holders are equal (0); an empty holder differs from a full one (-1 either way);
// two held objects compare by their own Compare.
inline int KCompareHeldObjects(VIVectorUnknown* pThis, VIVectorUnknown* pOther) {
  if (!pThis || !pOther) return pThis == pOther ? 0 : -1;
  return pThis->Compare(pOther);
}
