// Whole renders through the render engine of a 1024 x 1024 rectangle (a translucent diagonal
// gradient) into a 1024 x 1024 target, time per render:
// - Plain: the rectangle drawn straight;
// - GroupOpacity: the same with opacity 0.5 (off-screen, one opacity step, blended back);
// - Filter: the same with the five-primitive filter of FilterBench (colour matrix, component
//   transfer, blend, arithmetic composite, a two-node merge), run in linear light.
// The executor's clock is pinned so that the filter runs at full resolution, as the peers do.
// Peers on the same work in the same run:
// - cairo fills the same gradient rectangle onto a new white surface, straight and through a
//   group painted with alpha 0.5; the group's cost (group minus straight) is set against ours
//   (GroupOpacity minus Plain);
// - rsvg-convert renders the filtered and the plain document, each in a new process; the
//   difference is its filter's cost, set against ours (Filter minus Plain). Skipped when
//   rsvg-convert is missing.
// A table after the benchmarks prints each pair and the ratio (ours / peer, below 1 is faster).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "geometry/CKRect.h"
#include "raster/filter/CKImageOp.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"

extern char** environ;

namespace {

constexpr int kSide = 1024;

double g_dPlain = 0, g_dOpacity = 0, g_dFilter = 0, g_dCairoPlain = 0, g_dCairoOpacity = 0, g_dRsvgFilter = 0;

const char kFilter[] =
    "<filter id='f' x='0' y='0' width='1' height='1'>"
    "<feColorMatrix type='saturate' values='0.5' result='grey'/>"
    "<feComponentTransfer in='grey' result='light'><feFuncR type='table' tableValues='0 0.5 1'/>"
    "<feFuncG type='linear' slope='0.8' intercept='0.1'/>"
    "<feFuncB type='gamma' amplitude='1' exponent='0.5' offset='0'/></feComponentTransfer>"
    "<feBlend mode='multiply' in='light' in2='SourceGraphic' result='blend'/>"
    "<feComposite operator='arithmetic' k2='0.5' k3='0.5' in='blend' in2='grey' result='mix'/>"
    "<feMerge><feMergeNode in='SourceGraphic'/><feMergeNode in='mix'/></feMerge></filter>";

std::string Document(const char* pszRectAttributes) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024'><defs>") +
         "<linearGradient id='g' x2='1' y2='1'><stop offset='0' stop-color='#ff8800' stop-opacity='0.6'/>"
         "<stop offset='1' stop-color='#0000ff'/></linearGradient>" +
         kFilter + "</defs><rect width='1024' height='1024' fill='url(#g)' " + pszRectAttributes + "/></svg>";
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Median seconds of one render of the document's svg element into a new engine's context.
double TimeRender(benchmark::State& state, const std::string& text) {
  KStartObjectModel();
  if (!GetDefaultRenderEngineFactory()) KStartRenderEngine();
  SetImageOpCpuClock(3000.0);
  CSVGDecoder3 decoder;
  if (decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "bench.svg") != 0) {
    state.SkipWithError("the document did not load");
    return 0;
  }
  TComPtr<VIVectorObject> root = decoder.GetRootObject();
  TComPtr<VIVectorObject> svg;
  if (root) root->GetChildAt(svg, 0);
  CKRect rect;
  rect.right = rect.bottom = kSide;
  std::vector<double> runs;
  for (auto _ : state) {
    const double t0 = Now();
    CVectorKGDIRenderEngine engine;
    engine.RenderObjectInRect(rect, svg.Get(), false, nullptr);
    runs.push_back(Now() - t0);
  }
  SetImageOpCpuClock(0.0);
  state.counters["ms"] = Median(runs) * 1e3;
  return Median(runs);
}

void BM_Plain(benchmark::State& state) { g_dPlain = TimeRender(state, Document("")); }
BENCHMARK(BM_Plain)->Unit(benchmark::kMillisecond);

void BM_GroupOpacity(benchmark::State& state) { g_dOpacity = TimeRender(state, Document("opacity='0.5'")); }
BENCHMARK(BM_GroupOpacity)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state) { g_dFilter = TimeRender(state, Document("filter='url(#f)'")); }
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

// The gradient rectangle on white, painted straight or through a group with alpha 0.5.
double TimeCairo(benchmark::State& state, bool bGroup) {
  std::vector<double> runs;
  for (auto _ : state) {
    const double t0 = Now();
    cairo_surface_t* pTarget = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(pTarget);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (bGroup) cairo_push_group(cr);
    cairo_pattern_t* pGradient = cairo_pattern_create_linear(0, 0, kSide, kSide);
    cairo_pattern_add_color_stop_rgba(pGradient, 0, 1, 0x88 / 255.0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(pGradient, 1, 0, 0, 1, 1);
    cairo_set_source(cr, pGradient);
    cairo_rectangle(cr, 0, 0, kSide, kSide);
    cairo_fill(cr);
    cairo_pattern_destroy(pGradient);
    if (bGroup) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.5);
    }
    cairo_destroy(cr);
    cairo_surface_flush(pTarget);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(pTarget));
    cairo_surface_destroy(pTarget);
    runs.push_back(Now() - t0);
  }
  state.counters["ms"] = Median(runs) * 1e3;
  return Median(runs);
}

void BM_CairoPlain(benchmark::State& state) { g_dCairoPlain = TimeCairo(state, false); }
BENCHMARK(BM_CairoPlain)->Unit(benchmark::kMillisecond);

void BM_CairoGroupOpacity(benchmark::State& state) { g_dCairoOpacity = TimeCairo(state, true); }
BENCHMARK(BM_CairoGroupOpacity)->Unit(benchmark::kMillisecond);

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

std::string WriteDocument(const std::string& text, const char* pszTag) {
  const std::string strPath =
      std::string("/tmp/sorvale-filter-render-bench-") + pszTag + "-" + std::to_string(getpid()) + ".svg";
  std::ofstream(strPath) << text;
  return strPath;
}

void BM_RsvgFilter(benchmark::State& state) {
  const std::string strFiltered = WriteDocument(Document("filter='url(#f)'"), "f");
  const std::string strPlain = WriteDocument(Document(""), "p");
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
  g_dRsvgFilter = std::max(0.0, Median(filtered) - Median(plain));
  state.counters["ms"] = g_dRsvgFilter * 1e3;
}
BENCHMARK(BM_RsvgFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void PrintRatio(const char* pszName, double dOurs, double dPeer, const char* pszPeer) {
  if (dOurs <= 0 || dPeer <= 0) return;
  std::printf("%-22s ours %8.2f ms  %-12s %8.2f ms  ratio %5.2f\n", pszName, dOurs * 1e3, pszPeer, dPeer * 1e3,
              dOurs / dPeer);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  PrintRatio("plain render", g_dPlain, g_dCairoPlain, "cairo");
  PrintRatio("group opacity render", g_dOpacity, g_dCairoOpacity, "cairo");
  PrintRatio("opacity (minus plain)", g_dOpacity - g_dPlain, g_dCairoOpacity - g_dCairoPlain, "cairo");
  PrintRatio("filter (minus plain)", g_dFilter - g_dPlain, g_dRsvgFilter, "rsvg-convert");
  return 0;
}
