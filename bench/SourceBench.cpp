// The switch between a drawing window's canvas and source tabs in a headless program, on the
// large drawing and on the 10 000-element one. Canvas to Source after a command encodes the
// changed drawing into the source text; Source to Canvas after one typed character parses the
// text into the drawing as one undoable step. The peers are `svgtool save` (decode and encode
// the same file) and `svgtool check` (decode it), each a whole program run cold; the limits are
// 1.5 times the peer. Ours is thread CPU time, the peer's the child's CPU time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchDrawing.h"
#include "ChildProcess.h"
#include "StepTimeReporter.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CSorvaleSourceDoc.h"

namespace {

// Argument 0: the large drawing; 1: the 10 000-element one.
std::string DrawingPath(int nWhich) {
  static const std::string s_strBench = KWriteBenchDrawing("sorvale-source-bench.svg");
  return nWhich == 0 ? std::string(LARGE_DRAWING_PATH) : s_strBench;
}

struct SSourceProgram : SHeadlessApp {
  CChildFrame* pFrame = nullptr;
  CSorvaleDoc* pDrawing = nullptr;
  CSorvaleSourceDoc* pSource = nullptr;
  explicit SSourceProgram(const std::string& strPath) : SHeadlessApp(strPath) {
    pFrame = pView ? dynamic_cast<CChildFrame*>(pView->GetParentFrame()) : nullptr;
    pDrawing = pFrame ? pFrame->GetDrawingDocument() : nullptr;
    CView* pSourceView = pFrame ? pFrame->GetTabView(1) : nullptr;
    pSource = pSourceView ? dynamic_cast<CSorvaleSourceDoc*>(pSourceView->GetDocument()) : nullptr;
  }
  ~SSourceProgram() {
    if (pDrawing) pDrawing->SetModifiedFlag(FALSE);
    if (pSource) pSource->SetModifiedFlag(FALSE);
  }
  // A command on the drawing: the first element goes, or comes back (undo).
  void Change(bool bDelete) {
    if (!bDelete) {
      pDrawing->OnEditUndo();
      return;
    }
    TComPtr<VIVectorObject> first;
    pDrawing->GetRoot()->GetChildAt(first, 0);
    auto* pDelete = new CCmdVectorObjectDelete;
    pDelete->AddObject(first.Get());
    pDrawing->DoCommand(pDelete);
  }
};

// One program at a time: the application object is one of a kind.
std::unique_ptr<SSourceProgram> g_pProgram;
int g_nProgramDrawing = -1;

std::unique_ptr<SSourceProgram>& Program(int nWhich) {
  if (g_nProgramDrawing != nWhich) {
    g_pProgram.reset();
    g_pProgram = std::make_unique<SSourceProgram>(DrawingPath(nWhich));
    g_nProgramDrawing = nWhich;
  }
  return g_pProgram;
}

void BM_CanvasToSourceAfterCommand(benchmark::State& state) {
  SSourceProgram& p = *Program(static_cast<int>(state.range(0)));
  if (!p.pSource || !p.pDrawing || !p.pDrawing->GetRoot()) return state.SkipWithError("the drawing did not open");
  bool bDelete = true;
  for (auto _ : state) {
    state.PauseTiming();
    p.pFrame->SelectViewTab(0);
    p.Change(bDelete);
    bDelete = !bDelete;
    state.ResumeTiming();
    if (!p.pFrame->SelectViewTab(1)) return state.SkipWithError("the source tab did not show");
  }
  p.pFrame->SelectViewTab(0);
}

void BM_SourceToCanvasAfterTyping(benchmark::State& state) {
  SSourceProgram& p = *Program(static_cast<int>(state.range(0)));
  if (!p.pSource) return state.SkipWithError("the drawing did not open");
  for (auto _ : state) {
    state.PauseTiming();
    p.pFrame->SelectViewTab(1);
    // One space typed after the root's name.
    std::string strText = p.pSource->GetEditModel().GetText();
    const size_t nAt = strText.find("<svg");
    strText.insert(nAt == std::string::npos ? 0 : nAt + 4, " ");
    p.pSource->GetEditModel().UserEdit(std::move(strText));
    state.ResumeTiming();
    if (!p.pFrame->SelectViewTab(0)) return state.SkipWithError("the canvas refused the text");
  }
}

void RunPeer(benchmark::State& state, const char* pszCommand) {
  const std::string strPath = DrawingPath(static_cast<int>(state.range(0)));
  const std::string strOut = strPath + ".saved.svg";
  std::vector<std::string> args{SVGTOOL_PATH, pszCommand, strPath};
  if (std::string(pszCommand) == "save") args.push_back(strOut);
  for (auto _ : state) {
    const SChildRun run = RunChildProcess(args);
    if (!run.bOk) return state.SkipWithError("svgtool did not run");
    state.SetIterationTime(run.dCpuSeconds);
  }
  std::remove(strOut.c_str());
}

void BM_PeerSvgtoolSave(benchmark::State& state) { RunPeer(state, "save"); }
void BM_PeerSvgtoolCheck(benchmark::State& state) { RunPeer(state, "check"); }

// Prints ours over the peer for each drawing.
class CRatioReporter : public CStepTimeReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (int n = 0; n < 2; ++n) {
      const char* pszName = n == 0 ? "large drawing" : "10 000 elements";
      const std::string strArg = "/" + std::to_string(n);
      auto at = [&](const std::string& strName) { return At(strName + strArg); };
      const double save = at("BM_PeerSvgtoolSave"), check = at("BM_PeerSvgtoolCheck");
      const double toSource = at("BM_CanvasToSourceAfterCommand"), toCanvas = at("BM_SourceToCanvasAfterTyping");
      if (save > 0 && toSource > 0)
        std::printf("%s: Canvas -> Source / svgtool save: %.3f (limit 1.5)\n", pszName, toSource / save);
      if (check > 0 && toCanvas > 0)
        std::printf("%s: Source -> Canvas / svgtool check: %.3f (limit 1.5)\n", pszName, toCanvas / check);
    }
  }
};

}  // namespace

// Ours and the peer in the same run, so that both see the same load.
BENCHMARK(BM_PeerSvgtoolSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_CanvasToSourceAfterCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerSvgtoolCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SourceToCanvasAfterTyping)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_pProgram.reset();
  return 0;
}
