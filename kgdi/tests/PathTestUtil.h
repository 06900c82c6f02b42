#pragma once
// Collects the segments of an iterator for comparison in tests.

#include <vector>

#include "kgdi/VPathIterator.h"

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
