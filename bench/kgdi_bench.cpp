// Drawing-library throughput on a 1024 x 1024 BGRxA surface: fills and strokes of random
// triangles and of a cubic star, a 64-stop radial gradient, and a dashed 10000-unit line whose
// pattern grows finer until the dasher strokes it solid. "px/s" counts surface pixels.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "kgdi/CKGdiContext.h"
#include "kgdi/CKGradientBrush.h"

namespace {

constexpr int kSize = 1024;

CKGdiPathRef Triangles() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(0, kSize);
  CKGdiPathRef path;
  for (int i = 0; i < 1000; ++i) {
    path.MoveTo({coord(rng), coord(rng)});
    path.LineTo({coord(rng), coord(rng)});
    path.LineTo({coord(rng), coord(rng)});
    path.ClosePath();
  }
  return path;
}

// A star of 200 cubic segments around the centre, alternating outer and inner points.
CKGdiPathRef CubicStar() {
  CKGdiPathRef path;
  CKGdiPath* p = path.Get();
  const double c = kSize / 2.0;
  auto at = [&](double angle, double r) { return CKPoint{c + r * std::cos(angle), c + r * std::sin(angle)}; };
  const int n = 200;
  p->MoveTo(at(0, 480), nullptr);
  for (int i = 1; i <= n; ++i) {
    const double a0 = 2 * M_PI * (i - 1) / n, a1 = 2 * M_PI * i / n;
    const double r1 = (i % 2) ? 200 : 480;
    p->CubicTo(at(a0 + (a1 - a0) / 3, 520), at(a0 + 2 * (a1 - a0) / 3, 150), at(a1, r1), nullptr);
  }
  p->Close(nullptr);
  return path;
}

void Setup(CKGdiContext& gc) {
  gc.SetBounds(0, 0, kSize, kSize, 1.0);
  gc.SetFillColor(0xC0336699);
  gc.SetStrokeColor(0xFF202020);
}

void Report(benchmark::State& state) {
  state.counters["px/s"] =
      benchmark::Counter(static_cast<double>(kSize) * kSize * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_FillTriangles(benchmark::State& state) {
  CKGdiContext gc(keFormatBGRxA);
  Setup(gc);
  CKGdiPathRef path = Triangles();
  for (auto _ : state) benchmark::DoNotOptimize(gc.FillPath(path));
  Report(state);
}
BENCHMARK(BM_FillTriangles)->Unit(benchmark::kMillisecond);

void BM_StrokeTriangles(benchmark::State& state) {
  CKGdiContext gc(keFormatBGRxA);
  Setup(gc);
  CKGdiPathRef path = Triangles();
  for (auto _ : state) benchmark::DoNotOptimize(gc.StrokePath(path));
  Report(state);
}
BENCHMARK(BM_StrokeTriangles)->Unit(benchmark::kMillisecond);

void BM_FillStar(benchmark::State& state) {
  CKGdiContext gc(keFormatBGRxA);
  Setup(gc);
  CKGdiPathRef path = CubicStar();
  for (auto _ : state) benchmark::DoNotOptimize(gc.FillPath(path));
  Report(state);
}
BENCHMARK(BM_FillStar)->Unit(benchmark::kMillisecond);

void BM_StrokeStar(benchmark::State& state) {
  CKGdiContext gc(keFormatBGRxA);
  Setup(gc);
  gc.SetStrokeWidth(static_cast<double>(state.range(0)));
  gc.SetLineJoin(keJoinRound);
  CKGdiPathRef path = CubicStar();
  for (auto _ : state) benchmark::DoNotOptimize(gc.StrokePath(path));
  Report(state);
}
BENCHMARK(BM_StrokeStar)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_RadialGradient64(benchmark::State& state) {
  CKGdiContext gc(keFormatBGRxA);
  Setup(gc);
  std::vector<COLORREF> colours(64);
  std::vector<double> offsets(64);
  for (int i = 0; i < 64; ++i) {
    colours[i] = 0xFF000000u | static_cast<COLORREF>((i * 4) | ((255 - i * 4) << 8) | ((i * 37 % 256) << 16));
    offsets[i] = i / 63.0;
  }
  CKBrushRef brush;
  brush.SetRadialGradient(SKRECT{0, 0, kSize, kSize}, {300, 400}, 0.5, colours.data(), offsets.data(), 64,
                          keSpreadReflect, nullptr);
  gc.SetFill(brush);
  for (auto _ : state) gc.FillClip();
  Report(state);
}
BENCHMARK(BM_RadialGradient64)->Unit(benchmark::kMillisecond);

// A 10000-unit line drawn at a tenth across the surface, 10 units wide, dashed with one length
// of range(0) / 1000 units: 1 gives 10000 dashes and gaps, 100 gives 100000 (the most the dasher
// cuts), 10 would give a million and strokes solid.
void BM_StrokeFineDashes(benchmark::State& state) {
  CKGdiContext gc(keFormatBGRxA);
  Setup(gc);
  const double m[9] = {0.1, 0, 12, 0, 0.1, 512, 0, 0, 1};
  gc.SetTransform(m);
  gc.SetStrokeWidth(10);
  const double dash = static_cast<double>(state.range(0)) / 1000;
  gc.SetDashes(&dash, 1, 0);
  CKGdiPathRef path;
  path.MoveTo({0, 0});
  path.LineTo({10000, 0});
  for (auto _ : state) benchmark::DoNotOptimize(gc.StrokePath(path));
  Report(state);
}
BENCHMARK(BM_StrokeFineDashes)->Arg(1000)->Arg(100)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
