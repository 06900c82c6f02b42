// The message loop: order, PreTranslateMessage, ranges, WM_QUIT, the scripted host's failures.

#include "UiFixture.h"

namespace {

// Logs the messages it receives; eats WM_USER + 9 in PreTranslateMessage for its children.
class CLogWnd : public CWnd {
 public:
  std::vector<UINT> m_received;
  // TRUE tells the pump that the message is used up, so it is not dispatched. WM_USER + 9 lies
  // inside the range WindowProc logs, so its absence from the log shows that it was stopped before
  // dispatch.
  BOOL PreTranslateMessage(MSG* pMsg) override { return pMsg->message == WM_USER + 9 ? TRUE : FALSE; }

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    // Only this range is logged, which keeps creation, sizing and paint messages out of the lists
    // the tests compare.
    if (nMsg >= WM_USER && nMsg < WM_APP) m_received.push_back(nMsg);
    return CWnd::WindowProc(nMsg, wParam, lParam);
  }
};

class PumpTest : public UiTest {
 protected:
  // The queue is drained after both windows are made, so a test sees just the messages it posts
  // itself.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.Create(MainFrame(), RECT{0, 0, 10, 10}, 1, "parent", EPeerKind::kNativeControl));
    ASSERT_TRUE(m_child.Create(&m_parent, RECT{0, 0, 5, 5}, 2, "child", EPeerKind::kNativeControl));
    Drain();
  }
  void TearDown() override {
    // The child goes with its parent, so it needs no call of its own.
    m_parent.DestroyWindow();
    UiTest::TearDown();
  }
  CLogWnd m_parent, m_child;
};

TEST_F(PumpTest, RunDispatchesInOrderAndEndsOnQuit) {
  m_host.ScriptPost(&m_child, WM_USER + 1);
  // This step runs from within the loop, after the scripted post, so its messages join the queue
  // while Run is already pumping.
  m_host.ScriptStep([this] {
    m_child.PostMessage(WM_USER + 9);  // taken by the parent's PreTranslateMessage
    m_child.PostMessage(WM_USER + 2);
    PostQuitMessage(3);
    m_child.PostMessage(WM_USER + 3);  // after the quit: never dispatched
  });
  // The quit keeps its place among the posted messages: WM_USER + 2, posted before it, is still
  // dispatched, and its code 3 becomes the result of Run.
  EXPECT_EQ(m_app.Run(), 3);
  EXPECT_EQ(m_child.m_received, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  EXPECT_EQ(m_host.GetScriptLeft(), 0u);
}

TEST_F(PumpTest, AnEmptyScriptFailsInsteadOfWaiting) {
  MSG msg;
  try {
    // The queue is empty and nothing is scripted, so a real wait would hang the test; the headless
    // host throws instead.
    GetMessage(&msg);
    FAIL() << "GetMessage returned without input";
  } catch (const CUiScriptError& e) {
    EXPECT_STREQ(e.what(), "script exhausted");
  }
}

TEST_F(PumpTest, PeekHonoursWindowRangeAndRemoval) {
  // Three messages are queued so that the filter has to pass over two: the first is for another
  // window, and WM_USER + 5 is for the child but outside the range 2 to 3.
  m_parent.PostMessage(WM_USER + 1);
  m_child.PostMessage(WM_USER + 5);
  m_child.PostMessage(WM_USER + 2);
  MSG msg;
  // The first message for the child inside the range, left in place, then taken.
  ASSERT_TRUE(PeekMessage(&msg, &m_child, WM_USER + 2, WM_USER + 3, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  ASSERT_TRUE(PeekMessage(&msg, &m_child, WM_USER + 2, WM_USER + 3, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&msg, &m_child, WM_USER + 2, WM_USER + 3, PM_REMOVE));
  // Nothing else was taken.
  ASSERT_TRUE(GetMessage(&msg));
  // The two skipped messages are still there and come out in the order they were posted.
  EXPECT_EQ(msg.hwnd, &m_parent);
  ASSERT_TRUE(GetMessage(&msg));
  EXPECT_EQ(msg.message, WM_USER + 5u);
  // A destroyed window's messages go with it.
  m_child.PostMessage(WM_USER + 6);
  m_child.DestroyWindow();
  // WM_USER + 6 was still waiting when its window was destroyed, and the queue must not hand out a
  // message for a window that is gone.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

// The pointer's own messages carry where it is; a paint, a timer or any other message carries
// where the last one saw it, without asking the host (a round trip to the display between an
// input and its paint).
TEST_F(PumpTest, OnlyThePointersMessagesAskWhereItIs) {
  // The move is posted at (5, 6) and taken only after the pointer has gone to (40, 41). That it
  // still reports (5, 6) shows that the place is read when the message is posted, not when it is
  // fetched.
  m_host.SetCursorPoint(POINT{5, 6});
  m_child.PostMessage(WM_MOUSEMOVE);
  m_host.SetCursorPoint(POINT{40, 41});
  m_child.PostMessage(WM_USER + 1);
  m_child.PostMessage(WM_KEYDOWN, 0x27);
  m_child.Invalidate(FALSE);
  m_child.SetTimer(7, 1);
  // The timer's interval is 1, so moving the clock by 5 makes it due without any real waiting.
  m_host.AdvanceClock(5);
  // The table also fixes the order of delivery: posted messages first, then the paint, then the
  // timer.
  const std::pair<UINT, POINT> expected[] = {
      {WM_MOUSEMOVE, {5, 6}}, {WM_USER + 1, {5, 6}}, {WM_KEYDOWN, {5, 6}}, {WM_PAINT, {5, 6}}, {WM_TIMER, {5, 6}}};
  for (const auto& [nMsg, pt] : expected) {
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, &m_child, 0, 0, PM_REMOVE)) << nMsg;
    EXPECT_EQ(msg.message, nMsg);
    EXPECT_EQ(msg.pt.x, pt.x) << nMsg;
    EXPECT_EQ(msg.pt.y, pt.y) << nMsg;
    // Fetching a paint message does not validate the window; without this call the paint would
    // stay due and come again in place of the timer.
    if (nMsg == WM_PAINT) m_child.ValidateRect(nullptr);
  }
  m_child.KillTimer(7);
  // The pointer's next message asks again.
  m_child.PostMessage(WM_LBUTTONDOWN);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, &m_child, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.pt.x, 40);
}

TEST_F(PumpTest, KRunAppExitsAtOnceWhenInitFails) {
  // The exit code counts the calls: the first gives 1 + 40 = 41 and a second would give 42, so the
  // result shows both that ExitInstance ran once and that KRunApp returns its value.
  struct CFailingApp : CWinApp {
    int nExits = 0;
    BOOL InitInstance() override { return FALSE; }
    int ExitInstance() override { return ++nExits + 40; }
  };
  CFailingApp app;
  EXPECT_EQ(KRunApp(app), 41);  // no script: a Run would have failed the test
  EXPECT_EQ(app.nExits, 1);
}

TEST(HeadlessHostTest, FixedAnswersAndScriptedDialogs) {
  CHeadlessHost host;
  EXPECT_EQ(KGetUiHost(), &host);
  EXPECT_EQ(host.GetDpi(), 96);
  EXPECT_EQ(host.GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(host.GetSystemMetrics(SM_CYSCREEN), 1080);
  host.SetTickCount(1234);
  EXPECT_EQ(host.GetTickCount(), 1234u);
  host.ExpectMessageBox("Save changes", IDNO);
  // The expected text need only be part of the message: "Save changes" matches "Save changes to
  // a.svg?".
  EXPECT_EQ(host.MessageBox(nullptr, "Save changes to a.svg?", "", MB_YESNOCANCEL), IDNO);
  // No expectation is left here, so an unplanned box throws; below, one is waiting but its text
  // does not match, and that throws as well.
  EXPECT_THROW(host.MessageBox(nullptr, "Surprise", "", MB_OK), CUiScriptError);
  host.ExpectMessageBox("Replace", IDYES);
  EXPECT_THROW(host.MessageBox(nullptr, "Delete it?", "", MB_YESNO), CUiScriptError);
  host.ExpectFileDialog("/tmp/x.svg");
  host.ExpectFileDialog("");
  std::vector<std::string> paths;
  EXPECT_TRUE(host.FileDialog(SFileDialogRequest{}, paths));
  EXPECT_EQ(paths, std::vector<std::string>{"/tmp/x.svg"});
  EXPECT_FALSE(host.FileDialog(SFileDialogRequest{}, paths));
  // Both scripted answers are used up by now, so a third request throws instead of repeating the
  // last one.
  EXPECT_THROW(host.FileDialog(SFileDialogRequest{}, paths), CUiScriptError);
}

}  // namespace

namespace {

TEST_F(UiTest, CommandLineChoosesTheStartUpRequest) {
  struct SCase {
    std::vector<const char*> args;
    CCommandLineInfo::EShellCommand nCommand;
    const char* pszFile;
    bool bSplash;
  } cases[] = {
      {{}, CCommandLineInfo::FileNew, "", true},
      {{"/tmp/a b.svg"}, CCommandLineInfo::FileOpen, "/tmp/a b.svg", true},
      {{"-nologo", "x.svg", "y.svg"}, CCommandLineInfo::FileOpen, "x.svg", false},
      {{"-p", "x.svg"}, CCommandLineInfo::FilePrint, "x.svg", true},
      {{"-Embedding"}, CCommandLineInfo::FileNew, "", false},
  };
  for (const SCase& c : cases) {
    // The list has no program name in front, so its first entry already counts as an argument.
    // Where two files are given, as with x.svg and y.svg, the first one is kept.
    m_app.SetCommandLine(static_cast<int>(c.args.size()), c.args.data());
    // A fresh object for each case keeps the file name or splash setting of one command line from
    // showing up in the next.
    CCommandLineInfo info;
    m_app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.nCommand);
    EXPECT_EQ(info.m_strFileName, c.pszFile);
    EXPECT_EQ(info.m_bShowSplash, c.bSplash);
  }
}

// One request object is reused throughout, so the print command near the end still names the
// unreadable file set for the open. Both fail, and the count stays at the 1 document made by
// FileNew, so a failed open leaves no empty document behind.
TEST_F(UiTest, ShellCommandsOpenMakeOrDoNothing) {
  CCommandLineInfo info;
  info.m_nShellCommand = CCommandLineInfo::FileNothing;
  EXPECT_TRUE(m_app.ProcessShellCommand(info));
  EXPECT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 0);
  info.m_nShellCommand = CCommandLineInfo::FileNew;
  EXPECT_TRUE(m_app.ProcessShellCommand(info));
  EXPECT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 1);
  info.m_nShellCommand = CCommandLineInfo::FileOpen;
  info.m_strFileName = "/nonexistent/unreadable.svg";
  EXPECT_FALSE(m_app.ProcessShellCommand(info));
  info.m_nShellCommand = CCommandLineInfo::FilePrint;
  EXPECT_FALSE(m_app.ProcessShellCommand(info));
  EXPECT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 1);
}

}  // namespace
