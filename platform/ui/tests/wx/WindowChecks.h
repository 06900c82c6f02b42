#pragma once
// What the window tests under an X server share: failed checks printed and counted, each
// control's native widget checked against its template rectangle, the screen read back, and
// the toolkit started around the test's body.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/wx/CWxHost.h"

#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/wx.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/core/Resources.h"

inline int g_nFailures = 0;

inline void Check(bool bOk, const std::string& strWhat) {
  if (bOk) return;
  std::printf("FAILED: %s\n", strWhat.c_str());
  ++g_nFailures;
}

// For a step that waits for the toolkit: checks the condition once it holds or on the last try
// (bLast); false: try again at the next tick.
inline bool Settled(bool bOk, bool bLast, const std::string& strWhat) {
  if (!bOk && !bLast) return false;
  Check(bOk, strWhat);
  return true;
}

// How long a step that waits for the toolkit keeps trying before it checks what it found: long,
// as a sanitised build on a loaded machine is slow; a step whose condition holds goes on at once.
inline constexpr auto kStepWait = std::chrono::seconds(30);

// The tries of steps polled at a timer's ticks: a step's last try (bLast) comes once it has been
// tried for kStepWait.
class CStepTries {
 public:
  // Runs step(bLast); true once it has ended (answered true), and the next step's tries begin.
  template <class TStep>
  bool Run(TStep step) {
    const auto now = std::chrono::steady_clock::now();
    if (!m_since) m_since = now;
    if (!step(now - *m_since >= kStepWait)) return false;
    m_since.reset();
    return true;
  }

 private:
  std::optional<std::chrono::steady_clock::time_point> m_since;
};

// A dialog that runs its steps (m_steps, set by the subclass) at the ticks of a timer. A step that waits for the toolkit answers
// false and runs again at the next tick; on its last try (bLast) it checks whatever it found.
class CStepDialog : public CDialog {
 public:
  using CDialog::CDialog;
  std::vector<std::string> m_heard;  // notifications, in order

 protected:
  BOOL OnInitDialog() override {
    SetTimer(1, 250);
    return CDialog::OnInitDialog();
  }
  void OnTimer(UINT_PTR) override {
    if (m_nStep >= m_steps.size()) return;
    if (m_tries.Run(m_steps[m_nStep])) ++m_nStep;
    if (m_nStep >= m_steps.size()) KillTimer(1);
  }

  std::vector<std::function<bool(bool)>> m_steps;

 private:
  size_t m_nStep = 0;
  CStepTries m_tries;
};

// Sends pointer moves, buttons and keys through the X server from the input helper's own process
// (app/tests/wx/XInput.cpp: "move X Y", "click 1", "key End", ...), as a person's hands would,
// and goes on at once: the caller's next step waits for what the input does.
inline std::atomic<int> g_nHelpersRunning{0};
inline void KSendXInput(const std::vector<std::string>& actions) {
  std::vector<std::string> words{SORVALE_XINPUT};
  words.insert(words.end(), actions.begin(), actions.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  extern char** environ;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    Check(false, "the input helper starts");
    return;
  }
  ++g_nHelpersRunning;
  std::thread([pid] {
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) std::printf("FAILED: the input helper sent its input\n");
    --g_nHelpersRunning;
  }).detach();
}
// A click of button 1 at a screen point.
inline void KClickAt(const wxPoint& pt) { KSendXInput({"move", std::to_string(pt.x), std::to_string(pt.y), "click", "1"}); }
// Every child of the window: a native widget at its template corner, allocated no more than
// its template rectangle and needing no more height than it gives. Answers how many it checked.
inline int KCheckControlPlaces(CWnd& wnd, const std::string& strWhere) {
  int nChecked = 0;
  for (CWnd* pChild : wnd.GetChildren()) {
    const std::string strWhat = strWhere + "control " + std::to_string(pChild->GetDlgCtrlID()) + " #" + std::to_string(nChecked++);
    wxWindow* pWindow = CWxHost::GetNativeWindow(pChild);
    Check(pWindow != nullptr, strWhat + " has a native widget");
    if (!pWindow) continue;
    RECT rc;
    pChild->GetWindowRect(&rc);
    GtkAllocation a;
    gtk_widget_get_allocation(pWindow->GetHandle(), &a);
    // The widget's own least height, without the size the framework asked for.
    int nMin = 0, nNatural = 0, cxRequest = 0, cyRequest = 0;
    gtk_widget_get_size_request(pWindow->GetHandle(), &cxRequest, &cyRequest);
    gtk_widget_set_size_request(pWindow->GetHandle(), -1, -1);
    gtk_widget_get_preferred_height(pWindow->GetHandle(), &nMin, &nNatural);
    gtk_widget_set_size_request(pWindow->GetHandle(), cxRequest, cyRequest);
    const wxPoint pt = pWindow->GetPosition();
    Check(pt.x == rc.left && pt.y == rc.top, strWhat + " is placed at its template corner");
    Check(a.width <= rc.right - rc.left && a.height <= rc.bottom - rc.top,
          strWhat + " is allocated " + std::to_string(a.width) + " x " + std::to_string(a.height) + " inside " +
              std::to_string(rc.right - rc.left) + " x " + std::to_string(rc.bottom - rc.top));
    Check(nMin <= rc.bottom - rc.top, strWhat + " needs " + std::to_string(nMin) + " pixels of height, no more than it has");
  }
  return nChecked;
}

// The screen's pixels over a rectangle in screen coordinates.
inline wxImage KReadScreen(const wxRect& r) {
  wxBitmap shot(r.GetWidth(), r.GetHeight(), 24);
  {
    wxMemoryDC mem(shot);
    wxScreenDC screen;
    mem.Blit(0, 0, r.GetWidth(), r.GetHeight(), &screen, r.GetX(), r.GetY());
  }
  return shot.ConvertToImage();
}

// How many pixels of the image differ plainly (by more than 60 over the three channels) from
// the colour of the screen pixel at ptBack.
inline int KCountUnlike(const wxImage& image, const wxPoint& ptBack) {
  const wxImage back = KReadScreen(wxRect(ptBack, wxSize(1, 1)));
  int nDiffer = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const int nDistance = std::abs(image.GetRed(x, y) - back.GetRed(0, 0)) + std::abs(image.GetGreen(x, y) - back.GetGreen(0, 0)) +
                            std::abs(image.GetBlue(x, y) - back.GetBlue(0, 0));
      if (nDistance > 60) ++nDiffer;
    }
  return nDiffer;
}

// Starts the toolkit and runs the body on an active loop with the host; then the exit status:
// 77 without a display, 1 when a check failed, else 0 with the line that it passed.
inline int KRunWindowTest(int argc, char** argv, const std::function<void()>& fnBody, const char* pszPassed) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::printf("no display: skipped\n");
    return 77;
  }
  wxTheApp->CallOnInit();
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator activator(&loop);
    CWxHost host;
    fnBody();
  }
  wxEntryCleanup();
  // The last input sent ends before the display may go.
  for (int n = 0; n < 100 && g_nHelpersRunning > 0; ++n) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (g_nFailures == 0) std::printf("%s\n", pszPassed);
  return g_nFailures ? 1 : 0;
}

// Loads the template text, runs the probe dialog modal (its own steps drive it by real input and
// end it with Escape) and checks that it ended with IDCANCEL; then a test of whether a
// notification ("id/code") reached the dialog.
template <class TProbeDialog>
std::function<bool(const std::string&)> KRunProbeDialog(const char* pszTemplate) {
  std::string strError;
  Check(KLoadResourceText(pszTemplate, &strError), "the template loads: " + strError);
  int nResult = 0;
  std::vector<std::string> heard;
  {
    TProbeDialog dlg;
    nResult = static_cast<int>(dlg.DoModal());
    heard = dlg.m_heard;
  }
  Check(nResult == IDCANCEL, "Escape ends the dialog with IDCANCEL, not " + std::to_string(nResult));
  return [heard](const std::string& s) { return std::find(heard.begin(), heard.end(), s) != heard.end(); };
}
