#pragma once
// The pattern every element class follows: a constructor class that the object factory asks
// by element type id, and Clone as a new element of the same class assigned from the source.

#include <new>

#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/base/VIVectorUnknown.h"

// The constructor of an element class TElement with a default constructor and a kTypeId.
// Each class names it after itself: using CVectorTitleConstructor = TVectorObjectConstructor<...>.
template <class TElement>
class TVectorObjectConstructor final : public VVectorObjectConstructor {
 public:
  // A new element (count 1) for the class's own id; null for any other id or without memory.
  // A constructor that throws (KelmErrorCode 102) leaves nothing behind and the throw passes on.
  VIVectorUnknown* Create(EVObjectType nType) const override {
    if (nType != TElement::kTypeId) return nullptr;
    return new (std::nothrow) TElement;
  }

  static const TVectorObjectConstructor s_instance;
};

template <class TElement>
const TVectorObjectConstructor<TElement> TVectorObjectConstructor<TElement>::s_instance{};

// A deep copy of pSource as a new TElement with one reference, or null without memory. When
// assigning throws, the new element is destroyed and the throw passes on.
template <class TElement>
VIVectorUnknown* KCloneElement(TElement* pSource) {
  TElement* pClone = new (std::nothrow) TElement;
  if (!pClone) return nullptr;
  try {
    pClone->Assign(pSource);
  } catch (...) {
    pClone->Release();
    throw;
  }
  return pClone;
}
