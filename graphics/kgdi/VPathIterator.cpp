/*
 * Builds path segment records and shares iterators by reference count.
 */
#include "graphics/kgdi/VPathIterator.h"

#include <cstring>

KPathSegment KMakeSegment(int kind, const CKPoint& end) {
  KPathSegment s;
  // Clears the union and unused points too, so no field is left indeterminate.
  std::memset(&s, 0, sizeof s);
  s.kind = kind;
  s.end = end;
  return s;
}

void KAddRefIterator(VPathIterator* pIterator) {
  // A null iterator, or one without a counter, is left alone.
  if (CKRefCounted* pCount = pIterator ? pIterator->GetRefCounter() : nullptr) pCount->AddRef();
}

void KReleaseIterator(VPathIterator* pIterator) {
  if (CKRefCounted* pCount = pIterator ? pIterator->GetRefCounter() : nullptr) pCount->Release();
}

VPathIterator* KRetainIterator(VPathIterator* pIterator) {
  KAddRefIterator(pIterator);
  return pIterator;
}
