// Edit > Command History: the rows the dialog lists, which it marks for a picked row, what its
// button reads, and the steps the document takes for the index OK answers.

#include "CommandTestSupport.h"
#include "app/res/AppStrings.h"
#include "app/shell/CCommandHistoryDlg.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CListBox.h"

namespace CommandHistoryTest_cpp {

namespace {

// A command that only notes its runs.
class CNotingCommand : public CCommand {
 public:
  CNotingCommand(std::string& strLog, const std::string& strName) : m_strLog(strLog) { SetName(strName); }
  int Do() override {
    m_strLog += "do " + GetName() + ";";
    return 0;
  }
  int Undo() override {
    m_strLog += "undo " + GetName() + ";";
    return 0;
  }

 private:
  std::string& m_strLog;
};

class CommandHistoryTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_TRUE(KRegisterAppStrings());
    KSetUiHost(&m_host);
    for (const char* pszName : {"One", "Two", "Three"}) ASSERT_TRUE(m_pDoc->DoCommand(new CNotingCommand(m_strLog, pszName)));
    m_strLog.clear();
    m_pDoc->SetChangeObserver([this](EDocChange nWhat, VIVectorObject* pElement, int nCode) {
      if (nWhat == kDocChangeDom && !pElement && nCode == 0) ++m_nWholeHints;
    });
  }
  void TearDown() override {
    KSetUiHost(nullptr);
    CommandTest::TearDown();
  }
  // The dialog's rows and which are selected ("*"), one per line, and its button.
  static std::string Shown(CDialog& dialog) {
    auto* pList = dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_HISTORY_LIST));
    if (!pList) return "no list";
    std::string strOut;
    for (int i = 0; i < pList->GetCount(); ++i) {
      CString text;
      pList->GetText(i, text);
      // The time column left out: "\t<number>\t<label>\t<name>".
      std::vector<std::string> fields{""};
      for (char c : std::string(text)) {
        if (c == '\t') fields.emplace_back();
        else fields.back().push_back(c);
      }
      if (fields.size() != 5) return "bad row " + std::string(text);
      strOut += (pList->GetSel(i) > 0 ? "*" : " ") + ("\t" + fields[1] + "\t" + fields[3] + "\t" + fields[4] + "\n");
    }
    return strOut + dialog.GetDlgItem(IDOK)->GetWindowText();
  }
  // Runs the dialog: optionally clicks a row, checks what shows, then ends with OK.
  int Choose(int nClickRow, const std::string& strExpected) {
    m_host.ExpectDialog(IDD_COMMAND_HISTORY, [&](CDialog& shown) {
      if (nClickRow >= 0) {
        auto* pList = dynamic_cast<CListBox*>(shown.GetDlgItem(IDC_HISTORY_LIST));
        std::vector<int> selected;
        for (int i = 0; i < pList->GetCount(); ++i)
          if (pList->GetSel(i) > 0 && i != nClickRow) selected.push_back(i);
        if (pList->GetSel(nClickRow) <= 0) selected.push_back(nClickRow);
        pList->OnUserSelect(selected);
      }
      EXPECT_EQ(Shown(shown), strExpected);
      shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDOK));
    });
    return KChooseFromHistory(m_pDoc->GetHistory());
  }

  CHeadlessHost m_host;
  std::string m_strLog;
  int m_nWholeHints = 0;
};

TEST_F(CommandHistoryTest, TheCurrentCommandIsPickedAndOkUndoesExactlyIt) {
  m_pDoc->OnEditUndo();
  m_strLog.clear();
  m_nWholeHints = 0;
  const int nChosen = Choose(-1, " \t3\tRedo\tThree\n*\t2\tUndo\tTwo\n \t1\tUndo\tOne\n&Undo");
  EXPECT_EQ(nChosen, 1);
  m_pDoc->WalkHistoryTo(nChosen);
  EXPECT_EQ(m_strLog, "undo Two;");
  EXPECT_EQ(m_nWholeHints, 1);
  EXPECT_EQ(m_pDoc->GetHistory().GetCurrentIndex(), 0);
  EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(CommandHistoryTest, WithEverythingUndoneTheOldestIsPickedAndOkRedoesIt) {
  for (int i = 0; i < 3; ++i) m_pDoc->OnEditUndo();
  m_strLog.clear();
  const int nChosen = Choose(-1, " \t3\tRedo\tThree\n \t2\tRedo\tTwo\n*\t1\tRedo\tOne\n&Redo");
  EXPECT_EQ(nChosen, 0);
  m_pDoc->WalkHistoryTo(nChosen);
  EXPECT_EQ(m_strLog, "do One;");
}

// A click marks the run between the current command and the clicked one; OK walks it.
TEST_F(CommandHistoryTest, AClickedRowMarksTheRunThatOkUndoesOrRedoes) {
  EXPECT_EQ(Choose(2, "*\t3\tUndo\tThree\n*\t2\tUndo\tTwo\n*\t1\tUndo\tOne\n&Undo"), 0);
  m_pDoc->WalkHistoryTo(0);
  EXPECT_EQ(m_strLog, "undo Three;undo Two;undo One;");
  EXPECT_FALSE(m_pDoc->IsModified());

  m_pDoc->OnEditRedo();
  m_strLog.clear();
  EXPECT_EQ(Choose(0, "*\t3\tRedo\tThree\n*\t2\tRedo\tTwo\n \t1\tUndo\tOne\n&Redo"), 2);
  m_pDoc->WalkHistoryTo(2);
  EXPECT_EQ(m_strLog, "do Two;do Three;");
  EXPECT_EQ(m_pDoc->GetHistory().GetCurrentIndex(), 2);

  // Cancel changes nothing.
  m_strLog.clear();
  m_host.ExpectDialog(IDD_COMMAND_HISTORY, [](CDialog& shown) { shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDCANCEL)); });
  EXPECT_EQ(KChooseFromHistory(m_pDoc->GetHistory()), -1);
  EXPECT_EQ(m_strLog, "");
}

// In the window a plain click selects the clicked row alone: the dialog takes the row that
// became selected, or the row the list reports as focused, and marks the run down to it again.
TEST_F(CommandHistoryTest, APlainClickPicksTheClickedRowNotTheLowestChangedOne) {
  m_host.ExpectDialog(IDD_COMMAND_HISTORY, [&](CDialog& shown) {
    auto* pList = dynamic_cast<CListBox*>(shown.GetDlgItem(IDC_HISTORY_LIST));
    ASSERT_NE(pList, nullptr);
    pList->OnUserSelect({2});  // the oldest row clicked; the list does not say which has the focus
    EXPECT_EQ(pList->GetCaretIndex(), 2);
    EXPECT_EQ(Shown(shown), "*\t3\tUndo\tThree\n*\t2\tUndo\tTwo\n*\t1\tUndo\tOne\n&Undo");
    pList->OnUserSelect({1}, 1);  // a marked row clicked: only the focus tells it
    EXPECT_EQ(pList->GetCaretIndex(), 1);
    EXPECT_EQ(Shown(shown), "*\t3\tUndo\tThree\n*\t2\tUndo\tTwo\n \t1\tUndo\tOne\n&Undo");
    shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDOK));
  });
  const int nChosen = KChooseFromHistory(m_pDoc->GetHistory());
  EXPECT_EQ(nChosen, 1);
  m_pDoc->WalkHistoryTo(nChosen);
  EXPECT_EQ(m_strLog, "undo Three;undo Two;");
}

TEST_F(CommandHistoryTest, TheTimeSinceShowsMinutesAndSecondsWithinTheHour) {
  const struct {
    long nSeconds;
    const char* pszText;
  } kCases[] = {{0, "\t4\t00:00\tUndo\tMove"}, {3903, "\t4\t05:03\tUndo\tMove"}, {-5, "\t4\t00:00\tUndo\tMove"}};
  for (const auto& c : kCases) EXPECT_EQ(CCommandHistoryDlg::RowText(3, 1000000, 1000000 + c.nSeconds, false, "Move"), c.pszText);
  EXPECT_EQ(CCommandHistoryDlg::RowText(0, 0, 59, true, "Cut"), "\t1\t00:59\tRedo\tCut");
}

}  // namespace

}  // namespace CommandHistoryTest_cpp
