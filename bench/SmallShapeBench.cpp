// The render engine's cost per shape when every shape covers a pixel or a few: the random-shape
// drawing of the interaction benchmarks (half stroked circles, half translucent rectangles on a
// 2000 x 1500 page; 10^4 and 10^5 shapes) rendered whole into a new context at the Overview's
// scale (0.1: 200 x 150 pixels) and at the scale of a view zoomed out past the page (0.4:
// 800 x 600). The document is loaded once; each run makes a new engine and context, as the
// Overview does. The peer, cairo, draws the same shapes (read from the same file) with the same
// paint at the same scale onto a new surface each run. Wall time, median of the runs; a table
// after the benchmarks prints nanoseconds per shape, ours beside cairo's, and the ratio.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BenchDrawing.h"
#include "SmokeRun.h"
#include "bench/FilterPeers.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKRect.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"

namespace {

using filter_bench::Median;
using filter_bench::Now;

constexpr double kPageWidth = 2000, kPageHeight = 1500;

// One shape of the drawing as the file gives it.
struct SShape {
  bool bCircle;
  double x, y, w, h;  // circle: centre and radius in x, w
  int r, g, b;
};

// The drawing of nShapes: its file, its loaded svg element and its shapes read back from the text.
struct SDrawing {
  TComPtr<VIVectorObject> document, svg;
  std::vector<SShape> shapes;
};

const SDrawing& Drawing(int nShapes) {
  static std::map<int, SDrawing> s_drawings;
  auto it = s_drawings.find(nShapes);
  if (it != s_drawings.end()) return it->second;
  SDrawing& d = s_drawings[nShapes];
  const std::string strPath = KWriteBenchDrawing("sorvale-small-shape-bench.svg", nShapes);
  std::ifstream in(strPath);
  std::stringstream text;
  text << in.rdbuf();
  const std::string strText = text.str();
  std::istringstream lines(strText);
  for (std::string line; std::getline(lines, line);) {
    SShape s{};
    if (std::sscanf(line.c_str(), "<circle cx=\"%lf\" cy=\"%lf\" r=\"%lf\" fill=\"rgb(%d,%d,%d)\"", &s.x, &s.y, &s.w,
                    &s.r, &s.g, &s.b) == 6) {
      s.bCircle = true;
      d.shapes.push_back(s);
    } else if (std::sscanf(line.c_str(), "<rect x=\"%lf\" y=\"%lf\" width=\"%lf\" height=\"%lf\" fill=\"rgb(%d,%d,%d)\"",
                           &s.x, &s.y, &s.w, &s.h, &s.r, &s.g, &s.b) == 7) {
      d.shapes.push_back(s);
    }
  }
  std::remove(strPath.c_str());
  if (KStartObjectModel() != 0) return d;
  if (!GetDefaultRenderEngineFactory()) KStartRenderEngine();
  CSVGDecoder3 decoder;
  if (decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(strText.data()), strText.size(), "bench.svg") != 0)
    return d;
  d.document = decoder.GetRootObject();
  if (d.document) d.document->GetChildAt(d.svg, 0);
  return d;
}

// Seconds per run of each benchmark, by name, for the table.
std::map<std::string, std::pair<double, int>> g_results;

void Record(benchmark::State& state, const std::string& strName, std::vector<double>& runs, int nShapes) {
  const double dMedian = Median(runs);
  g_results[strName] = {dMedian, nShapes};
  state.counters["ms"] = dMedian * 1e3;
  state.counters["ns_per_shape"] = dMedian * 1e9 / nShapes;
  if (runs.size() > 1) {
    std::sort(runs.begin(), runs.end());
    state.counters["min_ms"] = runs.front() * 1e3;
    state.counters["max_ms"] = runs.back() * 1e3;
  }
}

std::string Name(const char* pszWho, int nShapes, int nPercent) {
  return std::string(pszWho) + "/" + std::to_string(nShapes) + "/" + std::to_string(nPercent) + "%";
}

// The whole drawing through the render engine into a new context at the scale.
void BM_Ours(benchmark::State& state) {
  const int nShapes = static_cast<int>(state.range(0)), nPercent = static_cast<int>(state.range(1));
  const SDrawing& d = Drawing(nShapes);
  if (!d.svg || static_cast<int>(d.shapes.size()) != nShapes) return state.SkipWithError("the drawing did not load");
  const double dScale = nPercent / 100.0;
  CKRect rect;
  rect.right = std::ceil(kPageWidth * dScale);
  rect.bottom = std::ceil(kPageHeight * dScale);
  std::vector<double> runs;
  for (auto _ : state) {
    const double t0 = Now();
    CVectorKGDIRenderEngine engine;
    CKMatrix3x3 scale;
    scale.Scale(dScale, dScale);
    engine.GetWorld()->GetMatrixStack().Push(scale);
    engine.RenderObjectInRect(rect, d.svg.Get(), false, nullptr);
    engine.GetWorld()->GetMatrixStack().Pop();
    runs.push_back(Now() - t0);
  }
  Record(state, Name("ours", nShapes, nPercent), runs, nShapes);
}

// cairo: the same shapes and paint (circles filled, then stroked one unit wide in black;
// rectangles filled at opacity 0.6) on a new white surface at the scale.
void BM_Cairo(benchmark::State& state) {
  const int nShapes = static_cast<int>(state.range(0)), nPercent = static_cast<int>(state.range(1));
  const SDrawing& d = Drawing(nShapes);
  if (static_cast<int>(d.shapes.size()) != nShapes) return state.SkipWithError("the drawing did not load");
  const double dScale = nPercent / 100.0;
  const int w = static_cast<int>(std::ceil(kPageWidth * dScale)), h = static_cast<int>(std::ceil(kPageHeight * dScale));
  std::vector<double> runs;
  for (auto _ : state) {
    const double t0 = Now();
    cairo_surface_t* pTarget = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(pTarget);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dScale, dScale);
    cairo_set_line_width(cr, 1);
    for (const SShape& s : d.shapes) {
      if (s.bCircle) {
        cairo_new_path(cr);
        cairo_arc(cr, s.x, s.y, s.w, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, s.r / 255.0, s.g / 255.0, s.b / 255.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
      } else {
        cairo_rectangle(cr, s.x, s.y, s.w, s.h);
        cairo_set_source_rgba(cr, s.r / 255.0, s.g / 255.0, s.b / 255.0, 0.6);
        cairo_fill(cr);
      }
    }
    cairo_destroy(cr);
    cairo_surface_flush(pTarget);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(pTarget));
    cairo_surface_destroy(pTarget);
    runs.push_back(Now() - t0);
  }
  Record(state, Name("cairo", nShapes, nPercent), runs, nShapes);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int nShapes : {10000, 100000})
    for (const int nPercent : {10, 40}) b->Args({nShapes, nPercent});
}
BENCHMARK(BM_Ours)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(BenchSeconds(2));
BENCHMARK(BM_Cairo)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(BenchSeconds(2));

}  // namespace

int main(int argc, char** argv) {
  if (!filter_bench::RunBenchmarks(argc, argv)) return 1;
  std::printf("%-18s %14s %14s %7s\n", "shapes/scale", "ours ns/shape", "cairo ns/shape", "ratio");
  for (const auto& [strName, result] : g_results) {
    if (strName.rfind("ours/", 0) != 0) continue;
    const std::string strCase = strName.substr(5);
    const auto peer = g_results.find("cairo/" + strCase);
    if (peer == g_results.end() || peer->second.first <= 0) continue;
    const double dOurs = result.first * 1e9 / result.second, dPeer = peer->second.first * 1e9 / peer->second.second;
    std::printf("%-18s %14.0f %14.0f %7.2f\n", strCase.c_str(), dOurs, dPeer, dOurs / dPeer);
  }
  return 0;
}
