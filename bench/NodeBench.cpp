// Node engine throughput: fitting a freehand stroke of 5000 points; drawing a list of 10000
// cubic nodes in exclusive-or mode on a 1024 x 1024 software device context (with markers, and
// the outline alone next to cairo stroking the same cubics aliased and one pixel wide, each on a
// fresh surface every round: "vs_cairo" is our time over cairo's); a path of 10000 or
// 100000 nodes built with LineTo and iterated, whose cost per node must not grow with length;
// outline mode of the large drawing and a node drag step (below).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "platform/dc/CDC.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"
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

// Outline mode and node dragging through the element layer and the render engine
// =================================================================================
// The large drawing (make-large-drawing.py) rendered normally into a 1024 x 1024 context and
// in outline mode onto a 1024 x 1024 software device context ("vs_normal" is the outline's time
// over the normal render's); one TrackNodes step (erase, move, draw) on a path of 10000 cubic
// nodes with one node selected beside cairo stroking that outline once on a fresh surface
// ("vs_cairo").


// The object model and the render engine, before any decoder is made.
void StartModel() {
  KStartObjectModel();
  if (!GetDefaultRenderEngineFactory()) KStartRenderEngine();
}

// The root svg element of a document text; null when it does not load.
TComPtr<VIVectorObject> LoadSvg(CSVGDecoder3& decoder, const std::string& text) {
  TComPtr<VIVectorObject> svg;
  if (decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "bench.svg") != 0)
    return svg;
  TComPtr<VIVectorObject> root = decoder.GetRootObject();
  if (root) root->GetChildAt(svg, 0);
  return svg;
}

std::string LargeDrawing() {
  std::ifstream in(LARGE_DRAWING_PATH, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

double g_dNormalRender = 0;

void BM_LargeDrawingNormal(benchmark::State& state) {
  StartModel();
  CSVGDecoder3 decoder;
  TComPtr<VIVectorObject> svg = LoadSvg(decoder, LargeDrawing());
  if (!svg) return state.SkipWithError("the large drawing did not load");
  CKRect rect;
  rect.right = rect.bottom = kSize;
  CVectorKGDIRenderEngine engine;
  using Clock = std::chrono::steady_clock;
  double dTotal = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    engine.RenderObjectInRect(rect, svg.Get(), false, nullptr);
    dTotal += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  g_dNormalRender = dTotal / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LargeDrawingNormal)->Unit(benchmark::kMillisecond);

void BM_LargeDrawingOutline(benchmark::State& state) {
  StartModel();
  CSVGDecoder3 decoder;
  TComPtr<VIVectorObject> svg = LoadSvg(decoder, LargeDrawing());
  if (!svg) return state.SkipWithError("the large drawing did not load");
  TComPtr<VIVectorRender> render;
  render.QueryFrom(svg.Get());
  CDib32 dib;
  dib.Create(kSize, kSize);
  dib.Fill(RGB(255, 255, 255));
  CDC dc(&dib);
  CVectorKGDIRenderEngine engine;
  engine.SetOutlineDC(&dc);
  using Clock = std::chrono::steady_clock;
  double dTotal = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    benchmark::DoNotOptimize(render->RenderInMode(&engine, 1, 0));
    dTotal += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  const double dOutline = dTotal / static_cast<double>(state.iterations());
  state.counters["vs_normal"] = g_dNormalRender > 0 ? dOutline / g_dNormalRender : 0;
}
BENCHMARK(BM_LargeDrawingOutline)->Unit(benchmark::kMillisecond);

// A path of 10000 cubic nodes in 100 rows, as the node drawing benchmark's list.
std::string CubicPathDocument() {
  std::ostringstream d;
  for (int i = 0; i < 10000; ++i) {
    const double x = 12 + (i % 100) * 10.0, y = 12 + (i / 100) * 10.0;
    if (i % 100 == 0)
      d << 'M' << x << ' ' << y;
    else
      d << 'C' << x - 7 << ' ' << y + 4 << ' ' << x - 3 << ' ' << y - 4 << ' ' << x << ' ' << y;
  }
  return "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024'><path d='" + d.str() + "'/></svg>";
}

void BM_TrackNodesStep(benchmark::State& state) {
  StartModel();
  CSVGDecoder3 decoder;
  TComPtr<VIVectorObject> svg = LoadSvg(decoder, CubicPathDocument());
  TComPtr<VIVectorObject> path;
  if (svg) svg->GetChildAt(path, 0);
  TComPtr<VIVectorNodeEdit> edit;
  edit.QueryFrom(path.Get());
  if (!edit) return state.SkipWithError("the path did not load");
  CKRect click;
  click.left = click.right = 512;
  click.top = click.bottom = 512;
  edit->SelectNodes(click, false, false, nullptr, nullptr);
  if (edit->GetSelectedNodeCount(nullptr, nullptr) != 1) return state.SkipWithError("no node selected");
  CDib32 dib;
  dib.Create(kSize, kSize);
  dib.Fill(RGB(255, 255, 255));
  CDC dc(&dib);
  const CKMatrix3x3 view;
  const CKPoint grab{512, 512};
  using Clock = std::chrono::steady_clock;
  double dOurs = 0;
  int nStep = 0;
  for (auto _ : state) {
    const CKPoint drag{static_cast<double>(nStep % 7), static_cast<double>(nStep % 5)};
    ++nStep;
    const Clock::time_point t0 = Clock::now();
    edit->TrackNodes(&dc, grab, drag, grab, 0, false, false, &view, nullptr, false, nullptr, nullptr);
    dOurs += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  // The peer: cairo strokes the same outline on a fresh surface, five times after the steps.
  double dCairo = 0;
  for (int nRun = 0; nRun < 5; ++nRun) {
    const Clock::time_point t0 = Clock::now();
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
    cairo_t* cr = cairo_create(pSurface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 10000; ++i) {
      const double x = 12 + (i % 100) * 10.0, y = 12 + (i / 100) * 10.0;
      if (i % 100 == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_curve_to(cr, x - 7, y + 4, x - 3, y - 4, x, y);
    }
    cairo_stroke(cr);
    cairo_surface_flush(pSurface);
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
    dCairo += std::chrono::duration<double>(Clock::now() - t0).count() / 5;
  }
  const double dStep = dOurs / static_cast<double>(state.iterations());
  state.counters["vs_cairo"] = dCairo > 0 ? dStep / dCairo : 0;
}
BENCHMARK(BM_TrackNodesStep)->Unit(benchmark::kMillisecond);

}  // namespace
