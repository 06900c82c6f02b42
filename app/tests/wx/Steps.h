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
#include <optional>
#include <utility>
#include <vector>

class CSteps {
 public:
  void Add(int nDelayMs, std::function<void()> fn) {
    m_steps.push_back({nDelayMs, [fn = std::move(fn)](bool) { fn(); }, {}, 0});
  }
  // A step that, nDelayMs after the last, waits for cond() to hold (polled every 50 ms, at most
  // nWaitMs on a loaded machine) and then runs fn(whether it holds); the next step waits for it.
  void AddWhen(int nDelayMs, std::function<bool()> cond, int nWaitMs, std::function<void(bool)> fn) {
    m_steps.push_back({nDelayMs, std::move(fn), std::move(cond), nWaitMs});
  }
  // Once the toolkit runs (a timer needs it).
  void Start() {
    m_pTimer = std::make_unique<wxTimer>();
    m_pTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Next(); });
    m_pTimer->StartOnce(m_steps.empty() ? 1 : m_steps.front().nDelayMs);
  }

 private:
  struct SStep {
    int nDelayMs;
    std::function<void(bool)> fn;
    std::function<bool()> cond;
    int nWaitMs;
  };
  void Next() {
    SStep& front = m_steps.front();
    bool bHolds = true;
    if (front.cond) {
      const auto now = std::chrono::steady_clock::now();
      if (!m_waitingSince) m_waitingSince = now;
      bHolds = front.cond();
      if (!bHolds && now - *m_waitingSince < std::chrono::milliseconds(front.nWaitMs)) {
        m_pTimer->StartOnce(50);
        return;
      }
    }
    m_waitingSince.reset();
    SStep step = std::move(front);
    m_steps.erase(m_steps.begin());
    step.fn(bHolds);
    if (!m_steps.empty()) m_pTimer->StartOnce(m_steps.front().nDelayMs);
  }
  std::vector<SStep> m_steps;
  std::optional<std::chrono::steady_clock::time_point> m_waitingSince;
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
