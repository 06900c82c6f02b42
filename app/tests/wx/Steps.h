#pragma once
// The steps of a window test, run one after the other from a toolkit timer, each after the
// toolkit has had time to show the last.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"

#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <memory>
#include <utility>
#include <vector>

class CSteps {
 public:
  void Add(int nDelayMs, std::function<void()> fn) { m_steps.push_back({nDelayMs, std::move(fn)}); }
  // Once the toolkit runs (a timer needs it).
  void Start() {
    m_pTimer = std::make_unique<wxTimer>();
    m_pTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Next(); });
    m_pTimer->StartOnce(m_steps.empty() ? 1 : m_steps.front().first);
  }

 private:
  void Next() {
    auto step = std::move(m_steps.front());
    m_steps.erase(m_steps.begin());
    step.second();
    if (!m_steps.empty()) m_pTimer->StartOnce(m_steps.front().first);
  }
  std::vector<std::pair<int, std::function<void()>>> m_steps;
  std::unique_ptr<wxTimer> m_pTimer;
};

// Runs the application under the toolkit; the steps start at its first present. A program
// that has not ended after 60 s fails at once.
inline int KRunAppWithSteps(CWinApp& app, int argc, char** argv, CSteps& steps) {
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    std::fprintf(stderr, "FAILED: the program did not end within 60 s\n");
    std::_Exit(1);
  }).detach();
  bool bStarted = false;
  CWxHost::SetPresentObserver([&](CWnd*, const RECT&) {
    if (!bStarted) {
      bStarted = true;
      steps.Start();
    }
  });
  const int nExit = KWxRunApp(app, argc, argv);
  CWxHost::SetPresentObserver(nullptr);
  return nExit;
}
