// Throughput of the layer merge and the DIB stamp in pixels per second (items_per_second):
// a 2048 x 2048 24-bit layer merged at opacity 200 in the normal, multiply and hue modes, and
// a 4096 x 4096 picture stamped to 256 x 256 at 24 and at 8 bits. Each figure is set beside
// cairo doing the same work once, cold, in the same run: compositing an opaque 2048 x 2048
// image with the matching operator, and scaling the picture down with its good filter (there
// is no peer for dithering). "vs_cairo" is our rate divided by cairo's (above 1: we are faster).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

#include "pixel/dib/KDibCore.h"
#include "raster/layer/DibStamp.h"
#include "raster/layer/LayerMerge.h"
#include "raster/layer/LayerTables.h"

namespace {

constexpr int kLayerSide = 2048;
constexpr int kStampSource = 4096;
constexpr int kStampSide = 256;

// Fills every pixel row of a bitmap with random bytes.
void FillRandom(HGLOBAL h, unsigned nSeed) {
  auto* p = static_cast<std::uint8_t*>(KML_GlobalLock(h, __FILE__, __LINE__));
  SDibLayout l;
  KReadDibLayout(p, KML_GlobalSize(h, __FILE__, __LINE__), &l);
  std::mt19937 rng(nSeed);
  auto* pWords = reinterpret_cast<std::uint32_t*>(p + l.nBitsOffset);
  std::size_t nWords = static_cast<std::size_t>(l.nStride) * l.nHeight / 4;
  for (std::size_t i = 0; i < nWords; ++i) pWords[i] = rng();
  KML_GlobalUnlock(h, __FILE__, __LINE__);
}

HGLOBAL RandomDib(int nSide, int nBits, unsigned nSeed) {
  HGLOBAL h = nullptr;
  NewDib(&h, nSide, nSide, nBits, nBits == 8, 0, 0, 0, nullptr);
  FillRandom(h, nSeed);
  return h;
}

cairo_surface_t* RandomSurface(cairo_format_t format, int nSide, unsigned nSeed) {
  cairo_surface_t* s = cairo_image_surface_create(format, nSide, nSide);
  cairo_surface_flush(s);
  std::mt19937 rng(nSeed);
  auto* p = cairo_image_surface_get_data(s);
  int nStride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < nSide; ++y) {
    auto* pRow = reinterpret_cast<std::uint32_t*>(p + static_cast<std::size_t>(y) * nStride);
    for (int x = 0; x < nSide; ++x) {
      std::uint32_t v = rng();
      if (format == CAIRO_FORMAT_ARGB32) {  // premultiplied: colour not above alpha
        std::uint32_t a = v >> 24;
        v = (a << 24) | ((((v >> 16) & 0xFF) * a / 255) << 16) | ((((v >> 8) & 0xFF) * a / 255) << 8) |
            ((v & 0xFF) * a / 255);
      }
      pRow[x] = v;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

cairo_operator_t CairoOperatorOf(int nMode) {
  switch (nMode) {
    case keLayerBlendMultiply: return CAIRO_OPERATOR_MULTIPLY;
    case keLayerBlendHue: return CAIRO_OPERATOR_HSL_HUE;
    default: return CAIRO_OPERATOR_OVER;
  }
}

// Seconds cairo takes, cold, to paint pSource onto pDest at an alpha once prepare has set up
// the context; both surfaces are destroyed.
template <class F>
double CairoPaintSeconds(cairo_surface_t* pDest, cairo_surface_t* pSource, double dAlpha, F prepare) {
  cairo_t* cr = cairo_create(pDest);
  auto t0 = std::chrono::steady_clock::now();
  prepare(cr);
  cairo_set_source_surface(cr, pSource, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, dAlpha);
  cairo_surface_flush(pDest);
  double d = Seconds(t0);
  cairo_destroy(cr);
  cairo_surface_destroy(pSource);
  cairo_surface_destroy(pDest);
  return d;
}

// An opaque layer composited over a picture with coverage, at opacity 200.
double CairoBlendSeconds(int nMode) {
  return CairoPaintSeconds(RandomSurface(CAIRO_FORMAT_ARGB32, kLayerSide, 1),
                           RandomSurface(CAIRO_FORMAT_RGB24, kLayerSide, 2), 200 / 255.0,
                           [nMode](cairo_t* cr) { cairo_set_operator(cr, CairoOperatorOf(nMode)); });
}

double CairoShrinkSeconds() {
  return CairoPaintSeconds(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kStampSide, kStampSide),
                           RandomSurface(CAIRO_FORMAT_RGB24, kStampSource, 3), 1.0, [](cairo_t* cr) {
                             double dScale = static_cast<double>(kStampSide) / kStampSource;
                             cairo_scale(cr, dScale, dScale);
                           });
}

// Pixels per second, with cairo's cold rate and our rate over cairo's.
void ReportAgainst(benchmark::State& state, double dPixels, double dOurSeconds, double dCairoSeconds) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * dPixels));
  if (dCairoSeconds <= 0 || dOurSeconds <= 0) return;
  state.counters["cairo_px/s"] = dPixels / dCairoSeconds;
  state.counters["vs_cairo"] = dCairoSeconds / (dOurSeconds / static_cast<double>(state.iterations()));
}

void BM_MergeLayer(benchmark::State& state) {
  int nMode = static_cast<int>(state.range(0));
  BuildDivTables();
  HGLOBAL hDest = RandomDib(kLayerSide, 24, 1), hCov = RandomDib(kLayerSide, 8, 2), hLayer = RandomDib(kLayerSide, 24, 3);
  RECT r{0, 0, kLayerSide, kLayerSide};
  double dOurSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillRandom(hCov, 4);  // the merge raises the coverage; every pass starts from the same mix
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(MergeLayerIntoDib(hDest, hCov, hLayer, nullptr, 200, nMode, &r, nullptr));
    dOurSeconds += Seconds(t0);
  }
  state.SetLabel(nMode == 0 ? "normal" : nMode == keLayerBlendMultiply ? "multiply" : "hue");
  ReportAgainst(state, double(kLayerSide) * kLayerSide, dOurSeconds, CairoBlendSeconds(nMode));
  for (HGLOBAL h : {hDest, hCov, hLayer}) KML_GlobalFree(h, __FILE__, __LINE__);
}
BENCHMARK(BM_MergeLayer)
    ->Arg(keLayerBlendNormal)
    ->Arg(keLayerBlendMultiply)
    ->Arg(keLayerBlendHue)
    ->Unit(benchmark::kMillisecond);

// An inverse map onto the default 8-bit colour cube (green slowest, red, blue fastest).
HGLOBAL CubeInverseMap(RGBQUAD* pPalette) {
  HGLOBAL h = KML_GlobalAlloc(GHND, kInverseColorMapSize, __FILE__, __LINE__);
  auto* p = static_cast<BYTE*>(KML_GlobalLock(h, __FILE__, __LINE__));
  auto step = [](int v5) { return (v5 * 8 + 4 + 25) / 51; };
  for (int r = 0; r < 32; ++r)
    for (int g = 0; g < 32; ++g)
      for (int b = 0; b < 32; ++b) p[r * 1024 + g * 32 + b] = static_cast<BYTE>(36 * step(g) + 6 * step(r) + step(b));
  KML_GlobalUnlock(h, __FILE__, __LINE__);
  for (int g = 0; g < 6; ++g)
    for (int r = 0; r < 6; ++r)
      for (int b = 0; b < 6; ++b) pPalette[36 * g + 6 * r + b] = RGBQUAD{BYTE(51 * b), BYTE(51 * g), BYTE(51 * r), 0};
  return h;
}

void BM_StampDib(benchmark::State& state) {
  WORD nBits = static_cast<WORD>(state.range(0));
  HGLOBAL hSource = RandomDib(kStampSource, 24, 5);
  RGBQUAD palette[256] = {};
  HGLOBAL hMap = CubeInverseMap(palette);
  double dOurSeconds = 0;
  for (auto _ : state) {
    HGLOBAL hStamp = nullptr;
    WORD b = nBits, w = kStampSide, h = kStampSide;
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(StampDib(hSource, &hStamp, &b, &w, &h, hMap, palette));
    dOurSeconds += Seconds(t0);
    KML_GlobalFree(hStamp, __FILE__, __LINE__);
  }
  state.SetLabel(nBits == 24 ? "24 bits" : "8 bits, dithered");
  double dPixels = double(kStampSource) * kStampSource;
  ReportAgainst(state, dPixels, dOurSeconds, nBits == 24 ? CairoShrinkSeconds() : 0.0);
  KML_GlobalFree(hMap, __FILE__, __LINE__);
  KML_GlobalFree(hSource, __FILE__, __LINE__);
}
BENCHMARK(BM_StampDib)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
