/*
 * Brings the application up under the headless host for one test and takes it down again. SetUp
 * empties the message queue, makes a fresh folder and then the application on the in-memory
 * settings. Start hands it the arguments and runs InitInstance, and Drain dispatches what has been
 * posted. Stop may be called by a test and is called by TearDown too; its flag lets the shutdown
 * run once.
 */
#include "AppFixture.h"

#include "platform/KeyState.h"

#include "app/shell/CChildFrame.h"
#include "platform/ui/core/CDialogTemplate.h"

#include <cstdlib>
#include <fstream>
#include <random>

std::string DrawingText(const std::string& strSize) {
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + strSize +
         ">\n<rect x=\"5\" y=\"5\" width=\"10\" height=\"10\" fill=\"red\"/>\n"
         "<rect x=\"20\" y=\"30\" width=\"150\" height=\"40\" fill=\"blue\" fill-opacity=\"0.5\"/>\n</svg>\n";
}

void AppTest::SetUp() {
  KResetMessageQueue();
  // Every key up: a test that ended with a key down must not reach the next one.
  for (int nKey = 0; nKey < 256; ++nKey) KSetKeyState(nKey, false);
  std::random_device rd;
  m_folder = std::filesystem::temp_directory_path() / ("sorvale-app-test-" + std::to_string(rd()));
  std::filesystem::create_directories(m_folder);
  // The user folder lies in the test's folder, not in the home of whoever runs the tests.
  setenv("XDG_DATA_HOME", (m_folder / "user-data").c_str(), 1);
  m_pApp = std::make_unique<CSorvaleApp>();
  m_pApp->SetProfileStore(&m_profile);
}

void AppTest::TearDown() {
  Stop();
  m_pApp.reset();
  KResetMessageQueue();
  std::error_code ec;
  // With an error code a folder that cannot be removed throws nothing out of TearDown.
  std::filesystem::remove_all(m_folder, ec);
}

std::string AppTest::WriteFile(const std::string& strName, const std::string& strText) {
  const std::string strPath = Path(strName);
  std::ofstream(strPath, std::ios::binary) << strText;
  return strPath;
}

BOOL AppTest::Start(std::vector<std::string> args) {
  // The pointers lead into args, which is held by value and so lives until InitInstance has
  // returned.
  std::vector<const char*> argv;
  for (const std::string& s : args) argv.push_back(s.c_str());
  m_pApp->SetCommandLine(static_cast<int>(argv.size()), argv.data());
  return m_pApp->InitInstance();
}

void AppTest::Stop() {
  if (m_bStopped || !m_pApp) return;
  m_bStopped = true;
  if (m_pApp->m_pMainWnd) {
    m_pApp->CloseAllDocuments(FALSE);
    m_pApp->m_pMainWnd->DestroyWindow();
  }
  m_pApp->ExitInstance();
}

void AppTest::Drain() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

int AppTest::TabStripHeight() {
  const SDialogTemplate* pTemplate = KFindResourceDialog(IDD_VIEW_TABS);
  if (!pTemplate) return 0;
  RECT rc{0, 0, 0, pTemplate->sizeUnits.cy};
  KMapDialogRect(&rc);
  return rc.bottom + 1;  // and its bottom border
}

void AppTest::SizeClient(int cx, int cy) {
  // For a view of 600 x 400 the frame gets 600 x (400 + strip).
  MainFrame()->MoveWindow(RECT{0, 0, cx, cy + TabStripHeight()});
  Drain();
}
