// A mouse move over a drawing of 10 000 elements: the position pane follows without a render.
// Measured in thread CPU time per move; beside it, cairo fills the same 10 000 rectangles once
// (what one paint of the drawing costs at least), so the ratio shows the move never renders.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// Shared by the SVG writer and the cairo fill, so both lay out the same grid: 100 columns by 100
// rows at a pitch of 10 just fill the 1000 x 1000 page. A larger count would put rows below its
// edge.
constexpr int kElements = 10000;

// Counts only the calling thread's CPU time, so waiting and the work of other threads stay out of
// the figures.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string WriteDrawing() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "sorvale-pane-bench.svg";
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n";
  // Element 1234 lands in column 34, row 12, at x 340, y 120. The fill runs from 0x100000 to
  // 0x1eccaf, so it has six hex digits without padding; std::dec is needed because the next
  // element's x and y go through the same stream.
  for (int i = 0; i < kElements; ++i)
    out << "<rect x=\"" << (i % 100) * 10 << "\" y=\"" << (i / 100) * 10 << "\" width=\"8\" height=\"8\" fill=\"#"
        << std::hex << (0x100000 + i * 97) % 0xFFFFFF << std::dec << "\"/>\n";
  out << "</svg>\n";
  return path.string();
}

double CairoFillSeconds() {
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1000, 1000);
  cairo_t* cr = cairo_create(pSurface);
  // The clock starts once the surface exists and stops after the flush, so only the fills are
  // timed.
  const double start = ThreadCpuSeconds();
  for (int i = 0; i < kElements; ++i) {
    cairo_set_source_rgb(cr, (i % 7) / 7.0, (i % 11) / 11.0, (i % 13) / 13.0);
    cairo_rectangle(cr, (i % 100) * 10, (i / 100) * 10, 8, 8);
    cairo_fill(cr);
  }
  cairo_surface_flush(pSurface);
  const double seconds = ThreadCpuSeconds() - start;
  cairo_destroy(cr);
  cairo_surface_destroy(pSurface);
  return seconds;
}

void BM_MouseMoveUpdatesPane(benchmark::State& state) {
  KResetMessageQueue();
  CHeadlessHost host;
  // Declared before the application, which is handed its address, and therefore destroyed after
  // it.
  CSettingsStore profile;
  const std::string strPath = WriteDrawing();
  auto pApp = std::make_unique<CSorvaleApp>();
  pApp->SetProfileStore(&profile);
  const char* args[] = {strPath.c_str()};
  pApp->SetCommandLine(1, args);
  if (!pApp->InitInstance()) {
    state.SkipWithError("the application did not start");
    return;
  }
  auto* pFrame = dynamic_cast<CMainFrame*>(pApp->m_pMainWnd);
  pFrame->MoveWindow(RECT{0, 0, 1200, 900});
  // Messages already queued by the start and the resize are dispatched before the render count is
  // taken, so their renders are not charged to the moves.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  auto* pView = dynamic_cast<CSorvaleView*>(pFrame->GetMDIChildren()[0]->GetActiveView());
  const int nRenders = pView->GetRenderCount();
  int x = 0;
  double total = 0;
  int64_t moves = 0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    // SendMessage returns only when the handler is done, so the clock covers the whole move.
    // Successive positions differ: x = 700 gives (800, 200).
    pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(100 + x % 800), static_cast<WORD>(100 + x % 600)));
    total += ThreadCpuSeconds() - start;
    state.SetIterationTime(ThreadCpuSeconds() - start);
    ++x;
    ++moves;
  }
  const CPaneStatusBar& bar = pFrame->GetStatusBar();
  if (pView->GetRenderCount() != nRenders || bar.GetPaneText(bar.CommandToIndex(kPanePosition)).empty())
    state.SkipWithError("a move rendered or left the pane empty");
  const double perMove = moves ? total / static_cast<double>(moves) : 0;
  const double cairo = CairoFillSeconds();
  state.counters["move_ms"] = perMove * 1e3;
  state.counters["cairo_paint_ms"] = cairo * 1e3;
  state.counters["ratio"] = cairo > 0 ? perMove / cairo : 0;
  pApp->CloseAllDocuments(FALSE);
  if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
  pApp->ExitInstance();
  KResetMessageQueue();
  std::filesystem::remove(strPath);
}

// Manual time makes the library report the thread CPU seconds passed to SetIterationTime instead
// of wall time.
BENCHMARK(BM_MouseMoveUpdatesPane)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
