#pragma once
// The steps of a window test, run one after the other from toolkit timers: each as soon as the
// one before has ended, or once the state it waits for holds; none after a fixed time.

// The framework's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/wx/CWxAppBridge.h"
#include "platform/ui/wx/CWxHost.h"
#include "ScreenCheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CSteps {
 public:
  // A step that runs as soon as the one before has ended.
  void Add(std::function<void()> fn) {
    AddThen([fn = std::move(fn)](std::function<void()> next) {
      fn();
      next();
    });
  }
  // A step that waits for cond() to hold (at most nWaitMs) and then runs fn(whether it holds).
  void AddWhen(std::function<bool()> cond, std::function<void(bool)> fn, int nWaitMs = kWaitMs) {
    AddThen([cond = std::move(cond), fn = std::move(fn), nWaitMs](std::function<void()> next) {
      WaitFor(cond, [fn, next](bool bHolds) {
        fn(bHolds);
        next();
      }, nWaitMs);
    });
  }
  // A step that sends the input through the helper (ScreenCheck.h); the next step starts once
  // all of it has been sent.
  void AddInput(std::vector<std::string> actions) {
    AddThen([actions = std::move(actions)](std::function<void()> next) { SendInput(actions, [next](bool) { next(); }); });
  }
  // A step that ends when it calls the function it is given.
  void AddThen(std::function<void(std::function<void()>)> fn) { m_steps.push_back(std::move(fn)); }
  // Once the toolkit runs (the waits need it); the first step runs from a timer, outside the
  // paint that calls this.
  void Start() {
    WaitFor([] { return true; }, [this](bool) { Next(); });
  }

 private:
  void Next() {
    if (m_steps.empty()) return;
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step([this] { Next(); });
  }
  std::deque<std::function<void(std::function<void()>)>> m_steps;
};

// Runs the application under the toolkit; the steps start at its first present. A program
// that has not ended after nSeconds fails at once.
inline int KRunAppWithSteps(CWinApp& app, int argc, char** argv, CSteps& steps, int nSeconds = 90) {
  std::thread([nSeconds] {
    std::this_thread::sleep_for(std::chrono::seconds(nSeconds));
    std::fprintf(stderr, "FAILED: the program did not end within %d s\n", nSeconds);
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
  ReapInputHelpers();
  return nExit;
}
