// A drawing whose render reaches a limit of the render engine says so once, after the paint
// that found it, with the file's name; repaints and other drawings say nothing more.

#include <string>

#include "AppFixture.h"
#include "app/shell/COpenFileErrorDlg.h"

namespace RenderLimitsReportTest_cpp {

namespace {

const char* const kHead =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" height=\"100\">";

// Each use names the one before it, n deep.
std::string UseChain(int n) {
  std::string strText = std::string(kHead) + "<defs><rect id=\"u0\" width=\"10\" height=\"10\"/>";
  for (int i = 1; i <= n; ++i)
    strText += "<use id=\"u" + std::to_string(i) + "\" xlink:href=\"#u" + std::to_string(i - 1) + "\"/>";
  return strText + "</defs><use xlink:href=\"#u" + std::to_string(n) + "\"/></svg>";
}

// Levels of groups, each holding nWide uses of the level below: nWide^nLevels instances.
std::string FanOut(int nLevels, int nWide) {
  std::string strText = std::string(kHead) + "<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
  for (int l = 1; l <= nLevels; ++l) {
    strText += "<g id=\"l" + std::to_string(l) + "\">";
    for (int i = 0; i < nWide; ++i) strText += "<use xlink:href=\"#l" + std::to_string(l - 1) + "\"/>";
    strText += "</g>";
  }
  return strText + "</defs><use xlink:href=\"#l" + std::to_string(nLevels) + "\"/></svg>";
}

TEST_F(AppTest, ARenderLimitIsReportedOnceWithTheFilesName) {
  const struct {
    const char* pszName;
    std::string strText;
    const char* pszSays;  // empty: no report
    bool bRepaint;        // a repaint, which must not report again (a million instances take seconds)
  } cases[] = {
      {"chain.svg", UseChain(1100), "Its elements and references nest deeper than 1000 levels", true},
      {"fanout.svg", FanOut(5, 20), "More than 1000000 elements are drawn through its references", false},
      {"plain.svg", UseChain(20), "", true},
  };
  ASSERT_TRUE(Start());
  SizeClient(300, 200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const std::string strPath = WriteFile(c.pszName, c.strText);
    if (*c.pszSays) {
      // The problem dialog names the file, then what was left out.
      m_host.ExpectDialog(IDD_OPEN_FILE_ERROR, [&](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItem(IDC_ERROR_MESSAGE)->GetWindowText(),
                  "This drawing could not be drawn whole: part of it is left out.");
        EXPECT_EQ(dialog.GetDlgItem(IDC_ERROR_FILE)->GetWindowText(), strPath);
        EXPECT_EQ(dialog.GetDlgItem(IDC_ERROR_DETAILS)->GetWindowText().find(c.pszSays), 0u);
        dialog.SendMessage(WM_COMMAND, IDOK);
      });
    }
    ASSERT_NE(m_pApp->OpenDocumentFile(strPath.c_str()), nullptr);
    Drain();
    // A dialog left unshown fails here; one more would fail the repaint below.
    EXPECT_EQ(m_host.GetDialogsLeft(), 0u);
    if (!c.bRepaint) continue;
    CSorvaleView* pView = ViewOf(Tabs().back());
    pView->InvalidateViewRect(RECT{0, 0, 300, 200});
    pView->Invalidate(FALSE);
    Drain();
  }
}

}  // namespace

}  // namespace RenderLimitsReportTest_cpp
