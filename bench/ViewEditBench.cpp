// Edits in a headless program on drawings of 10 000 and 100 000 random shapes (an 800 x 600
// tab at 100 %, the Overview shown): a click that selects, an arrow-key move, the Undo and the
// Redo of a move, a drag step and a zoom step, each with every paint it causes (the queue is
// drained; the Overview's idle render is not due yet), and then the Overview's idle render of
// a move. Beside them, the peer rsvg-convert renders the view's visible area at the zoom of
// the zoom step (a whole run, parsing included; its CPU time), cold on each run. Times are
// thread CPU time; the closing lines hold the edits to a frame (16 ms at 10 000 shapes, 50 ms
// at 100 000) and the zoom step to the peer's render.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>
#include <memory>
#include <string>

#include "BenchDrawing.h"
#include "ChildProcess.h"
#include "StepTimeReporter.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/COverviewBar.h"
#include "app/shell/CMainFrame.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"

namespace {

constexpr double kZoomedIn = 1.5;


std::string FileName(int nShapes, const char* pszWhat) {
  return "sorvale-edit-bench-" + std::to_string(nShapes) + pszWhat + ".svg";
}

// The program with the drawing open and one shape selected, near the middle of the view, and
// a point on another shape.
struct SProgram : SHeadlessApp {
  CSorvaleDoc* pDoc = nullptr;
  CNavigatorWnd* pNav = nullptr;
  POINT ptShape{0, 0};
  POINT ptOther{0, 0};

  explicit SProgram(int nShapes)
      : SHeadlessApp(KWriteBenchDrawing(FileName(nShapes, ""), nShapes)) {
    auto* pMain = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    if (!pView || !pMain || !pMain->GetOverviewBar()) return;
    pDoc = pView->GetDocument();
    pNav = &pMain->GetOverviewBar()->GetOverviewDlg().GetNavigator();
    pNav->Invalidate();
    pNav->UpdateWindow();
    pNav->RenderPendingArea();
    // Two points from the middle outwards whose clicks select two different shapes.
    const RECT& client = pView->GetViewPort().client;
    VIVectorObject* pFirst = nullptr;
    bool bOther = false;
    for (int d = 0; d < 300 && !bOther; d += 3) {
      const POINT pt{(client.left + client.right) / 2 + d, (client.top + client.bottom) / 2 + d / 2};
      Click(pt);
      VIVectorObject* pSelected = Selected();
      if (!pSelected) continue;
      if (!pFirst) pFirst = pSelected, ptShape = pt;
      else if (pSelected != pFirst) ptOther = pt, bOther = true;
    }
    if (!bOther) pDoc = nullptr;
    else Click(ptShape);
  }
  VIVectorObject* Selected() const {
    VIVectorObject* pSelection = pDoc->GetSelection();
    TComPtr<VIVectorObject> child;
    if (pSelection && pSelection->GetChildCount() == 1) pSelection->GetChildAt(child, 0);
    return child.Get();
  }
  void Click(POINT pt) {
    CInputScript(host).LDown(pView, pt.x, pt.y).LUp(pView, pt.x, pt.y).Run();
    Drain();
  }
};

// One program at a time (the application is one per process), opened again for another size
// and closed before main returns, while everything it uses still exists.
std::unique_ptr<SProgram> g_pProgram;
int g_nProgramShapes = 0;

SProgram& Program(int nShapes) {
  if (!g_pProgram || g_nProgramShapes != nShapes) {
    g_pProgram.reset();
    g_pProgram = std::make_unique<SProgram>(nShapes);
    g_nProgramShapes = nShapes;
  }
  return *g_pProgram;
}

// The program ready for an edit, or null after an error was set.
SProgram* Ready(benchmark::State& state) {
  SProgram& p = Program(static_cast<int>(state.range(0)));
  if (!p.pDoc || !p.pNav) {
    state.SkipWithError("the drawing did not open or two shapes could not be selected");
    return nullptr;
  }
  return &p;
}

void BM_ClickSelect(benchmark::State& state) {
  SProgram* p = Ready(state);
  if (!p) return;
  bool bShape = false;
  for (auto _ : state) {
    p->Click(bShape ? p->ptShape : p->ptOther);
    bShape = !bShape;
  }
  p->Click(p->ptShape);
}

void BM_ArrowMove(benchmark::State& state) {
  SProgram* p = Ready(state);
  if (!p) return;
  bool bRight = true;
  for (auto _ : state) {
    p->pView->SendMessage(WM_KEYDOWN, bRight ? VK_RIGHT : VK_LEFT);
    p->Drain();
    bRight = !bRight;
  }
}

// Each iteration undoes one move or redoes it, in turn.
void BM_UndoRedoMove(benchmark::State& state) {
  SProgram* p = Ready(state);
  if (!p) return;
  p->pView->SendMessage(WM_KEYDOWN, VK_RIGHT);
  p->Drain();
  bool bUndo = true;
  for (auto _ : state) {
    if (bUndo) p->pDoc->OnEditUndo();
    else p->pDoc->OnEditRedo();
    p->Drain();
    bUndo = !bUndo;
  }
}

// One mouse move of a drag of the selected shape, with its paint; per step.
void BM_DragStep(benchmark::State& state) {
  SProgram* p = Ready(state);
  if (!p) return;
  constexpr int kSteps = 20;
  const POINT pt = p->ptShape;
  for (auto _ : state) {
    CInputScript script(p->host);
    script.LDown(p->pView, pt.x, pt.y);
    for (int i = 1; i <= kSteps; ++i) {
      script.Move(p->pView, pt.x + i * 2, pt.y + (i % 2), MK_LBUTTON);
      script.Check([p] { p->pView->UpdateWindow(); });
    }
    script.LUp(p->pView, pt.x + kSteps * 2, pt.y);
    script.Run();
    p->Drain();
    p->pDoc->OnEditUndo();
    p->Drain();
  }
  state.counters["steps"] = kSteps;
}

// One zoom step in or out about the view's centre, with its paint.
void BM_ZoomStep(benchmark::State& state) {
  SProgram* p = Ready(state);
  if (!p) return;
  bool bIn = true;
  for (auto _ : state) {
    if (bIn) p->pView->ZoomIn();
    else p->pView->ZoomOut();
    p->pView->UpdateWindow();
    bIn = !bIn;
  }
  p->Drain();
}

// What idle time does for the Overview after a move: the render of the area it changed.
void BM_OverviewAfterMove(benchmark::State& state) {
  SProgram* p = Ready(state);
  if (!p) return;
  bool bRight = true;
  for (auto _ : state) {
    state.PauseTiming();
    p->pView->SendMessage(WM_KEYDOWN, bRight ? VK_RIGHT : VK_LEFT);
    p->Drain();
    bRight = !bRight;
    state.ResumeTiming();
    if (!p->pNav->RenderPendingArea()) return state.SkipWithError("the idle render was stopped");
  }
}

// The peer renders the part of the page the view shows after a zoom step in, at the view's size.
void BM_PeerRsvgVisibleArea(benchmark::State& state) {
  SProgram* p = Ready(state);
  if (!p) return;
  const ViewPort& vp = p->pView->GetViewPort();
  const int w = vp.client.right - vp.client.left, h = vp.client.bottom - vp.client.top;
  const double cx = (vp.world.left + vp.world.right) / 2, cy = (vp.world.top + vp.world.bottom) / 2;
  const double ww = w / kZoomedIn, wh = h / kZoomedIn;
  char szRoot[256];
  std::snprintf(szRoot, sizeof szRoot, "width=\"%d\" height=\"%d\" viewBox=\"%g %g %g %g\"", w, h, cx - ww / 2,
                cy - wh / 2, ww, wh);
  const int nShapes = static_cast<int>(state.range(0));
  const std::string strFile = KWriteBenchDrawing(FileName(nShapes, "-visible"), nShapes, szRoot);
  const std::string strPng = strFile + ".png";
  for (auto _ : state) {
    const SChildRun run = RunChildProcess({"rsvg-convert", "-o", strPng, strFile});
    if (!run.bOk) return state.SkipWithError("rsvg-convert did not run");
    state.SetIterationTime(run.dCpuSeconds);
  }
  std::remove(strPng.c_str());
  std::remove(strFile.c_str());
}

class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const int n : {10000, 100000}) {
      const std::string arg = "/" + std::to_string(n);
      const double limit = n <= 10000 ? 16 : 50;
      std::printf("%d shapes (headless, CPU, limit %.0f ms each):\n", n, limit);
      for (const char* pszName : {"BM_ClickSelect", "BM_ArrowMove", "BM_UndoRedoMove", "BM_DragStep", "BM_ZoomStep",
                                  "BM_OverviewAfterMove"}) {
        const double ms = At(pszName + arg);
        if (ms >= 0) std::printf("  %-22s %8.3f ms\n", pszName + 3, ms);
      }
      const double zoom = At("BM_ZoomStep" + arg), peer = At("BM_PeerRsvgVisibleArea" + arg);
      if (zoom > 0 && peer > 0)
        std::printf("  zoom step / rsvg-convert of the visible area: %.3f (%.3f ms beside %.3f ms; limit 1)\n", zoom / peer,
                    zoom, peer);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Every run on one drawing size before the next size opens.
  const std::pair<const char*, void (*)(benchmark::State&)> runs[] = {
      {"BM_ClickSelect", BM_ClickSelect}, {"BM_ArrowMove", BM_ArrowMove},   {"BM_UndoRedoMove", BM_UndoRedoMove},
      {"BM_DragStep", BM_DragStep},       {"BM_ZoomStep", BM_ZoomStep},     {"BM_OverviewAfterMove", BM_OverviewAfterMove}};
  for (const int n : {10000, 100000}) {
    for (const auto& [pszName, fn] : runs) benchmark::RegisterBenchmark(pszName, fn)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PeerRsvgVisibleArea", BM_PeerRsvgVisibleArea)->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_pProgram.reset();
  benchmark::Shutdown();
  return 0;
}
