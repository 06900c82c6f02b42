// The filter executor on a 1024 x 1024 image, time per run:
// - Graph: five primitives (colour matrix, component transfer, blend, arithmetic composite and
//   the over composite of a two-node merge) with the linear-light conversion around the run;
// - GroupOpacity: the single component-transfer pass of a group opacity, no conversion.
// Peers on the same work in the same run, each run cold (new images, or a new process; new
// images may reuse memory freed by the run before, ours through the memory manager's kept
// blocks as cairo's through the C library's heap):
// - cairo paints the image with alpha 0.5 onto a new surface (the group opacity);
// - rsvg-convert renders the same filter over a 1024 x 1024 rectangle; the same document
//   without the filter is timed too, and the difference is taken as the filter's cost (both
//   also parse, draw the rectangle and write a PNG). Skipped when rsvg-convert is missing.
// After the benchmarks a table prints each pair's milliseconds and ratio (ours / peer, below
// 1 is faster).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/FilterPeers.h"
#include "pixel/CRowIterator.h"
#include "raster/filter/CKFilterExecutor.h"
#include "raster/filter/EffectRecords.h"

#ifdef SORVALE_BENCH_CAIRO
#include <cairo.h>
#endif

namespace {

using namespace filter_bench;

constexpr int kSide = 1024;

double g_dOursGraph = 0, g_dOursOpacity = 0, g_dCairoOpacity = 0, g_dRsvgGraph = 0;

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

void BM_RsvgGraph(benchmark::State& state) {
  g_dRsvgGraph = TimeRsvgFilter(state, WriteBenchFile(FilterDocument("filter='url(#f)'"), "filter-bench-f"),
                               WriteBenchFile(FilterDocument(""), "filter-bench-p"));
}
BENCHMARK(BM_RsvgGraph)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv)) return 1;
  PrintRatio("graph", g_dOursGraph, g_dRsvgGraph, "rsvg-convert");
  PrintRatio("group opacity", g_dOursOpacity, g_dCairoOpacity, "cairo");
  return 0;
}
