// The gradient library over 50 files of 1000 gradients each: its first Load (every file parsed)
// beside `svgtool check` of the same 50 files (each a whole program run, cold), limit 1.5; and
// a Rescan with nothing changed, limit one 16 ms frame. Ours is thread CPU time, the peer's
// the children's CPU time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "StepTimeReporter.h"
#include "app/paint/ResourceLibraries.h"
#include "svgdecode/ObjectModel.h"

namespace fs = std::filesystem;

namespace {

// Both counts feed the expected total: a full load must hold 50 x 1000 = 50000 gradients.
constexpr int kFiles = 50;
constexpr int kGradientsPerFile = 1000;

// The user folder holding Gradients/ with the 50 files, written once per run.
const fs::path& Folder() {
  // The lambda runs on the first call only; later calls return the same path without touching the
  // disk.
  static const fs::path s_folder = [] {
    fs::path folder = fs::temp_directory_path() / "sorvale-library-bench";
    // Files left by an interrupted run would otherwise be loaded as well and upset the exact
    // gradient count.
    fs::remove_all(folder);
    fs::create_directories(folder / "Gradients");
    for (int nFile = 0; nFile < kFiles; ++nFile) {
      std::ofstream out(folder / "Gradients" / ("g" + std::to_string(nFile) + ".svg"));
      out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"500\">\n";
      for (int i = 0; i < kGradientsPerFile; ++i) {
        char szColor[8];
        // The mask keeps the colour to six hex digits, so with the # and the terminator it fills
        // the eight bytes exactly. File 1, gradient 1 gives 7919 + 104729 = 112648, written as
        // #01b808.
        std::snprintf(szColor, sizeof szColor, "#%06x", (nFile * 7919 + i * 104729) & 0xFFFFFF);
        out << "  <linearGradient id=\"g" << nFile << "_" << i << "\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\">\n"
            << "    <stop offset=\"0%\" stop-color=\"" << szColor << "\"/>\n"
            << "    <stop offset=\"50%\" stop-color=\"#ffffff\" stop-opacity=\"0.5\"/>\n"
            << "    <stop offset=\"100%\" stop-color=\"#000000\"/>\n  </linearGradient>\n";
      }
      out << "</svg>\n";
    }
    return folder;
  }();
  return s_folder;
}

// Called ahead of the timed loops, so writing the files on first use is not measured.
void Start() {
  KStartObjectModel();
  SetResourceLibraryFolders("", Folder().string().c_str());
}

void BM_FirstLoad(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    CGradientCache library;
    // The exact count matters: a load that dropped files or gradients would look faster than it
    // is.
    if (library.Load(&CGradientCache::LoadPatterns()) != 0 || library.GetCount() != kFiles * kGradientsPerFile)
      return state.SkipWithError("the library did not load");
    state.PauseTiming();
    // The library's destructor runs at the end of the loop body, after timing has resumed, so the
    // elements are released here.
    library.Flush();  // freeing the elements is not part of the load
    state.ResumeTiming();
  }
}

void BM_RescanUnchanged(benchmark::State& state) {
  Start();
  CGradientCache library;
  // This load fills the library outside the loop; each round then rescans the same untouched
  // files.
  if (library.Load(&CGradientCache::LoadPatterns()) != 0) return state.SkipWithError("the library did not load");
  for (auto _ : state) {
    if (library.Rescan() != 0) return state.SkipWithError("the rescan failed");
  }
}

void BM_PeerSvgtoolCheck(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    double dSeconds = 0;
    for (int nFile = 0; nFile < kFiles; ++nFile) {
      const fs::path file = Folder() / "Gradients" / ("g" + std::to_string(nFile) + ".svg");
      const SChildRun run = RunChildProcess({SVGTOOL_PATH, "check", file.string()});
      if (!run.bOk) return state.SkipWithError("svgtool did not run");
      dSeconds += run.dCpuSeconds;
    }
    // The work is done in child processes, so their summed CPU time is handed over by hand. One
    // iteration covers all 50 files, as one Load does.
    state.SetIterationTime(dSeconds);
  }
}

class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double load = At("BM_FirstLoad"), check = At("BM_PeerSvgtoolCheck"), rescan = At("BM_RescanUnchanged");
    // Both times must be present before dividing, as when a filter leaves one benchmark out. A
    // load of 300 ms against 200 ms prints 1.500.
    if (load > 0 && check > 0)
      std::printf("first Load of %d x %d gradients / svgtool check: %.3f (limit 1.5)\n", kFiles, kGradientsPerFile,
                  load / check);
    if (rescan > 0) std::printf("Rescan, nothing changed: %.3f ms (limit 16)\n", rescan);
  }
};

}  // namespace

BENCHMARK(BM_PeerSvgtoolCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond)->Iterations(2);
// The reporter prints this time as milliseconds against the 16 ms limit, so the unit here must
// stay in step with that text.
BENCHMARK(BM_RescanUnchanged)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Runs after the last benchmark, since they all read these files.
  fs::remove_all(Folder());
  return 0;
}
