// Typing in the text tool on the 10 000-element drawing (an 800 x 600 tab at 100 %): with a
// 1 000-character text being edited in the view and the caret 30 characters from its start (the
// rest of the visible line moves with each step), one character typed and one Backspace, each
// from the key message as the edit loop takes it to the repainted view (thread CPU time).
// Beside them, the peer rsvg-convert renders the view's visible area of the same drawing with
// the same text (a whole run, parsing included; its CPU time), cold on each run. The closing
// lines hold each step to a 16 ms frame and give the ratio to the peer.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchDrawing.h"
#include "ChildProcess.h"
#include "StepTimeReporter.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/tools/CToolText.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"

namespace {

constexpr int kLength = 1000;
constexpr int kShapes = 10000;
constexpr int kCaret = 30;  // characters before the caret

std::unique_ptr<SBenchProgram> g_pProgram;
CToolText* g_pTool = nullptr;
POINT g_world{0, 0};

void Key(UINT nChar) {
  MSG msg{};
  msg.hwnd = g_pProgram->pView;
  msg.message = WM_CHAR;
  msg.wParam = nChar;
  g_pTool->HandleEditMessage(msg);
  g_pProgram->pView->UpdateWindow();
}

bool Ready(benchmark::State& state) {
  if (g_pTool && g_pTool->GetEditor().IsEditing()) return true;
  state.SkipWithError("no edit runs in the view");
  return false;
}

void BM_TypeChar(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    Key('a');
    state.PauseTiming();
    Key(8);
    state.ResumeTiming();
  }
}

void BM_Backspace(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    Key(8);
    state.PauseTiming();
    Key('x');
    state.ResumeTiming();
  }
}

// The same drawing limited to the view's visible area at the view's size, with the same text.
void BM_PeerRsvgVisibleArea(benchmark::State& state) {
  if (!Ready(state)) return;
  const ViewPort& vp = g_pProgram->pView->GetViewPort();
  const int w = vp.client.right - vp.client.left, h = vp.client.bottom - vp.client.top;
  char szRoot[256];
  std::snprintf(szRoot, sizeof szRoot, "width=\"%d\" height=\"%d\" viewBox=\"%g %g %g %g\"", w, h, vp.world.left, vp.world.top,
                vp.world.right - vp.world.left, vp.world.bottom - vp.world.top);
  const std::string strFile = KWriteBenchDrawing("sorvale-text-tool-bench-visible.svg", kShapes, szRoot);
  std::stringstream whole;
  whole << std::ifstream(strFile).rdbuf();
  std::string strText = whole.str();
  std::string strRun(kLength, 'x');
  strText.insert(strText.rfind("</svg>"), "<text x=\"" + std::to_string(g_world.x) + "px\" y=\"" + std::to_string(g_world.y) +
                                              "px\" font-family=\"Arial\" font-size=\"24\" fill=\"black\" stroke=\"none\">" +
                                              strRun + "</text>\n");
  std::ofstream(strFile, std::ios::trunc) << strText;
  const std::string strPng = strFile + ".png";
  for (auto _ : state) {
    const SChildRun run = RunChildProcess({"rsvg-convert", "-o", strPng, strFile});
    if (!run.bOk) return state.SkipWithError("rsvg-convert did not run");
    state.SetIterationTime(run.dCpuSeconds);
  }
  std::remove(strPng.c_str());
  std::remove(strFile.c_str());
}

class CFrameReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("%d shapes, a %d-character text (headless, CPU, limit 16 ms each):\n", kShapes, kLength);
    const double peer = At("BM_PeerRsvgVisibleArea");
    for (const char* pszName : {"BM_TypeChar", "BM_Backspace"}) {
      const double ms = At(pszName);
      if (ms < 0) continue;
      std::printf("  %-12s %8.3f ms (%s)", pszName + 3, ms, ms <= 16 ? "within a frame" : "OVER a frame");
      if (peer > 0) std::printf(", %.3f of rsvg-convert's %.3f ms for the visible area", ms / peer, peer);
      std::printf("\n");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  g_pProgram = std::make_unique<SBenchProgram>("sorvale-text-tool-bench.svg");
  CSorvaleView* pView = g_pProgram->pView;
  if (!pView) {
    std::fprintf(stderr, "the drawing did not open\n");
    return 1;
  }
  ::SendMessage(g_pProgram->app.m_pMainWnd, WM_COMMAND, 3011);
  SHeadlessApp::Drain();
  g_pTool = dynamic_cast<CToolText*>(CTool2::GetCurrentTool());
  const RECT& client = pView->GetViewPort().client;
  const POINT click{client.left + 20, (client.top + client.bottom) / 2};
  g_world = pView->ClientToWorldPoint(click.x, click.y);
  benchmark::RegisterBenchmark("BM_TypeChar", BM_TypeChar)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Backspace", BM_Backspace)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PeerRsvgVisibleArea", BM_PeerRsvgVisibleArea)->UseManualTime()->Unit(benchmark::kMillisecond);
  CFrameReporter reporter;
  // The runs go on inside the edit loop the click starts; Escape ends it afterwards.
  CInputScript script(g_pProgram->host);
  script.LDown(pView, click.x, click.y).LUp(pView, click.x, click.y).Check([&] {
    if (!g_pTool) return;
    // The caret goes back into the view, 30 characters from the start: every step then moves
    // the rest of the visible line.
    for (int i = 0; i < 2 * kLength - kCaret; ++i) {
      MSG msg{};
      msg.hwnd = pView;
      msg.message = i < kLength ? static_cast<UINT>(WM_CHAR) : static_cast<UINT>(WM_KEYUP);
      msg.wParam = i < kLength ? static_cast<WPARAM>('x') : static_cast<WPARAM>(VK_LEFT);
      g_pTool->HandleEditMessage(msg);
    }
    pView->UpdateWindow();
    benchmark::RunSpecifiedBenchmarks(&reporter);
  });
  script.Post(pView, WM_CHAR, 27).Run();
  pView->GetDocument()->SetModifiedFlag(FALSE);
  g_pProgram.reset();
  benchmark::Shutdown();
  return 0;
}
