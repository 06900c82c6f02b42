// Runtime classes, message tables and the order in which commands travel: view, document,
// child frame, main frame, application.

#include "UiFixture.h"

namespace {

TEST(RuntimeClassTest, KindAndCreation) {
  CObject* pObject = RUNTIME_CLASS(CTestChild)->CreateObject();
  ASSERT_NE(pObject, nullptr);
  EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
  EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
  EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)));
  EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CDocument)));
  EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, "CTestChild");
  delete pObject;
  // Dynamic but not creatable.
  EXPECT_EQ(RUNTIME_CLASS(CDocument)->CreateObject(), nullptr);
}

TEST_F(UiTest, CommandsTravelViewDocumentFrameApp) {
  ASSERT_NE(m_app.OpenDocumentFile(nullptr), nullptr);
  const struct {
    UINT nID;
    const char* pszHandler;  // null: nobody
  } cases[] = {{kCmdView, "view"}, {kCmdDoc, "doc"}, {kCmdChild, "child"}, {kCmdMain, "main"}, {kCmdApp, "app"}, {kCmdNone, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nID);
    UiLog().clear();
    // A query finds the same target without calling it.
    SHandlerInfo info;
    EXPECT_EQ(MainFrame()->OnCmdMsg(c.nID, CN_COMMAND, nullptr, &info), c.pszHandler ? TRUE : FALSE);
    EXPECT_TRUE(UiLog().empty());
    // A menu command arrives at the main frame as WM_COMMAND.
    MainFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.nID), CN_COMMAND), 0);
    if (c.pszHandler) {
      EXPECT_EQ(UiLog(), std::vector<std::string>{std::string(c.pszHandler) + " " + std::to_string(c.nID)});
    } else {
      EXPECT_TRUE(UiLog().empty());
    }
  }
  // Another notification code matches no command entry.
  EXPECT_FALSE(MainFrame()->OnCmdMsg(kCmdApp, 5, nullptr, nullptr));
}

TEST_F(UiTest, WithoutADocumentTheMainFrameAndAppStillHandle) {
  MainFrame()->SendMessage(WM_COMMAND, kCmdView, 0);
  MainFrame()->SendMessage(WM_COMMAND, kCmdApp, 0);
  EXPECT_EQ(UiLog(), (std::vector<std::string>{"main 1001", "app 1005"}));
}

TEST_F(UiTest, DerivedTablesInheritTheBaseEntries) {
  // ID_FILE_NEW lives in the framework's application table, below the test application's own.
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  ASSERT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 2);
  const auto& docs = m_app.m_pDocManager->GetTemplates().front()->GetDocuments();
  EXPECT_EQ(docs[0]->GetTitle(), "Drawing1");
  EXPECT_EQ(docs[1]->GetTitle(), "Drawing2");
  // The second document's frame is active: commands reach its view.
  MainFrame()->SendMessage(WM_COMMAND, kCmdView, 0);
  POSITION pos = docs[1]->GetFirstViewPosition();
  EXPECT_EQ(MainFrame()->GetActiveView(), docs[1]->GetNextView(pos));
}

}  // namespace
