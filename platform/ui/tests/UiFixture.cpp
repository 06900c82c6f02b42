/*
 * Builds a small document/view application whose targets each append their name and the command
 * number to one shared log. The command ranges nest: the view takes 1001 alone, the document up to
 * 1002, the child frame up to 1003, the main frame up to 1004. The first log entry thus tells
 * where routing stopped. The fixture starts the application before each test and tears it down
 * after.
 */
#include "UiFixture.h"

#include <string>

std::vector<std::string>& UiLog() {
  // One log for the whole process, created at the first call, so entries outlive a test until
  // SetUp clears them.
  static std::vector<std::string> s_log;
  return s_log;
}

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
  ON_COMMAND_RANGE(kCmdView, kCmdDoc, OnRange)
END_MESSAGE_MAP()

BOOL CTestDoc::OnOpenDocument(const char* pszPathName) {
  // A path containing "unreadable" fails before the base class sees it, so no such file is needed.
  if (std::string(pszPathName).find("unreadable") != std::string::npos) return FALSE;
  return CDocument::OnOpenDocument(pszPathName);
}
BOOL CTestDoc::OnSaveDocument(const char* pszPathName) {
  // Writes no file: the log entry is the only trace of a save.
  UiLog().push_back(std::string("save ") + pszPathName);
  return TRUE;
}
void CTestDoc::OnRange(UINT nID) { UiLog().push_back("doc " + std::to_string(nID)); }

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
  ON_COMMAND_RANGE(kCmdView, kCmdView, OnRange)
END_MESSAGE_MAP()

void CTestView::OnDraw(CDC*) { ++m_nDraws; }
void CTestView::OnRange(UINT nID) { UiLog().push_back("view " + std::to_string(nID)); }

IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
  ON_COMMAND_RANGE(kCmdView, kCmdChild, OnRange)
  ON_MESSAGE(WM_MDIACTIVATE, OnMdiActivate)
END_MESSAGE_MAP()

void CTestChild::OnRange(UINT nID) { UiLog().push_back("child " + std::to_string(nID)); }
LRESULT CTestChild::OnMdiActivate(WPARAM, LPARAM lParam) {
  // lParam is the child being activated, so the one losing activation records "off".
  m_activations.push_back(reinterpret_cast<CWnd*>(lParam) == this ? "on" : "off");
  return 0;
}

IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
  ON_COMMAND_RANGE(kCmdView, kCmdMain, OnRange)
END_MESSAGE_MAP()

void CTestMainFrame::OnRange(UINT nID) { UiLog().push_back("main " + std::to_string(nID)); }

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
  ON_COMMAND(kCmdApp, OnAppCommand)
END_MESSAGE_MAP()

void CTestApp::OnAppCommand() { UiLog().push_back("app " + std::to_string(kCmdApp)); }

BOOL CTestApp::InitInstance() {
  auto* pTemplate = new CMultiDocTemplate(129, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild), RUNTIME_CLASS(CTestView));
  pTemplate->SetDocString("\nDrawing\nDrawing\nDrawings (*.svg)\n.svg");
  AddDocTemplate(pTemplate);
  auto* pMain = new CTestMainFrame;
  // Set ahead of LoadFrame, so the application already knows its main window while the frame is
  // created.
  m_pMainWnd = pMain;
  if (!pMain->LoadFrame(128)) return FALSE;
  pMain->MoveWindow(RECT{0, 0, 640, 480});
  pMain->ShowWindow(SW_SHOW);
  return TRUE;
}

void UiTest::SetUp() {
  KResetMessageQueue();
  UiLog().clear();
  ASSERT_TRUE(m_app.InitInstance());
}

void UiTest::TearDown() {
  m_app.CloseAllDocuments(FALSE);
  // Null when InitInstance never got as far as making the frame.
  if (m_app.m_pMainWnd) m_app.m_pMainWnd->DestroyWindow();
  KResetMessageQueue();
}

void UiTest::Drain() {
  // Messages posted by a handler are dispatched too, so one that always reposts would keep this
  // from ending.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}
