#pragma once
// Test support for comparing scan conversions: the coverage runs a table renders, and a
// sub-scanline's crossings in an order that does not depend on how ties of x came.

#include <algorithm>
#include <utility>
#include <vector>

#include "kgdi/KEdgeTable.h"
#include "kgdi/VSpanReceiver.h"

struct SRun {
  int x, y, coverage, length;
  bool operator==(const SRun& o) const {
    return x == o.x && y == o.y && coverage == o.coverage && length == o.length;
  }
};

class CRuns : public VSpanReceiver {
 public:
  void RenderSpan(int x, int y, int coverage, int length) override { runs.push_back({x, y, coverage, length}); }
  // Coverage of one pixel (0 when no run covers it).
  int At(int x, int y) const {
    for (const SRun& s : runs)
      if (s.y == y && x >= s.x && x < s.x + s.length) return s.coverage;
    return 0;
  }
  std::vector<SRun> runs;
};

inline std::vector<std::pair<double, int>> Canonical(const KCrossing* c, int count) {
  std::vector<std::pair<double, int>> v;
  for (int i = 0; i < count; ++i) v.emplace_back(c[i].x, c[i].direction);
  std::sort(v.begin(), v.end());
  return v;
}
