// The open-file error dialog over 10 000 listed problems, under an X server: the time from the
// call that shows it to the dialog being on the screen, beside a bare toolkit dialog showing
// the same lines in a multi-line text control (the kind of control that holds the details).
// The first show in a process is the cold figure a user meets (first_ms): for both cold figures
// run each in its own process (--benchmark_filter=ours, then =peer). Run it through
// scripts/with-display.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/res/AppStrings.h"
#include "app/shell/COpenFileErrorDlg.h"
#include "platform/ui/wx/CWxHost.h"

#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProblems = 10000;

std::string Problems() {
  std::string strText;
  for (int i = 1; i <= kProblems; ++i)
    strText += "line " + std::to_string(i) + ", column 7: attribute 'x' has an invalid value\r\n";
  return strText;
}

// Seconds from the start to the first poll that finds the window on the screen.
double Elapsed(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class CTimedErrorDlg : public COpenFileErrorDlg {
 public:
  explicit CTimedErrorDlg(Clock::time_point start) : m_start(start) {}
  BOOL OnInitDialog() override {
    SetTimer(1, 1);
    return COpenFileErrorDlg::OnInitDialog();
  }
  double m_dSeconds = 0;

 protected:
  void OnTimer(UINT_PTR) override {
    wxWindow* pWindow = CWxHost::GetNativeWindow(this);
    if (!pWindow || !pWindow->IsShownOnScreen()) return;
    m_dSeconds = Elapsed(m_start);
    KillTimer(1);
    EndDialog(IDCANCEL);
  }

 private:
  Clock::time_point m_start;
};

double ShowOurs(const std::string& strDetails) {
  const Clock::time_point start = Clock::now();
  CTimedErrorDlg dialog(start);
  dialog.m_strMessage = "Some items may not be rendered";
  dialog.m_strFileName = "/tmp/problems.svg";
  dialog.m_strDetails = strDetails;
  dialog.DoModal();
  return dialog.m_dSeconds;
}

double ShowPeer(const std::string& strDetails) {
  const Clock::time_point start = Clock::now();
  wxDialog dialog(nullptr, wxID_ANY, "Error opening file", wxDefaultPosition, wxSize(450, 300));
  new wxTextCtrl(&dialog, wxID_ANY, wxString::FromUTF8(strDetails), wxPoint(10, 135), wxSize(430, 145),
                 wxTE_MULTILINE | wxTE_READONLY);
  double dSeconds = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!dialog.IsShownOnScreen()) return;
    dSeconds = Elapsed(start);
    timer.Stop();
    dialog.EndModal(wxID_CANCEL);
  });
  timer.Start(1);
  dialog.ShowModal();
  return dSeconds;
}

double g_dFirstOurs = 0;
double g_dFirstPeer = 0;

void Run(benchmark::State& state, double (*pfnShow)(const std::string&), double* pdFirst) {
  const std::string strDetails = Problems();
  for (auto _ : state) {
    const double dSeconds = pfnShow(strDetails);
    if (*pdFirst == 0) *pdFirst = dSeconds;
    state.SetIterationTime(dSeconds);
  }
  state.counters["first_ms"] = *pdFirst * 1000;
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  int nArgs = 1;
  char* args[] = {argv[0], nullptr};
  if (!wxEntryStart(nArgs, args)) {
    std::printf("no display: skipped\n");
    return 77;
  }
  wxTheApp->CallOnInit();
  benchmark::Initialize(&argc, argv);
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator activator(&loop);
    CWxHost host;
    std::string strError;
    if (!KRegisterAppStrings(&strError)) {
      std::printf("the resources do not load: %s\n", strError.c_str());
      return 1;
    }
    // In one process the first of the two pays for the toolkit's first dialog.
    benchmark::RegisterBenchmark("ErrorDialogShow/ours/10000", Run, &ShowOurs, &g_dFirstOurs)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ErrorDialogShow/peer_text_control/10000", Run, &ShowPeer, &g_dFirstPeer)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  if (g_dFirstOurs > 0 && g_dFirstPeer > 0)
    std::printf("first show of 10000 problems: ours %.1f ms, bare text control %.1f ms, ratio %.2f\n",
                g_dFirstOurs * 1000, g_dFirstPeer * 1000, g_dFirstOurs / g_dFirstPeer);
  wxEntryCleanup();
  return 0;
}
