/*
 * Packs arc parameters into a segment's second control point and forwards reference counting to
 * iterators that have a counter.
 */
#include "kgdi/VPathIterator.h"

#include <cstring>

double KArcRotation(const CKPoint& b) { return b.x; }

int KArcSweep(const CKPoint& b) {
  std::int32_t flags[2];
  std::memcpy(flags, &b.y, sizeof flags);
  return flags[0];
}

int KArcLargeArc(const CKPoint& b) {
  std::int32_t flags[2];
  std::memcpy(flags, &b.y, sizeof flags);
  return flags[1];
}

void KSetArcParams(CKPoint& b, double rotation, int sweep, int largeArc) {
  const std::int32_t flags[2] = {sweep, largeArc};
  b.x = rotation;
  // The two flags fill the eight bytes of y, so y is no longer a usable coordinate: copy such a
  // point, but do not transform it.
  std::memcpy(&b.y, flags, sizeof flags);
}

KPathSegment KMakeSegment(int kind, const CKPoint& end) {
  KPathSegment s{};
  s.kind = kind;
  s.end = end;
  return s;
}

void KAddRefIterator(VPathIterator* pIterator) {
  // Null and uncounted iterators both fall through, so callers need no test of their own.
  if (CKRefCounted* pCount = pIterator ? pIterator->GetRefCounter() : nullptr) pCount->AddRef();
}

void KReleaseIterator(VPathIterator* pIterator) {
  if (CKRefCounted* pCount = pIterator ? pIterator->GetRefCounter() : nullptr) pCount->Release();
}

VPathIterator* KRetainIterator(VPathIterator* pIterator) {
  KAddRefIterator(pIterator);
  return pIterator;
}
