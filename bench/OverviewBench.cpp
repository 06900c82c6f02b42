// The Overview palette on a 10 000-element drawing in a headless program (the drawing in an
// 800 x 600 tab, zoomed in so that the tracker can move): the overview's render and paint at
// its picture size beside a bare render of the same drawing at that size and mapping (the
// ratio is held to 1.2), and one step of a tracker drag (held under 1 ms of CPU; it draws the
// tracker twice and renders nothing). The peer, rsvg-convert, renders the same file at the
// picture's size as a whole program (parsing included; its CPU time), cold on each run.
// Times are thread CPU time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchDrawing.h"
#include "ChildProcess.h"
#include "StepTimeReporter.h"
#include "app/palettes/COverviewBar.h"
#include "app/shell/CMainFrame.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// The drawing zoomed in, so that the tracker can move, and the overview painted once.
struct SProgram : SBenchProgram {
  CNavigatorWnd* pNav = nullptr;

  SProgram() : SBenchProgram("sorvale-overview-bench.svg") {
    auto* pMain = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    if (!pView || !pMain || !pMain->GetOverviewBar()) return;
    pView->SetZoomAt(400, 300, 2.0, true);
    Drain();
    pNav = &pMain->GetOverviewBar()->GetOverviewDlg().GetNavigator();
    pNav->Invalidate();
    pNav->UpdateWindow();
    pNav->RenderPendingArea();
  }
};

SProgram& Program() {
  static SProgram s_program;
  return s_program;
}

// A paint after Refresh (the layout), the render idle time then runs through the timed
// renderer, and the paint of its picture with the tracker.
void BM_OverviewRenderAndPaint(benchmark::State& state) {
  CNavigatorWnd* pNav = Program().pNav;
  if (!pNav) return state.SkipWithError("no overview");
  for (auto _ : state) {
    pNav->Refresh();
    pNav->UpdateWindow();
    if (!pNav->RenderPendingArea()) return state.SkipWithError("the idle render was stopped");
    pNav->UpdateWindow();
  }
}

// The render alone, into a context of the picture's size at the navigator's mapping.
void BM_BareRenderAtOverviewSize(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pNav) return state.SkipWithError("no overview");
  const ViewPort& vp = p.pNav->GetMapping();
  for (auto _ : state)
    if (!KBareRender(p.pView, vp, vp.client)) return state.SkipWithError("no surface");
}

// The peer renders the same drawing at the picture's size to a PNG, removed afterwards.
void BM_PeerRsvgAtOverviewSize(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pNav) return state.SkipWithError("no overview");
  const RECT rc = p.pNav->GetMapping().client;
  const std::string strFile = KWriteBenchDrawing("sorvale-overview-bench.svg");
  const std::string strPng = strFile + ".png";
  for (auto _ : state) {
    const SChildRun run = RunChildProcess({"rsvg-convert", "-w", std::to_string(rc.right - rc.left), "-h",
                                           std::to_string(rc.bottom - rc.top), "-o", strPng, strFile});
    if (!run.bOk) return state.SkipWithError("rsvg-convert did not run");
    state.SetIterationTime(run.dCpuSeconds);
  }
  std::remove(strPng.c_str());
}

// One mouse move of a tracker drag (the button is held across the iterations).
void BM_TrackerDragStep(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pNav) return state.SkipWithError("no overview");
  const RECT tracker = p.pNav->GetTrackerRect();
  const int cx = (tracker.left + tracker.right) / 2, cy = (tracker.top + tracker.bottom) / 2;
  p.pNav->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
  int i = 0;
  for (auto _ : state) {
    const int d = (i++ % 2) ? 1 : -1;
    p.pNav->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(cx + d), static_cast<WORD>(cy + d)));
  }
  p.pNav->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
  if (p.pNav->GetRenderCount() == 0) state.SkipWithError("the overview never rendered");
}

class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto at = [this](const char* name) { return At(name); };
    const double bare = at("BM_BareRenderAtOverviewSize");
    if (bare > 0) std::printf("overview render and paint / bare render: %.3f (limit 1.2)\n", at("BM_OverviewRenderAndPaint") / bare);
    std::printf("tracker drag step: %.4f ms CPU (limit 1)\n", at("BM_TrackerDragStep"));
    const double peer = at("BM_PeerRsvgAtOverviewSize");
    if (peer > 0) std::printf("overview render and paint / rsvg-convert (a whole run): %.3f\n", at("BM_OverviewRenderAndPaint") / peer);
  }
};

}  // namespace

BENCHMARK(BM_OverviewRenderAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRenderAtOverviewSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerRsvgAtOverviewSize)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_TrackerDragStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
