// Clipboard and history on a generated drawing of 10 000 elements (rectangles and circles, a
// fifth of them filled with one of ten gradients): Copy of everything beside `svgtool save` of
// the same file, Paste of that text beside `svgtool check` of it (both peers cold, as child
// processes), the Command History dialog opened over 1000 commands against a 16 ms frame, and
// the drawing printed on an A4 page at 300 dpi (2480 x 3508) beside `svgtool render` at that
// size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "ChildProcess.h"
#include "HeadlessApp.h"
#include "app/commands/CCmdVectorShapeSelect.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/res/AppStrings.h"
#include "app/shell/CCommandHistoryDlg.h"
#include "app/view/SelectionCommands.h"
#include "app/view/ViewPort.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace {

constexpr int kElements = 10000;

std::string Drawing() {
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1500\"><defs>";
  for (int g = 0; g < 10; ++g)
    out << "<linearGradient id=\"g" << g << "\"><stop offset=\"0\" stop-color=\"#" << g << "06699\"/>"
        << "<stop offset=\"1\" stop-color=\"#99" << g << "633\"/></linearGradient>";
  out << "</defs>";
  for (int i = 0; i < kElements; ++i) {
    const std::string strFill = i % 5 == 0 ? "url(#g" + std::to_string(i % 10) + ")" : (i % 2 ? "#336699" : "#993366");
    if (i % 3 == 0)
      out << "<circle cx=\"" << (i * 7) % 2000 << "\" cy=\"" << (i * 13) % 1500 << "\" r=\"9\" fill=\"" << strFill
          << "\" stroke=\"#000000\"/>";
    else
      out << "<rect x=\"" << (i * 7) % 2000 << "\" y=\"" << (i * 13) % 1500 << "\" width=\"12\" height=\"8\" fill=\""
          << strFill << "\" opacity=\"0.5\"/>";
  }
  out << "</svg>";
  return out.str();
}

void Start() {
  static bool s_bStarted = false;
  if (s_bStarted) return;
  KStartObjectModel();
  if (!GetDefaultRenderEngineFactory()) KStartRenderEngine();
  KRegisterAppStrings();
  s_bStarted = true;
}

std::unique_ptr<CSorvaleDoc> Open(const std::string& strText) {
  Start();
  auto pDoc = std::make_unique<CSorvaleDoc>();
  TComPtr<VIVectorSVGDocument> decoded;
  DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), &decoded,
                  false, nullptr, "bench.svg");
  if (decoded) pDoc->AttachParsedDocument(decoded.Get());
  return pDoc;
}

std::string WriteTemp(const std::string& strName, const std::string& strText) {
  const std::string strPath = "/tmp/sorvale-edit-bench-" + std::to_string(getpid()) + "-" + strName;
  std::ofstream(strPath, std::ios::binary) << strText;
  return strPath;
}

double PeerSeconds(const std::vector<std::string>& args) {
  const SChildRun run = RunChildProcess(args);
  return run.bOk ? run.dSeconds : -1;
}

void Report(benchmark::State& state, const char* pszName, double dOurs, double dPeer, const char* pszPeer) {
  state.counters["ours_ms"] = dOurs * 1000;
  state.counters["peer_ms"] = dPeer * 1000;
  state.counters["ratio"] = dPeer > 0 ? dOurs / dPeer : -1;
  std::printf("%s: ours %.1f ms, %s %.1f ms, ratio %.2f\n", pszName, dOurs * 1000, pszPeer, dPeer * 1000,
              dPeer > 0 ? dOurs / dPeer : -1.0);
}

// Copy with every element selected; the peer writes the decoded file again.
void BM_CopyAll(benchmark::State& state) {
  const std::string strText = Drawing();
  std::unique_ptr<CSorvaleDoc> pDoc = Open(strText);
  auto* pSelectAll = new CCmdVectorShapeSelect;
  pSelectAll->m_bAll = true;
  pDoc->DoCommand(pSelectAll, false);
  double dOurs = 0;
  size_t nBytes = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::string strCopy = KSelectionAsSvgText(*pDoc);
    dOurs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    nBytes = strCopy.size();
  }
  const std::string strIn = WriteTemp("in.svg", strText), strOut = strIn + ".out.svg";
  Report(state, "Copy all", dOurs, PeerSeconds({SVGTOOL_PATH, "save", strIn, strOut}), "svgtool save");
  state.counters["bytes"] = static_cast<double>(nBytes);
  std::remove(strIn.c_str());
  std::remove(strOut.c_str());
}
BENCHMARK(BM_CopyAll)->Iterations(1)->Unit(benchmark::kMillisecond);

// Paste of the copied text into an empty drawing; the peer decodes the text.
void BM_PasteAll(benchmark::State& state) {
  std::unique_ptr<CSorvaleDoc> pSource = Open(Drawing());
  auto* pSelectAll = new CCmdVectorShapeSelect;
  pSelectAll->m_bAll = true;
  pSource->DoCommand(pSelectAll, false);
  const std::string strCopy = KSelectionAsSvgText(*pSource);
  pSource.reset();
  double dOurs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CSorvaleDoc> pDoc = Open("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1500\"/>");
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    KPasteSvgText(*pDoc, strCopy, KMakeRect(0, 0, 2000, 1500));
    dOurs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    pDoc.reset();
    state.ResumeTiming();
  }
  const std::string strIn = WriteTemp("copy.svg", strCopy);
  Report(state, "Paste all", dOurs, PeerSeconds({SVGTOOL_PATH, "check", strIn}), "svgtool check");
  std::remove(strIn.c_str());
}
BENCHMARK(BM_PasteAll)->Iterations(1)->Unit(benchmark::kMillisecond);

// A command that changes nothing, to fill a history.
class CStepCommand : public CCommand {
 public:
  CStepCommand() { SetName("Move"); }
  int Do() override { return 0; }
  int Undo() override { return 0; }
};

// The dialog's first opening in the started program, from its creation to its first frame's
// content: 1000 rows formatted and listed. The program's start has measured text already (its
// frame and palettes are laid out in dialog units), so the font system's one-time load, some
// 15 ms, is not the dialog's.
void BM_HistoryDialogOver1000Commands(benchmark::State& state) {
  Start();
  const std::string strIn = WriteTemp("history.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
  SHeadlessApp app(strIn);
  std::remove(strIn.c_str());
  if (!app.pView) return state.SkipWithError("the drawing did not open");
  CSorvaleDoc* pDoc = app.pView->GetDocument();
  for (int i = 0; i < 1000; ++i) pDoc->DoCommand(new CStepCommand, false);
  double dSeconds = 0;
  for (auto _ : state) {
    std::chrono::steady_clock::time_point shown;
    app.host.ExpectDialog(IDD_COMMAND_HISTORY, [&](CDialog& dialog) {
      shown = std::chrono::steady_clock::now();
      dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDCANCEL));
    });
    const auto start = std::chrono::steady_clock::now();
    KChooseFromHistory(pDoc->GetHistory());
    dSeconds = std::chrono::duration<double>(shown - start).count();
  }
  state.counters["open_ms"] = dSeconds * 1000;
  state.counters["frame_ms"] = 16;
  std::printf("Command History over 1000 commands: opens in %.2f ms of a 16 ms frame\n", dSeconds * 1000);
}
BENCHMARK(BM_HistoryDialogOver1000Commands)->Iterations(1)->Unit(benchmark::kMillisecond);

// One page printed without the dialog on a 2480 x 3508 printer: the drawing rendered, fitted and
// sent in strips. The peer renders the file at the page's size.
void BM_PrintA4At300Dpi(benchmark::State& state) {
  Start();
  const std::string strIn = WriteTemp("print.svg", Drawing()), strPng = strIn + ".png";
  double dOurs = 0;
  int nResult = kPrintFailed;
  {
    SHeadlessApp app(strIn);
    if (!app.pView) {
      state.SkipWithError("the drawing did not open");
      return;
    }
    app.host.SetPrinterPage(2480, 3508);
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      nResult = app.pView->DoFilePrint(false);
      dOurs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  if (nResult != kPrintDone) state.SkipWithError("the page was not printed");
  Report(state, "A4 page at 300 dpi", dOurs,
         PeerSeconds({SVGTOOL_PATH, "render", strIn, strPng, "--width", "2480", "--height", "3508"}),
         "svgtool render 2480 x 3508");
  std::remove(strIn.c_str());
  std::remove(strPng.c_str());
}
BENCHMARK(BM_PrintA4At300Dpi)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
