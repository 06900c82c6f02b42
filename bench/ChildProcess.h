// Runs a program in a child process for the benchmarks that time whole programs (ours and a
// peer, each cold): output discarded, the child stopped after 300 s
// so that a hang cannot stall a run.
#pragma once

#include <string>
#include <vector>

struct SChildRun {
  bool bOk = false;          // started and exited with 0
  double dSeconds = 0;       // wall time from start to exit
  double dCpuSeconds = 0;    // user and system: what the run itself cost on a busy machine
  double dPeakMb = 0;        // peak resident size in MiB
};

SChildRun RunChildProcess(const std::vector<std::string>& args);
