// Stroking many short lines held in one path (each its own subpath), beside cairo stroking the
// same path and beside our own fill of it: the stroke's cost must grow like its fill's (n log n at worst), not with
// the square of the lines whose outlines cross.
//
// Every sample is a fresh process (fork) that builds the paths before the clock starts and then
// times, in thread CPU time, our stroke, our fill and cairo's stroke of the same lines on a
// 1024 x 1024 anti-aliased surface (width 2, round joins, flatness matched). Counters: ours_ms
// (stroke), fill_ms, cairo_ms, stroke_over_fill and ratio (ours / cairo).
//
// BM_DrawingOfAMillionLines strokes the million lines of the drawing at the renderer's limits
// (strokes.svg of scripts/make-hostile-drawings.py, read from the build's hostile-drawings) as
// the renderer draws it: 100 x 100, width 0.5, butt ends, three sub-samples, beside cairo.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "kgdi/CKGdiContext.h"
#include "kgdi/CKGdiPathRef.h"

namespace {

constexpr int kSize = 1024;

double ThreadSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct SLine {
  CKPoint from, to;
};

// Lines up to 10 px long scattered over a band 90 px high: the more lines, the more outlines
// cross on every scanline.
std::vector<SLine> ShortLines(int n) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> x(10, kSize - 24), y(10, 100), step(-10, 10);
  std::vector<SLine> lines(static_cast<size_t>(n));
  for (SLine& l : lines) {
    l.from = {x(rng), y(rng)};
    l.to = {l.from.x + step(rng), l.from.y + step(rng)};
  }
  return lines;
}

struct STimes {
  double dStroke = 0, dFill = 0, dCairo = 0;
};

// How the lines are drawn: the surface's side and the pen.
struct SScene {
  int size = kSize;
  double width = 2;
  bool bRoundJoin = true;
  int subsamples = 0;  // 0: the surface's default
};

// The lines of strokes.svg ("Mx y ldx dy" repeated); empty when the file cannot be read.
std::vector<SLine> DrawingLines() {
  std::vector<SLine> lines;
  FILE* pFile = std::fopen(HOSTILE_DIR "/strokes.svg", "rb");
  if (!pFile) return lines;
  std::string text;
  char buffer[1 << 16];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pFile)) > 0;) text.append(buffer, got);
  std::fclose(pFile);
  const size_t at = text.find(" d=\"");
  if (at == std::string::npos) return lines;
  const char* p = text.c_str() + at + 4;
  for (;;) {
    while (*p == ' ') ++p;
    if (*p != 'M') break;
    char* end = nullptr;
    SLine l;
    l.from.x = std::strtod(p + 1, &end);
    l.from.y = std::strtod(end, &end);
    while (*end == ' ') ++end;
    if (*end != 'l') break;
    const double dx = std::strtod(end + 1, &end), dy = std::strtod(end, &end);
    l.to = {l.from.x + dx, l.from.y + dy};
    lines.push_back(l);
    p = end;
  }
  return lines;
}

STimes TimeOnce(const std::vector<SLine>& lines, const SScene& scene) {
  const int side = scene.size;
  STimes t;
  {
    CKGdiContext gc(keFormatBGRxA);
    gc.SetBounds(0, 0, side, side, 1.0);
    if (scene.subsamples > 0) gc.SetRenderQuality(scene.subsamples);
    gc.SetStrokeColor(0xFF202020);
    gc.SetFillColor(0xC0336699);
    gc.SetStrokeWidth(scene.width);
    gc.SetLineJoin(scene.bRoundJoin ? keJoinRound : keJoinMiter);
    CKGdiPathRef path;
    for (const SLine& l : lines) {
      path.Get()->MoveTo(l.from, nullptr);
      path.Get()->LineTo(l.to, nullptr);
    }
    double t0 = ThreadSeconds();
    gc.StrokePath(path);
    t.dStroke = ThreadSeconds() - t0;
    t0 = ThreadSeconds();
    gc.FillPath(path);
    t.dFill = ThreadSeconds() - t0;
  }
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* pCr = cairo_create(pSurface);
  cairo_set_antialias(pCr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_tolerance(pCr, 0.5);
  cairo_set_line_width(pCr, scene.width);
  cairo_set_line_join(pCr, scene.bRoundJoin ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  cairo_set_source_rgba(pCr, 0.125, 0.125, 0.125, 1);
  for (const SLine& l : lines) {
    cairo_move_to(pCr, l.from.x, l.from.y);
    cairo_line_to(pCr, l.to.x, l.to.y);
  }
  cairo_path_t* pPath = cairo_copy_path(pCr);
  cairo_new_path(pCr);
  const double t0 = ThreadSeconds();
  cairo_append_path(pCr, pPath);
  cairo_stroke(pCr);
  cairo_surface_flush(pSurface);
  t.dCairo = ThreadSeconds() - t0;
  cairo_path_destroy(pPath);
  cairo_destroy(pCr);
  cairo_surface_destroy(pSurface);
  return t;
}

// One cold sample: a child process measures and hands the three times back through a pipe.
template <class TMeasure>
bool TimeInChild(TMeasure measure, STimes& out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    const STimes t = measure();
    const bool bOk = write(fds[1], &t, sizeof t) == static_cast<ssize_t>(sizeof t);
    _exit(bOk ? 0 : 1);
  }
  close(fds[1]);
  const bool bRead = read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return bRead && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Report(benchmark::State& state, const STimes& t) {
  state.counters["ours_ms"] = t.dStroke * 1e3;
  state.counters["fill_ms"] = t.dFill * 1e3;
  state.counters["cairo_ms"] = t.dCairo * 1e3;
  state.counters["stroke_over_fill"] = t.dFill > 0 ? t.dStroke / t.dFill : 0;
  state.counters["ratio"] = t.dCairo > 0 ? t.dStroke / t.dCairo : 0;
  std::printf("%d lines: stroke %.0f ms, fill %.0f ms (stroke / fill %.2f), cairo stroke %.0f ms (ours / cairo %.2f)\n",
              static_cast<int>(state.range(0)), t.dStroke * 1e3, t.dFill * 1e3, t.dFill > 0 ? t.dStroke / t.dFill : 0, t.dCairo * 1e3,
              t.dCairo > 0 ? t.dStroke / t.dCairo : 0);
}

void BM_ShortLinesStroked(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  STimes t;
  for (auto _ : state) {
    if (!TimeInChild([n] { return TimeOnce(ShortLines(n), SScene{}); }, t)) {
      state.SkipWithError("the measuring child failed");
      return;
    }
    state.SetIterationTime(t.dStroke);
  }
  Report(state, t);
}
BENCHMARK(BM_ShortLinesStroked)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Three cold samples; the counters are their medians.
void BM_DrawingOfAMillionLines(benchmark::State& state) {
  if (DrawingLines().empty()) {
    state.SkipWithError(HOSTILE_DIR "/strokes.svg could not be read (make-hostile-drawings.py)");
    return;
  }
  std::vector<STimes> samples;
  for (auto _ : state) {
    STimes t;
    const bool ok = TimeInChild(
        [] { return TimeOnce(DrawingLines(), SScene{.size = 100, .width = 0.5, .bRoundJoin = false, .subsamples = 3}); },
        t);
    if (!ok) {
      state.SkipWithError("the measuring child failed");
      return;
    }
    state.SetIterationTime(t.dStroke);
    samples.push_back(t);
  }
  const auto median = [&](double STimes::*field) {
    std::vector<double> v;
    for (const STimes& t : samples) v.push_back(t.*field);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const STimes m{median(&STimes::dStroke), median(&STimes::dFill), median(&STimes::dCairo)};
  std::printf("spread of %zu samples: stroke %.0f to %.0f ms, cairo %.0f to %.0f ms\n", samples.size(),
              std::min_element(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.dStroke < b.dStroke; })->dStroke * 1e3,
              std::max_element(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.dStroke < b.dStroke; })->dStroke * 1e3,
              std::min_element(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.dCairo < b.dCairo; })->dCairo * 1e3,
              std::max_element(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.dCairo < b.dCairo; })->dCairo * 1e3);
  Report(state, m);
}
BENCHMARK(BM_DrawingOfAMillionLines)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
