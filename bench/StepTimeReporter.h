#pragma once
// The console table, and then each run's CPU time in milliseconds for the closing figures: per
// step when the run counts "steps".

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class CStepTimeReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const double ms = run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      m_ms[run.benchmark_name()] = run.counters.count("steps") ? ms / run.counters.at("steps").value : ms;
    }
  }

 protected:
  // -1 for a run that did not report.
  double At(const char* pszName) const {
    const auto found = m_ms.find(pszName);
    return found == m_ms.end() ? -1.0 : found->second;
  }

 private:
  std::map<std::string, double> m_ms;
};
