// The properties palette on a drawing of 10 000 shapes (circles and rectangles in groups of
// 1 000) in a headless program: building every page of a new palette (held to three 16 ms
// frames), the refresh after Select All (held to 16 ms), and unchecking Visibility over the 10 000
// selected beside the same property-set command run directly, with its undo outside the timing
// (held to 1.2 times the direct command); a colour chosen in the Fill and Stroke tab's fill picker
// (command and refresh) beside the same fill set directly (1.2 times), and the picker's kind menu
// opened with its swatch repainted (16 ms). On a second drawing, 1000 x 800 of blurred shapes at
// zoom 1: a radius typed into the blur page, committed and rendered, beside the render alone
// (held to 1.2 times); the convolve page's refresh and the kernel editor's first show (each
// held to 16 ms). Times are thread CPU time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchDrawing.h"
#include "HeadlessApp.h"
#include "StepTimeReporter.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CFilterPages.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CPropFillStrokeDlg.h"
#include "app/palettes/CPropPages.h"
#include "app/shell/CMainFrame.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorPropertyFactory.h"
#include "platform/dc/CDC.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"

namespace {

constexpr int kGroups = 10;
constexpr int kPerGroup = 1000;

std::string WriteDrawing() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "sorvale-palette-bench.svg";
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"2000\">\n";
  for (int g = 0; g < kGroups; ++g) {
    out << "<g>\n";
    for (int i = 0; i < kPerGroup; ++i) {
      if (i % 2)
        out << "<circle cx=\"" << (i % 40) * 50 << "\" cy=\"" << g * 20 << "\" r=\"8\" visibility=\"visible\"/>\n";
      else
        out << "<rect x=\"" << (i % 40) * 50 << "\" y=\"" << g * 20 << "\" width=\"40\" height=\"15\" visibility=\"visible\"/>\n";
    }
    out << "</g>\n";
  }
  out << "</svg>\n";
  return path.string();
}

struct SProgram : SHeadlessApp {
  CSorvaleDoc* pDoc = nullptr;
  CPropertiesDlg* pDlg = nullptr;

  SProgram() : SHeadlessApp(WriteDrawing()) {
    auto* pMain = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    if (!pView || !pMain || !pMain->GetPropertiesBar()) return;
    pDoc = pView->GetDocument();
    pDlg = &pMain->GetPropertiesBar()->GetPropertiesDlg();
  }
  void SelectAll() {
    VIVectorObject* pSelection = pDoc->GetSelection();
    pSelection->RemoveAllChildren();
    for (int g = 0; g < kGroups; ++g) {
      VIVectorObject* pGroup = KChildAt(pDoc->GetRoot(), g);
      for (int i = 0; i < kPerGroup; ++i) pSelection->AppendChild(KChildAt(pGroup, i));
    }
  }
};

// The program is made on first use and closed at the end of main, before the libraries'
// own statics (the SVG descriptor among them) go at exit: its documents' close still asks them.
std::unique_ptr<SProgram>& ProgramSlot() {
  static std::unique_ptr<SProgram> s_pProgram;
  return s_pProgram;
}

SProgram& Program() {
  std::unique_ptr<SProgram>& slot = ProgramSlot();
  if (!slot) slot = std::make_unique<SProgram>();
  return *slot;
}

// A new palette: the strips, the four tabs and every element page, then its first refresh.
void BM_PaletteBuildAllPages(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pDlg) return state.SkipWithError("no palette");
  CWnd* pParent = p.pDlg->GetParent();
  // The four tabs, the identifier strip and every element page of the table.
  int nExpected = 5;
  for (const SPropertyPageEntry& entry : KPropertyPageTable())
    if (entry.pfnMake) ++nExpected;
  for (auto _ : state) {
    auto pDlg = std::make_unique<CPropertiesDlg>();
    if (!pDlg->Create(CPropertiesDlg::IDD, pParent)) return state.SkipWithError("not created");
    state.PauseTiming();
    if (pDlg->GetPageCount() != nExpected) return state.SkipWithError("pages missing");
    pDlg->DestroyWindow();
    pDlg.reset();
    state.ResumeTiming();
  }
}

// Select All of the 10 000 shapes, then the palette's refresh.
void BM_PaletteRefreshAfterSelectAll(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pDlg) return state.SkipWithError("no palette");
  for (auto _ : state) {
    state.PauseTiming();
    p.pDoc->GetSelection()->RemoveAllChildren();
    p.pDlg->Refresh();
    p.SelectAll();
    state.ResumeTiming();
    p.pDlg->Refresh();
  }
  if (p.pDlg->GetVisibilityStrip()->IsWindowEnabled() == FALSE) state.SkipWithError("the palette stayed disabled");
}

// Unchecking Visibility removes it from every selected shape in one command.
void BM_PaletteVisibilityCommit(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pDlg) return state.SkipWithError("no palette");
  p.SelectAll();
  p.pDlg->Refresh();
  auto* pStrip = dynamic_cast<CPropCommonPropertiesDlg*>(p.pDlg->GetVisibilityStrip());
  for (auto _ : state) {
    state.PauseTiming();
    pStrip->m_check.SetCheck(BST_UNCHECKED);
    state.ResumeTiming();
    pStrip->WriteVisibility();
    state.PauseTiming();
    if (KChildAt(KChildAt(p.pDoc->GetRoot(), 0), 0)->FindProperty(kAttrVisibility, kPropertyKindAll))
      return state.SkipWithError("visibility stayed");
    p.pDoc->OnEditUndo();
    state.ResumeTiming();
  }
}

// The same command run directly: the selected shapes, one empty visibility property.
void BM_DirectPropertySetCommand(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pDlg) return state.SkipWithError("no palette");
  p.SelectAll();
  for (auto _ : state) {
    auto* pCommand = new CCmdVectorPropertySet(3023);
    pCommand->AddChildrenOf(p.pDoc->GetSelection());
    TComPtr<VIVectorProperty> empty;
    CreateVectorProperty(empty, kAttrVisibility);
    pCommand->AddProperty(empty.Get());
    pCommand->CopyAnimationState(p.pDoc);
    p.pDoc->DoCommand(pCommand, true);
    state.PauseTiming();
    p.pDoc->OnEditUndo();
    state.ResumeTiming();
  }
}

// The Fill and Stroke page over the 10 000 selected, shown on its tab.
CPropFillStrokeDlg* FillPage(SProgram& p) {
  p.SelectAll();
  p.pDlg->GetTabs().SetCurSel(1);
  p.pDlg->Refresh();
  CPropertiesDlg::SPageRecord* pRecord = p.pDlg->GetPageForTab(1);
  return pRecord ? dynamic_cast<CPropFillStrokeDlg*>(pRecord->pPage.get()) : nullptr;
}

// A colour chosen in the fill picker: the page's command over the 10 000, then the palette's
// refresh; the undo is outside the timing.
void BM_FillPickerColourCommit(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pDlg) return state.SkipWithError("no palette");
  CPropFillStrokeDlg* pPage = FillPage(p);
  if (!pPage) return state.SkipWithError("no fill page");
  for (auto _ : state) {
    state.PauseTiming();
    pPage->m_fillPicker.SetSolidColor(RGB(200, 30, 30));
    state.ResumeTiming();
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(1701, PSCN_STYLECHANGED), reinterpret_cast<LPARAM>(&pPage->m_fillPicker));
    p.pDlg->Refresh();
    state.PauseTiming();
    if (!KChildAt(KChildAt(p.pDoc->GetRoot(), 0), 0)->FindProperty(kAttrFill, kPropertyKindAll))
      return state.SkipWithError("no fill written");
    p.pDoc->OnEditUndo();
    state.ResumeTiming();
  }
}

// The same fill set by the command run directly.
void BM_DirectFillCommand(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pDlg) return state.SkipWithError("no palette");
  p.SelectAll();
  CVectorPropertyUtility util;
  for (auto _ : state) {
    auto* pCommand = new CCmdVectorPropertySet(3023);
    pCommand->AddChildrenOf(p.pDoc->GetSelection());
    pCommand->AddProperty(util.MakePaintColorProperty(kAttrFill, RGB(200, 30, 30)).Get());
    pCommand->CopyAnimationState(p.pDoc);
    p.pDoc->DoCommand(pCommand, true);
    state.PauseTiming();
    p.pDoc->OnEditUndo();
    state.ResumeTiming();
  }
}

// Opening the fill picker's kind menu (answered at once by the host) and repainting its swatch.
void BM_FillKindMenuAndSwatch(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pDlg) return state.SkipWithError("no palette");
  CPropFillStrokeDlg* pPage = FillPage(p);
  if (!pPage) return state.SkipWithError("no fill page");
  CPaintStyleControl& picker = pPage->m_fillPicker;
  for (auto _ : state) {
    p.host.ExpectPopupMenu(0);
    picker.RunKindMenu(false);
    picker.GetStyleButton().Invalidate();
    picker.GetStyleButton().UpdateWindow();
  }
  if (!p.host.GetLastPopupMenu()) state.SkipWithError("no menu shown");
}

// The filter drawing: 1000 x 800 of squares under one Gaussian blur, and a convolve filter.
struct SFilterDrawing {
  CSorvaleView* pView = nullptr;
  VIVectorObject* pBlur = nullptr;
  VIVectorObject* pConvolve = nullptr;

  SFilterDrawing() {
    SProgram& p = Program();
    if (!p.pDlg) return;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "sorvale-palette-filter-bench.svg";
    {
      std::ofstream out(path);
      out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"800\">\n"
             "<filter id=\"b\"><feGaussianBlur stdDeviation=\"2\"/></filter>\n"
             "<filter id=\"c\"><feConvolveMatrix order=\"3\" kernelMatrix=\"1 2 1 2 4 2 1 2 1\"/></filter>\n<g filter=\"url(#b)\">\n";
      for (int y = 0; y < 800; y += 40)
        for (int x = 0; x < 1000; x += 40)
          out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"30\" height=\"30\" fill=\"#" << ((x + y) % 80 ? "36c" : "c63") << "\"/>\n";
      out << "</g>\n</svg>\n";
    }
    p.app.OpenDocumentFile(path.string().c_str());
    SHeadlessApp::Drain();
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(p.app.m_pMainWnd);
    CMDIChildWnd* pChild = pMain ? pMain->MDIGetActive() : nullptr;
    pView = pChild ? dynamic_cast<CSorvaleView*>(pChild->GetActiveView()) : nullptr;
    if (!pView) return;
    VIVectorObject* pRoot = pView->GetDocument()->GetRoot();
    pBlur = KChildAt(KChildAt(pRoot, 0), 0);
    pConvolve = KChildAt(KChildAt(pRoot, 1), 0);
  }
  void Select(VIVectorObject* pElement) {
    VIVectorObject* pSelection = pView->GetDocument()->GetSelection();
    pSelection->RemoveAllChildren();
    pSelection->AppendChild(pElement);
    Program().pDlg->GetTabs().SetCurSel(0);  // the element's page, whichever tab an earlier case left
    Program().pDlg->Refresh();
  }
};

SFilterDrawing& FilterDrawing() {
  static SFilterDrawing s_drawing;
  return s_drawing;
}

// A radius typed into the blur page: the commit, the command, the palette's refresh and the
// canvas rendered again.
void BM_FilterRadiusTypedAndRendered(benchmark::State& state) {
  SFilterDrawing& f = FilterDrawing();
  if (!f.pView || !f.pBlur) return state.SkipWithError("no filter drawing");
  f.Select(f.pBlur);
  auto* pPage = dynamic_cast<CPropFeRadiiDlg*>(Program().pDlg->GetShownPage());
  if (!pPage) return state.SkipWithError("no blur page");
  CSVGNumberEdit* pX = pPage->GetNumberEdit(3076);
  f.pView->UpdateWindow();
  bool bWide = true;
  const auto commitAndRender = [&] {
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(3076, EN_DELAYED_COMMIT), 0);
    SHeadlessApp::Drain();
    f.pView->UpdateWindow();
  };
  const auto typeRadius = [&] {
    pX->SetFocus();
    pX->SetWindowText(bWide ? "3" : "2");
    bWide = !bWide;
  };
  // One typed radius before timing: the first render after a commit writes the filter's
  // buffers into memory the process has not touched yet (two to three times a warm render),
  // which the render alone, measured after this case, never pays.
  typeRadius();
  commitAndRender();
  for (auto _ : state) {
    state.PauseTiming();
    typeRadius();
    state.ResumeTiming();
    commitAndRender();
  }
  auto list = KQueryPropertyValue<VIVectorListOfNumbersValue>(f.pBlur->FindProperty(kAttrStdDeviation, kPropertyKindAll).Get());
  if (!list || list->GetCount() != 1 || list->GetAt(0) != (bWide ? 2 : 3)) state.SkipWithError("the typed radius was not written");
}

// The render alone: the drawing over the view's canvas area at the view's mapping.
void BM_FilterCanvasRenderAlone(benchmark::State& state) {
  SFilterDrawing& f = FilterDrawing();
  if (!f.pView) return state.SkipWithError("no filter drawing");
  const ViewPort& vp = f.pView->GetViewPort();
  for (auto _ : state)
    if (!KBareRender(f.pView, vp, vp.client)) return state.SkipWithError("no surface");
}

// The convolve page loaded for a newly selected convolve primitive.
void BM_FilterConvolvePageRefresh(benchmark::State& state) {
  SFilterDrawing& f = FilterDrawing();
  if (!f.pView || !f.pConvolve) return state.SkipWithError("no filter drawing");
  for (auto _ : state) {
    state.PauseTiming();
    f.Select(f.pBlur);
    state.ResumeTiming();
    f.Select(f.pConvolve);
  }
  if (!dynamic_cast<CPropFeConvolveMatrixDlg*>(Program().pDlg->GetShownPage())) state.SkipWithError("no convolve page");
}

// The kernel editor made, filled and shown for the first time (it ends at once).
void BM_FilterKernelEditorFirstShow(benchmark::State& state) {
  SProgram& p = Program();
  SConvolveKernel kernel = CPropFeConvolveMatrixDlg::KernelAt(3);
  for (auto _ : state) {
    p.host.ExpectDialog(IDD_EDIT_CONVOLVE_MATRIX, [](CDialog& shown) { shown.SendMessage(WM_COMMAND, IDCANCEL); });
    CEditConvolveMatrixDlg dialog;
    dialog.m_kernel = kernel;
    if (dialog.DoModal() != IDCANCEL) return state.SkipWithError("the editor did not show");
  }
}

class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("BM_PaletteBuildAllPages: %.3f ms CPU (limit 48, three frames)\n", At("BM_PaletteBuildAllPages"));
    std::printf("BM_PaletteRefreshAfterSelectAll: %.3f ms CPU (limit 16)\n", At("BM_PaletteRefreshAfterSelectAll"));
    const double direct = At("BM_DirectPropertySetCommand");
    if (direct > 0)
      std::printf("visibility commit / the command run directly: %.3f (limit 1.2)\n",
                  At("BM_PaletteVisibilityCommit") / direct);
    const double directFill = At("BM_DirectFillCommand");
    if (directFill > 0)
      std::printf("fill picker colour, command and refresh / the command run directly: %.3f (limit 1.2)\n",
                  At("BM_FillPickerColourCommit") / directFill);
    std::printf("BM_FillKindMenuAndSwatch: %.3f ms CPU (limit 16)\n", At("BM_FillKindMenuAndSwatch"));
    const double render = At("BM_FilterCanvasRenderAlone");
    if (render > 0)
      std::printf("typed blur radius, commit and render / the render alone: %.3f (limit 1.2)\n",
                  At("BM_FilterRadiusTypedAndRendered") / render);
    std::printf("BM_FilterConvolvePageRefresh: %.3f ms CPU (limit 16)\n", At("BM_FilterConvolvePageRefresh"));
    std::printf("BM_FilterKernelEditorFirstShow: %.3f ms CPU (limit 16)\n", At("BM_FilterKernelEditorFirstShow"));
  }
};

}  // namespace

BENCHMARK(BM_PaletteBuildAllPages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PaletteRefreshAfterSelectAll)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PaletteVisibilityCommit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DirectPropertySetCommand)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillPickerColourCommit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DirectFillCommand)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillKindMenuAndSwatch)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FilterRadiusTypedAndRendered)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterCanvasRenderAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterConvolvePageRefresh)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FilterKernelEditorFirstShow)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  ProgramSlot().reset();
  return 0;
}
