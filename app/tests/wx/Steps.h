#pragma once
// The steps of a window test, run one after the other from a toolkit timer, each after the
// toolkit has had time to show the last.

#include <wx/timer.h>

#include <functional>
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
