// The paint pickers' work: a gradient cell's bitmap (a styled radial gradient fitted into a
// 64 x 64 cell) and one step of a stop-bar drag (the move and the bar's repaint), each within a
// 16 ms frame of CPU, beside cairo painting the same gradient into the same size; and adding a
// gradient to a library file of 1000 gradients (what the picker's Copy writes) beside
// `svgtool save` of that file, limit 1.5. Ours is thread CPU time, the peers' their CPU time.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "StepTimeReporter.h"
#include "app/paint/CGradientSlider.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/PaintStyles.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiQueue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/decode/DecodeSVG.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 64;
constexpr int kGradients = 1000;
// The offsets, colours and opacities here must stay equal to those in CairoStops; otherwise the
// cairo ratios would compare different gradients.
const char kStops[] =
    "<stop offset=\"0%\" stop-color=\"#ff0000\"/><stop offset=\"25%\" stop-color=\"#ffff00\" stop-opacity=\"0.5\"/>"
    "<stop offset=\"50%\" stop-color=\"#00ff00\"/><stop offset=\"75%\" stop-color=\"#00ffff\"/>"
    "<stop offset=\"100%\" stop-color=\"#0000ff\"/>";

// A linear gradient of five stops parsed from text, and the document holding it.
struct SParsed {
  TComPtr<VIVectorSVGDocument> document;
  TComPtr<VIVectorObject> gradient;
};
SParsed ParseGradient() {
  // The static's initialiser runs on the first call only, so later calls reuse the started
  // libraries; && starts the render engine only after the object model has returned 0.
  static const bool s_bStarted = KStartObjectModel() == 0 && KStartRenderEngine() == 0;
  (void)s_bStarted;
  const std::string strText = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"><linearGradient id=\"g\">") + kStops +
                              "</linearGradient></svg>";
  SParsed parsed;
  DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), &parsed.document,
                  false, nullptr, "bench");
  // Index 0 is the linearGradient because the text puts nothing between the svg tag and it. With
  // no document the gradient stays null.
  if (parsed.document) parsed.document->GetRootSVGElement()->GetChildAt(parsed.gradient, 0);
  return parsed;
}

void CairoStops(cairo_pattern_t* pPattern) {
  cairo_pattern_add_color_stop_rgba(pPattern, 0.0, 1, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(pPattern, 0.25, 1, 1, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(pPattern, 0.5, 0, 1, 0, 1);
  cairo_pattern_add_color_stop_rgba(pPattern, 0.75, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(pPattern, 1.0, 0, 0, 1, 1);
}

// Paints the pattern over white into a new surface of the size, as a cell or bar is made.
void CairoPaint(int cx, int cy, cairo_pattern_t* (*pfnMake)(int, int)) {
  // RGB24 carries no alpha, so the white paint below is what the half-transparent stop at 25 %
  // blends with.
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
  cairo_t* cr = cairo_create(pSurface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The pattern's coordinates depend on the surface size, so the caller passes a maker rather than
  // a finished pattern.
  cairo_pattern_t* pPattern = pfnMake(cx, cy);
  cairo_set_source(cr, pPattern);
  cairo_paint(cr);
  // The flush completes pending drawing before the pixels are read directly, and DoNotOptimize
  // keeps the compiler from treating the result as unused.
  cairo_surface_flush(pSurface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(pSurface));
  // cairo_set_source took its own reference, so this drops only the maker's; the context lets go
  // of the other when it is destroyed.
  cairo_pattern_destroy(pPattern);
  cairo_destroy(cr);
  cairo_surface_destroy(pSurface);
}

// Parsing and styling happen once before the loop, so the timed work is rendering the preview
// bitmap and freeing it.
void BM_GradientCell(benchmark::State& state) {
  SParsed parsed = ParseGradient();
  SGradientEntry entry;
  entry.nStyle = 1;  // radial, centre 25 %, 75 %
  entry.nHorizontalOffset = 25;
  entry.nVerticalOffset = 75;
  entry.source = parsed.gradient;
  TComPtr<VIVectorObject> styled = CVectorPropertyUtility().CreateGradientFromSpec(entry);
  if (!styled) return state.SkipWithError("no styled gradient");
  for (auto _ : state) {
    HGLOBAL hDib = KRenderPreviewDib(styled.Get(), kCell, kCell);
    if (!hDib) return state.SkipWithError("no cell bitmap");
    KML_GlobalFree(hDib, __FILE__, __LINE__);
  }
}

void BM_PeerCairoGradientCell(benchmark::State& state) {
  for (auto _ : state) {
    CairoPaint(kCell, kCell, [](int cx, int cy) {
      // For the 64 x 64 cell the centre is (16, 48), matching the 25 % and 75 % offsets of
      // BM_GradientCell, and the radius is 32. Pixels farther out take the last stop's colour,
      // cairo's default for gradients.
      cairo_pattern_t* p = cairo_pattern_create_radial(cx * 0.25, cy * 0.75, 0, cx * 0.25, cy * 0.75, cx * 0.5);
      CairoStops(p);
      return p;
    });
  }
}

// One drag step: the pointer moves a stop by a pixel and the bar paints itself again.
void BM_StopBarDragStep(benchmark::State& state) {
  SParsed parsed = ParseGradient();
  // Locals are destroyed in reverse order, so the host, the profile store and the app outlive both
  // windows, on the early return too.
  CHeadlessHost host;
  CSettingsStore profile;
  CWinApp app;
  app.SetProfileStore(&profile);
  KResetMessageQueue();
  CWnd parent;
  CGradientSlider bar;
  if (!parent.Create(nullptr, RECT{0, 0, 400, 100}, 1, "", EPeerKind::kTopLevel) ||
      !bar.Create(&parent, RECT{10, 10, 220, 30}, 1047, "", EPeerKind::kSelfPainted))
    return state.SkipWithError("no window");
  bar.AttachGradient(parsed.gradient.Get());
  bar.Initialize();
  // Stop 2 is the middle one, at 50 %. The grab point lies two pixels right of and below its
  // stored position, which can be read only once the bar has its gradient and is initialised.
  const int y = bar.GetStops()[2]->y + 2, x0 = bar.GetStops()[2]->x + 2;
  // The button goes down once here and comes up after the loop, so each timed step is purely a
  // move and a repaint.
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(x0, y));
  int nStep = 0;
  for (auto _ : state) {
    // The offset runs from -20 to 19 and then wraps: step 0 gives x0 - 20, step 39 gives x0 + 19,
    // step 40 x0 - 20 again. The stop thus stays near its start however many iterations run.
    const int x = x0 + (nStep++ % 40) - 20;
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, KPointToLParam(x, y));
    // Painting at once brings the repaint into the timed step instead of leaving it pending in the
    // window.
    bar.UpdateWindow();
  }
  bar.SendMessage(WM_LBUTTONUP, 0, KPointToLParam(x0, y));
  bar.DestroyWindow();
  parent.DestroyWindow();
  KResetMessageQueue();
}

void BM_PeerCairoBar(benchmark::State& state) {
  for (auto _ : state) {
    CairoPaint(200, 19, [](int cx, int) {
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, cx, 0);
      CairoStops(p);
      return p;
    });
  }
}

// The library file of 1000 gradients, written once per run.
const fs::path& LibraryFile() {
  static const fs::path s_path = [] {
    fs::path folder = fs::temp_directory_path() / "sorvale-paint-bench";
    // Clearing the folder first drops whatever an interrupted run left; the copy and save cases
    // write their output here too.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream out(folder / "library.svg");
    out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"500\">\n";
    for (int i = 0; i < kGradients; ++i) {
      char szColor[8];
      // The mask keeps the value to six hex digits, which with # and the terminator fill the 8
      // characters. For example i = 1 gives #019919, and i = 161, the first to pass 0xFFFFFF,
      // wraps to #0148b9.
      std::snprintf(szColor, sizeof szColor, "#%06x", (i * 104729) & 0xFFFFFF);
      out << "  <linearGradient id=\"g" << i << "\">\n    <stop offset=\"0%\" stop-color=\"" << szColor
          << "\"/>\n    <stop offset=\"100%\" stop-color=\"#ffffff\"/>\n  </linearGradient>\n";
    }
    out << "</svg>\n";
    // The stream closes as the lambda returns, so the file is complete before a caller gets its
    // path.
    return folder / "library.svg";
  }();
  return s_path;
}

void BM_CopyIntoLibrary(benchmark::State& state) {
  SParsed parsed = ParseGradient();
  const fs::path target = LibraryFile().parent_path() / "copy.svg";
  for (auto _ : state) {
    state.PauseTiming();
    // The target is restored before each append; without this the second iteration would write
    // into 1001 gradients, the third into 1002. The copy and the clone are made with the timer
    // paused.
    fs::copy_file(LibraryFile(), target, fs::copy_options::overwrite_existing);
    TComPtr<VIVectorObject> copy = parsed.gradient->CloneObject();
    state.ResumeTiming();
    CSVGVectorEncoder encoder(nullptr);
    if (encoder.AppendToFile(target.string().c_str(), copy.Get()) != 0) return state.SkipWithError("the copy was not written");
  }
}

void BM_PeerSvgtoolSave(benchmark::State& state) {
  // The output goes to a separate file, so the library keeps its 1000 gradients for the other
  // case.
  const std::string strOut = (LibraryFile().parent_path() / "saved.svg").string();
  for (auto _ : state) {
    const SChildRun run = RunChildProcess({SVGTOOL_PATH, "save", LibraryFile().string(), strOut});
    if (!run.bOk) return state.SkipWithError("svgtool did not run");
    // The work happens in a child process, which this thread's clock does not see, so its CPU time
    // is handed over by hand; the registration needs UseManualTime for it to count.
    state.SetIterationTime(run.dCpuSeconds);
  }
}

class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Results that are not above 0 print no line, and a missing cairo figure gives a ratio of 0.00
    // instead of a division by zero. The limits are only printed: the exit code does not depend on
    // them.
    const double cell = At("BM_GradientCell"), cairoCell = At("BM_PeerCairoGradientCell");
    const double step = At("BM_StopBarDragStep"), cairoBar = At("BM_PeerCairoBar");
    const double copy = At("BM_CopyIntoLibrary"), save = At("BM_PeerSvgtoolSave");
    if (cell > 0) std::printf("gradient cell %dx%d: %.3f ms (limit 16), cairo %.3f ms, ratio %.2f\n", kCell, kCell, cell, cairoCell,
                              cairoCell > 0 ? cell / cairoCell : 0.0);
    if (step > 0) std::printf("stop-bar drag step: %.3f ms (limit 16), cairo bar %.3f ms, ratio %.2f\n", step, cairoBar,
                              cairoBar > 0 ? step / cairoBar : 0.0);
    if (copy > 0 && save > 0)
      std::printf("copy into a %d-gradient library / svgtool save of it: %.3f (limit 1.5)\n", kGradients, copy / save);
  }
};

}  // namespace

BENCHMARK(BM_GradientCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerCairoGradientCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopBarDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerCairoBar)->Unit(benchmark::kMillisecond);
// The fixed count also bounds the untimed file copies, which would otherwise grow with the
// iterations the library picks.
BENCHMARK(BM_CopyIntoLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeerSvgtoolSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Removal waits until all cases have run, since they share the folder. If a filter skipped the
  // library cases, this call first writes the file and then deletes it.
  fs::remove_all(LibraryFile().parent_path());
  return 0;
}
