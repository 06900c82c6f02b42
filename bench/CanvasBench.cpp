// Interaction on a 10 000-element drawing in a headless drawing view (800 x 600, rulers, grid
// and guides on): a mouse move (ruler marks, exclusive-or and present), a guide drag step, and
// a line scroll and a wheel step, each with the repaint it causes, beside a bare render of the
// same canvas area through the render engine (the ratio is the interaction over the render).
// Times are thread CPU time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchDrawing.h"
#include "StepTimeReporter.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "app/view/ViewSettings.h"
#include "kgdi/CKGdiContext.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/UiQueue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorKelmWorld.h"

namespace {

// The drawing opens with rulers and grid shown.
struct SCanvas : SBenchProgram {
  SCanvas() : SBenchProgram((ShowRulersAndGrid(), "sorvale-canvas-bench.svg")) {}
  static void ShowRulersAndGrid() {
    KViewSettings().bRulers = true;
    KViewSettings().bGrid = true;
  }
};

SCanvas& Canvas() {
  static SCanvas s_canvas;
  return s_canvas;
}

void BM_MouseMoveWithRulers(benchmark::State& state) {
  CSorvaleView* pView = Canvas().pView;
  if (!pView) return state.SkipWithError("no view");
  int i = 0;
  for (auto _ : state) {
    const int x = 100 + (i % 400), y = 100 + (i % 300);
    pView->SendMessage(WM_MOUSEMOVE, 0, KPointToLParam(x, y));
    ++i;
  }
}

// One drag of 200 steps out of the top ruler, with the repaint at its end; per step.
void BM_GuideDragStep(benchmark::State& state) {
  SCanvas& c = Canvas();
  if (!c.pView) return state.SkipWithError("no view");
  constexpr int kSteps = 200;
  for (auto _ : state) {
    CInputScript script(c.host);
    script.LDown(c.pView, 300, 5);
    for (int i = 0; i < kSteps; ++i) script.Move(c.pView, 300, 20 + i * 2, MK_LBUTTON);
    script.LUp(c.pView, 300, 20 + kSteps * 2);
    script.Run();
  }
  state.counters["steps"] = kSteps;
}

void BM_LineScrollAndRepaint(benchmark::State& state) {
  CSorvaleView* pView = Canvas().pView;
  if (!pView) return state.SkipWithError("no view");
  bool bRight = true;
  for (auto _ : state) {
    pView->SendMessage(WM_HSCROLL, bRight ? SB_LINERIGHT : SB_LINELEFT);
    pView->UpdateWindow();
    bRight = !bRight;
  }
}

void BM_WheelStepAndRepaint(benchmark::State& state) {
  CSorvaleView* pView = Canvas().pView;
  if (!pView) return state.SkipWithError("no view");
  bool bIn = true;
  for (auto _ : state) {
    POINT pt{400, 300};
    pView->ClientToScreen(&pt);
    pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(bIn ? 120 : -120)), KPointToLParam(pt.x, pt.y));
    pView->UpdateWindow();
    bIn = !bIn;
  }
}

// The render alone: the document over the view's canvas area at the view's mapping.
void BM_BareRenderOfTheCanvas(benchmark::State& state) {
  CSorvaleView* pView = Canvas().pView;
  if (!pView || !pView->GetDocument()) return state.SkipWithError("no view");
  const ViewPort& vp = pView->GetViewPort();
  for (auto _ : state)
    if (!KBareRender(pView, vp, vp.client)) return state.SkipWithError("no surface");
}

// Prints the figures the interaction is held to after the usual table: the CPU time of a mouse
// move and of a drag step, and the repaint of a scroll or wheel step over the bare render.
class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto at = [this](const char* name) { return At(name); };
    const double bare = at("BM_BareRenderOfTheCanvas");
    std::printf("mouse move with rulers: %.3f ms CPU (limit 2)\n", at("BM_MouseMoveWithRulers"));
    std::printf("guide drag step: %.3f ms CPU (limit 2)\n", at("BM_GuideDragStep"));
    if (bare > 0) {
      std::printf("line scroll and repaint / bare render: %.3f (limit 1.1)\n", at("BM_LineScrollAndRepaint") / bare);
      std::printf("wheel step and repaint / bare render: %.3f (limit 1.1)\n", at("BM_WheelStepAndRepaint") / bare);
    }
  }
};

}  // namespace

BENCHMARK(BM_MouseMoveWithRulers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuideDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineScrollAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelStepAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRenderOfTheCanvas)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
