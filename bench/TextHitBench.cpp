// Hit tests over a text of many tspans (one line each, in columns) in a headless drawing view
// (800 x 600): the cursor update of a pointer move over the text of 1 000 tspans (the selection
// tool's handle cursor, which hit-tests the drawing; goal a 16 ms frame) and a click that
// selects the text of 20 000 tspans (goal: no longer than `svgtool render` of that drawing).
// Beside them, in the same run and cold, svgtool renders each drawing and rsvg-convert renders
// the same file, each in a child process. Times are this thread's CPU time for ours, wall time
// for the children.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ChildProcess.h"
#include "HeadlessApp.h"
#include "SmokeRun.h"
#include "StepTimeReporter.h"
#include "app/doc/CSorvaleDoc.h"
#include "platform/ui/core/CInputScript.h"
#include "svgdecode/elements/VIVectorShapeSelect.h"

namespace fs = std::filesystem;

namespace {

// A tspan of "Item n" every 50 user units across, 20 to a row, rows 7 apart, at size 6.
constexpr int kColumns = 20, kColumnWidth = 50, kRowHeight = 7;

std::string DrawingPath(int nTspans) {
  return (fs::temp_directory_path() / ("sorvale-text-hit-" + std::to_string(getpid()) + "-" +
                                        std::to_string(nTspans) + ".svg")).string();
}

std::string WriteDrawing(int nTspans) {
  const std::string strPath = DrawingPath(nTspans);
  std::ofstream out(strPath);
  const int nRows = (nTspans + kColumns - 1) / kColumns;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kColumns * kColumnWidth + 20 << "\" height=\""
      << nRows * kRowHeight + 20 << "\">\n<text font-family=\"Liberation Sans\" font-size=\"6\" fill=\"#234\">\n";
  for (int i = 0; i < nTspans; ++i)
    out << "<tspan x=\"" << 10 + i % kColumns * kColumnWidth << "\" y=\"" << 16 + i / kColumns * kRowHeight
        << "\">Item " << i << "</tspan>\n";
  out << "</text>\n</svg>\n";
  return strPath;
}

// The program with the 1 000-tspan drawing open, and the view of the 20 000-tspan one opened
// beside it (the application runs once in a process).
struct STexts : SHeadlessApp {
  CSorvaleView* pLarge = nullptr;
  STexts() : SHeadlessApp(WriteDrawing(1000)) {
    if (!pView) return;
    app.OpenDocumentFile(WriteDrawing(20000).c_str());
    Drain();
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
    CMDIChildWnd* pChild = pMain ? pMain->MDIGetActive() : nullptr;
    pLarge = pChild ? dynamic_cast<CSorvaleView*>(pChild->GetActiveView()) : nullptr;
    if (pLarge == pView) pLarge = nullptr;
  }
  ~STexts() {
    std::error_code ec;
    for (int n : {1000, 20000}) fs::remove(DrawingPath(n), ec);
  }
};

STexts& Texts() {
  static STexts s_texts;
  return s_texts;
}

// The client point of a glyph of the tspan in the view (its "I").
POINT ItemPoint(CSorvaleView* pView, int nTspan) {
  return pView->WorldToClientPoint(10 + nTspan % kColumns * kColumnWidth + 1, 16 + nTspan / kColumns * kRowHeight - 2);
}

// The cursor update of one pointer move: the handle cursor at the point, which hit-tests the
// drawing when no handle is there. The point alternates between two tspans, so that no test
// takes the answer of the one before.
void BM_PointerMove(benchmark::State& state) {
  STexts& t = Texts();
  CSorvaleView* pView = state.range(0) == 1000 ? t.pView : t.pLarge;
  if (!pView) return state.SkipWithError("no view");
  TComPtr<VIVectorShapeSelect> select;
  select.QueryFrom(pView->GetDocument()->GetSelection());
  if (!select) return state.SkipWithError("no selection element");
  const POINT points[2] = {ItemPoint(pView, 41), ItemPoint(pView, 142)};
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(select->SetHandleCursor(pView, points[i++ % 2]));
}

// A click on a tspan that selects the text, the press and release through the view's messages
// and everything they run before the queue is empty; a click between two columns drops the
// selection untimed.
void BM_Click(benchmark::State& state) {
  STexts& t = Texts();
  CSorvaleView* pView = state.range(0) == 1000 ? t.pView : t.pLarge;
  if (!pView) return state.SkipWithError("no view");
  // Input goes to the drawing on show: its page becomes the active one first.
  if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pView->GetParentFrame())) pChild->MDIActivate();
  SHeadlessApp::Drain();
  const POINT point = ItemPoint(pView, 63);
  const POINT gap = pView->WorldToClientPoint(10 + 3 * kColumnWidth - 3, 16 + 3 * kRowHeight);
  for (auto _ : state) {
    CInputScript(t.host).LDown(pView, point.x, point.y).LUp(pView, point.x, point.y).Run();
    state.PauseTiming();
    if (pView->GetDocument()->GetSelectionCount() != 1) return state.SkipWithError("the click selected nothing");
    CInputScript(t.host).LDown(pView, gap.x, gap.y).LUp(pView, gap.x, gap.y).Run();
    if (pView->GetDocument()->GetSelectionCount() != 0) return state.SkipWithError("the selection stayed");
    state.ResumeTiming();
  }
}

double RunChildMs(const std::vector<std::string>& args, benchmark::State& state) {
  const SChildRun run = RunChildProcess(args);
  if (!run.bOk) state.SkipWithError(("cannot run " + args[0]).c_str());
  return run.dSeconds * 1000.0;
}

// svgtool render of the drawing, cold, in a child process.
void BM_SvgtoolRenderPeer(benchmark::State& state) {
  const std::string strSvg = DrawingPath(static_cast<int>(state.range(0))), strPng = strSvg + ".svgtool.png";
  if (!Texts().pView) return state.SkipWithError("no drawing");
  for (auto _ : state) state.SetIterationTime(RunChildMs({SVGTOOL_PATH, "render", strSvg, strPng}, state) / 1000);
  std::error_code ec;
  fs::remove(strPng, ec);
}

// rsvg-convert rendering the same file, cold.
void BM_RsvgConvertPeer(benchmark::State& state) {
  const std::string strSvg = DrawingPath(static_cast<int>(state.range(0))), strPng = strSvg + ".rsvg.png";
  if (!Texts().pView) return state.SkipWithError("no drawing");
  for (auto _ : state) state.SetIterationTime(RunChildMs({"rsvg-convert", "-o", strPng, strSvg}, state) / 1000);
  std::error_code ec;
  fs::remove(strPng, ec);
}

class CTextHitReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto at = [this](const char* name) { return At(name); };
    for (const char* pszSize : {"1000", "20000"}) {
      const std::string s = pszSize;
      const double move = at(("BM_PointerMove/" + s).c_str()), click = at(("BM_Click/" + s).c_str());
      const double svgtool = at(("BM_SvgtoolRenderPeer/" + s).c_str()), rsvg = at(("BM_RsvgConvertPeer/" + s).c_str());
      std::printf("%s tspans: pointer move %.3f ms CPU (limit 16), click %.1f ms CPU, svgtool render %.1f ms "
                  "(click / render %.2f, limit 1), rsvg-convert %.1f ms (click / rsvg-convert %.2f)\n",
                  pszSize, move, click, svgtool, svgtool > 0 ? click / svgtool : 0, rsvg, rsvg > 0 ? click / rsvg : 0);
    }
  }
};

}  // namespace

BENCHMARK(BM_PointerMove)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Click)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgtoolRenderPeer)->Arg(1000)->Arg(20000)->UseManualTime()->Iterations(BenchIterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RsvgConvertPeer)->Arg(1000)->Arg(20000)->UseManualTime()->Iterations(BenchIterations(3))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CTextHitReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
