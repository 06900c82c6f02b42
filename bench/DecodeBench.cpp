// Decoding at scale. Whole documents (1 MB and 50 MB, flat and 500 levels deep, a million
// sibling rects, and the large drawing) are checked by `svgtool check` in a fresh process each
// time, beside `xmllint --noout --huge` on the same file in the same run: the reported time is
// the process's wall time, with the processor time and peak memory of both and the ratios. Path
// data, dash arrays, style declarations and transform lists of growing length are parsed in
// process: a parser that walks its text once takes ten times as long for ten times the text.
//
//   build/bench/decode_bench                           everything (the 50 MB runs take minutes)
//   build/bench/decode_bench --benchmark_filter=Path   one group
// The documents are written to a temporary folder that is removed at the end. On a busy machine
// the processor-time ratio (cpu_vs_xmllint) is the steadier one.

#include <benchmark/benchmark.h>

#include "BenchDocuments.h"
#include "ChildProcess.h"
#include "SmokeRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "geometry/CKTransformList.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/syntax/CVectorDAttribute.h"
#include "svgdecode/syntax/CVectorTransformAttribute.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

namespace fs = std::filesystem;

// The documents in a fresh `svgtool check` each time (the program a user runs), beside
// `xmllint --noout --huge`: wall time, processor time and peak memory of both, and the ratios.
void RunDecodeBeside(benchmark::State& state, const std::string& strPath) {
  if (strPath.empty()) return state.SkipWithError("the document could not be written");
  double dSeconds = 0, dCpu = 0, dPeak = 0, dLintSeconds = 0, dLintCpu = 0, dLintPeak = 0;
  for (auto _ : state) {
    const SChildRun mine = RunChildProcess({SVGTOOL_PATH, "check", strPath});
    if (!mine.bOk) return state.SkipWithError("svgtool check failed");
    // --huge: xmllint refuses more than 256 levels without it.
    const SChildRun lint = RunChildProcess({"xmllint", "--noout", "--huge", strPath});
    if (!lint.bOk) return state.SkipWithError("xmllint is missing or failed (Debian package libxml2-utils)");
    state.SetIterationTime(mine.dSeconds);
    dSeconds += mine.dSeconds;
    dCpu += mine.dCpuSeconds;
    dPeak = std::max(dPeak, mine.dPeakMb);
    dLintSeconds += lint.dSeconds;
    dLintCpu += lint.dCpuSeconds;
    dLintPeak = std::max(dLintPeak, lint.dPeakMb);
  }
  const double dIterations = static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(fs::file_size(strPath)) / (1 << 20);
  state.counters["peak_MB"] = dPeak;
  state.counters["xmllint_s"] = dLintSeconds / dIterations;
  state.counters["xmllint_peak_MB"] = dLintPeak;
  state.counters["time_vs_xmllint"] = dLintSeconds > 0 ? dSeconds / dLintSeconds : 0;
  state.counters["cpu_s"] = dCpu / dIterations;
  state.counters["cpu_vs_xmllint"] = dLintCpu > 0 ? dCpu / dLintCpu : 0;
  state.counters["peak_vs_xmllint"] = dLintPeak > 0 ? dPeak / dLintPeak : 0;
}

CBenchDocuments& Documents() {
  static CBenchDocuments s_documents;
  return s_documents;
}

void BM_DecodeDocument(benchmark::State& state, const char* pszName) {
  RunDecodeBeside(state, Documents().Path(pszName));
}

void BM_DecodeLargeDrawing(benchmark::State& state) { RunDecodeBeside(state, LARGE_DRAWING_PATH); }

// One path of a million arcs, or of a million short lines (scripts/make-hostile-drawings.py).
void BM_DecodeHostilePath(benchmark::State& state, const char* pszFile) {
  RunDecodeBeside(state, std::string(HOSTILE_DIR) + "/" + pszFile);
}

// The million arcs as svgtool saves them: about three cubics each, 120 MB of path data.
void BM_DecodeSavedArcs(benchmark::State& state) {
  const fs::path saved = fs::temp_directory_path() / ("decode-bench-saved-arcs-" + std::to_string(getpid()) + ".svg");
  if (!RunChildProcess({SVGTOOL_PATH, "save", std::string(HOSTILE_DIR) + "/arcs.svg", saved.string()}).bOk)
    return state.SkipWithError("svgtool save failed");
  RunDecodeBeside(state, saved.string());
  std::error_code error;
  fs::remove(saved, error);
}

// ============================================================================
// Attribute parsers
// ============================================================================

bool StartModel() {
  static const bool s_bStarted = KStartObjectModel() == 0;
  return s_bStarted;
}

std::string PathText(int nCommands) {
  std::string out = "M0 0";
  char item[48];
  for (int i = 1; i < nCommands; ++i) {
    // Lines, curves and relative moves in turn; the numbers vary so no two commands repeat.
    switch (i % 4) {
      case 0: std::snprintf(item, sizeof item, " L%d %d", i % 1000, i * 7 % 1000); break;
      case 1: std::snprintf(item, sizeof item, " c1.5 2 3,4 %d.25 -6", i % 97); break;
      case 2: std::snprintf(item, sizeof item, " h%d", i % 50); break;
      default: std::snprintf(item, sizeof item, " q2 3 %d %d", i % 13, i % 17); break;
    }
    out += item;
  }
  return out;
}

// Path data of nCommands commands parsed into a fresh node list, over and over.
void ParsePathText(benchmark::State& state, const std::string& strText, int nCommands) {
  if (!StartModel()) return state.SkipWithError("the object model did not start");
  const CString text(strText);
  for (auto _ : state) {
    TComPtr<VIVectorValue> value;
    CreateVectorValue(value, CVectorDValue::kTypeId);
    TComPtr<VIVectorDValue> path;
    path.QueryFrom(value.Get());
    path->SetNodes(new CVectorNodeCollection);
    if (CVectorDAttribute::ParsePathData(text, path.Get()) != 0) return state.SkipWithError("malformed");
    benchmark::DoNotOptimize(path->GetNodes());
  }
  state.SetItemsProcessed(state.iterations() * nCommands);
}

void BM_PathData(benchmark::State& state) {
  const int nCommands = static_cast<int>(state.range(0));
  ParsePathText(state, PathText(nCommands), nCommands);
}

// One subpath closed and taken up again over and over ("l1 1z" repeated): each command goes on
// from the subpath's start.
void BM_PathDataClosing(benchmark::State& state) {
  const int nCommands = static_cast<int>(state.range(0));
  std::string strText = "M0 0";
  for (int i = 1; i < nCommands; i += 2) strText += i % 4 == 1 ? " l1 1z" : " h2z";
  // Or a line in place of the moveto: the first node then starts the path whatever its type.
  if (state.range(1)) strText[0] = 'L';
  ParsePathText(state, strText, nCommands);
}

// A document whose root carries one long attribute, decoded in process.
void DecodeRootAttribute(benchmark::State& state, const std::string& strAttribute, int nItems) {
  if (!StartModel()) return state.SkipWithError("the object model did not start");
  const std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" " +
                              strAttribute + "/>";
  for (auto _ : state) {
    CSVGDecoder3 decoder;
    const int nResult = decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(strText.data()),
                                            strText.size(), "bench.svg");
    if (nResult != 0 || decoder.Errors().GetCount() != 0) return state.SkipWithError("not decoded cleanly");
  }
  state.SetItemsProcessed(state.iterations() * nItems);
}

void BM_DashArray(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string strValue;
  for (int i = 0; i < n; ++i) strValue += std::to_string(i % 97 + 1) + (i % 3 ? " " : ",");
  DecodeRootAttribute(state, "stroke-dasharray=\"" + strValue + "\"", n);
}

void BM_StyleDeclarations(benchmark::State& state) {
  static const char* const kDeclarations[] = {"fill:red", "stroke:#00f", "stroke-width:2",
                                              "opacity:0.5", "font-size:12"};
  const int n = static_cast<int>(state.range(0));
  std::string strValue;
  for (int i = 0; i < n; ++i) (strValue += kDeclarations[i % 5]) += ';';
  DecodeRootAttribute(state, "style=\"" + strValue + "\"", n);
}

void BM_TransformList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string strText;
  for (int i = 0; i < n; ++i) strText += i % 2 ? "translate(1,2) " : "rotate(0.5 10 10) ";
  const CString text(strText);
  for (auto _ : state) {
    CKTransformList list;
    if (KParseTransformList(text, list) != 0) return state.SkipWithError("malformed");
    benchmark::DoNotOptimize(list.GetMatrix());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK_CAPTURE(BM_DecodeDocument, Flat1MB, "Flat1MB")->UseManualTime()->Iterations(BenchIterations(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeDocument, Deep1MB, "Deep1MB")->UseManualTime()->Iterations(BenchIterations(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeDocument, Flat50MB, "Flat50MB")->UseManualTime()->Iterations(BenchIterations(1))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeDocument, Deep50MB, "Deep50MB")->UseManualTime()->Iterations(BenchIterations(1))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeDocument, MillionRects, "MillionRects")->UseManualTime()->Iterations(BenchIterations(1))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLargeDrawing)->UseManualTime()->Iterations(BenchIterations(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeHostilePath, Arcs, "arcs.svg")->UseManualTime()->Iterations(BenchIterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeHostilePath, Strokes, "strokes.svg")->UseManualTime()->Iterations(BenchIterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSavedArcs)->UseManualTime()->Iterations(BenchIterations(3))->Unit(benchmark::kMillisecond);
// Warmed up and run for a while, so that every length is timed on memory the process already
// has: a single run of the longest text would mostly time the fresh pages its nodes take.
BENCHMARK(BM_PathData)->Arg(10000)->Arg(100000)->Arg(1000000)->MinWarmUpTime(BenchWarmUpSeconds(1.0))->MinTime(BenchSeconds(2.0))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathDataClosing)->ArgsProduct({{10000, 100000}, {0, 1}})->MinWarmUpTime(BenchWarmUpSeconds(0.2))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashArray)->Arg(40000)->Arg(400000)->MinWarmUpTime(BenchWarmUpSeconds(0.2))->MinTime(BenchSeconds(2.0))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleDeclarations)->Arg(32000)->Arg(320000)->MinWarmUpTime(BenchWarmUpSeconds(0.2))->MinTime(BenchSeconds(2.0))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformList)->Arg(10000)->Arg(100000)->MinWarmUpTime(BenchWarmUpSeconds(0.2))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
