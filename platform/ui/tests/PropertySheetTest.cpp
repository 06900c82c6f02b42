// Property sheets: pages made on first show, validation on leaving, OK and Cancel reaching only
// made pages, the start page, modeless sheets and their messages, Tab and Shift+Tab round the
// tabs, the page and the buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/CPropertySheet.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/UiQueue.h"

namespace {

// Drives property sheets of small pages on a headless host and follows each page through one
// shared log. The templates give the pages their fields; a page writes to the log when it is made,
// accepted or cancelled, so a test can compare the whole sequence of calls. For a modal sheet the
// callback given to ExpectDialog plays the user while DoModal runs; a modeless sheet is created,
// driven directly and destroyed by the test. The last test leaves the log aside and follows the
// keyboard focus instead.
const char kTemplates[] = R"(
DIALOG 9200 120 60 "Units" CHILD
  EDITTEXT 400 "" 7 7 60 14 number
END
DIALOG 9201 150 80 "Format" CHILD
  EDITTEXT 401 "" 7 7 60 14
END
DIALOG 9202 100 40 "Never" CHILD
  LTEXT -1 "x" 7 7 20 8
END
DIALOG 9203 120 60 "Offset" CHILD
  EDITTEXT 402 "" 7 7 60 14
  EDITTEXT 403 "" 7 25 60 14
  AUTOCHECKBOX 404 "Snap" 7 43 60 10
END
)";

// The list is static and handed out by reference, so it outlives the pages that write to it and
// carries over from test to test until SetUp clears it.
std::vector<std::string>& Log() {
  static std::vector<std::string> s_log;
  return s_log;
}

// A page with one number field; a value above 100 does not validate.
class CNumberPage : public CPropertyPage {
 public:
  CNumberPage(UINT nTemplate, UINT nEdit, std::string strName) : CPropertyPage(nTemplate), m_nEdit(nEdit), m_strName(std::move(strName)) {}
  int m_nValue = 5;
  BOOL OnInitDialog() override {
    Log().push_back(m_strName + " made");
    return CPropertyPage::OnInitDialog();
  }
  void OnOK() override { Log().push_back(m_strName + " ok " + std::to_string(m_nValue)); }
  void OnCancel() override { Log().push_back(m_strName + " cancel"); }
  // The base call comes first because it reads the field into m_nValue; testing the limit earlier
  // would judge the old value. With 500 typed, the read succeeds, 500 <= 100 is false, and the
  // sheet has to stay on this page.
  BOOL OnKillActive() override {
    if (!CPropertyPage::OnKillActive()) return FALSE;
    return m_nValue <= 100;
  }

 protected:
  // One line serves both directions: the exchange object decides whether the field is filled from
  // m_nValue or read into it.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, static_cast<int>(m_nEdit), m_nValue); }

 private:
  UINT m_nEdit;
  std::string m_strName;
};

// Records PSM_CHANGED.
class CRecordingSheet : public CPropertySheet {
 public:
  using CPropertySheet::CPropertySheet;
  std::vector<WPARAM> m_changes;

 protected:
  // The wParam is the address of the page that changed, which lets a test tell whose change was
  // reported.
  LRESULT OnChanged(WPARAM wParam, LPARAM) {
    m_changes.push_back(wParam);
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};

// Without this map OnChanged would not be called and m_changes would stay empty; messages not
// listed here go on to CPropertySheet.
BEGIN_MESSAGE_MAP(CRecordingSheet, CPropertySheet)
ON_MESSAGE(PSM_CHANGED, OnChanged)
END_MESSAGE_MAP()

class PropertySheetTest : public testing::Test {
 protected:
  void SetUp() override {
    KResetMessageQueue();
    ASSERT_TRUE(KLoadResourceText(kTemplates));
    Log().clear();
    // The order of adding fixes the tab numbers the tests use: units 0, format 1, never 2, and 3
    // for a page added later.
    m_sheet.AddPage(&m_units);
    m_sheet.AddPage(&m_format);
    m_sheet.AddPage(&m_never);
  }
  void TearDown() override { KResetMessageQueue(); }
  void SetText(CPropertyPage& page, UINT nEdit, const char* pszText) { page.GetDlgItem(nEdit)->SetWindowText(pszText); }
  // Switches pages as a user would, by a press 3 pixels inside the tab's corner, so the page being
  // left is asked for permission. A failed assertion in here ends only this helper, not the test
  // that called it.
  void ClickTab(int nTab) {
    CTabCtrl* pTab = m_sheet.GetTabControl();
    RECT rc;
    ASSERT_TRUE(pTab->GetItemRect(nTab, &rc));
    pTab->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(rc.left + 3, rc.top + 3));
  }

  CHeadlessHost m_host;
  CNumberPage m_units{9200, 400, "units"};
  CNumberPage m_format{9201, 401, "format"};
  CNumberPage m_never{9202, 0, "never"};
  // Declared last so that it is destroyed first, while the pages it points to and the host still
  // exist.
  CRecordingSheet m_sheet{"Preferences"};
};

TEST_F(PropertySheetTest, OkRunsOnlyOnPagesThatWereShown) {
  m_host.ExpectDialog(IDD_PROPSHEET, [&](CDialog& dialog) {
    EXPECT_EQ(dialog.GetWindowText(), "Preferences");
    // The callback runs inside DoModal with the sheet already open, and by then only the start
    // page has been made.
    EXPECT_EQ(Log(), (std::vector<std::string>{"units made"}));
    ASSERT_EQ(m_sheet.GetTabControl()->GetItemCount(), 3);
    TCITEM item;
    m_sheet.GetTabControl()->GetItem(1, &item);
    EXPECT_EQ(item.strText, "Format");
    SetText(m_units, 400, "12");
    ClickTab(1);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_format);
    EXPECT_FALSE(m_units.IsWindowVisible());
    EXPECT_TRUE(m_format.IsWindowVisible());
    SetText(m_format, 401, "7");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
  });
  EXPECT_EQ(m_sheet.DoModal(), IDOK);
  // The 12 was read when the first tab was left and the 7 when OK was pressed. OK then reaches the
  // made pages in tab order; the third page was not shown, so it has no entry at all.
  EXPECT_EQ(Log(), (std::vector<std::string>{"units made", "format made", "units ok 12", "format ok 7"}));
  // Closing the sheet destroys the page's window, while the page object and its value live on for
  // the caller to read.
  EXPECT_EQ(m_units.m_hWnd, nullptr);
  EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
}

TEST_F(PropertySheetTest, AnInvalidPageKeepsItsTabAndOkWaits) {
  m_host.ExpectDialog(IDD_PROPSHEET, [&](CDialog& dialog) {
    SetText(m_units, 400, "500");
    ClickTab(2);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_units);
    // The tab strip must agree with the refused switch: the page stays at units, so the selected
    // tab has to be 0, not the clicked 2.
    EXPECT_EQ(m_sheet.GetTabControl()->GetCurSel(), 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    EXPECT_EQ(m_sheet.GetResult(), -1);  // still open
    // Cancel does not validate, so it closes the sheet even though the field still holds 500.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
  });
  EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(Log(), (std::vector<std::string>{"units made", "units cancel"}));
}

TEST_F(PropertySheetTest, TheStartPageIsTheOnlyOneMadeAndPagesSitInTheTabArea) {
  // No window exists yet, so this only picks the page to start on; the first page is then not
  // made, as the log below shows.
  m_sheet.SetActivePage(1);
  m_host.ExpectDialog(IDD_PROPSHEET, [&](CDialog& dialog) {
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    EXPECT_EQ(m_sheet.GetTabControl()->GetCurSel(), 1);
    RECT rcTab, rcPage;
    m_sheet.GetTabControl()->GetWindowRect(&rcTab);
    m_format.GetWindowRect(&rcPage);
    // Greater than the row's bottom less one means at or below that edge: with the strip at 10 and
    // a row of 20, the page may start at 30 but not at 29.
    EXPECT_GT(rcPage.top, rcTab.top + m_sheet.GetTabControl()->GetRowHeight() - 1);
    EXPECT_LE(rcPage.right, rcTab.right);
    EXPECT_LE(rcPage.bottom, rcTab.bottom);
    RECT rcOk;
    dialog.GetDlgItem(IDOK)->GetWindowRect(&rcOk);
    EXPECT_GE(rcOk.top, rcTab.bottom);
    // Closing the window counts as Cancel, both in the result and for the page that was made.
    dialog.SendMessage(WM_CLOSE);
  });
  EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(Log(), (std::vector<std::string>{"format made", "format cancel"}));
}

TEST_F(PropertySheetTest, AModelessSheetHearsOfChangesAndPressesItsButtons) {
  CWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, RECT{0, 0, 800, 600}, 1, "", EPeerKind::kTopLevel));
  ASSERT_TRUE(m_sheet.Create(&owner));
  EXPECT_TRUE(m_sheet.IsWindowVisible());
  m_units.SetModified(TRUE);
  EXPECT_EQ(m_sheet.m_changes, (std::vector<WPARAM>{reinterpret_cast<WPARAM>(&m_units)}));
  SetText(m_units, 400, "33");
  // Apply accepts the page and clears its modified mark but leaves the sheet open; this gives the
  // first of the two "units ok 33" entries, and the OK below gives the second.
  m_sheet.SendMessage(PSM_PRESSBUTTON, PSBTN_APPLYNOW);
  EXPECT_FALSE(m_units.IsModified());
  EXPECT_TRUE(m_sheet.IsWindowVisible());
  m_sheet.SendMessage(PSM_PRESSBUTTON, PSBTN_OK);
  EXPECT_EQ(Log(), (std::vector<std::string>{"units made", "units ok 33", "units ok 33"}));
  EXPECT_EQ(m_sheet.GetResult(), IDOK);
  // OK on a modeless sheet records the result and hides it; the test still destroys the window
  // itself.
  EXPECT_FALSE(m_sheet.IsWindowVisible());
  m_sheet.DestroyWindow();
  owner.DestroyWindow();
}

// Pages made after their sheet go first: each leaves the sheet's list and its tab, so neither
// the open sheet nor its destructor reaches a page that is gone.
TEST_F(PropertySheetTest, APageDestroyedBeforeItsSheetLeavesItsListAndTab) {
  auto pExtra = std::make_unique<CNumberPage>(9202, 0, "extra");
  {
    // The sheet is declared before the local page so that the page is destroyed while still
    // listed, whereas pExtra outlives the sheet; one block thus covers both orders.
    CPropertySheet sheet("Short");
    CNumberPage local(9200, 400, "local");
    sheet.AddPage(&local);
    sheet.AddPage(pExtra.get());
    EXPECT_EQ(sheet.GetPageCount(), 2);
  }  // local goes first, then the sheet
  // A sheet that goes first has to clear the link in its remaining pages, or pExtra would keep a
  // pointer to a dead sheet.
  EXPECT_EQ(pExtra->GetSheet(), nullptr);

  CWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, RECT{0, 0, 800, 600}, 1, "", EPeerKind::kTopLevel));
  m_sheet.AddPage(pExtra.get());
  ASSERT_TRUE(m_sheet.Create(&owner));
  ASSERT_EQ(m_sheet.GetTabControl()->GetItemCount(), 4);
  ASSERT_TRUE(m_sheet.SetActivePage(3));
  ASSERT_NE(pExtra->m_hWnd, nullptr);
  // The deleted page is the one on show, at index 3, so the sheet must also choose another: the
  // page and tab counts fall from 4 to 3 and the new last page, index 2, becomes active.
  pExtra.reset();
  EXPECT_EQ(m_sheet.GetPageCount(), 3);
  EXPECT_EQ(m_sheet.GetTabControl()->GetItemCount(), 3);
  EXPECT_EQ(m_sheet.GetActivePage(), &m_never);
  m_sheet.DestroyWindow();
  owner.DestroyWindow();
}

// The keyboard's way round a sheet as Tab (or Shift+Tab) leads it, from the first field: each
// stop named by the page's or the sheet's item id, "tabs" for the tab strip.
std::vector<std::string> TabWalk(CPropertySheet& sheet, bool bBack, size_t nSteps) {
  std::vector<std::string> walk;
  for (size_t n = 0; n < nSteps; ++n) {
    // A walk that can't move on ends early, and the shorter list then fails the comparison instead
    // of looping.
    if (!KMoveFocusInDialog(bBack)) break;
    CWnd* pFocus = GetFocus();
    walk.push_back(pFocus == sheet.GetTabControl() ? "tabs" : std::to_string(pFocus ? pFocus->GetDlgCtrlID() : 0));
  }
  return walk;
}

// Tab goes through the page's fields as its template lays them out, on to OK and Cancel, then
// the tab strip (a sheet of two pages or more) and back to the page; Shift+Tab the other way.
TEST(PropertySheetTabTest, TabGoesRoundThePageThenTheButtonsAndTheTabs) {
  KResetMessageQueue();
  ASSERT_TRUE(KLoadResourceText(kTemplates));
  CHeadlessHost host;
  CWnd owner;
  ASSERT_TRUE(owner.Create(nullptr, RECT{0, 0, 800, 600}, 1, "", EPeerKind::kTopLevel));
  // Each walk starts at field 402; 1 and 2 are OK and Cancel. With two pages the seven steps go
  // once round the six stops and one further, ending at 403. With one page there is no tab stop,
  // so five steps end back at 402.
  const struct {
    int nPages;
    std::vector<std::string> forward, back;
  } cases[] = {
      {2, {"403", "404", "1", "2", "tabs", "402", "403"}, {"tabs", "2", "1", "404", "403", "402", "tabs"}},
      {1, {"403", "404", "1", "2", "402"}, {"2", "1", "404", "403", "402"}},
  };
  for (const auto& c : cases) {
    CNumberPage offset(9203, 402, "offset"), format(9201, 401, "format");
    CPropertySheet sheet("Offset");
    sheet.AddPage(&offset);
    if (c.nPages > 1) sheet.AddPage(&format);
    ASSERT_TRUE(sheet.Create(&owner));
    ASSERT_EQ(GetFocus(), offset.GetDlgItem(402)) << "the sheet opens with the keyboard in its first field";
    EXPECT_EQ(TabWalk(sheet, false, c.forward.size()), c.forward) << c.nPages << " pages";
    ASSERT_EQ(GetFocus(), offset.GetDlgItem(c.nPages > 1 ? 403 : 402));
    // The forward walk ends on a different field in each case, so the focus is put back on 402 to
    // give the backward walk the same start.
    offset.GotoDlgCtrl(offset.GetDlgItem(402));
    EXPECT_EQ(TabWalk(sheet, true, c.back.size()), c.back) << c.nPages << " pages";
    sheet.DestroyWindow();
  }
  // The second page, once shown, takes the first's place in the order.
  {
    CNumberPage offset(9203, 402, "offset"), format(9201, 401, "format");
    CPropertySheet sheet("Offset");
    sheet.AddPage(&offset);
    sheet.AddPage(&format);
    ASSERT_TRUE(sheet.Create(&owner));
    ASSERT_TRUE(sheet.SetActivePage(1));
    format.GotoDlgCtrl(format.GetDlgItem(401));
    // Four steps close the circle from 401 back to 401; none of 402, 403 or 404 may appear, since
    // their page is now hidden.
    EXPECT_EQ(TabWalk(sheet, false, 4), (std::vector<std::string>{"1", "2", "tabs", "401"}));
    sheet.DestroyWindow();
  }
  owner.DestroyWindow();
  KResetMessageQueue();
}

}  // namespace
