// The DOM palette on a drawing of 100 000 elements (rectangles with ids, in groups of 1 000
// under the root) in a headless program: a tree's first showing (build and first paint; the
// groups past the build budget start folded), a folded group of 1 000 opened with its paint, a
// one-line scroll with its paint, the refresh after one element is deleted, the refresh after
// Select All of every rectangle, and one thumbnail. Each is held to 16 ms of CPU. The peer,
// xmllint, parses the same file into its tree as a whole program (its CPU time), cold on each
// run. Times are thread CPU time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "SmokeRun.h"
#include "HeadlessApp.h"
#include "StepTimeReporter.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/CPaletteBars.h"
#include "app/shell/CMainFrame.h"

namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 1000;

std::string WriteDrawing() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "sorvale-dom-bench.svg";
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"2000\">\n";
  for (int g = 0; g < kGroups; ++g) {
    out << "<g id=\"g" << g << "\">\n";
    for (int i = 0; i < kPerGroup; ++i)
      out << "<rect id=\"r" << g << "_" << i << "\" x=\"" << (i % 40) * 50 << "\" y=\"" << g * 20 << "\" width=\"40\" height=\"15\"/>\n";
    out << "</g>\n";
  }
  out << "</svg>\n";
  return path.string();
}

struct SProgram : SHeadlessApp {
  CSorvaleDoc* pDoc = nullptr;
  CDOMDlg* pDlg = nullptr;
  CDOMTreeCtrl* pTree = nullptr;

  SProgram() : SHeadlessApp(WriteDrawing()) {
    auto* pMain = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    if (!pView || !pMain || !pMain->GetDOMBar()) return;
    pDoc = pView->GetDocument();
    pDlg = &pMain->GetDOMBar()->GetDOMDlg();
    pTree = pDlg->GetTreeOf(pDoc);
    if (pTree) {
      pTree->MoveWindow(RECT{0, 0, 250, 600});
      pTree->UpdateWindow();
    }
  }
};

SProgram& Program() {
  static SProgram s_program;
  return s_program;
}

// A new tree for the drawing: every item built, then the first paint.
void BM_DomTreeFirstShow(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pTree) return state.SkipWithError("no tree");
  UINT nId = 5000;
  for (auto _ : state) {
    auto pTree = std::make_unique<CDOMTreeCtrl>(p.pDoc);
    if (!pTree->Create(0x27, RECT{0, 0, 250, 600}, p.pDlg, nId++)) return state.SkipWithError("not created");
    pTree->ShowWindow(SW_SHOW);
    pTree->UpdateWindow();
    state.PauseTiming();
    // Every group has its item, and the first screen is full of rectangles.
    HTREEITEM hSvg = pTree->GetChildItem(pTree->GetRootItem());
    int nGroups = 0;
    for (HTREEITEM h = pTree->GetChildItem(hSvg); h; h = pTree->GetNextSiblingItem(h)) ++nGroups;
    if (nGroups != kGroups || pTree->GetCount() < static_cast<UINT>(pTree->GetVisibleCount()))
      return state.SkipWithError("items missing");
    pTree->DestroyWindow();
    pTree.reset();
    state.ResumeTiming();
  }
}

// The last group, folded at the build, opened: its 1 000 items made, and the paint.
void BM_DomTreeOpenFoldedGroup(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pTree) return state.SkipWithError("no tree");
  UINT nId = 6000;
  for (auto _ : state) {
    state.PauseTiming();
    auto pTree = std::make_unique<CDOMTreeCtrl>(p.pDoc);
    if (!pTree->Create(0x27, RECT{0, 0, 250, 600}, p.pDlg, nId++)) return state.SkipWithError("not created");
    pTree->ShowWindow(SW_SHOW);
    pTree->UpdateWindow();
    HTREEITEM hGroup = pTree->FindItem(KChildAt(p.pDoc->GetRoot(), kGroups - 1));
    if (!hGroup || pTree->GetChildItem(hGroup)) return state.SkipWithError("the last group is not folded");
    state.ResumeTiming();
    pTree->Expand(hGroup, TVE_EXPAND);
    pTree->EnsureVisible(pTree->GetChildItem(hGroup));
    pTree->UpdateWindow();
    state.PauseTiming();
    int nChildren = 0;
    for (HTREEITEM h = pTree->GetChildItem(hGroup); h; h = pTree->GetNextSiblingItem(h)) ++nChildren;
    if (nChildren != kPerGroup) return state.SkipWithError("children missing");
    pTree->DestroyWindow();
    pTree.reset();
    state.ResumeTiming();
  }
}

// One line down or up, and the paint.
void BM_DomTreeScrollLine(benchmark::State& state) {
  CDOMTreeCtrl* pTree = Program().pTree;
  if (!pTree) return state.SkipWithError("no tree");
  pTree->SendMessage(WM_VSCROLL, SB_TOP);
  pTree->SendMessage(WM_VSCROLL, SB_LINEDOWN);
  int i = 0;
  for (auto _ : state) {
    pTree->SendMessage(WM_VSCROLL, (i++ % 2) ? SB_LINEDOWN : SB_LINEUP);
    pTree->UpdateWindow();
  }
}

// An element leaves its group; the refresh removes its item.
void BM_DomTreeRefreshAfterDelete(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pTree) return state.SkipWithError("no tree");
  VIVectorObject* pGroup = KChildAt(p.pDoc->GetRoot(), 0);  // an opened group
  if (!p.pTree->FindItem(KChildAt(pGroup, kPerGroup / 2))) return state.SkipWithError("the group is folded");
  for (auto _ : state) {
    state.PauseTiming();
    TComPtr<VIVectorObject> element = pGroup->DetachChildAt(kPerGroup / 2);
    state.ResumeTiming();
    p.pTree->Refresh();
    state.PauseTiming();
    if (p.pTree->FindItem(element.Get())) return state.SkipWithError("the item stayed");
    pGroup->InsertChildAt(kPerGroup / 2, element.Get());
    p.pTree->Refresh();
    state.ResumeTiming();
  }
}

// Every rectangle becomes selected; the refresh marks each item.
void BM_DomTreeRefreshAfterSelectAll(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pTree) return state.SkipWithError("no tree");
  VIVectorObject* pSelection = p.pDoc->GetSelection();
  for (auto _ : state) {
    state.PauseTiming();
    pSelection->RemoveAllChildren();
    p.pTree->Refresh();
    for (int g = 0; g < kGroups; ++g) {
      VIVectorObject* pGroup = KChildAt(p.pDoc->GetRoot(), g);
      for (int i = 0; i < kPerGroup; ++i) pSelection->AppendChild(KChildAt(pGroup, i));
    }
    state.ResumeTiming();
    p.pTree->Refresh();
  }
  // Every rectangle item shown: all visible items but the document, the svg and the groups.
  int nShown = 0;
  for (HTREEITEM h = p.pTree->GetRootItem(); h; h = p.pTree->GetNextVisibleItem(h)) ++nShown;
  const bool bAll = p.pTree->GetSelectedCount() == nShown - 2 - kGroups && nShown > 2 + kGroups;
  pSelection->RemoveAllChildren();
  p.pTree->Refresh();
  if (!bAll) state.SkipWithError("not every item selected");
}

// The thumbnail of one group of 1 000 rectangles.
void BM_DomThumbnail(benchmark::State& state) {
  SProgram& p = Program();
  if (!p.pTree) return state.SkipWithError("no tree");
  HTREEITEM hItem = p.pTree->FindItem(KChildAt(p.pDoc->GetRoot(), 0));
  for (auto _ : state) {
    HGLOBAL hBitmap = p.pTree->RenderThumbnail(hItem);
    if (!hBitmap) return state.SkipWithError("no thumbnail");
    KML_GlobalFree(hBitmap, __FILE__, __LINE__);
  }
}

// The peer parses the same file into its tree.
void BM_PeerXmllintParse(benchmark::State& state) {
  const std::string strFile = WriteDrawing();
  for (auto _ : state) {
    const SChildRun run = RunChildProcess({"xmllint", "--noout", "--nonet", strFile});
    if (!run.bOk) return state.SkipWithError("xmllint did not run");
    state.SetIterationTime(run.dCpuSeconds);
  }
}

class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* const names[] = {"BM_DomTreeFirstShow", "BM_DomTreeOpenFoldedGroup", "BM_DomTreeScrollLine", "BM_DomTreeRefreshAfterDelete",
                                 "BM_DomTreeRefreshAfterSelectAll", "BM_DomThumbnail"};
    for (const char* pszName : names) std::printf("%s: %.3f ms CPU (limit 16)\n", pszName, At(pszName));
    const double peer = At("BM_PeerXmllintParse");
    if (peer > 0) std::printf("first showing / xmllint parse (a whole run): %.3f\n", At("BM_DomTreeFirstShow") / peer);
  }
};

}  // namespace

BENCHMARK(BM_DomTreeFirstShow)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));
BENCHMARK(BM_DomTreeOpenFoldedGroup)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));
BENCHMARK(BM_DomTreeScrollLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DomTreeRefreshAfterDelete)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));
BENCHMARK(BM_DomTreeRefreshAfterSelectAll)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));
BENCHMARK(BM_DomThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerXmllintParse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(BenchIterations(3));

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
