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
// - Primitives: one primitive each on the same source (blur at deviations 2, 10 and 50,
//   morphology radius 5, a 5 x 5 convolution, 4 octaves of turbulence, a diffuse distant
//   light, an offset of 2.5, a tile, a flood), beside rsvg-convert's cost of the same primitive
//   (filtered minus plain) and cairo where it has the operation (flood: a colour paint; offset:
//   a surface painted 2.5 px over with bilinear filtering; tile: a repeating pattern).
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
// The source as a cairo image surface (the same premultiplied bytes).
cairo_surface_t* MakeCairoSource() {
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
  return pSource;
}

void BM_CairoGroupOpacity(benchmark::State& state) {
  cairo_surface_t* pSource = MakeCairoSource();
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

// One primitive
// =============

struct SPrimitive {
  const char* pszName;
  const char* pszElement;  // the filter's child in the peer document
  void (*pfnAdd)(CKFilterExecutor&);
  double dOurs = 0, dRsvg = 0, dCairo = 0;
};

void AddBlur(CKFilterExecutor& e, double s) {
  CKGaussianBlurRecord blur;
  blur.m_dStdDeviationX = blur.m_dStdDeviationY = s;
  e.AddPrimitive(&blur, "", "", "");
}

SPrimitive g_primitives[] = {
    {"blur 2", "<feGaussianBlur stdDeviation='2'/>", [](CKFilterExecutor& e) { AddBlur(e, 2); }},
    {"blur 10", "<feGaussianBlur stdDeviation='10'/>", [](CKFilterExecutor& e) { AddBlur(e, 10); }},
    {"blur 50", "<feGaussianBlur stdDeviation='50'/>", [](CKFilterExecutor& e) { AddBlur(e, 50); }},
    {"morphology 5", "<feMorphology operator='dilate' radius='5'/>",
     [](CKFilterExecutor& e) {
       CKMorphologyRecord r;
       r.m_nOperator = keMorphologyDilate;
       r.m_dRadiusX = r.m_dRadiusY = 5;
       e.AddPrimitive(&r, "", "", "");
     }},
    {"convolve 5x5", "<feConvolveMatrix order='5' kernelMatrix='1 1 2 1 1 1 2 2 2 1 2 2 8 2 2 1 2 2 2 1 1 1 2 1 1' divisor='44'/>",
     [](CKFilterExecutor& e) {
       CKConvolveMatrixRecord r;
       const double k[25] = {1, 1, 2, 1, 1, 1, 2, 2, 2, 1, 2, 2, 8, 2, 2, 1, 2, 2, 2, 1, 1, 1, 2, 1, 1};
       std::copy(k, k + 25, r.m_dKernelMatrix);
       r.m_nOrderX = 5;
       r.m_dDivisor = 44;
       e.AddPrimitive(&r, "", "", "");
     }},
    {"turbulence 4", "<feTurbulence baseFrequency='0.02' numOctaves='4'/>",
     [](CKFilterExecutor& e) {
       CKTurbulenceRecord r;
       r.m_dBaseFrequencyX = 0.02;
       r.m_nNumOctaves = 4;
       e.AddPrimitive(&r, "", "", "");
     }},
    {"diffuse distant", "<feDiffuseLighting surfaceScale='5'><feDistantLight azimuth='45' elevation='45'/></feDiffuseLighting>",
     [](CKFilterExecutor& e) {
       CKDiffuseLightingRecord r;
       r.m_lighting.m_dSurfaceScale = 5;
       r.m_lighting.m_dAzimuth = r.m_lighting.m_dElevation = 45;
       e.AddPrimitive(&r, "", "", "");
     }},
    {"offset 2.5", "<feOffset dx='2.5' dy='2.5'/>",
     [](CKFilterExecutor& e) {
       CKOffsetRecord r;
       r.m_dDx = r.m_dDy = 2.5;
       e.AddPrimitive(&r, "", "", "");
     }},
    {"tile", "<feTile/>",
     [](CKFilterExecutor& e) {
       CKTileRecord r;
       e.AddPrimitive(&r, "", "", "");
     }},
    {"flood", "<feFlood flood-color='#336699' flood-opacity='0.5'/>",
     [](CKFilterExecutor& e) {
       CKFloodRecord r;
       r.m_floodColor[0] = 0x33, r.m_floodColor[1] = 0x66, r.m_floodColor[2] = 0x99, r.m_floodColor[3] = 128;
       e.AddPrimitive(&r, "", "", "");
     }},
};

std::string PrimitiveDocument(const char* pszElement, bool bFiltered) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024'><defs>") +
         "<linearGradient id='g' x2='1' y2='1'><stop offset='0' stop-color='#ff8800' stop-opacity='0.6'/>"
         "<stop offset='1' stop-color='#0000ff'/></linearGradient>"
         "<filter id='f' x='0' y='0' width='1' height='1' color-interpolation-filters='sRGB'>" +
         pszElement + "</filter></defs><rect width='1024' height='1024' fill='url(#g)' " +
         (bFiltered ? "filter='url(#f)'" : "") + "/></svg>";
}

// The primitive being timed, added without the linear-light conversion (the peer documents
// filter in sRGB too).
void (*g_pfnCurrent)(CKFilterExecutor&) = nullptr;
void AddCurrent(CKFilterExecutor& e) {
  e.SetColorInterpolation(0);
  g_pfnCurrent(e);
}

void BM_Primitive(benchmark::State& state) {
  SPrimitive& p = g_primitives[state.range(0)];
  state.SetLabel(p.pszName);
  g_pfnCurrent = p.pfnAdd;
  p.dOurs = TimeExecutor(state, AddCurrent);
}
BENCHMARK(BM_Primitive)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void BM_RsvgPrimitive(benchmark::State& state) {
  SPrimitive& p = g_primitives[state.range(0)];
  state.SetLabel(p.pszName);
  p.dRsvg = TimeRsvgFilter(state, WriteBenchFile(PrimitiveDocument(p.pszElement, true), "filter-prim-f"),
                           WriteBenchFile(PrimitiveDocument(p.pszElement, false), "filter-prim-p"));
}
BENCHMARK(BM_RsvgPrimitive)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

#ifdef SORVALE_BENCH_CAIRO
// cairo's form of the offset (7), tile (8) and flood (9) on the same source.
void BM_CairoPrimitive(benchmark::State& state) {
  const int nIndex = static_cast<int>(state.range(0));
  SPrimitive& p = g_primitives[nIndex];
  state.SetLabel(p.pszName);
  cairo_surface_t* pSource = MakeCairoSource();
  std::vector<double> runs;
  for (auto _ : state) {
    const double t0 = Now();
    cairo_surface_t* pTarget = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(pTarget);
    if (nIndex == 7) {
      cairo_set_source_surface(cr, pSource, 2.5, 2.5);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
      cairo_paint(cr);
    } else if (nIndex == 8) {
      cairo_set_source_surface(cr, pSource, 0, 0);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
      cairo_paint(cr);
    } else {
      cairo_set_source_rgba(cr, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0.5);
      cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(pTarget);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(pTarget));
    cairo_surface_destroy(pTarget);
    runs.push_back(Now() - t0);
  }
  cairo_surface_destroy(pSource);
  p.dCairo = Median(runs);
  state.counters["ms"] = p.dCairo * 1e3;
}
BENCHMARK(BM_CairoPrimitive)->DenseRange(7, 9)->Unit(benchmark::kMillisecond);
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
  for (const SPrimitive& p : g_primitives) {
    PrintRatio(p.pszName, p.dOurs, p.dRsvg, "rsvg-convert");
    PrintRatio(p.pszName, p.dOurs, p.dCairo, "cairo");
  }
  return 0;
}
