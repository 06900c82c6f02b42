// The settings store reading and writing large files: 10^4 to 3 x 10^5 entries in one section,
// and 10^4 to 10^5 sections of one entry each. Ours is timed in process (Open parses the whole
// file; one write serialises and replaces it); the peer is Python's configparser reading the
// same file in a fresh `python3` (a RawConfigParser, which folds names to lower case as the
// store compares them), cold, its start-up (an empty file) taken off. items_per_second counts
// entries; it stays level as the file grows when reading and writing are linear.
//
//   build/bench/settings_bench
// The files are written to a temporary folder that is removed at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchDocuments.h"
#include "ChildProcess.h"
#include "platform/settings/CSettingsStore.h"

namespace {

namespace fs = std::filesystem;

const char* const kPeer = "/usr/bin/python3";
const char* const kPeerScript =
    "import configparser, sys\n"
    "c = configparser.RawConfigParser(strict=False, interpolation=None)\n"
    "c.read(sys.argv[1])\n";

CBenchDocuments& Files() {
  static CBenchDocuments s_files;
  return s_files;
}

// A file of nSections sections of nEntries entries each; its path.
std::string WriteFile(const std::string& strName, int nSections, int nEntries) {
  const std::string strPath = Files().Scratch(strName);
  std::ofstream out(strPath, std::ios::binary);
  for (int s = 0; s < nSections; ++s) {
    out << "[Section" << s << "]\n";
    for (int e = 0; e < nEntries; ++e) out << "Entry" << e << "=value " << e << "\n";
    out << "\n";
  }
  return strPath;
}

void RunBeside(benchmark::State& state, int nSections, int nEntries) {
  const std::string strPath =
      WriteFile("s" + std::to_string(nSections) + "e" + std::to_string(nEntries) + ".ini", nSections, nEntries);
  const std::string strEmpty = WriteFile("empty.ini", 0, 0);
  double dOurs = 0, dPeer = 0, dPeerStart = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    CSettingsStore store;
    if (!store.Open(strPath)) return state.SkipWithError("the file does not read");
    // One change: the whole file serialised and written back.
    if (!store.WriteProfileInt("Section0", "Added", 1)) return state.SkipWithError("the file is not written");
    dOurs += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    const SChildRun peer = RunChildProcess({kPeer, "-c", kPeerScript, strPath});
    const SChildRun empty = RunChildProcess({kPeer, "-c", kPeerScript, strEmpty});
    if (!peer.bOk || !empty.bOk) return state.SkipWithError("python3 is missing or failed");
    dPeer += peer.dSeconds;
    dPeerStart += empty.dSeconds;
    WriteFile(fs::path(strPath).filename().string(), nSections, nEntries);  // as it was
    state.ResumeTiming();
  }
  const double dIterations = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nSections) * nEntries);
  const double dPeerWork = std::max(0.0, dPeer - dPeerStart);
  state.counters["configparser_s"] = dPeerWork / dIterations;
  state.counters["time_vs_configparser"] = dPeerWork > 0 ? dOurs / dPeerWork : 0;
}

void BM_EntriesInOneSection(benchmark::State& state) { RunBeside(state, 1, static_cast<int>(state.range(0))); }
void BM_SectionsOfOneEntry(benchmark::State& state) { RunBeside(state, static_cast<int>(state.range(0)), 1); }

BENCHMARK(BM_EntriesInOneSection)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionsOfOneEntry)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
