// Help > About: the picture with its version lines and buttons, System Information's list and
// its copy on the clipboard.

#include "AppFixture.h"
#include "app/shell/CAboutDlg.h"
#include "app/shell/CSysInfo.h"
#include "platform/ui/controls/UiClipboard.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/DialogControls.h"

namespace AboutDialogTest_cpp {

namespace {

// The command sent to the main frame below to open the About dialog.
enum : UINT { kAppAbout = 57664 };

// A control that is missing gives an all-zero rectangle, so the position checks fail without a
// null pointer being used.
RECT RectOf(CWnd& dialog, UINT nID) {
  RECT rc{0, 0, 0, 0};
  if (CWnd* p = dialog.GetDlgItem(nID)) p->GetWindowRect(&rc);
  return rc;
}

TEST_F(AppTest, AboutShowsThePictureAndOpensSystemInformation) {
  ASSERT_TRUE(Start());
  std::vector<std::string> lines;
  std::string strClipboard;
  // The handler is registered before the command is sent and closes the dialog itself with IDOK.
  // What it collects lives outside it, for the checks at the end.
  m_host.ExpectDialog(IDD_ABOUT, [&](CDialog& dialog) {
    RECT rc;
    dialog.GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 511);
    EXPECT_EQ(rc.bottom - rc.top, 385);
    EXPECT_EQ(RectOf(dialog, IDOK).left, 311);
    EXPECT_EQ(RectOf(dialog, IDOK).top, 350);
    EXPECT_EQ(RectOf(dialog, IDC_ABOUT_SYSINFO).left, 408);
    auto& about = dynamic_cast<CAboutDlg&>(dialog);
    // The picture is painted now, so that its backing bitmap holds the version text when the
    // pixels are counted.
    about.GetPicture().UpdateWindow();
    const CDib32* pDib = about.GetPicture().GetBackingDib();
    ASSERT_NE(pDib, nullptr);
    // The box is 106 by 28 pixels, 2968 in all; more than 20 of exactly this grey are enough to
    // show that text was drawn.
    int nGrey = 0;  // the version line in its box
    for (int y = 12; y < 40; ++y)
      for (int x = 388; x < 494; ++x) nGrey += pDib->GetPixel(x, y) == RGB(192, 192, 192);
    EXPECT_GT(nGrey, 20);

    // The inner dialog has to be expected before the button that opens it is clicked.
    m_host.ExpectDialog(IDD_SYSTEM_INFO, [&](CDialog& info) {
      auto* pList = dynamic_cast<CListBox*>(info.GetDlgItem(IDC_SYSINFO_LIST));
      ASSERT_NE(pList, nullptr);
      for (int i = 0; i < pList->GetCount(); ++i) {
        CString strLine;
        pList->GetText(i, strLine);
        lines.push_back(strLine);
      }
      info.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYSINFO_COPY, BN_CLICKED), 0);
      KGetClipboardText(&strClipboard);
      info.SendMessage(WM_COMMAND, IDOK);
    });
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT_SYSINFO, BN_CLICKED), 0);
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  MainFrame()->SendMessage(WM_COMMAND, kAppAbout);
  EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
  // Stops the test before lines[0] and lines[3] are read from a list that is too short.
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Sorvale Build Information:");
  EXPECT_EQ(lines[3], "");
  std::string strExpected;
  // Builds the text the way JoinSysInfoLines does, with CR LF after the last line too.
  for (const std::string& strLine : lines) strExpected += strLine + "\r\n";
  EXPECT_EQ(strClipboard, strExpected);
}

}  // namespace

}  // namespace AboutDialogTest_cpp
