#pragma once
// The application object: its main window, its document templates and the message loop.
// Run pumps messages (each through the PreTranslateMessage chain, then to its window) until
// WM_QUIT and answers ExitInstance's code. KRunApp runs the whole life: InitInstance, then
// Run, or ExitInstance at once when InitInstance fails.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/core/CCmdTarget.h"
#include "platform/ui/core/CCommandLineInfo.h"
#include "platform/ui/core/CDocManager.h"
#include "platform/ui/core/CDocTemplate.h"

class CDocTemplate;
class CDocument;
class CSettingsStore;
class CWnd;

enum : UINT { ID_FILE_NEW = 0xE100, ID_FILE_OPEN = 0xE101, ID_FILE_MRU_FILE1 = 0xE110, ID_FILE_MRU_LAST = 0xE11F };
// Context help (Shift+F1), the help command and context bases, and WinHelp commands.
enum : UINT { ID_CONTEXT_HELP = 57669, HID_BASE_RESOURCE = 0x20000 };
enum : UINT { HELP_CONTEXT = 0x0001, HELP_FINDER = 0x000B };
class CCmdUI;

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

  // Help (CFrameHelp.cpp). Shows help for the data (HELP_CONTEXT: a context id); the base has
  // no help to show. OnContextHelp is the handler of ID_CONTEXT_HELP (Shift+F1): the main
  // frame's help mode.
  virtual void WinHelp(std::uintptr_t dwData, UINT nCmd = HELP_CONTEXT);
  void OnContextHelp();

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

  // The profile: the settings store the Get/WriteProfile calls use (not owned; null: none,
  // reads answer their defaults and writes fail).
  void SetProfileStore(CSettingsStore* pStore) { m_pProfile = pStore; }
  CSettingsStore* GetProfileStore() const { return m_pProfile; }
  int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const;
  std::string GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault = "") const;
  BOOL WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue);
  BOOL WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue);

  // The recent-file list: up to nMaxMRU paths, newest first, kept in the profile section
  // "Recent File List" (File1, File2, ...). Loads the stored list.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  // Puts the path at the top of the list (once), drops the oldest past the limit and stores
  // the list.
  virtual void AddToRecentFileList(const char* pszPathName);
  const std::vector<std::string>& GetRecentFiles() const { return m_recentFiles; }

  int m_nCmdShow = 1;          // how the main window is first shown (SW_SHOWNORMAL)
  CWnd* m_pMainWnd = nullptr;  // not retained: the main frame deletes itself when destroyed
  std::unique_ptr<CDocManager> m_pDocManager;

 protected:
  void OnFileNew();
  void OnFileOpen();
  // Opens the recent file of the item; a file that no longer opens leaves the list.
  void OnOpenRecentFile(UINT nID);
  // The recent-file items take the place of the first one, "&1 path" ...; an empty list shows
  // the first item grayed.
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  void SaveRecentFileList();

  UINT m_nMaxMRU = 0;
  std::vector<std::string> m_recentFiles;

  int m_nExitCode = 0;  // WM_QUIT's code once Run has ended
  CSettingsStore* m_pProfile = nullptr;
  std::vector<std::string> m_args;

  DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
// A message box over the main window, captioned with the application's name.
int AfxMessageBox(const char* pszText, UINT nType = 0);
// The text is the string nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0);
// InitInstance, then Run; ExitInstance alone when InitInstance fails. The exit code.
int KRunApp(CWinApp& app);
