// A walk over an element's children with GetNextChild, beside the walk by index through
// GetChildAt over the same list: 1000, 10 000 and 100 000 children. Each step of a walk asks
// the list for the child after the one it gave last, so the time per child stays flat as the
// list grows; "vs_index" is the walk's time over the index walk's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorObject.h"

namespace {

TComPtr<VIVectorObject> MakeGroup(int nChildren) {
  TComPtr<VIVectorObject> group;
  CreateVectorObject(group, kTypeG);
  for (int i = 0; i < nChildren; ++i) {
    TComPtr<VIVectorObject> child;
    CreateVectorObject(child, kTypeRect);
    group->AppendChild(child.Get());
    child->SetParent(group.Get());
  }
  return group;
}

// Seconds per walk of the index walk, by list length, for the ratio.
std::map<int, double>& IndexTimes() {
  static std::map<int, double> s_times;
  return s_times;
}

void BM_ChildWalkByIndex(benchmark::State& state) {
  KStartObjectModel();
  const int n = static_cast<int>(state.range(0));
  TComPtr<VIVectorObject> group = MakeGroup(n);
  double dTotal = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    int nSeen = 0;
    for (int i = 0; i < group->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      group->GetChildAt(child, i);
      nSeen += child ? 1 : 0;
    }
    benchmark::DoNotOptimize(nSeen);
    const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(d);
    dTotal += d;
  }
  IndexTimes()[n] = dTotal / static_cast<double>(state.iterations());
  state.SetComplexityN(n);
}
BENCHMARK(BM_ChildWalkByIndex)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_ChildWalkByNext(benchmark::State& state) {
  KStartObjectModel();
  const int n = static_cast<int>(state.range(0));
  TComPtr<VIVectorObject> group = MakeGroup(n);
  double dTotal = 0;
  int nSeen = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    nSeen = 0;
    for (VIVectorObject* p = group->GetNextChild(nullptr); p; p = group->GetNextChild(p)) ++nSeen;
    benchmark::DoNotOptimize(nSeen);
    const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(d);
    dTotal += d;
  }
  if (nSeen != n) state.SkipWithError("the walk did not pass every child once");
  state.counters["ns/child"] = 1e9 * dTotal / static_cast<double>(state.iterations()) / n;
  if (const auto it = IndexTimes().find(n); it != IndexTimes().end() && it->second > 0)
    state.counters["vs_index"] = dTotal / static_cast<double>(state.iterations()) / it->second;
  state.SetComplexityN(n);
}
BENCHMARK(BM_ChildWalkByNext)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
