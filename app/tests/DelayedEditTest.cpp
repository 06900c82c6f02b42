// The delayed-commit edit without a window: typed characters, the one-second commit, the focus
// rules, and which texts an id field accepts. A fake site stands for the edit window: it holds
// the text, reports every change back as the window does, and logs timers and commits.

#include "app/controls/CDelayedEditState.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace DelayedEditTest_cpp {

namespace {

class CFakeSite : public VDelayedEditSite {
 public:
  CFakeSite() : m_state(*this) {}
  CString GetEditText() override { return m_strText; }
  void SetEditText(const CString& strText) override {
    m_strText = strText;
    m_state.OnChange();
  }
  void StartCommitTimer(UINT nDelay) override {
    m_strLog += "start" + std::to_string(nDelay) + " ";
    ++m_nTimers;
  }
  void StopCommitTimer() override {
    m_strLog += "stop ";
    --m_nTimers;
  }
  void SendCommit() override {
    m_strLog += "commit(" + m_state.GetText() + ") ";
    ++m_nCommits;
  }
  // A number field: digits and the signs.
  bool IsValidChar(UINT nChar) override { return isdigit(static_cast<int>(nChar)) || nChar == '-'; }
  bool IsValidText(const CString& strText) override {
    if (m_bIdField) return IsValidXmlIdText(strText);
    if (strText.IsEmpty()) return false;
    for (char c : strText)
      if (!isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    return true;
  }
  // The user types: the text changes and the field reports it.
  void Type(const char* pszText) { SetEditText(pszText); }

  CDelayedEditState m_state;
  CString m_strText;
  std::string m_strLog;
  int m_nTimers = 0;
  int m_nCommits = 0;
  bool m_bIdField = false;
};

TEST(DelayedEditTest, AValidChangeCommitsOnceWhenTheTimerFires) {
  CFakeSite site;
  site.m_state.SetText("5", true);
  site.Type("1");
  site.Type("12");  // a key within the second restarts the wait
  EXPECT_EQ(site.m_strLog, "start1000 stop start1000 ");
  EXPECT_EQ(site.m_state.GetText(), "12");  // committed at once; only the notice waits
  site.m_state.OnTimer();
  EXPECT_EQ(site.m_strLog, "start1000 stop start1000 stop commit(12) ");
  EXPECT_EQ(site.m_nTimers, 0);
  EXPECT_FALSE(site.m_state.IsPending());
  // Leaving afterwards sends nothing more.
  site.m_state.OnKillFocus();
  EXPECT_EQ(site.m_nCommits, 1);
}

TEST(DelayedEditTest, AnInvalidTextStartsNoTimerAndIsPutBackOnLeaving) {
  CFakeSite site;
  site.m_state.SetText("12", true);
  site.Type("1x2");
  EXPECT_EQ(site.m_strLog, "");
  EXPECT_FALSE(site.m_state.IsTextValid());
  site.m_state.OnKillFocus();
  EXPECT_EQ(site.m_strText, "12");
  EXPECT_EQ(site.m_strLog, "commit(12) ");
  EXPECT_TRUE(site.m_state.IsTextValid());
}

TEST(DelayedEditTest, LeavingWhileACommitWaitsSendsItAtOnce) {
  CFakeSite site;
  site.Type("7");
  site.m_state.OnKillFocus();
  EXPECT_EQ(site.m_strLog, "start1000 stop commit(7) ");
  EXPECT_FALSE(site.m_state.IsTimerRunning());
  // The field comes back and loses the focus without a change: nothing is sent.
  site.m_state.OnSetFocus();
  site.m_state.OnKillFocus();
  EXPECT_EQ(site.m_nCommits, 1);
}

TEST(DelayedEditTest, ALetterCaseChangeIsAChangeToCommit) {
  CFakeSite site;
  site.m_bIdField = true;
  site.m_state.SetText("Abc", true);
  site.Type("abc");
  EXPECT_TRUE(site.m_state.IsPending());
  site.m_state.OnTimer();
  EXPECT_EQ(site.m_strLog, "start1000 stop commit(abc) ");
}

TEST(DelayedEditTest, SetTextStartsNoCommit) {
  CFakeSite site;
  site.m_state.SetText("40", true);
  EXPECT_EQ(site.m_strText, "40");
  EXPECT_EQ(site.m_strLog, "");
  EXPECT_TRUE(site.m_state.IsTextValid());
}

TEST(DelayedEditTest, DestroyingTheWindowForgetsAPendingChange) {
  CFakeSite site;
  site.Type("3");
  site.m_state.OnDestroy();
  EXPECT_FALSE(site.m_state.IsPending());
  EXPECT_EQ(site.m_nTimers, 0);
  site.m_state.OnKillFocus();
  EXPECT_EQ(site.m_nCommits, 0);
}

TEST(DelayedEditTest, TypedCharacters) {
  using A = CDelayedEditState::ECharAction;
  struct SCase {
    UINT nChar;
    bool bCtrl;
    A expected;
  } const cases[] = {
      {'5', false, A::kDefault}, {'x', false, A::kBeep},   {'.', false, A::kDefault},
      {8, false, A::kDefault},   {27, false, A::kDefault}, {13, false, A::kDefault},
      {22, true, A::kDefault},   {3, true, A::kDefault},   {22, false, A::kBeep},
      {'x', true, A::kBeep},
  };
  CFakeSite site;
  for (const SCase& c : cases) {
    EXPECT_EQ(site.m_state.OnChar(c.nChar, c.bCtrl), c.expected) << c.nChar << " ctrl " << c.bCtrl;
    // Asked again with Ctrl still held, the answer is the same: a second Ctrl+V pastes too.
    EXPECT_EQ(site.m_state.OnChar(c.nChar, c.bCtrl), c.expected) << c.nChar << " again";
  }
}

TEST(DelayedEditTest, XmlIdTexts) {
  struct SCase {
    const char* psz;
    bool bValid;
  } const cases[] = {
      {"_a1", true},        {"xpointer(id(a1))", true}, {"a-b.c:d", true}, {"#a", false},
      {"1a", false},        {"", false},                {"a b", false},    {"xpointer(id(1))", false},
      {"xpointer(a1)", false},
  };
  for (const SCase& c : cases) EXPECT_EQ(IsValidXmlIdText(c.psz), c.bValid) << c.psz;
}

}  // namespace

// Typing not yet reported is taken back to the text last reported, with no commit after it;
// once reported, there is nothing of the field's own to take back.
TEST(DelayedEditTest, UndoTypingPutsBackTheTextLastReported) {
  CFakeSite site;
  site.m_state.SetText("5", true);
  site.Type("12");
  ASSERT_TRUE(site.m_state.IsPending());
  site.m_state.UndoTyping();
  EXPECT_EQ(site.m_strText, "5");
  EXPECT_EQ(site.m_state.GetText(), "5");
  EXPECT_FALSE(site.m_state.IsPending());
  EXPECT_EQ(site.m_nTimers, 0);
  site.m_state.OnKillFocus();
  EXPECT_EQ(site.m_nCommits, 0);
  // Back in the field, typed and reported, then typed again: back to the reported text.
  site.m_state.OnSetFocus();
  site.Type("7");
  site.m_state.OnTimer();
  site.Type("78");
  site.m_state.UndoTyping();
  EXPECT_EQ(site.m_strText, "7");
  EXPECT_EQ(site.m_nCommits, 1);
}

}  // namespace DelayedEditTest_cpp
