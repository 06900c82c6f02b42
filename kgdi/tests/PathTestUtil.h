#pragma once
// Test support: holders for the library's counted objects and iterators, and the segments of an
// iterator collected for comparison.

#include <vector>

#include "kgdi/VPathIterator.h"
#include "platform/TRefPtr.h"

// An iterator seen through VPathIterator counts through its counted part, when it has one.
struct TIteratorTraits {
  static void Add(VPathIterator* p) { KAddRefIterator(p); }
  static void Drop(VPathIterator* p) { KReleaseIterator(p); }
};
using TIteratorPtr = TRefPtr<VPathIterator, TIteratorTraits>;

// Takes over the reference a factory handed out.
template <class T>
TRefPtr<T> Adopt(T* p) {
  TRefPtr<T> holder;
  holder.Attach(p);
  return holder;
}

inline TIteratorPtr AdoptIterator(VPathIterator* p) {
  TIteratorPtr holder;
  holder.Attach(p);
  return holder;
}

inline std::vector<KPathSegment> CollectSegments(VPathIterator* pIterator) {
  std::vector<KPathSegment> out;
  if (!pIterator->Rewind()) return out;
  const KPathSegment* p = nullptr;
  int n = 0;
  while (pIterator->Next(&p, &n))
    for (int i = 0; i < n; ++i) out.push_back(p[i]);
  return out;
}

inline std::vector<int> KindsOf(const std::vector<KPathSegment>& segments) {
  std::vector<int> kinds;
  for (const KPathSegment& s : segments) kinds.push_back(s.kind);
  return kinds;
}
