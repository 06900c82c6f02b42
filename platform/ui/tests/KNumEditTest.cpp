// The numeric edit control over its model: typing, committing, spinning and what the parent hears.

#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyState.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// Drives a numeric edit inside a top-level parent on a headless host, checking both the text its
// field shows and the codes the parent hears. The fixture first puts a plain window at id 1811;
// each test then creates the edit with that id, and its notifications reach the parent as
// WM_COMMAND with 1811 in the low word and the code in the high word. Typing enters through the
// inner field, while values, ranges and modes go in through the control itself.
class CEditParent : public CWnd {
 public:
  std::vector<WORD> m_codes;  // notifications from the numeric edit, in order

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override {
    if (LOWORD(wParam) == 1811) m_codes.push_back(HIWORD(wParam));
    return TRUE;
  }
};

class KNumEditTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 300, 200}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_placeholder.Create(&m_parent, RECT{10, 10, 90, 34}, 1811, "", EPeerKind::kNativeControl));
  }
  // The edit is a local of the test body, so it is already gone here; the queue is emptied last,
  // so that nothing posted while closing reaches the next test.
  void TearDown() override {
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  void Type(CKNumEdit& edit, const char* pszText) { static_cast<CEdit*>(edit.GetField())->OnUserText(pszText, 0, 0); }
  std::string Shown(CKNumEdit& edit) { return edit.GetField()->GetWindowText(); }

  CHeadlessHost m_host;
  CEditParent m_parent;
  CWnd m_placeholder;
};

TEST_F(KNumEditTest, TypingIsReadClampedAndCommittedOnLeaving) {
  CKNumEdit edit;
  ASSERT_TRUE(edit.Create(1811, &m_parent, 0, 100, 5));
  EXPECT_EQ(m_parent.GetDlgItem(1811), &edit);
  EXPECT_EQ(Shown(edit), "5");
  Type(edit, "150");
  EXPECT_EQ(m_parent.m_codes, (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(edit.GetValue(), 100);  // what the text commits to
  EXPECT_EQ(Shown(edit), "150");    // not rewritten while typing
  m_parent.m_codes.clear();
  edit.GetField()->SendMessage(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(Shown(edit), "100");
  // Return commits: the field is rewritten from 150 to 100, and since the codes were cleared just
  // before, the rewrite is seen to send a lone EN_CHANGE without EN_UPDATE.
  EXPECT_EQ(m_parent.m_codes, (std::vector<WORD>{EN_CHANGE}));
  // Text that is no number puts the value back.
  Type(edit, "1x2");
  EXPECT_EQ(edit.GetValue(), 100);
  // FALSE means the value did not change, not that nothing was done: the field's text still goes
  // from 1x2 back to 100.
  EXPECT_FALSE(edit.Commit());
  EXPECT_EQ(Shown(edit), "100");
}

TEST_F(KNumEditTest, SpinsAndArrowKeysStepWithinTheRange) {
  CKNumEdit edit;
  ASSERT_TRUE(edit.Create(1811, &m_parent, 0.0, 2.0, 1.5, 3));
  EXPECT_EQ(Shown(edit), "1.5");
  edit.SetIncrement(0.5);
  RECT rc;
  CWnd* pSpin = edit.GetDlgItem(CKNumEdit::kSpinID);
  ASSERT_NE(pSpin, nullptr);
  pSpin->GetClientRect(&rc);
  const struct {
    CWnd* pTarget;
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    double dExpected;
  } steps[] = {
      {pSpin, WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(3, 2), 2.0},
      {pSpin, WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(3, 2), 2.0},  // at the top: no change
      {pSpin, WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(3, rc.bottom - 2), 1.5},
      {edit.GetField(), WM_KEYDOWN, VK_DOWN, 0, 1.0},
  };
  for (const auto& s : steps) {
    s.pTarget->SendMessage(s.nMsg, s.wParam, s.lParam);
    EXPECT_DOUBLE_EQ(edit.GetDValue(), s.dExpected);
  }
  // Four steps give three codes: 1.5 to 2.0, then a click held at the maximum that sends nothing,
  // then 1.5 and 1.0.
  EXPECT_EQ(m_parent.m_codes, (std::vector<WORD>{EN_CHANGE, EN_CHANGE, EN_CHANGE}));
  EXPECT_EQ(Shown(edit), "1.0");
}

TEST_F(KNumEditTest, ModeAndRangeChangesShowAtOnce) {
  CKNumEdit edit;
  ASSERT_TRUE(edit.Create(1811, &m_parent, 0.0, 1000.0, 2.125, 1));
  EXPECT_EQ(Shown(edit), "2.125");
  edit.SetMode(3);
  EXPECT_EQ(Shown(edit), "2.1");
  edit.SetDRange(5.0, 10.0);
  // The value is set again because a range change alone need not move it; this set lifts 2.125 to
  // the new minimum, 5.0.
  edit.SetDValue(edit.GetDValue());
  EXPECT_EQ(Shown(edit), "5.0");
  EXPECT_TRUE(m_parent.m_codes.empty());  // the program's changes are not told unless asked
  edit.SetDValue(7.0, TRUE);
  EXPECT_EQ(m_parent.m_codes, (std::vector<WORD>{EN_CHANGE}));
}

}  // namespace
