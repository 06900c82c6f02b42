// Node engine throughput: fitting a freehand stroke of 5000 points; drawing a list of 10000
// cubic nodes in exclusive-or mode on a 1024 x 1024 software device context (with markers, and
// the outline alone next to cairo stroking the same cubics aliased and one pixel wide, each on a
// fresh surface every round: "vs_cairo" is our time over cairo's); and a path of 10000 or
// 100000 nodes built with LineTo and iterated, whose cost per node must not grow with length.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/dc/CDC.h"
#include "svgdecode/nodes/CNodeCurveFitter.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/values/CVectorDValue.h"

namespace {

constexpr int kSize = 1024;

// A wavy spiral of n points.
std::vector<CKPoint> Stroke(int n) {
  std::vector<CKPoint> points;
  for (int i = 0; i < n; ++i) {
    const double a = i * 0.004;
    const double r = 50 + i * 0.08;
    points.push_back({512 + r * std::cos(a) + 4 * std::sin(i * 0.2), 512 + r * std::sin(a)});
  }
  return points;
}

void BM_FitFreehandStroke(benchmark::State& state) {
  const std::vector<CKPoint> stroke = Stroke(5000);
  int nNodes = 0;
  for (auto _ : state) {
    std::vector<CKPoint> points = stroke;
    CVectorNodeCollection list;
    CNodeCurveFitter fitter(points, &list, 4.0, false);
    nNodes = list.GetCount();
    benchmark::DoNotOptimize(nNodes);
  }
  state.counters["nodes"] = nNodes;
  state.counters["points/s"] = benchmark::Counter(5000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FitFreehandStroke)->Unit(benchmark::kMillisecond);

// 10000 smooth cubic nodes wandering over the surface in 100 rows.
void CubicNodes(CVectorNodeCollection& list) {
  for (int i = 0; i < 10000; ++i) {
    const double x = 12 + (i % 100) * 10.0, y = 12 + (i / 100) * 10.0;
    auto* p = new CDPolylineNode({x, y}, {x - 3, y - 4}, {x + 3, y + 4});
    p->m_nType = i % 100 == 0 ? kNodeTypeStart : kNodeTypeCurve;
    p->m_nFlags |= kNodeSmooth;
    list.InsertNode(p, true, false);
  }
}

void BM_DrawCubicNodes(benchmark::State& state) {
  CVectorNodeCollection list;
  CubicNodes(list);
  list.m_bShowNodes = 1;
  list.GetNode(5050)->m_nFlags |= kNodeSelected;
  CDib32 dib;
  dib.Create(kSize, kSize);
  dib.Fill(RGB(255, 255, 255));
  CDC dc(&dib);
  for (auto _ : state) benchmark::DoNotOptimize(list.Draw(&dc, true, nullptr));
  state.counters["nodes/s"] = benchmark::Counter(10000.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawCubicNodes)->Unit(benchmark::kMillisecond);

// The outline alone, on a fresh surface each round; cairo strokes the same cubics.
void BM_DrawCubicOutline(benchmark::State& state) {
  CVectorNodeCollection list;
  CubicNodes(list);
  using Clock = std::chrono::steady_clock;
  double dOurs = 0, dCairo = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    {
      CDib32 dib;
      dib.Create(kSize, kSize);
      CDC dc(&dib);
      benchmark::DoNotOptimize(list.Draw(&dc, true, nullptr));
    }
    const Clock::time_point t1 = Clock::now();
    {
      cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
      cairo_t* cr = cairo_create(pSurface);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_set_line_width(cr, 1.0);
      for (int i = 0; i < list.GetCount(); ++i) {
        const CDPolylineNode* p = list.GetNode(i);
        if (p->m_nType == kNodeTypeStart) {
          cairo_move_to(cr, p->m_ptAnchor.x, p->m_ptAnchor.y);
          continue;
        }
        const CDPolylineNode* q = list.GetNode(i - 1);
        cairo_curve_to(cr, q->m_ptOutgoing.x, q->m_ptOutgoing.y, p->m_ptIncoming.x, p->m_ptIncoming.y,
                       p->m_ptAnchor.x, p->m_ptAnchor.y);
      }
      cairo_stroke(cr);
      cairo_surface_flush(pSurface);
      benchmark::DoNotOptimize(cairo_image_surface_get_data(pSurface));
      cairo_destroy(cr);
      cairo_surface_destroy(pSurface);
    }
    const Clock::time_point t2 = Clock::now();
    dOurs += std::chrono::duration<double>(t1 - t0).count();
    dCairo += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["vs_cairo"] = dCairo > 0 ? dOurs / dCairo : 0;
}
BENCHMARK(BM_DrawCubicOutline)->UseManualTime()->Unit(benchmark::kMillisecond);

// Builds a path of state.range(0) nodes with LineTo and walks its segments.
void BM_LinePathBuildAndIterate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CVectorDValue path;
    path.SetNodes(new CVectorNodeCollection);
    path.MoveTo({0, 0}, false);
    for (int i = 1; i < n; ++i) path.LineTo({static_cast<double>(i), static_cast<double>(i % 7)}, false);
    CVectorNodePathIterator it(path.GetNodes());
    const KPathSegment* p = nullptr;
    int nCount = 0;
    double dSum = 0;
    while (it.Next(&p, &nCount)) dSum += p->end.x;
    benchmark::DoNotOptimize(dSum);
  }
  state.SetComplexityN(n);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LinePathBuildAndIterate)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
