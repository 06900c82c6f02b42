// The selection tool on a 10 000-element drawing in a headless drawing view (800 x 600): a
// move-drag step of a selected element (erase and draw its outline, present what changed), a
// rubber-band step of the rectangle tool and the hit test of a click, beside cairo doing the nearest work in the same run: stroking the
// element's outline twice with a difference operator, and testing the click point against the
// 10 000 shapes' paths. Times are thread CPU time, cold: the drawing is read once per run.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessApp.h"
#include "StepTimeReporter.h"
#include "app/doc/CSorvaleDoc.h"
#include "platform/ui/core/CInputScript.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"

namespace {

struct SRect {
  double x, y, w, h;
};

// 10 000 rectangles; the first is the one the drag moves, at (300, 200) 60 x 40.
std::vector<SRect> Shapes() {
  std::vector<SRect> shapes{{300, 200, 60, 40}};
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> x(0, 1950), y(0, 1450), r(3, 40);
  while (shapes.size() < 10000) shapes.push_back({x(rng), y(rng), r(rng), r(rng)});
  return shapes;
}

std::string WriteDrawing(const std::vector<SRect>& shapes) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "sorvale-tool-bench.svg";
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1500\">\n";
  // Drawn first, so that the others lie over it where they overlap it; the press point is kept
  // clear of them below.
  for (size_t i = 0; i < shapes.size(); ++i)
    out << "<rect x=\"" << shapes[i].x << "\" y=\"" << shapes[i].y << "\" width=\"" << shapes[i].w << "\" height=\""
        << shapes[i].h << "\" fill=\"rgb(" << (i * 37) % 256 << ",90,160)\"/>\n";
  out << "</svg>\n";
  return path.string();
}

struct STool : SHeadlessApp {
  std::vector<SRect> shapes;
  POINT press{0, 0};

  explicit STool(std::vector<SRect> all) : SHeadlessApp(WriteDrawing(all)), shapes(std::move(all)) {
    if (!pView) return;
    // A point of the first rectangle that no later one covers.
    for (int dx = 1; dx < 60 && !press.x; ++dx)
      for (int dy = 1; dy < 40 && !press.x; ++dy) {
        const double px = 300 + dx, py = 200 + dy;
        bool bCovered = false;
        for (size_t i = 1; i < shapes.size() && !bCovered; ++i)
          bCovered = px >= shapes[i].x && px <= shapes[i].x + shapes[i].w && py >= shapes[i].y && py <= shapes[i].y + shapes[i].h;
        if (!bCovered) press = pView->WorldToClientPoint(static_cast<int>(px), static_cast<int>(py));
      }
    CInputScript(host).LDown(pView, press.x, press.y).LUp(pView, press.x, press.y).Run();
  }
};

STool& Tool() {
  static STool s_tool(Shapes());
  return s_tool;
}

constexpr int kSteps = 200;

// One drag of the selected rectangle; the deform step and repaint at its release are taken
// back untimed.
void BM_SelectDragStep(benchmark::State& state) {
  STool& t = Tool();
  if (!t.pView || !t.press.x || t.pView->GetDocument()->GetSelectionCount() != 1) return state.SkipWithError("no selection");
  for (auto _ : state) {
    CInputScript script(t.host);
    script.LDown(t.pView, t.press.x, t.press.y);
    for (int i = 1; i <= kSteps; ++i) script.Move(t.pView, t.press.x + 3 + i % 50, t.press.y + 3 + i % 30, MK_LBUTTON);
    script.Check([&state] { state.PauseTiming(); });
    script.LUp(t.pView, t.press.x + 10, t.press.y + 10);
    script.Run();
    t.pView->GetDocument()->OnEditUndo();
    SHeadlessApp::Drain();
    state.ResumeTiming();
  }
  state.counters["steps"] = kSteps;
}

// One rubber-band drag of the rectangle tool: each step erases the rectangle's outline, draws
// it again under the new drag matrix and presents it; the insertion at the release is taken
// back untimed.
void BM_RubberbandStep(benchmark::State& state) {
  STool& t = Tool();
  if (!t.pView) return state.SkipWithError("no view");
  t.app.m_pMainWnd->SendMessage(WM_COMMAND, 3006);
  t.pView->SetFocus();
  const POINT anchor{200, 150};
  for (auto _ : state) {
    CInputScript script(t.host);
    script.LDown(t.pView, anchor.x, anchor.y);
    for (int i = 1; i <= kSteps; ++i) script.Move(t.pView, anchor.x + 20 + i % 60, anchor.y + 10 + i % 40, MK_LBUTTON);
    script.Check([&state] { state.PauseTiming(); });
    script.LUp(t.pView, anchor.x + 50, anchor.y + 30);
    const int nStep = t.pView->GetDocument()->GetHistory().GetCurrentIndex();
    script.Run();
    if (t.pView->GetDocument()->GetHistory().GetCurrentIndex() != nStep + 1) return state.SkipWithError("the drag drew nothing");
    t.pView->GetDocument()->OnEditUndo();
    SHeadlessApp::Drain();
    state.ResumeTiming();
  }
  t.app.m_pMainWnd->SendMessage(WM_COMMAND, 3002);
  state.counters["steps"] = kSteps;
}

// What a click asks before it selects: the handle code at the point, which hit-tests the
// drawing's elements when no handle is there. The tool and the selection command take the
// element found here, so this is the one hit test of the drawing a click runs. The point moves
// by a pixel each time: a test at the point of the last one, with the drawing unchanged, takes
// that one's answer.
void BM_ClickHitTest(benchmark::State& state) {
  STool& t = Tool();
  if (!t.pView) return state.SkipWithError("no view");
  TComPtr<VIVectorShapeSelect> select;
  select.QueryFrom(t.pView->GetDocument()->GetSelection());
  if (!select) return state.SkipWithError("no selection element");
  const POINT points[2] = {t.pView->WorldToClientPoint(1000, 700), t.pView->WorldToClientPoint(1001, 700)};
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(select->HitTestHandle(t.pView, points[i++ % 2]));
}

// cairo: the outline erased and drawn again on a surface of the view's size.
void BM_CairoOutlineStep(benchmark::State& state) {
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
  cairo_t* cr = cairo_create(pSurface);
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  int i = 0;
  for (auto _ : state) {
    for (int n = 0; n < 2; ++n) {
      cairo_rectangle(cr, 300.5 + i % 50, 200.5 + i % 30, 60, 40);
      cairo_stroke(cr);
    }
    cairo_surface_flush(pSurface);
    ++i;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(pSurface);
}

// cairo: the click point against each shape's path, last drawn first.
void BM_CairoHitTest(benchmark::State& state) {
  const std::vector<SRect>& shapes = Tool().shapes;
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(pSurface);
  for (auto _ : state) {
    bool bHit = false;
    for (size_t i = shapes.size(); i-- > 0 && !bHit;) {
      cairo_new_path(cr);
      cairo_rectangle(cr, shapes[i].x, shapes[i].y, shapes[i].w, shapes[i].h);
      bHit = cairo_in_fill(cr, 1000, 700);
    }
    benchmark::DoNotOptimize(bHit);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(pSurface);
}

class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto at = [this](const char* name) { return At(name); };
    const double step = at("BM_SelectDragStep"), hit = at("BM_ClickHitTest");
    std::printf("select-drag step: %.3f ms CPU (limit 16), cairo outline step %.3f ms, ratio %.2f\n", step,
                at("BM_CairoOutlineStep"), step / at("BM_CairoOutlineStep"));
    const double band = at("BM_RubberbandStep");
    std::printf("rubber-band step: %.3f ms CPU (limit 16), cairo outline step %.3f ms, ratio %.2f\n", band,
                at("BM_CairoOutlineStep"), band / at("BM_CairoOutlineStep"));
    std::printf("click hit test: %.3f ms CPU (limit 16), cairo hit test %.3f ms, ratio %.2f\n", hit,
                at("BM_CairoHitTest"), hit / at("BM_CairoHitTest"));
  }
};

}  // namespace

BENCHMARK(BM_SelectDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickHitTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberbandStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoOutlineStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoHitTest)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
