// The typed value edits: what each accepts, how a value shows, and that a valid change commits
// once, a second later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controls/SVGValueEdits.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/UiQueue.h"

namespace ValueEditTest_cpp {

namespace {

// Checks the typed edits at two levels. Plain tests call the validity checks on edits that have no
// window, while the fixture's tests attach an edit to a parent window under a headless host.
// IsValidText is also the parser: text it accepts is stored in the edit's value member, which the
// tests read back. A commit reaches the parent as a command notification and is counted there.
// Time passes for an attached edit only through Wait, so the commit delay can be tested to the
// millisecond.
class CCommitCounter : public CWnd {
 public:
  int m_nCommits = 0;

 protected:
  // The high word of wParam carries the notification code. Other notifications are answered too
  // but leave the count alone, so the count is commits and not keystrokes or text changes.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    if (HIWORD(wParam) == EN_DELAYED_COMMIT) ++m_nCommits;
    return TRUE;
  }
};

class ValueEditTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fixed starting tick makes every delay depend only on what the test passes to Wait.
    m_host.SetTickCount(1000);
    ASSERT_TRUE(m_parent.Create(nullptr, RECT{0, 0, 300, 200}, 0, "parent", EPeerKind::kTopLevel));
  }
  void TearDown() override {
    // The parent goes first, so that messages posted while it closes are also cleared before the
    // next test.
    m_parent.DestroyWindow();
    KResetMessageQueue();
  }
  // The parent must already exist. Each edit gets the same id, 40, so a test that attaches several
  // destroys one before attaching the next.
  void Attach(CDelayedEdit& edit) { ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &m_parent, 40)); }
  // Moving the clock only makes a timer due; the loop then dispatches messages until the queue is
  // empty, which is what lets the edit act on it.
  void Wait(DWORD dwMs) {
    m_host.AdvanceClock(dwMs);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  CHeadlessHost m_host;
  CCommitCounter m_parent;
};

TEST(ValueEdits, LengthsParseWithTheirUnitsAndRefuseTrailingText) {
  struct SCase {
    const char* pszText;
    bool bValid;
    double dValue;
    int nUnit;
  } cases[] = {{"10", true, 10, kUnitNone}, {"2.5cm", true, 2.5, kUnitCm}, {"1e2%", true, 100, kUnitPercent},
               {"-3px", true, -3, kUnitPx},  {"10 ", false, 0, 0},       {"", false, 0, 0},
               {"cm", false, 0, 0},          {"5q", false, 0, 0}};
  for (const SCase& c : cases) {
    CSVGLengthEdit edit;
    // 7mm matches none of the cases, so a refused text that still changed the value would show up.
    edit.m_length = CKLength(7, kUnitMm);
    EXPECT_EQ(edit.IsValidText(c.pszText), c.bValid) << c.pszText;
    const CKLength expected = c.bValid ? CKLength(c.dValue, c.nUnit) : CKLength(7, kUnitMm);
    EXPECT_EQ(edit.m_length, expected) << c.pszText;  // a refused text leaves the value
  }
}

TEST(ValueEdits, AnExclusiveMinimumRefusesValuesWithinAMillionthOfIt) {
  CSVGLengthEdit edit;
  edit.SetRange(0, false);
  // The margin is 1e-6: 0.0000005 (5e-7) counts as the minimum itself and is refused, while
  // 0.000002 (2e-6) lies clear of it. A percentage may exceed 100, since only a minimum is set.
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"0.0000005", false}, {"0.000002", true}, {"-1", false},
                                                {"120%", true}};
  for (const auto& [pszText, bValid] : cases) EXPECT_EQ(edit.IsValidText(pszText), bValid) << pszText;
  CSVGLengthEdit inclusive;
  inclusive.SetRange(0, true);
  EXPECT_TRUE(inclusive.IsValidText("0"));
  EXPECT_FALSE(inclusive.IsValidText("-5"));
}

TEST(ValueEdits, NumbersAndClockValues) {
  CSVGNumberEdit number;
  EXPECT_TRUE(number.IsValidText("-1.5e1"));
  EXPECT_DOUBLE_EQ(number.m_dValue, -15);
  EXPECT_FALSE(number.IsValidText("1px"));
  EXPECT_FALSE(number.IsValidText(""));
  CSVGTimeEdit time;
  EXPECT_TRUE(time.IsValidText("1:30"));
  // One minute and 30 seconds: 60 + 30 = 90.
  EXPECT_DOUBLE_EQ(time.m_value.GetValueIn(kClockUnitSeconds), 90);
  EXPECT_FALSE(time.IsValidText("1:75"));
  // Seconds of 75 are refused after a colon, and the 90 from the previous text stays.
  EXPECT_DOUBLE_EQ(time.m_value.GetValueIn(kClockUnitSeconds), 90);
  EXPECT_TRUE(time.IsValidText("1500ms"));
  EXPECT_DOUBLE_EQ(time.m_value.GetValueIn(kClockUnitSeconds), 1.5);
  // The characters each kind takes.
  EXPECT_TRUE(CSVGLengthEdit().IsValidChar('%'));
  EXPECT_FALSE(CSVGLengthEdit().IsValidChar(' '));
  // A space separates the items of a list, so it is taken here though a single length refuses it.
  EXPECT_TRUE(CSVGListOfLengthsEdit().IsValidChar(' '));
  EXPECT_FALSE(CSVGNumberEdit().IsValidChar('p'));
  EXPECT_TRUE(CSVGTimeEdit().IsValidChar(':'));
  EXPECT_FALSE(CSVGTimeEdit().IsValidChar('%'));
}

TEST(ValueEdits, FormatsFollowTheGeneralFormat) {
  EXPECT_EQ(KFormatSvgNumber(0.5), "0.5");
  // Six significant digits are kept, so 1234567 rounds to 1.23457e+06.
  EXPECT_EQ(KFormatSvgNumber(1234567), "1.23457e+06");
  EXPECT_EQ(KFormatSvgNumber(0.00001), "1e-05");
  EXPECT_EQ(KFormatSvgLength(CKLength(5, kUnitMm)), "5mm");
}

TEST_F(ValueEditTest, ShownValuesRewriteTheTextOnlyWhenTheyDiffer) {
  CSVGLengthEdit length;
  Attach(length);
  length.SetLength(CKLength(10, kUnitNone));
  EXPECT_EQ(length.GetWindowText(), "10");
  length.SetWindowText("typed");  // the same value again leaves the field alone
  // The comparison is with the stored length, not the shown text; "typed" does not parse, so the
  // stored value is still 10.
  length.SetLength(CKLength(10, kUnitNone));
  EXPECT_EQ(length.GetWindowText(), "typed");
  // The number is unchanged, but a different unit alone makes it a different length.
  length.SetLength(CKLength(10, kUnitPx));
  EXPECT_EQ(length.GetWindowText(), "10px");
  length.DestroyWindow();

  CSVGListOfLengthsEdit list;
  Attach(list);
  const std::vector<CKLength> lengths = {{10, kUnitNone}, {20, kUnitPx}, {5, kUnitPercent}};
  list.SetLengths(lengths);
  EXPECT_EQ(list.GetWindowText(), "10 20px 5%");
  // Emptied first, so the match below proves that parsing the shown text refilled the list.
  list.m_lengths.clear();
  EXPECT_TRUE(list.IsValidText(list.GetWindowText()));
  EXPECT_TRUE(list.IsSameList(lengths));
  EXPECT_TRUE(list.IsValidText(""));  // a cleared list is a value: the attribute goes
  EXPECT_TRUE(list.m_lengths.empty());
  list.DestroyWindow();

  CSVGNumberEdit number;
  Attach(number);
  number.SetValue(0.5);
  EXPECT_EQ(number.GetWindowText(), "0.5");
  // At six significant digits 0.5000001 also reads 0.5.
  number.SetValue(0.5000001);
  EXPECT_EQ(number.GetWindowText(), "0.5");
}

TEST_F(ValueEditTest, AValidChangeCommitsOnceASecondLater) {
  CSVGLengthEdit edit;
  Attach(edit);
  edit.SetFocus();
  edit.SetWindowText("2cm");
  Wait(999);
  EXPECT_EQ(m_parent.m_nCommits, 0);
  // This completes 999 + 1 = 1000 ms, the exact moment the commit is due.
  Wait(1);
  EXPECT_EQ(m_parent.m_nCommits, 1);
  EXPECT_EQ(edit.m_length, CKLength(2, kUnitCm));
  // Five more delays' worth of time shows that the timer does not repeat.
  Wait(5000);
  EXPECT_EQ(m_parent.m_nCommits, 1);
  // The wait that follows is three times the delay, so a commit that was merely pending would have
  // arrived.
  edit.SetWindowText("2c");  // invalid: never told
  Wait(3000);
  EXPECT_EQ(m_parent.m_nCommits, 1);
  EXPECT_EQ(edit.m_length, CKLength(2, kUnitCm));
}

}  // namespace

}  // namespace ValueEditTest_cpp
