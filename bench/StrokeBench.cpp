// Stroking many short lines held in one path (each its own subpath), beside cairo stroking the
// same path and beside our own fill of it: the stroke's cost must grow like its fill's (n log n at worst), not with
// the square of the lines whose outlines cross.
//
// Every sample is a fresh process (fork) that builds the paths before the clock starts and then
// times, in thread CPU time, our stroke, our fill and cairo's stroke of the same lines on a
// 1024 x 1024 anti-aliased surface (width 2, round joins, flatness matched). Counters: ours_ms
// (stroke), fill_ms, cairo_ms, stroke_over_fill and ratio (ours / cairo).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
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

STimes TimeOnce(int n) {
  const std::vector<SLine> lines = ShortLines(n);
  STimes t;
  {
    CKGdiContext gc(keFormatBGRxA);
    gc.SetBounds(0, 0, kSize, kSize, 1.0);
    gc.SetStrokeColor(0xFF202020);
    gc.SetFillColor(0xC0336699);
    gc.SetStrokeWidth(2);
    gc.SetLineJoin(keJoinRound);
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
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* pCr = cairo_create(pSurface);
  cairo_set_antialias(pCr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_tolerance(pCr, 0.5);
  cairo_set_line_width(pCr, 2);
  cairo_set_line_join(pCr, CAIRO_LINE_JOIN_ROUND);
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
bool TimeInChild(int n, STimes& out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    const STimes t = TimeOnce(n);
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

void BM_ShortLinesStroked(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  STimes t;
  for (auto _ : state) {
    if (!TimeInChild(n, t)) {
      state.SkipWithError("the measuring child failed");
      return;
    }
    state.SetIterationTime(t.dStroke);
  }
  state.counters["ours_ms"] = t.dStroke * 1e3;
  state.counters["fill_ms"] = t.dFill * 1e3;
  state.counters["cairo_ms"] = t.dCairo * 1e3;
  state.counters["stroke_over_fill"] = t.dFill > 0 ? t.dStroke / t.dFill : 0;
  state.counters["ratio"] = t.dCairo > 0 ? t.dStroke / t.dCairo : 0;
  std::printf("%d lines: stroke %.0f ms, fill %.0f ms (stroke / fill %.2f), cairo stroke %.0f ms (ours / cairo %.2f)\n",
              n, t.dStroke * 1e3, t.dFill * 1e3, t.dFill > 0 ? t.dStroke / t.dFill : 0, t.dCairo * 1e3,
              t.dCairo > 0 ? t.dStroke / t.dCairo : 0);
}
BENCHMARK(BM_ShortLinesStroked)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
