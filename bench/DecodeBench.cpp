// Decoding at scale. Whole documents (1 MB and 50 MB, flat and 500 levels deep, and a million
// sibling rects) are decoded in a fresh process each time, beside `xmllint --noout` on the same
// file in the same run: the reported time is the process's wall time, with the processor time
// and peak memory of both and the ratios. Path
// data, dash arrays, style declarations and transform lists of growing length are parsed in
// process: a parser that walks its text once takes ten times as long for ten times the text.
//
//   build/bench/decode_bench                           everything (the 50 MB runs take minutes)
//   build/bench/decode_bench --benchmark_filter=Path   one group
// The documents are written to a temporary folder that is removed at the end.

#include <benchmark/benchmark.h>

#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "geometry/CKTransformList.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/syntax/CVectorDAttribute.h"
#include "svgdecode/syntax/CVectorTransformAttribute.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr char kChildFlag[] = "--decode-file=";
constexpr char kSvgOpen[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\" viewBox=\"0 0 1000 1000\">\n";

// ============================================================================
// Documents
// ============================================================================

// A few lines of drawing: shapes with presentation attributes and styles, a short path.
void AppendShapes(std::string& out, int n) {
  char line[256];
  std::snprintf(line, sizeof line,
                "<rect x=\"%d\" y=\"%d\" width=\"10\" height=\"12\" fill=\"#%06x\" stroke=\"black\"/>\n"
                "<circle cx=\"%d\" cy=\"%d\" r=\"4.5\" style=\"fill:red;stroke:blue;stroke-width:2\"/>\n"
                "<path d=\"M%d %d L%d %d C1 2 3 4 5 6 z\"/>\n",
                n % 1000, n / 1000 % 1000, static_cast<unsigned>(n) * 2654435u & 0xffffffu, n % 997, n % 991, n % 500, n % 400,
                n % 300, n % 200);
  out += line;
}

// A million rects side by side, each on its own line: an element and a white-space text apiece.
std::string MillionRects() {
  std::string out = kSvgOpen;
  char line[96];
  for (int n = 0; n < 1000000; ++n) {
    std::snprintf(line, sizeof line, "<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\"/>\n", n % 1000, n / 1000);
    out += line;
  }
  out += "</svg>\n";
  return out;
}

std::string FlatDocument(size_t nBytes) {
  std::string out = kSvgOpen;
  for (int n = 0; out.size() < nBytes; ++n) AppendShapes(out, n);
  out += "</svg>\n";
  return out;
}

// Groups nested 500 deep (each with a transform), shapes at the bottom, over and over.
std::string DeepDocument(size_t nBytes) {
  constexpr int kDepth = 500;
  std::string out = kSvgOpen;
  for (int n = 0; out.size() < nBytes; ++n) {
    for (int i = 0; i < kDepth; ++i) out += "<g transform=\"translate(1,1)\">\n";
    for (int i = 0; i < 20; ++i) AppendShapes(out, n * 20 + i);
    for (int i = 0; i < kDepth; ++i) out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

class CDocuments {
 public:
  ~CDocuments() {
    std::error_code ec;
    if (!m_folder.empty()) fs::remove_all(m_folder, ec);
  }
  // The file of the named document, written on first use.
  const std::string& Path(const std::string& strName) {
    auto it = m_paths.find(strName);
    if (it != m_paths.end()) return it->second;
    if (m_folder.empty()) {
      std::string strTemplate = (fs::temp_directory_path() / "decode_bench.XXXXXX").string();
      if (mkdtemp(strTemplate.data())) m_folder = strTemplate;
    }
    const size_t nMb = strName.find("50MB") != std::string::npos ? 50 : 1;
    const std::string strText = strName == "MillionRects"       ? MillionRects()
                                : strName.rfind("Deep", 0) == 0 ? DeepDocument(nMb << 20)
                                                                : FlatDocument(nMb << 20);
    const std::string strPath = (fs::path(m_folder) / (strName + ".svg")).string();
    std::ofstream(strPath, std::ios::binary) << strText;
    return m_paths[strName] = strPath;
  }

 private:
  std::string m_folder;
  std::map<std::string, std::string> m_paths;
};

CDocuments& Documents() {
  static CDocuments s_documents;
  return s_documents;
}

// ============================================================================
// One process per run
// ============================================================================

std::string SelfPath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

// What the child does: start the object model, decode the file, release the tree.
int DecodeInChild(const char* pszPath) {
  if (KStartObjectModel() != 0) return 2;
  int nResult = 0;
  {
    CSVGDecoder3 decoder;
    nResult = decoder.ParseFile(pszPath);
    TComPtr<VIVectorObject> root = decoder.GetRootObject();
    if (!root) nResult = 1;
  }
  KStopObjectModel();
  return nResult == 0 ? 0 : 1;
}

void BM_DecodeDocument(benchmark::State& state, const char* pszName) {
  const std::string strPath = Documents().Path(pszName);
  const std::string strSelf = SelfPath();
  double dSeconds = 0, dCpu = 0, dPeak = 0, dLintSeconds = 0, dLintCpu = 0, dLintPeak = 0;
  for (auto _ : state) {
    const SChildRun mine = RunChildProcess({strSelf, kChildFlag + strPath});
    if (!mine.bOk) {
      state.SkipWithError("the decoder failed");
      return;
    }
    // --huge: xmllint refuses more than 256 levels without it.
    const SChildRun lint = RunChildProcess({"xmllint", "--noout", "--huge", strPath});
    if (!lint.bOk) {
      state.SkipWithError("xmllint is missing or failed (Debian package libxml2-utils)");
      return;
    }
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

BENCHMARK_CAPTURE(BM_DecodeDocument, Flat1MB, "Flat1MB")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeDocument, Deep1MB, "Deep1MB")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeDocument, Flat50MB, "Flat50MB")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeDocument, Deep50MB, "Deep50MB")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeDocument, MillionRects, "MillionRects")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// Warmed up and run for a while, so that every length is timed on memory the process already
// has: a single run of the longest text would mostly time the fresh pages its nodes take.
BENCHMARK(BM_PathData)->Arg(10000)->Arg(100000)->Arg(1000000)->MinWarmUpTime(1.0)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathDataClosing)->ArgsProduct({{10000, 100000}, {0, 1}})->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashArray)->Arg(40000)->Arg(400000)->MinWarmUpTime(0.2)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleDeclarations)->Arg(32000)->Arg(320000)->MinWarmUpTime(0.2)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformList)->Arg(10000)->Arg(100000)->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kChildFlag, sizeof kChildFlag - 1) == 0)
    return DecodeInChild(argv[1] + sizeof kChildFlag - 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
