// Start-up and shutdown of the application under the headless host.

#include "AppFixture.h"
#include "app/shell/CSVGTestingProgressDlg.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CListBox.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/core/CVectorObjectFactory.h"

namespace StartupTest_cpp {

namespace {

TEST_F(AppTest, WithoutArgumentsTheMainFrameShowsNoTabMaximisedUnlessTheProfileSaysOtherwise) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Tabs().empty());
  EXPECT_EQ(MainFrame()->GetShowCmd(), SW_SHOWMAXIMIZED);
  EXPECT_EQ(MainFrame()->GetWindowText(), "Kelm Sorvale");
  const SMenuItem* pOpen = MainFrame()->GetMenu().FindItem(ID_FILE_OPEN);
  ASSERT_NE(pOpen, nullptr);
  EXPECT_NE(MainFrame()->GetMenu().FindItem(0xE141), nullptr);
}

TEST_F(AppTest, AStoredMinimisedShowStateStartsNormal) {
  m_profile.WriteProfileInt("frame", "showcmd", 2);  // names compare without regard to case
  ASSERT_TRUE(Start());
  EXPECT_EQ(MainFrame()->GetShowCmd(), SW_SHOWNORMAL);
}

TEST_F(AppTest, AFileOnTheCommandLineOpensOneTabAndOpeningItAgainActivatesIt) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  WriteFile("b.svg", DrawingText("width=\"20\" height=\"10\""));
  ASSERT_TRUE(Start({strA}));
  ASSERT_EQ(Tabs().size(), 1u);
  EXPECT_EQ(Tabs()[0]->GetTabLabel(), "a.svg [100%]");
  m_pApp->OpenDocumentFile(Path("b.svg").c_str());
  ASSERT_EQ(Tabs().size(), 2u);
  EXPECT_EQ(MainFrame()->MDIGetActive(), Tabs()[1]);
  m_pApp->OpenDocumentFile((m_folder / "." / "a.svg").string().c_str());
  EXPECT_EQ(Tabs().size(), 2u);
  EXPECT_EQ(MainFrame()->MDIGetActive(), Tabs()[0]);
}

// Every file named opens in its tab, in order; one that cannot be read is reported and the
// others still open.
TEST_F(AppTest, EveryFileOnTheCommandLineOpensInItsOwnTabInOrder) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  const std::string strB = WriteFile("b.svg", DrawingText("width=\"20\" height=\"10\""));
  m_host.ExpectMessageBox("Failed to open document", IDOK);
  ASSERT_TRUE(Start({strA, Path("missing.svg"), "-nologo", strB}));
  ASSERT_EQ(Tabs().size(), 2u);
  EXPECT_EQ(Tabs()[0]->GetTabLabel(), "a.svg [100%]");
  EXPECT_EQ(Tabs()[1]->GetTabLabel(), "b.svg [100%]");
}

// Closing the main frame ends the loop through ExitInstance once; closing a tab first destroys
// its frame, view and document once.
TEST_F(AppTest, ClosingATabAndThenTheMainFrameEndsOnce) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  const char* argv[] = {strA.c_str()};
  m_pApp->SetCommandLine(1, argv);
  m_host.ScriptStep([&] {
    ASSERT_EQ(Tabs().size(), 1u);
    Tabs()[0]->MDIDestroy();
    EXPECT_TRUE(Tabs().empty());
    EXPECT_EQ(m_pApp->m_pDocManager->GetOpenDocumentCount(), 0);
  });
  m_host.ScriptStep([&] { MainFrame()->PostMessage(WM_COMMAND, 0xE141); });
  EXPECT_EQ(KRunApp(*m_pApp), 0);
  EXPECT_EQ(m_pApp->GetExitCount(), 1);
  EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
  m_bStopped = true;
}

// A test switch opens no document: the run's dialog shows once the loop runs, over a disabled
// main frame, and tests the file; with -exit closing it ends the program, without, the program
// goes on. The exit status says whether the run passed.
class TestRunStartTest : public AppTest {
 protected:
  void Run(bool bExit, bool bDecodes) {
    const std::string strFile = WriteFile("X.SVG", bDecodes ? DrawingText("width=\"20\" height=\"10\"") : "<svg");
    std::vector<const char*> argv{"-SVG", strFile.c_str()};
    if (bExit) argv.push_back("-exit");
    m_pApp->SetCommandLine(static_cast<int>(argv.size()), argv.data());
    m_host.ExpectDialog(IDD_TEST_PROGRESS, [&](CDialog& shown) {
      EXPECT_TRUE(Tabs().empty());
      EXPECT_FALSE(MainFrame()->IsWindowEnabled());
      auto* pLog = dynamic_cast<CListBox*>(shown.GetDlgItem(IDC_TEST_LOG));
      auto* pProgress = dynamic_cast<CSVGTestingProgressDlg*>(&shown);
      if (!pLog || !pProgress) {
        ADD_FAILURE() << "the progress dialog has its log";
        return shown.EndDialog(IDOK);
      }
      EXPECT_EQ(pLog->GetCount(), 0);
      EXPECT_EQ(shown.GetDlgItem(IDC_TEST_STEP)->GetWindowText(), "1 file(s) to test");
      // The run's steps, as the loop would deliver them.
      for (int n = 0; n < 3 && pProgress->m_bRunning; ++n) shown.SendMessage(WM_COMMAND, ID_BATCH_TEST_START);
      EXPECT_FALSE(pProgress->m_bRunning);
      EXPECT_EQ(pLog->GetCount(), bDecodes ? 1 : 2);
      CString text;
      if (pLog->GetCount() > 0) pLog->GetText(0, text);
      EXPECT_EQ(std::string(text), (bDecodes ? "passed: " : "FAILED: ") + strFile);
      EXPECT_EQ(shown.GetDlgItem(IDC_TEST_STEP)->GetWindowText(), bDecodes ? "1 file(s) tested, 0 failed" : "1 file(s) tested, 1 failed");
      shown.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDOK));
    });
    if (!bExit) m_host.ScriptStep([&] {
      EXPECT_TRUE(MainFrame()->IsWindowEnabled());
      MainFrame()->PostMessage(WM_COMMAND, 0xE141);
    });
    EXPECT_EQ(KRunApp(*m_pApp), bDecodes ? 0 : 1);
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    m_bStopped = true;
  }
};

TEST_F(TestRunStartTest, WithoutExitTheProgramGoesOn) { Run(false, true); }
TEST_F(TestRunStartTest, WithExitTheProgramEndsWhenTheDialogCloses) { Run(true, true); }
TEST_F(TestRunStartTest, AFileThatDoesNotDecodeEndsTheProgramWithStatusOne) { Run(true, false); }
TEST_F(TestRunStartTest, AFailedRunEndsTheProgramWithStatusOneLaterToo) { Run(false, false); }

// A main frame that cannot be created.
class CRefusingFrame : public CMainFrame {
 protected:
  int OnCreate() override { return -1; }
};

class CRefusedApp : public CSorvaleApp {
 protected:
  CMainFrame* NewMainFrame() override { return new CRefusingFrame; }
};

// A start-up refused when the main frame cannot be loaded still ends through ExitInstance,
// which stops what had started and nothing else.
TEST(Startup, ARefusedMainFrameEndsThroughExitInstance) {
  CHeadlessHost host;
  CSettingsStore profile;
  CRefusedApp app;
  app.SetProfileStore(&profile);
  EXPECT_EQ(KRunApp(app), 0);
  EXPECT_EQ(app.GetExitCount(), 1);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(GetVectorObjectFactory(), nullptr);
  KResetMessageQueue();
}

}  // namespace

}  // namespace StartupTest_cpp
