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
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/FilterPeers.h"

#include "geometry/CKRect.h"
#include "raster/filter/CKImageOp.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace {

using namespace filter_bench;

constexpr int kSide = 1024;

double g_dPlain = 0, g_dOpacity = 0, g_dFilter = 0, g_dCairoPlain = 0, g_dCairoOpacity = 0, g_dRsvgFilter = 0;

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

void BM_Plain(benchmark::State& state) { g_dPlain = TimeRender(state, FilterDocument("")); }
BENCHMARK(BM_Plain)->Unit(benchmark::kMillisecond);

void BM_GroupOpacity(benchmark::State& state) { g_dOpacity = TimeRender(state, FilterDocument("opacity='0.5'")); }
BENCHMARK(BM_GroupOpacity)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state) { g_dFilter = TimeRender(state, FilterDocument("filter='url(#f)'")); }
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

void BM_RsvgFilter(benchmark::State& state) {
  g_dRsvgFilter = TimeRsvgFilter(state, WriteBenchFile(FilterDocument("filter='url(#f)'"), "filter-render-bench-f"),
                                 WriteBenchFile(FilterDocument(""), "filter-render-bench-p"));
}
BENCHMARK(BM_RsvgFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv)) return 1;
  PrintRatio("plain render", g_dPlain, g_dCairoPlain, "cairo");
  PrintRatio("group opacity render", g_dOpacity, g_dCairoOpacity, "cairo");
  PrintRatio("opacity (minus plain)", g_dOpacity - g_dPlain, g_dCairoOpacity - g_dCairoPlain, "cairo");
  PrintRatio("filter (minus plain)", g_dFilter - g_dPlain, g_dRsvgFilter, "rsvg-convert");
  return 0;
}
