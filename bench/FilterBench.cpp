// The filter executor on a 1024 x 1024 image, time per run:
// - Graph: five primitives (colour matrix, component transfer, blend, arithmetic composite and
//   the over composite of a two-node merge) with the linear-light conversion around the run;
// - GroupOpacity: the single component-transfer pass of a group opacity, no conversion.
// Peers on the same work in the same run, each run cold (new images, or a new process):
// - cairo paints the image with alpha 0.5 onto a new surface (the group opacity);
// - rsvg-convert renders the same filter over a 1024 x 1024 rectangle; the same document
//   without the filter is timed too, and the difference is taken as the filter's cost (both
//   also parse, draw the rectangle and write a PNG). Skipped when rsvg-convert is missing.
// After the benchmarks a table prints each pair's milliseconds and ratio (ours / peer, below
// 1 is faster).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pixel/CRowIterator.h"
#include "raster/filter/CKFilterExecutor.h"
#include "raster/filter/EffectRecords.h"

#ifdef SORVALE_BENCH_CAIRO
#include <cairo.h>
#endif

extern char** environ;

namespace {

constexpr int kSide = 1024;

double g_dOursGraph = 0, g_dOursOpacity = 0, g_dCairoOpacity = 0, g_dRsvgGraph = 0;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A premultiplied diagonal gradient from translucent orange to opaque blue.
void MakeSource(CRowIterator& image) {
  image.CreateBGRxA(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    std::uint8_t* p = nullptr;
    image.GetRow(&p, y);
    for (int x = 0; x < kSide; ++x, p += 4) {
      const int t = (x + y) * 255 / (2 * kSide - 2);
      const int a = 153 + t * 102 / 255;
      const int r = 255 - t, g = 136 * (255 - t) / 255, b = t;
      p[0] = static_cast<std::uint8_t>(b * a / 255);
      p[1] = static_cast<std::uint8_t>(g * a / 255);
      p[2] = static_cast<std::uint8_t>(r * a / 255);
      p[3] = static_cast<std::uint8_t>(a);
    }
    image.ReleaseRow(y);
  }
}

// The five primitives, as the filter elements of the rsvg document below would add them.
void AddGraph(CKFilterExecutor& e) {
  CKColorMatrixRecord saturate;
  saturate.m_nType = keMatrixSaturate;
  saturate.m_nValueCount = 1;
  saturate.m_dValues[0] = 0.5;
  e.AddPrimitive(&saturate, "grey", "", "");
  CKComponentTransferRecord transfer;
  transfer.m_funcR = {keTransferTable, 3, {0, 0.5, 1}};
  transfer.m_funcG = {keTransferLinear, 2, {0.8, 0.1}};
  transfer.m_funcB = {keTransferGamma, 3, {1, 0.5, 0}};
  e.AddPrimitive(&transfer, "light", "grey", "");
  CKBlendRecord blend;
  blend.m_nMode = keBlendModeMultiply;
  e.AddPrimitive(&blend, "blend", "light", "SourceGraphic");
  CKCompositeRecord arithmetic;
  arithmetic.m_nOperator = keCompositeArithmetic;
  arithmetic.m_dK2 = arithmetic.m_dK3 = 0.5;
  e.AddPrimitive(&arithmetic, "mix", "blend", "grey");
  CKCompositeRecord over;
  e.AddPrimitive(&over, "MergeNodemixSourceGraphic", "mix", "SourceGraphic");
}

// Median seconds of Execute over a fresh copy of the source, the executor built each run.
double TimeExecutor(benchmark::State& state, void (*pfnAdd)(CKFilterExecutor&)) {
  CRowIterator original;
  MakeSource(original);
  std::vector<double> runs;
  for (auto _ : state) {
    state.PauseTiming();
    CRowIterator source;
    source.CreateCopy(original);
    state.ResumeTiming();
    const double t0 = Now();
    CKFilterExecutor* e = CreateFilterExecutor();
    pfnAdd(*e);
    if (e->Execute(source, nullptr, -1) != 0) state.SkipWithError("the run failed");
    DestroyFilterExecutor(e);
    runs.push_back(Now() - t0);
  }
  state.counters["ms"] = Median(runs) * 1e3;
  return Median(runs);
}

void AddOpacity(CKFilterExecutor& e) {
  CKComponentTransferRecord opacity;
  opacity.m_funcA = {keTransferLinear, 2, {0.5, 0}};
  e.SetColorInterpolation(0);
  e.AddPrimitive(&opacity, "", "", "");
}

void BM_Graph(benchmark::State& state) { g_dOursGraph = TimeExecutor(state, AddGraph); }
BENCHMARK(BM_Graph)->Unit(benchmark::kMillisecond);

void BM_GroupOpacity(benchmark::State& state) { g_dOursOpacity = TimeExecutor(state, AddOpacity); }
BENCHMARK(BM_GroupOpacity)->Unit(benchmark::kMillisecond);

#ifdef SORVALE_BENCH_CAIRO
void BM_CairoGroupOpacity(benchmark::State& state) {
  CRowIterator original;
  MakeSource(original);
  cairo_surface_t* pSource = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
  cairo_surface_flush(pSource);
  for (int y = 0; y < kSide; ++y) {
    std::uint8_t* p = nullptr;
    original.GetRow(&p, y);
    std::copy(p, p + 4 * kSide, cairo_image_surface_get_data(pSource) + y * cairo_image_surface_get_stride(pSource));
    original.ReleaseRow(y);
  }
  cairo_surface_mark_dirty(pSource);
  std::vector<double> runs;
  for (auto _ : state) {
    const double t0 = Now();
    cairo_surface_t* pTarget = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(pTarget);
    cairo_set_source_surface(cr, pSource, 0, 0);
    cairo_paint_with_alpha(cr, 0.5);
    cairo_destroy(cr);
    cairo_surface_flush(pTarget);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(pTarget));
    cairo_surface_destroy(pTarget);
    runs.push_back(Now() - t0);
  }
  cairo_surface_destroy(pSource);
  g_dCairoOpacity = Median(runs);
  state.counters["ms"] = g_dCairoOpacity * 1e3;
}
BENCHMARK(BM_CairoGroupOpacity)->Unit(benchmark::kMillisecond);
#endif

const char kFilter[] =
    "<filter id='f' x='0' y='0' width='1' height='1'>"
    "<feColorMatrix type='saturate' values='0.5' result='grey'/>"
    "<feComponentTransfer in='grey' result='light'><feFuncR type='table' tableValues='0 0.5 1'/>"
    "<feFuncG type='linear' slope='0.8' intercept='0.1'/>"
    "<feFuncB type='gamma' amplitude='1' exponent='0.5' offset='0'/></feComponentTransfer>"
    "<feBlend mode='multiply' in='light' in2='SourceGraphic' result='blend'/>"
    "<feComposite operator='arithmetic' k2='0.5' k3='0.5' in='blend' in2='grey' result='mix'/>"
    "<feMerge><feMergeNode in='SourceGraphic'/><feMergeNode in='mix'/></feMerge></filter>";

std::string WriteDocument(bool bFiltered) {
  const std::string strPath = std::string("/tmp/sorvale-filter-bench-") + (bFiltered ? "f" : "p") + "-" +
                              std::to_string(getpid()) + ".svg";
  std::ofstream out(strPath);
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024'><defs>"
      << "<linearGradient id='g' x2='1' y2='1'><stop offset='0' stop-color='#ff8800' stop-opacity='0.6'/>"
      << "<stop offset='1' stop-color='#0000ff'/></linearGradient>" << kFilter << "</defs>"
      << "<rect width='1024' height='1024' fill='url(#g)'" << (bFiltered ? " filter='url(#f)'" : "") << "/></svg>";
  return strPath;
}

// Wall time of one rsvg-convert process on the file; negative when it cannot run.
double RunRsvg(const std::string& strPath) {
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

void BM_RsvgGraph(benchmark::State& state) {
  const std::string strFiltered = WriteDocument(true), strPlain = WriteDocument(false);
  std::vector<double> filtered, plain;
  for (auto _ : state) {
    const double a = RunRsvg(strFiltered), b = RunRsvg(strPlain);
    if (a < 0 || b < 0) {
      state.SkipWithError("rsvg-convert did not run");
      break;
    }
    filtered.push_back(a);
    plain.push_back(b);
    state.SetIterationTime(a - b);
  }
  std::remove(strFiltered.c_str());
  std::remove(strPlain.c_str());
  g_dRsvgGraph = std::max(0.0, Median(filtered) - Median(plain));
  state.counters["ms"] = g_dRsvgGraph * 1e3;
}
BENCHMARK(BM_RsvgGraph)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void PrintRatio(const char* pszName, double dOurs, double dPeer, const char* pszPeer) {
  if (dOurs <= 0 || dPeer <= 0) return;
  std::printf("%-14s ours %8.2f ms  %-12s %8.2f ms  ratio %5.2f\n", pszName, dOurs * 1e3, pszPeer, dPeer * 1e3,
              dOurs / dPeer);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  PrintRatio("graph", g_dOursGraph, g_dRsvgGraph, "rsvg-convert");
  PrintRatio("group opacity", g_dOursOpacity, g_dCairoOpacity, "cairo");
  return 0;
}
