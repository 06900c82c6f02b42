// The preferences sheet: which pages store what on OK and Cancel, and what a fresh profile
// shows.

#include "AppFixture.h"
#include "app/shell/CPreferencePages.h"
#include "platform/ui/core/CComboBox.h"
#include "platform/ui/core/CListBox.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "platform/ui/core/DialogControls.h"

namespace PreferencesTest_cpp {

namespace {

// The command that opens the sheet when sent to the main frame.
enum : UINT { kPreferences = 32833 };
// Positions of the pages in the sheet, as SetActivePage takes them. The sheet opens on the files
// page, so the file locations test reads the active page without choosing one.
enum : int { kPageFiles = 0, kPageRulers = 1, kPageSource = 3 };

// Gives an empty string when the control is absent, is no combo box or has no selection, so a
// wrong ID fails the caller's comparison instead of crashing.
std::string Selected(CWnd& page, UINT nID) {
  auto* pCombo = dynamic_cast<CComboBox*>(page.GetDlgItem(nID));
  CString strText;
  if (pCombo && pCombo->GetCurSel() >= 0) pCombo->GetLBText(pCombo->GetCurSel(), strText);
  return strText;
}

// Goes through OnUserSelect so that the page reacts as it does to a user's choice. A failed
// assertion here leaves only this helper; the calling test carries on.
void Choose(CWnd& page, UINT nID, const char* pszText) {
  auto* pCombo = dynamic_cast<CComboBox*>(page.GetDlgItem(nID));
  ASSERT_NE(pCombo, nullptr);
  pCombo->OnUserSelect(pCombo->FindStringExact(-1, pszText));
}

// Runs the sheet: the answer gets the sheet, then it ends with nEnd.
void RunSheet(CHeadlessHost& host, std::function<void(CPropertySheet&)> fnAnswer, int nEnd) {
  // This only registers the answer: the sheet runs when the preferences command is sent, so
  // RunSheet has to come first. The lambda captures by value because it outlives this call.
  host.ExpectDialog(IDD_PROPSHEET, [=](CDialog& dialog) {
    auto& sheet = dynamic_cast<CPropertySheet&>(dialog);
    fnAnswer(sheet);
    // Ends the sheet as its button would. An assertion that fails inside fnAnswer returns from
    // that function alone, so the sheet is still closed.
    dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(nEnd));
  });
}

TEST_F(AppTest, AFreshProfileShowsPixelsSpacing50AndTheDefaultColours) {
  ASSERT_TRUE(Start());
  RunSheet(m_host, [](CPropertySheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(kPageRulers));
    CWnd& page = *sheet.GetActivePage();
    EXPECT_EQ(Selected(page, IDC_RULER_UNITS), "Pixel");
    EXPECT_EQ(Selected(page, IDC_GRID_UNITS), "Pixel");
    EXPECT_EQ(page.GetDlgItem(IDC_GRID_SPACE_X)->GetWindowText(), "50");
    EXPECT_EQ(page.GetDlgItem(IDC_GRID_SPACE_Y)->GetWindowText(), "50");
    auto* pGrid = dynamic_cast<CFC*>(page.GetDlgItem(IDC_GRID_COLOR));
    auto* pGuide = dynamic_cast<CFC*>(page.GetDlgItem(IDC_GUIDE_COLOR));
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGuide, nullptr);
    EXPECT_EQ(pGrid->GetData(), RGB(128, 128, 128));
    EXPECT_EQ(pGuide->GetData(), RGB(0, 0, 0));
    // Units take effect at once: Cancel keeps inch for the grid.
    Choose(page, IDC_GRID_UNITS, "Inch");
  }, IDCANCEL);
  MainFrame()->SendMessage(WM_COMMAND, kPreferences);
  // Unit code 0 is inch, chosen just before the Cancel.
  EXPECT_EQ(MainFrame()->GetGridUnits(), 0);
  // Proves that the sheet really opened; otherwise the expectations inside the answer would never
  // have run.
  EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
}

TEST_F(AppTest, SpacingBelowOneBecomesOneInWholeUnitsOnly) {
  ASSERT_TRUE(Start());
  RunSheet(m_host, [](CPropertySheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(kPageRulers));
    CWnd& page = *sheet.GetActivePage();
    page.SetDlgItemText(IDC_GRID_SPACE_X, "0");
    // The correction belongs to leaving the field, so the loss of focus is sent by hand after the
    // text is set.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRID_SPACE_X, EN_KILLFOCUS), 0);
    EXPECT_EQ(page.GetDlgItem(IDC_GRID_SPACE_X)->GetWindowText(), "1");
    // The horizontal spacing was corrected while the grid was still in pixels and stays 1. The
    // vertical one is typed after the change to centimetres, where 0 is allowed, so the two stored
    // values differ.
    Choose(page, IDC_GRID_UNITS, "Centimeter");
    page.SetDlgItemText(IDC_GRID_SPACE_Y, "0");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRID_SPACE_Y, EN_KILLFOCUS), 0);
    EXPECT_EQ(page.GetDlgItem(IDC_GRID_SPACE_Y)->GetWindowText(), "0");
  }, IDOK);
  MainFrame()->SendMessage(WM_COMMAND, kPreferences);
  EXPECT_EQ(MainFrame()->GetGridSpaceX(), 1);
  EXPECT_EQ(MainFrame()->GetGridSpaceY(), 0);
}

TEST_F(AppTest, SourceFormatStoresOnlyOnceShown) {
  ASSERT_TRUE(Start());
  // A reference to the application's own record, so what the sheet stores on OK is visible here
  // without fetching it again.
  CEncodeOptions& options = dynamic_cast<CSorvaleApp*>(m_pApp.get())->GetEncodeOptions();
  options.SetNewline(5);
  options.SetColor(7);
  // Never shown: OK leaves the record alone.
  RunSheet(m_host, [](CPropertySheet&) {}, IDOK);
  MainFrame()->SendMessage(WM_COMMAND, kPreferences);
  EXPECT_EQ(options.GetNewline(), 5);
  EXPECT_EQ(options.GetColor(), 7);
  // Shown: no line-break or colour radio is checked, and OK stores 0 for both.
  RunSheet(m_host, [](CPropertySheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(kPageSource));
    CWnd& page = *sheet.GetActivePage();
    for (UINT nID : {IDC_ENCODE_NEWLINE_LF, IDC_ENCODE_NEWLINE_CRLF, IDC_ENCODE_COLOR_HEX, IDC_ENCODE_COLOR_NAME,
                     IDC_ENCODE_COLOR_RGB})
      EXPECT_EQ(page.IsDlgButtonChecked(static_cast<int>(nID)), BST_UNCHECKED) << nID;
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_ENCODE_CSS), BST_CHECKED);
    page.SetDlgItemText(IDC_ENCODE_COLBREAK, "200");  // beyond what the page offers
  }, IDOK);
  MainFrame()->SendMessage(WM_COMMAND, kPreferences);
  EXPECT_EQ(options.GetNewline(), 0);
  EXPECT_EQ(options.GetNewlineText(), "\n");
  EXPECT_EQ(options.GetColor(), 0);
  EXPECT_EQ(options.GetUseCSS(), 1);
  // The typed 200 is cut to 120 by the page itself; SEncodePageValues alone carries 200 through
  // unchanged.
  EXPECT_EQ(options.GetColBreak(), 120);
}

TEST_F(AppTest, FileLocationsAddOnOkAndRememberTheKindShown) {
  ASSERT_TRUE(Start());
  // Queued before the sheet runs, because the New button asks for a file while the sheet is still
  // open.
  m_host.ExpectFileDialog("/usr/bin/gedit");
  RunSheet(m_host, [](CPropertySheet& sheet) {
    CWnd& page = *sheet.GetActivePage();
    // The kind has to be chosen before New is clicked, since the new path joins the list being
    // shown.
    Choose(page, IDC_FILES_KIND, "Web Browsers");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILES_NEW, BN_CLICKED), 0);
  }, IDOK);
  MainFrame()->SendMessage(WM_COMMAND, kPreferences);
  const CUserFileSet& browsers = *MainFrame()->GetFileLocations()->GetAt(1);
  EXPECT_EQ(browsers.GetPaths(), (std::list<std::string>{"/usr/bin/gedit"}));
  // The display name is the last part of the chosen path.
  EXPECT_EQ(browsers.GetNames(), (std::list<std::string>{"gedit"}));
  // The profile keeps the string resource ID of the kind, not its position in the combo box. The
  // next sheet opens on that kind.
  EXPECT_EQ(m_profile.GetProfileInt("FileLocations", "CurShowFor", 0), IDS_WEB_BROWSERS);
  // Cancel drops a deletion.
  RunSheet(m_host, [](CPropertySheet& sheet) {
    CWnd& page = *sheet.GetActivePage();
    EXPECT_EQ(Selected(page, IDC_FILES_KIND), "Web Browsers");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILES_DELETE, BN_CLICKED), 0);  // nothing selected
    dynamic_cast<CListBox*>(page.GetDlgItem(IDC_FILES_LIST))->SetCurSel(0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILES_DELETE, BN_CLICKED), 0);
    // The list is already empty on the page, yet the main frame still holds one path after Cancel:
    // edits reach the stored set only on OK.
    EXPECT_EQ(dynamic_cast<CListBox*>(page.GetDlgItem(IDC_FILES_LIST))->GetCount(), 0);
  }, IDCANCEL);
  MainFrame()->SendMessage(WM_COMMAND, kPreferences);
  EXPECT_EQ(MainFrame()->GetFileLocations()->GetAt(1)->GetPaths().size(), 1u);
}

}  // namespace

}  // namespace PreferencesTest_cpp
