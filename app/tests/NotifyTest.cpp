// The notification bus: registration order, removal during delivery, re-registration.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/notify/AppUIHints.h"

namespace NotifyTest_cpp {

namespace {

// A function-local static is built on first use and shared by every test in the process, so
// entries outlast a test unless they are cleared.
std::vector<std::string>& Log() {
  static std::vector<std::string> s_log;
  return s_log;
}

// Makes no registration call of its own; the listener counts checked below follow the construction
// and destruction of these objects.
class CTestListener : public VAppUIListener {
 public:
  explicit CTestListener(std::string strName) : m_strName(std::move(strName)) {}
  void OnDocFocusChange(const CUIHintDocFocusChange& hint) override {
    Log().push_back(m_strName + (hint.m_bActivated ? "+" : "-"));
    if (m_pVictim) {
      // Moving the pointer out leaves the test's own unique_ptr null at once, while the listener
      // lives on until this block ends. When the victim is this object, that keeps the next line's
      // write to m_pVictim valid; after the block no member may be touched.
      std::unique_ptr<CTestListener> pVictim = std::move(*m_pVictim);
      m_pVictim = nullptr;
    }
  }
  void OnAppUIHint(const CAppUIHint& hint) override { Log().push_back(m_strName + " other " + std::to_string(hint.m_nType)); }
  std::string m_strName;
  std::unique_ptr<CTestListener>* m_pVictim = nullptr;  // destroyed by this listener's handler
};

class NotifyTest : public testing::Test {
 protected:
  // Without this, entries from an earlier test would break the exact comparisons.
  void SetUp() override { Log().clear(); }
};

TEST_F(NotifyTest, ListenersHearHintsOldestFirstAndUnknownTypesAsPlainHints) {
  BroadcastDocFocusChange(nullptr, false, false);  // nobody listens: nothing happens
  EXPECT_EQ(KAppUIListenerCount(), 0);
  {
    CTestListener a("a"), b("b");
    BroadcastDocFocusChange(nullptr, true, false);
    BroadcastAppUIHint(CAppUIHint(42));
    BroadcastZoomChange(nullptr, 1.5);  // handled by neither: the empty base operation
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"a+", "b+", "a other 42", "b other 42"}));
  EXPECT_EQ(KAppUIListenerCount(), 0);
}

TEST_F(NotifyTest, AListenerDestroyedDuringABroadcastStopsNoDelivery) {
  auto pA = std::make_unique<CTestListener>("a");
  auto pB = std::make_unique<CTestListener>("b");
  auto pC = std::make_unique<CTestListener>("c");
  auto pD = std::make_unique<CTestListener>("d");
  pA->m_pVictim = &pC;  // a destroys c, which has not been called yet
  pB->m_pVictim = &pB;  // b destroys itself
  BroadcastDocFocusChange(nullptr, false, false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"a-", "b-", "d-"}));
  EXPECT_EQ(pB, nullptr);
  EXPECT_EQ(pC, nullptr);
  // Four were made and two destroyed, leaving a and d.
  EXPECT_EQ(KAppUIListenerCount(), 2);
  Log().clear();
  BroadcastDocFocusChange(nullptr, true, false);
  // The handlers cleared m_pVictim in the first round, so this one destroys nothing.
  EXPECT_EQ(Log(), (std::vector<std::string>{"a+", "d+"}));
}

TEST_F(NotifyTest, AListenerMadeAfterTheListEmptiedHearsTheNextHint) {
  { CTestListener a("a"); }
  EXPECT_EQ(KAppUIListenerCount(), 0);
  CTestListener b("b");
  BroadcastDocFocusChange(nullptr, true, true);
  EXPECT_EQ(Log(), (std::vector<std::string>{"b+"}));
}

}  // namespace

}  // namespace NotifyTest_cpp
