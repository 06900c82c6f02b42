#pragma once
// What the filter benchmarks share: medians of wall times, rsvg-convert timed on a filtered
// document against the same document without the filter (each run a new process), and the
// table line of one pair.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace filter_bench {

// The five-primitive filter both benchmarks run, over a 1024 x 1024 rectangle filled with a
// translucent diagonal gradient; the attributes are added to the rectangle.
inline std::string FilterDocument(const char* pszRectAttributes) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024'><defs>") +
         "<linearGradient id='g' x2='1' y2='1'><stop offset='0' stop-color='#ff8800' stop-opacity='0.6'/>"
         "<stop offset='1' stop-color='#0000ff'/></linearGradient>"
         "<filter id='f' x='0' y='0' width='1' height='1'>"
         "<feColorMatrix type='saturate' values='0.5' result='grey'/>"
         "<feComponentTransfer in='grey' result='light'><feFuncR type='table' tableValues='0 0.5 1'/>"
         "<feFuncG type='linear' slope='0.8' intercept='0.1'/>"
         "<feFuncB type='gamma' amplitude='1' exponent='0.5' offset='0'/></feComponentTransfer>"
         "<feBlend mode='multiply' in='light' in2='SourceGraphic' result='blend'/>"
         "<feComposite operator='arithmetic' k2='0.5' k3='0.5' in='blend' in2='grey' result='mix'/>"
         "<feMerge><feMergeNode in='SourceGraphic'/><feMergeNode in='mix'/></feMerge></filter>"
         "</defs><rect width='1024' height='1024' fill='url(#g)' " +
         pszRectAttributes + "/></svg>";
}

// Writes the text to a file of the process's own under /tmp; answers the path.
inline std::string WriteBenchFile(const std::string& text, const char* pszTag) {
  const std::string strPath = std::string("/tmp/sorvale-") + pszTag + "-" + std::to_string(getpid()) + ".svg";
  FILE* pFile = std::fopen(strPath.c_str(), "w");
  if (pFile) {
    std::fputs(text.c_str(), pFile);
    std::fclose(pFile);
  }
  return strPath;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

inline double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Wall time of one rsvg-convert process on the file; negative when it cannot run.
inline double RunRsvg(const std::string& strPath) {
  const std::string strOut = strPath + ".png";
  const char* argv[] = {"rsvg-convert", "-o", strOut.c_str(), strPath.c_str(), nullptr};
  const double t0 = Now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double dSeconds = Now() - t0;
  std::remove(strOut.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return dSeconds;
}

// rsvg-convert's cost of the filter: the median of the filtered document's runs minus the
// median of the plain one's (both files are removed afterwards). Each iteration's manual time
// is its own difference; the state is skipped when rsvg-convert does not run.
inline double TimeRsvgFilter(benchmark::State& state, const std::string& strFiltered, const std::string& strPlain) {
  std::vector<double> filtered, plain;
  for (auto _ : state) {
    const double a = RunRsvg(strFiltered), b = RunRsvg(strPlain);
    if (a < 0 || b < 0) {
      state.SkipWithError("rsvg-convert did not run");
      break;
    }
    filtered.push_back(a);
    plain.push_back(b);
    state.SetIterationTime(std::max(0.0, a - b));
  }
  std::remove(strFiltered.c_str());
  std::remove(strPlain.c_str());
  const double dCost = std::max(0.0, Median(filtered) - Median(plain));
  state.counters["ms"] = dCost * 1e3;
  return dCost;
}

// Runs the benchmarks the command line selects; false for an argument it does not know.
inline bool RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  return true;
}

inline void PrintRatio(const char* pszName, double dOurs, double dPeer, const char* pszPeer) {
  if (dOurs <= 0 || dPeer <= 0) return;
  std::printf("%-22s ours %8.2f ms  %-12s %8.2f ms  ratio %5.2f\n", pszName, dOurs * 1e3, pszPeer, dPeer * 1e3,
              dOurs / dPeer);
}

}  // namespace filter_bench
