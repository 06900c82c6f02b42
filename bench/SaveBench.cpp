// Saving whole documents, each beside `xmllint --format IN --output OUT` writing the same
// file, cold, in the same run: `svgtool save IN OUT` (decode and write, a fresh process) and the
// drawing window's Save (the document of a headless program with the file open, saved through
// the document layer in a fresh process; only the save is timed, the figure the user waits for
// after choosing Save). Documents: the 1 MB and 50 MB random-shape ones of decode_bench, the
// large drawing and the 10 000-shape drawing of the interaction benchmarks, and the 1 MB one
// saved compressed (.svgz, zlib's default level) beside `xmllint --format` piped into gzip.
// Each prints wall time, processor time and peak memory of ours and the peer and the ratios;
// on a busy machine the processor-time ratio is the steadier one. Ours and the peer take turns
// in each iteration; the 50 MB drawing runs three of them, so that one slow turn of either side
// does not decide its ratio.
//
//   build/bench/save_bench                            everything (the 50 MB runs take minutes)
//   build/bench/save_bench --benchmark_filter=1MB     one size

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchDocuments.h"
#include "BenchDrawing.h"
#include "ChildProcess.h"
#include "HeadlessApp.h"
#include "SmokeRun.h"
#include "app/doc/CSorvaleDoc.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSaveFlag[] = "--window-save=";

CBenchDocuments& Documents() {
  static CBenchDocuments s_documents;
  return s_documents;
}

std::string DocumentPath(const std::string& strName) {
  if (strName == "LargeDrawing") return LARGE_DRAWING_PATH;
  if (strName == "Shapes10000") {
    static const std::string s_strPath = KWriteBenchDrawing("sorvale-save-bench.svg");
    return s_strPath;
  }
  return Documents().Path(strName);
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The child: the program opens IN in a drawing window, and the document saves itself to OUT as
// the window's Save does. The save's wall and processor seconds go to REPORT.
int WindowSaveInChild(const std::string& strArgs) {
  const size_t nFirst = strArgs.find(','), nSecond = strArgs.find(',', nFirst + 1);
  if (nFirst == std::string::npos || nSecond == std::string::npos) return 2;
  const std::string strIn = strArgs.substr(0, nFirst), strOut = strArgs.substr(nFirst + 1, nSecond - nFirst - 1),
                    strReport = strArgs.substr(nSecond + 1);
  SHeadlessApp program(strIn);
  CDocument* pDocument = program.pView ? program.pView->GetDocument() : nullptr;
  auto* pDrawing = dynamic_cast<CSorvaleDoc*>(pDocument);
  if (!pDrawing) return 1;
  const double dCpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const BOOL bSaved = pDrawing->OnSaveDocument(strOut.c_str());
  const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double dSaveCpu = CpuSeconds() - dCpu;
  pDrawing->SetModifiedFlag(FALSE);
  if (!bSaved) return 1;
  std::ofstream(strReport) << dSeconds << ' ' << dSaveCpu << '\n';
  return 0;
}

struct SFigures {
  double dSeconds = 0, dCpu = 0, dPeak = 0;
  void Add(double dS, double dC, double dP) {
    dSeconds += dS;
    dCpu += dC;
    dPeak = std::max(dPeak, dP);
  }
};

// xmllint formatting the document into strOut; compressed through gzip's default level.
SChildRun RunXmllint(const std::string& strIn, const std::string& strOut, bool bCompressed) {
  if (!bCompressed) return RunChildProcess({"xmllint", "--huge", "--format", strIn, "--output", strOut});
  return RunChildProcess({"sh", "-c", "xmllint --huge --format \"$0\" | gzip -6 > \"$1\"", strIn, strOut});
}

void Report(benchmark::State& state, const std::string& strIn, const SFigures& ours, const SFigures& peer) {
  const double dIterations = static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(fs::file_size(strIn)) / (1 << 20);
  state.counters["cpu_s"] = ours.dCpu / dIterations;
  state.counters["xmllint_s"] = peer.dSeconds / dIterations;
  state.counters["xmllint_cpu_s"] = peer.dCpu / dIterations;
  state.counters["time_vs_xmllint"] = peer.dSeconds > 0 ? ours.dSeconds / peer.dSeconds : 0;
  state.counters["cpu_vs_xmllint"] = peer.dCpu > 0 ? ours.dCpu / peer.dCpu : 0;
  if (ours.dPeak > 0) {
    state.counters["peak_MB"] = ours.dPeak;
    state.counters["xmllint_peak_MB"] = peer.dPeak;
  }
}

// `svgtool save IN OUT` beside xmllint.
void SvgtoolSaveBeside(benchmark::State& state, const std::string& strIn, const char* pszName, bool bCompressed) {
  if (strIn.empty()) return state.SkipWithError("the document could not be written");
  const std::string strOut = Documents().Scratch(std::string("svgtool-") + pszName + (bCompressed ? ".svgz" : ".svg"));
  const std::string strPeerOut = Documents().Scratch(std::string("xmllint-") + pszName + (bCompressed ? ".svgz" : ".svg"));
  SFigures ours, peer;
  for (auto _ : state) {
    const SChildRun mine = RunChildProcess({SVGTOOL_PATH, "save", strIn, strOut});
    if (!mine.bOk) return state.SkipWithError("svgtool save failed");
    const SChildRun lint = RunXmllint(strIn, strPeerOut, bCompressed);
    if (!lint.bOk) return state.SkipWithError("xmllint is missing or failed (Debian package libxml2-utils)");
    state.SetIterationTime(mine.dSeconds);
    ours.Add(mine.dSeconds, mine.dCpuSeconds, mine.dPeakMb);
    peer.Add(lint.dSeconds, lint.dCpuSeconds, lint.dPeakMb);
  }
  Report(state, strIn, ours, peer);
  state.counters["out_MB"] = static_cast<double>(fs::file_size(strOut)) / (1 << 20);
  state.counters["xmllint_out_MB"] = static_cast<double>(fs::file_size(strPeerOut)) / (1 << 20);
}

void BM_SvgtoolSave(benchmark::State& state, const char* pszName, bool bCompressed) {
  SvgtoolSaveBeside(state, DocumentPath(pszName), pszName, bCompressed);
}

// One path of a million arcs, or of a million short lines (scripts/make-hostile-drawings.py).
void BM_SvgtoolSaveHostilePath(benchmark::State& state, const char* pszFile) {
  SvgtoolSaveBeside(state, std::string(HOSTILE_DIR) + "/" + pszFile, pszFile, false);
}

// The window's Save beside xmllint.
void BM_WindowSave(benchmark::State& state, const char* pszName, bool bCompressed) {
  const std::string strIn = DocumentPath(pszName);
  if (strIn.empty()) return state.SkipWithError("the document could not be written");
  const std::string strOut = Documents().Scratch(std::string("window-") + pszName + (bCompressed ? ".svgz" : ".svg"));
  const std::string strPeerOut = Documents().Scratch(std::string("xmllint-") + pszName + (bCompressed ? ".svgz" : ".svg"));
  const std::string strReport = Documents().Scratch("window-save.txt");
  SFigures ours, peer;
  for (auto _ : state) {
    const SChildRun mine = RunChildProcess({KSelfPath(), kSaveFlag + strIn + "," + strOut + "," + strReport});
    double dSeconds = -1, dCpu = -1;
    std::ifstream(strReport) >> dSeconds >> dCpu;
    std::remove(strReport.c_str());
    if (!mine.bOk || dSeconds < 0) return state.SkipWithError("the window did not save");
    const SChildRun lint = RunXmllint(strIn, strPeerOut, bCompressed);
    if (!lint.bOk) return state.SkipWithError("xmllint is missing or failed (Debian package libxml2-utils)");
    state.SetIterationTime(dSeconds);
    ours.Add(dSeconds, dCpu, 0);
    peer.Add(lint.dSeconds, lint.dCpuSeconds, lint.dPeakMb);
  }
  Report(state, strIn, ours, peer);
}

}  // namespace

#define SORVALE_SAVE_CASES(Name, nIterations)                                                                  \
  BENCHMARK_CAPTURE(BM_SvgtoolSave, Name, #Name, false)->UseManualTime()->Iterations(BenchIterations(nIterations))->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_WindowSave, Name, #Name, false)->UseManualTime()->Iterations(BenchIterations(nIterations))->Unit(benchmark::kMillisecond)

SORVALE_SAVE_CASES(Flat1MB, 5);
SORVALE_SAVE_CASES(Shapes10000, 5);
SORVALE_SAVE_CASES(LargeDrawing, 5);
SORVALE_SAVE_CASES(Flat50MB, 3);
BENCHMARK_CAPTURE(BM_SvgtoolSave, Flat1MBCompressed, "Flat1MB", true)->UseManualTime()->Iterations(BenchIterations(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSave, Flat1MBCompressed, "Flat1MB", true)->UseManualTime()->Iterations(BenchIterations(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SvgtoolSaveHostilePath, Arcs, "arcs.svg")->UseManualTime()->Iterations(BenchIterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SvgtoolSaveHostilePath, Strokes, "strokes.svg")->UseManualTime()->Iterations(BenchIterations(3))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kSaveFlag, sizeof kSaveFlag - 1) == 0)
    return WindowSaveInChild(argv[1] + sizeof kSaveFlag - 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
