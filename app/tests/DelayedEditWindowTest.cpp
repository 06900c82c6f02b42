// The delayed-commit edit as a window: it hears its own change and focus notifications before
// its parent does, commits through the window timer, and handles the user's keys before the
// native field may act on them.

#include "app/controls/CDelayedEdit.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/UiQueue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace DelayedEditWindowTest_cpp {

namespace {

enum : UINT { kEditId = 40, kOtherId = 41 };

// Logs each notification from the field, with the committed text the field held when the
// parent heard it.
class CLogParent : public CWnd {
 public:
  std::vector<std::string> m_log;
  CDelayedEdit* m_pEdit = nullptr;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) != kEditId) return TRUE;
    const char* pszCode = "?";
    switch (HIWORD(wParam)) {
      case EN_CHANGE: pszCode = "change"; break;
      case EN_UPDATE: return TRUE;
      case EN_SETFOCUS: pszCode = "setfocus"; break;
      case EN_KILLFOCUS: pszCode = "killfocus"; break;
      case EN_DELAYED_COMMIT: pszCode = "COMMIT"; break;
    }
    m_log.push_back(std::string(pszCode) + "(" + m_pEdit->GetText() + ")");
    return TRUE;
  }
};

// A number field: digits and the minus sign; a text of digits is a value.
class CNumberEdit : public CDelayedEdit {
 protected:
  bool IsValidChar(UINT nChar) override { return isdigit(static_cast<int>(nChar)) || nChar == '-'; }
  bool IsValidText(const CString& strText) override {
    if (strText.IsEmpty()) return false;
    for (char c : strText)
      if (!isdigit(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
  }
};

class DelayedEditWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    m_host.SetTickCount(1000);
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 300, 200}, 0, "parent", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_other.Create(WS_CHILD | WS_VISIBLE, RECT{0, 40, 100, 60}, &m_parent, kOtherId));
  }
  void TearDown() override {
    KSetKeyState(VK_CONTROL, false);
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  void Attach(CDelayedEdit& edit) {
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &m_parent, kEditId));
    m_parent.m_pEdit = &edit;
  }
  void Wait(DWORD dwMs) {
    m_host.AdvanceClock(dwMs);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // Types each character as the peer does: the model first, then the native field when the
  // model passed the key on. Answers which characters the field acted on.
  static std::string Type(CEdit& edit, const std::string& strKeys) {
    std::string strActed;
    for (char c : strKeys) {
      if (!edit.OnUserKey(WM_CHAR, static_cast<unsigned char>(c))) continue;
      strActed += c;
      if (static_cast<unsigned char>(c) >= 0x20) {
        const std::string strText = edit.GetWindowText() + c;
        edit.OnUserText(strText, static_cast<int>(strText.size()), static_cast<int>(strText.size()));
      }
    }
    return strActed;
  }

  CHeadlessHost m_host;
  CLogParent m_parent;
  CEdit m_other;
};

TEST_F(DelayedEditWindowTest, TheFieldHearsEachChangeBeforeItsParentAndCommitsAfterASecond) {
  CNumberEdit edit;
  Attach(edit);
  edit.SetText("5", true);  // shown, not committed again
  EXPECT_EQ(m_parent.m_log, (std::vector<std::string>{"change(5)"}));
  edit.SetFocus();
  Wait(5000);
  EXPECT_EQ(Type(edit, "1"), "1");
  Wait(500);
  EXPECT_EQ(Type(edit, "2"), "2");  // restarts the wait
  Wait(999);
  EXPECT_EQ(m_parent.m_log, (std::vector<std::string>{"change(5)", "setfocus(5)", "change(51)", "change(512)"}));
  Wait(1);
  Wait(5000);
  m_other.SetFocus();  // committed already: nothing more
  EXPECT_EQ(m_parent.m_log, (std::vector<std::string>{"change(5)", "setfocus(5)", "change(51)", "change(512)",
                                                      "COMMIT(512)", "killfocus(512)"}));
}

TEST_F(DelayedEditWindowTest, LeavingAnInvalidTextPutsTheLastValueBackOnce) {
  CXMLIDEdit edit;
  Attach(edit);
  edit.SetValue("a1");
  edit.SetFocus();
  edit.SetSel(2, 2);
  m_parent.m_log.clear();
  // A typed blank shows as "_"; the field itself never acts on the blank.
  EXPECT_EQ(Type(edit, " b"), "b");
  EXPECT_EQ(edit.GetWindowText(), "a1_b");
  EXPECT_EQ(edit.GetText(), "a1_b");
  edit.SetWindowText("1a");  // invalid: no timer, nothing committed
  Wait(2000);
  EXPECT_EQ(edit.GetText(), "a1_b");
  EXPECT_FALSE(edit.IsTextValid());
  m_other.SetFocus();
  EXPECT_EQ(edit.GetWindowText(), "a1_b");
  // The text put back is reported as a change, then once as the value.
  EXPECT_EQ(m_parent.m_log, (std::vector<std::string>{"change(a1_)", "change(a1_b)", "change(a1_b)",
                                                      "change(a1_b)", "COMMIT(a1_b)", "killfocus(a1_b)"}));
}

TEST_F(DelayedEditWindowTest, RefusedCharactersBeepAndCtrlKeysAlwaysPass) {
  CNumberEdit edit;
  Attach(edit);
  edit.SetFocus();
  EXPECT_EQ(Type(edit, "x1.a-"), "1.-");
  EXPECT_EQ(m_host.GetBeeps(), 2);
  KSetKeyState(VK_CONTROL, true);
  EXPECT_EQ(Type(edit, "\x16\x16"), "\x16\x16");  // two Ctrl+V, Ctrl held: both paste
  EXPECT_EQ(m_host.GetBeeps(), 2);
}

}  // namespace

}  // namespace DelayedEditWindowTest_cpp
