#pragma once
// The console table, and then each run's time in milliseconds for the closing figures: this
// thread's CPU time (per step when the run counts "steps"), or for a peer's run (a name with
// "Peer") the manual time its child process reported.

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
      const bool bPeer = run.run_name.function_name.find("Peer") != std::string::npos;
      const double t = bPeer ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
      const double ms = t * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      m_ms[run.benchmark_name()] = run.counters.count("steps") ? ms / run.counters.at("steps").value : ms;
    }
  }

 protected:
  // The run of that name, or the first whose name goes on after it with "/" (its arguments and
  // options); -1 for a run that did not report.
  double At(const std::string& strName) const {
    const auto exact = m_ms.find(strName);
    if (exact != m_ms.end()) return exact->second;
    const std::string strPrefix = strName + "/";
    const auto next = m_ms.lower_bound(strPrefix);
    return next != m_ms.end() && next->first.rfind(strPrefix, 0) == 0 ? next->second : -1.0;
  }

 private:
  std::map<std::string, double> m_ms;
};
