// CTest's smoke passes set SORVALE_BENCH_SMOKE in the environment: they prove that each benchmark
// still runs, they do not measure it. Minimum times, warm-up times and iteration counts that a
// benchmark registers for itself (which --benchmark_min_time cannot lower) go through these, so
// that a smoke pass runs each benchmark once.
#pragma once

#include <cstdlib>

inline bool IsBenchSmokeRun() {
  static const bool bSmoke = std::getenv("SORVALE_BENCH_SMOKE") != nullptr;
  return bSmoke;
}
// Seconds to run or warm up for: nearly none in a smoke pass.
inline double BenchSeconds(double dSeconds) { return IsBenchSmokeRun() ? 0.001 : dSeconds; }
inline double BenchWarmUpSeconds(double dSeconds) { return IsBenchSmokeRun() ? 0.0 : dSeconds; }
// A fixed number of iterations: one in a smoke pass.
inline int BenchIterations(int nIterations) { return IsBenchSmokeRun() ? 1 : nIterations; }
