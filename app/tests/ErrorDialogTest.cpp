// The problem list after a file was read: its warning icon and texts, the details folded and
// opened by the toggle button, the folding remembered from one list to the next, and a message
// box only where the list cannot be shown.

#include "AppFixture.h"
#include "app/shell/COpenFileErrorDlg.h"
#include "platform/ErrorMessage.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CStatic.h"
#include "platform/ui/core/DialogControls.h"

namespace ErrorDialogTest_cpp {

namespace {

// The dialog's height and the toggle's caption while it is up.
struct SShown {
  int nHeight = 0;
  std::string strToggle;
};

SShown Shown(CDialog& dialog) {
  RECT rc;
  dialog.GetWindowRect(&rc);
  return {rc.bottom - rc.top, dialog.GetDlgItem(IDC_ERROR_TOGGLE)->GetWindowText()};
}

int BottomOf(CDialog& dialog, UINT nID) {
  RECT rc;
  dialog.GetDlgItem(nID)->GetWindowRect(&rc);
  return rc.bottom;
}

TEST(ErrorDialogCaptionTest, TheToggleTextSplitsIntoItsTwoCaptions) {
  const struct {
    const char* pszText;
    const char* pszCollapsed;
    const char* pszExpanded;
  } cases[] = {
      {"&Details >><< No &Details", "&Details >>", "<< No &Details"},
      {"More", "More", "More"},
  };
  for (const auto& c : cases) {
    CString strCollapsed, strExpanded;
    COpenFileErrorDlg::SplitToggleCaption(c.pszText, strCollapsed, strExpanded);
    EXPECT_EQ(strCollapsed, c.pszCollapsed);
    EXPECT_EQ(strExpanded, c.pszExpanded);
  }
}

TEST_F(AppTest, TheProblemListShowsItsDetailsFirstAndRemembersFolding) {
  ASSERT_TRUE(Start());
  std::vector<SShown> shown;
  int nFoldedEnd = 0, nOpenEnd = 0;
  m_host.ExpectDialog(IDD_OPEN_FILE_ERROR, [&](CDialog& dialog) {
    EXPECT_EQ(dialog.GetWindowText(), KGetApplicationName());
    EXPECT_EQ(dialog.GetDlgItem(IDC_ERROR_FILE)->GetWindowText(), "/tmp/a.svg");
    EXPECT_EQ(dialog.GetDlgItem(IDC_ERROR_DETAILS)->GetWindowText(), "line 1, column 2: odd\r\n");
    const auto* pIcon = dynamic_cast<CStatic*>(dialog.GetDlgItem(IDC_ERROR_ICON));
    EXPECT_TRUE(pIcon && (pIcon->GetStyle() & SS_TYPEMASK) == SS_ICON) << "an icon static";
    EXPECT_EQ(pIcon ? pIcon->GetIcon() : nullptr, LoadIcon(IDI_WARNING));
    nFoldedEnd = BottomOf(dialog, IDC_ERROR_FOLDED_END);
    nOpenEnd = BottomOf(dialog, IDC_ERROR_UNFOLDED_END);
    shown.push_back(Shown(dialog));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ERROR_TOGGLE, BN_CLICKED), 0);
    shown.push_back(Shown(dialog));
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_EQ(KShowOpenFileErrors("Some items may not be rendered", "/tmp/a.svg", "line 1, column 2: odd\r\n"), 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_LT(nFoldedEnd, nOpenEnd);
  EXPECT_EQ(shown[0].nHeight, nOpenEnd);
  EXPECT_EQ(shown[0].strToggle, "<< No &Details");
  EXPECT_EQ(shown[1].nHeight, nFoldedEnd);
  EXPECT_EQ(shown[1].strToggle, "&Details >>");
  EXPECT_EQ(m_pApp->GetProfileInt("General", "OpenErrorDlgExpanded", -1), 1);

  // Closed folded, it opens folded; Cancel answers 2.
  m_host.ExpectDialog(IDD_OPEN_FILE_ERROR, [&](CDialog& dialog) {
    shown.push_back(Shown(dialog));
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(KShowOpenFileErrors("m", "f", "d"), 2);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].nHeight, nFoldedEnd);
  EXPECT_EQ(shown[2].strToggle, "&Details >>");
}

// The program quitting while a file's problem list is up ends the list without any box: none
// in its place, and no report of a cancel (the drawing opens as after OK). A list the host
// cannot show falls back to a box with the same texts.
TEST_F(AppTest, AProblemListClosedByQuittingShowsNoBox) {
  const std::string strPath = WriteFile(
      "odd.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">\n<rect fill-rule=\"EvenOdd\" width=\"5\" height=\"5\"/>\n</svg>\n");
  ASSERT_TRUE(Start());
  m_host.ExpectDialog(IDD_OPEN_FILE_ERROR, [](CDialog&) { PostQuitMessage(0); });
  EXPECT_NE(m_pApp->OpenDocumentFile(strPath.c_str()), nullptr);
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit reaches the main loop";

  m_host.ExpectDialogNotShown(IDD_OPEN_FILE_ERROR);
  m_host.ExpectMessageBox("/tmp/q.svg", IDCANCEL);
  EXPECT_EQ(KShowOpenFileErrors("m", "/tmp/q.svg", "d"), 2);
  EXPECT_EQ(m_host.GetMessageBoxesLeft(), 0u);
}

}  // namespace

}  // namespace ErrorDialogTest_cpp
