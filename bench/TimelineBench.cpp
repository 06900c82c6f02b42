// The animation timeline on a drawing of 1000 animated groups in a headless program (800 x 600):
// a ruler scrub step (time, exclusive-or markers, the hint, the animations re-applied and the
// canvas redrawn), the canvas redraw alone, a full paint of the tracks, and beside them a bare
// render of the drawing at the same time through the render engine. The closing figures are
// the scrub step without the canvas redraw, the redraw over the bare render, and the track
// paint. Times are thread CPU time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchDrawing.h"
#include "HeadlessApp.h"
#include "StepTimeReporter.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CSorvaleView.h"

namespace {

std::string WriteDrawing() {
  std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>";
  for (int i = 0; i < 1000; ++i) {
    text += "<g transform='translate(" + std::to_string(i % 40 * 25) + "," + std::to_string(i / 40 * 25) +
            ")'><rect width='20' height='20' fill='#3070c0'>"
            "<animate attributeName='x' values='0;5;0;5' begin='" + std::to_string(i % 7) +
            "s' dur='2s' repeatCount='3'/>"
            "<animate attributeName='fill' from='#ff0000' to='#0000ff' begin='1s' dur='3s' fill='freeze'/>"
            "</rect></g>";
  }
  text += "</svg>";
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "sorvale-timeline-bench.svg";
  std::ofstream(path) << text;
  return path.string();
}

SHeadlessApp& Program() {
  static SHeadlessApp s_app(WriteDrawing());
  return s_app;
}

CTimelineDlg2* Timeline() {
  CTimelineDlg2* pDlg = Program().pView ? GetTimelineDlg() : nullptr;
  if (pDlg) pDlg->MoveWindow(RECT{0, 0, 900, 260});
  return pDlg;
}

// Alternates between two times, so that every step changes the time.
double NextTime() {
  static int s_n = 0;
  return (++s_n % 2) ? 1.3 : 2.7;
}

void BM_ScrubStep(benchmark::State& state) {
  CTimelineDlg2* pDlg = Timeline();
  if (!pDlg) return state.SkipWithError("no timeline");
  for (auto _ : state) pDlg->GetTrack().SetCurrentTime(NextTime(), true);
}

void BM_CanvasRedraw(benchmark::State& state) {
  CSorvaleView* pView = Program().pView;
  if (!pView || !Timeline()) return state.SkipWithError("no view");
  RECT rc;
  pView->GetClientRect(&rc);
  for (auto _ : state) {
    pView->InvalidateViewRect(rc);
    pView->Invalidate(TRUE);
    pView->UpdateWindow();
  }
}

void BM_BareRender(benchmark::State& state) {
  CSorvaleView* pView = Program().pView;
  if (!pView || !Timeline()) return state.SkipWithError("no view");
  const ViewPort& vp = pView->GetViewPort();
  for (auto _ : state)
    if (!KBareRender(pView, vp, vp.client)) return state.SkipWithError("no surface");
}

void BM_TrackPaint(benchmark::State& state) {
  CTimelineDlg2* pDlg = Timeline();
  if (!pDlg) return state.SkipWithError("no timeline");
  CTimelineWnd2& track = pDlg->GetTrack();
  for (auto _ : state) {
    track.Invalidate(FALSE);
    track.UpdateWindow();
  }
}

class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double scrub = At("BM_ScrubStep"), redraw = At("BM_CanvasRedraw"), bare = At("BM_BareRender");
    if (scrub > 0 && redraw > 0) std::printf("scrub step without the canvas redraw: %.3f ms CPU (limit 16)\n", scrub - redraw);
    if (redraw > 0 && bare > 0) std::printf("canvas redraw / bare render: %.3f (limit 1.2)\n", redraw / bare);
    if (At("BM_TrackPaint") > 0) std::printf("track paint: %.3f ms CPU (limit 16)\n", At("BM_TrackPaint"));
  }
};

}  // namespace

BENCHMARK(BM_ScrubStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
