#pragma once
// The application object: its main window, its document templates and the message loop.
// Run pumps messages (each through the PreTranslateMessage chain, then to its window) until
// WM_QUIT and answers ExitInstance's code. KRunApp runs the whole life: InitInstance, then
// Run, or ExitInstance at once when InitInstance fails.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/core/CCmdTarget.h"
#include "platform/ui/core/CCommandLineInfo.h"
#include "platform/ui/core/CDocManager.h"
#include "platform/ui/core/CDocTemplate.h"

class CDocTemplate;
class CDocument;
class CWnd;

enum : UINT { ID_FILE_NEW = 0xE100, ID_FILE_OPEN = 0xE101 };

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // Becomes the application that AfxGetApp answers; one at a time.
  CWinApp();
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  // The process exit code.
  virtual int ExitInstance() { return m_nExitCode; }
  virtual int Run();
  // Takes one message and dispatches it; FALSE on WM_QUIT or when no more input can come.
  virtual BOOL PumpMessage();
  // Asks the target window and its parents in turn; TRUE when one took the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Idle work before the loop waits; TRUE asks for another call.
  virtual BOOL OnIdle(LONG lCount);

  // The program's arguments, without the program name, for ParseCommandLine.
  void SetCommandLine(int argc, const char* const* argv);
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // Carries out the start-up request: a new document, opening a file, or nothing. FALSE when
  // the document cannot be made or opened, and for printing and shell conversations, which
  // this framework does not do.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  void AddDocTemplate(CDocTemplate* pTemplate);
  virtual CDocument* OpenDocumentFile(const char* pszFileName);
  BOOL SaveAllModified() { return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE; }
  void CloseAllDocuments(BOOL bEndSession) {
    if (m_pDocManager) m_pDocManager->CloseAllDocuments(bEndSession);
  }

  int m_nCmdShow = 1;          // how the main window is first shown (SW_SHOWNORMAL)
  CWnd* m_pMainWnd = nullptr;  // not retained: the main frame deletes itself when destroyed
  std::unique_ptr<CDocManager> m_pDocManager;

 protected:
  void OnFileNew();
  void OnFileOpen();

  int m_nExitCode = 0;  // WM_QUIT's code once Run has ended
  std::vector<std::string> m_args;

  DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
// InitInstance, then Run; ExitInstance alone when InitInstance fails. The exit code.
int KRunApp(CWinApp& app);
