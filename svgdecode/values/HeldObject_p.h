#pragma once
// What the values that hold another object (paint, filter, clip path, marker) do with it. A held
// element may lead back to the value (a pattern whose content is painted with the pattern), so
// both walks stop at a cycle: a comparison already in progress for the same pair counts as
// equal, and an object already being copied on the current path is shared instead of copied
// again.

#include <utility>

#include "svgdecode/base/TRecursionGuard.h"
#include "svgdecode/base/VIVectorUnknown.h"

namespace held_object_detail {
struct SComparePath;
struct SClonePath;
using ComparePath = TRecursionGuard<SComparePath, std::pair<const void*, const void*>>;
using ClonePath = TRecursionGuard<SClonePath, const void*>;
}  // namespace held_object_detail

// A clone of p with the one reference the caller owns; null for null or when the object
// cannot be cloned; p itself (with a reference) when p is already being cloned on this path.
inline VIVectorUnknown* KCloneHeldObject(VIVectorUnknown* p) {
  if (!p) return nullptr;
  held_object_detail::ClonePath guard(p);
  if (!guard.IsEntered()) {
    p->AddRef();
    return p;
  }
  return p->Clone();
}

// Two empty holders are equal (0); an empty holder differs from a full one (-1 either way);
// two held objects compare by their own Compare, and as equal when that comparison is already
// in progress on this path.
inline int KCompareHeldObjects(VIVectorUnknown* pThis, VIVectorUnknown* pOther) {
  if (!pThis || !pOther) return pThis == pOther ? 0 : -1;
  held_object_detail::ComparePath guard({pThis, pOther});
  if (!guard.IsEntered()) return 0;
  return pThis->Compare(pOther);
}
