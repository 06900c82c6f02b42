// Documents, templates and child frames: one document per path, failed opens leave nothing
// behind, children report maximised with their title as label, and closing a child closes its
// document after asking about changes.

#include "UiFixture.h"

#include <filesystem>
#include <fstream>

namespace {

class DocManagerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_dir = std::filesystem::temp_directory_path() / ("sorvale_ui_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "sub");
    for (const char* name : {"a.svg", "b.svg"}) std::ofstream(m_dir / name) << "<svg/>";
  }
  void TearDown() override {
    UiTest::TearDown();
    std::filesystem::remove_all(m_dir);
  }
  std::string Path(const std::string& rel) const { return (m_dir / rel).string(); }
  CDocManager& Manager() { return *m_app.m_pDocManager; }
  static CTestChild* FrameOf(CDocument* pDoc) {
    POSITION pos = pDoc->GetFirstViewPosition();
    return static_cast<CTestChild*>(pDoc->GetNextView(pos)->GetParentFrame());
  }

  std::filesystem::path m_dir;
};

TEST_F(DocManagerTest, OnePathOneDocumentAndReopeningActivatesIt) {
  CDocument* pA = m_app.OpenDocumentFile(Path("a.svg").c_str());
  ASSERT_NE(pA, nullptr);
  EXPECT_EQ(pA->GetTitle(), "a.svg");
  CDocument* pB = m_app.OpenDocumentFile(Path("b.svg").c_str());
  ASSERT_NE(pB, nullptr);
  ASSERT_NE(pA, pB);
  CTestChild* pFrameA = FrameOf(pA);
  EXPECT_EQ(MainFrame()->MDIGetActive(), FrameOf(pB));
  pFrameA->m_activations.clear();
  // Other spellings of the same file.
  for (const std::string& strPath : {Path("a.svg"), Path("sub/../a.svg"), Path("./a.svg")}) {
    SCOPED_TRACE(strPath);
    EXPECT_EQ(m_app.OpenDocumentFile(strPath.c_str()), pA);
    EXPECT_EQ(Manager().GetOpenDocumentCount(), 2);
    EXPECT_EQ(MainFrame()->MDIGetActive(), pFrameA);
  }
  // Activation told the old child first, then the new one; re-activating sends nothing.
  EXPECT_EQ(pFrameA->m_activations, std::vector<std::string>{"on"});
  EXPECT_EQ(FrameOf(pB)->m_activations, (std::vector<std::string>{"on", "off"}));
}

TEST_F(DocManagerTest, AChildIsMaximisedAndLabelledWithItsTitle) {
  CDocument* pA = m_app.OpenDocumentFile(Path("a.svg").c_str());
  ASSERT_NE(pA, nullptr);
  BOOL bMax = FALSE;
  CMDIChildWnd* pChild = MainFrame()->MDIGetActive(&bMax);
  EXPECT_TRUE(bMax);
  EXPECT_TRUE(pChild->IsZoomed());
  EXPECT_EQ(pChild->GetTabLabel(), "a.svg");
  pA->SetTitle("renamed");
  EXPECT_EQ(pChild->GetTabLabel(), "renamed");
  // The view fills the child, which fills the main frame's client area.
  RECT rc;
  pChild->GetActiveView()->GetWindowRect(&rc);
  EXPECT_EQ(rc.right, 640);
  EXPECT_EQ(rc.bottom, 480);
}

TEST_F(DocManagerTest, AFailedOpenLeavesNothing) {
  std::ofstream(m_dir / "unreadable.svg") << "x";
  EXPECT_EQ(m_app.OpenDocumentFile(Path("unreadable.svg").c_str()), nullptr);
  EXPECT_EQ(Manager().GetOpenDocumentCount(), 0);
  EXPECT_TRUE(MainFrame()->GetMDIChildren().empty());
  EXPECT_EQ(MainFrame()->MDIGetActive(), nullptr);
  EXPECT_TRUE(MainFrame()->GetChildren().empty());
}

TEST_F(DocManagerTest, ClosingAChildClosesItsDocumentAfterAskingAboutChanges) {
  CDocument* pA = m_app.OpenDocumentFile(Path("a.svg").c_str());
  CDocument* pB = m_app.OpenDocumentFile(Path("b.svg").c_str());
  ASSERT_TRUE(pA && pB);
  pB->SetModifiedFlag();
  // Cancel keeps the document and its page.
  m_host.ExpectMessageBox("b.svg", IDCANCEL);
  FrameOf(pB)->MDIDestroy();
  EXPECT_EQ(Manager().GetOpenDocumentCount(), 2);
  // Yes saves, then closes; the other page becomes active.
  m_host.ExpectMessageBox("b.svg", IDYES);
  UiLog().clear();
  FrameOf(pB)->MDIDestroy();
  EXPECT_EQ(UiLog(), std::vector<std::string>{"save " + Path("b.svg")});
  EXPECT_EQ(Manager().GetOpenDocumentCount(), 1);
  EXPECT_EQ(Manager().FindDocument(Path("b.svg").c_str()), nullptr);
  EXPECT_EQ(MainFrame()->MDIGetActive(), FrameOf(pA));
  // An unmodified document closes without a box (an unexpected one would throw).
  FrameOf(pA)->MDIDestroy();
  EXPECT_EQ(Manager().GetOpenDocumentCount(), 0);
  EXPECT_EQ(MainFrame()->MDIGetActive(), nullptr);
}

TEST_F(DocManagerTest, FileOpenAsksThroughTheHost) {
  m_host.ExpectFileDialog(Path("a.svg"));
  m_host.ExpectFileDialog("");
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);  // cancelled
  EXPECT_EQ(Manager().GetOpenDocumentCount(), 1);
  EXPECT_NE(Manager().FindDocument(Path("a.svg").c_str()), nullptr);
}

TEST_F(DocManagerTest, ClosingTheMainFrameClosesDocumentsAndEndsTheLoop) {
  ASSERT_NE(m_app.OpenDocumentFile(Path("a.svg").c_str()), nullptr);
  m_host.ScriptPost(MainFrame(), WM_CLOSE);
  EXPECT_EQ(m_app.Run(), 0);
  EXPECT_EQ(m_app.m_pMainWnd, nullptr);
  EXPECT_EQ(Manager().GetOpenDocumentCount(), 0);
}

}  // namespace
