/*
 * Runs the application: one registered CWinApp pumps messages, opens documents through its
 * document manager and keeps the recent file list in the settings store. KRunApp drives the life
 * cycle from InitInstance through Run to ExitInstance. Files opened from the command line or the
 * recent menu pass through OpenDocumentFile, which puts each success at the list's front and saves
 * it. LoadStdProfileSettings must run first, since m_nMaxMRU limits both what is recorded and what
 * is written.
 */
#include "platform/ui/core/CWinApp.h"

#include <algorithm>

#include "platform/ErrorMessage.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CDocument.h"
#include "platform/ui/core/CFrameWnd.h"

#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiQueue.h"

namespace {
CWinApp* g_pApp = nullptr;
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp* AfxGetApp() { return g_pApp; }

CWinApp::CWinApp() : m_pDocManager(std::make_unique<CDocManager>()) { g_pApp = this; }

CWinApp::~CWinApp() {
  // A later application object may have taken the slot, and destroying this one must not clear
  // that.
  if (g_pApp == this) g_pApp = nullptr;
}

int CWinApp::Run() {
  for (;;) {
    MSG msg;
    // PM_NOREMOVE leaves the message for PumpMessage. Idle work repeats while OnIdle asks for
    // more; the base answers FALSE, so it runs once each time the queue empties, and PumpMessage
    // then waits.
    for (LONG lIdle = 0; !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(lIdle); ++lIdle) {
    }
    if (!PumpMessage()) break;
  }
  return ExitInstance();
}

BOOL CWinApp::PumpMessage() {
  MSG msg;
  const BOOL bResult = ::GetMessage(&msg, nullptr, 0, 0);
  // GetMessage answers FALSE for the quit message, whose wParam is the exit code. An error, -1,
  // also ends the loop but leaves m_nExitCode as it was.
  if (bResult == FALSE) {
    m_nExitCode = static_cast<int>(msg.wParam);
    return FALSE;
  }
  if (bResult == -1) return FALSE;
  if (!PreTranslateMessage(&msg)) ::DispatchMessage(&msg);
  return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  // The target window is asked first, then each parent in turn. The first to answer TRUE consumes
  // the message, and PumpMessage does not dispatch it.
  for (CWnd* pWnd = pMsg->hwnd; pWnd; pWnd = pWnd->GetParent())
    if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
  return FALSE;
}

// The main frame's bars follow their commands' states once each time the queue empties.
BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount == 0)
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) pFrame->OnIdleUpdateCmdUI();
  return FALSE;
}

void CWinApp::SetCommandLine(int argc, const char* const* argv) {
  // ParseCommandLine reads from element 0, so a program name left in argv would be parsed as a
  // parameter.
  m_args.assign(argv, argv + argc);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (size_t i = 0; i < m_args.size(); ++i) {
    const std::string& strArg = m_args[i];
    // "-x" is passed on as the flag "x", while a lone "-" stays an ordinary parameter. The last
    // argument is marked as such.
    const bool bFlag = strArg.size() > 1 && strArg[0] == '-';
    rCmdInfo.ParseParam(bFlag ? strArg.c_str() + 1 : strArg.c_str(), bFlag, i + 1 == m_args.size());
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew: {
      // The command brings back no document, so success is judged by whether the count of open
      // ones grew.
      const int nBefore = m_pDocManager->GetOpenDocumentCount();
      // The command route goes first, giving a derived class's message map the chance to handle
      // it.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pDocManager->GetOpenDocumentCount() > nBefore ? TRUE : FALSE;
    }
    case CCommandLineInfo::FileOpen: {
      // Each file in its own window, in order; one that fails reports itself and the others
      // still open.
      std::vector<std::string> names = rCmdInfo.m_fileNames;
      if (names.empty()) names.push_back(rCmdInfo.m_strFileName);
      bool bOpened = false;
      for (const std::string& strName : names)
        if (OpenDocumentFile(strName.c_str())) bOpened = true;
      return bOpened ? TRUE : FALSE;
    }
    case CCommandLineInfo::FileNothing:
      return TRUE;
    default:
      return FALSE;
  }
}

int CWinApp::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const {
  return m_pProfile ? m_pProfile->GetProfileInt(pszSection, pszEntry, nDefault) : nDefault;
}

std::string CWinApp::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) const {
  if (m_pProfile) return m_pProfile->GetProfileString(pszSection, pszEntry, pszDefault);
  return pszDefault ? pszDefault : "";
}

BOOL CWinApp::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) {
  return m_pProfile && m_pProfile->WriteProfileInt(pszSection, pszEntry, nValue) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) {
  return m_pProfile && m_pProfile->WriteProfileString(pszSection, pszEntry, pszValue) ? TRUE : FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_pDocManager->AddDocTemplate(pTemplate); }

CDocument* CWinApp::OpenDocumentFile(const char* pszFileName) {
  CDocument* pDoc = m_pDocManager->OpenDocumentFile(pszFileName);
  // The path comes from the document, not from the argument, and a document without one is not
  // recorded.
  if (pDoc && pszFileName && *pszFileName && !pDoc->GetPathName().empty()) AddToRecentFileList(pDoc->GetPathName().c_str());
  return pDoc;
}

namespace {
constexpr const char* kRecentSection = "Recent File List";
}  // namespace

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // Each entry needs a command id of its own, so the list can be no longer than the id range.
  m_nMaxMRU = std::min<UINT>(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1);
  m_recentFiles.clear();
  for (UINT n = 1; n <= m_nMaxMRU; ++n) {
    const std::string strPath = GetProfileString(kRecentSection, ("File" + std::to_string(n)).c_str(), "");
    // Empty entries are skipped and the gap closes: with File1 empty and File2 set, File2's path
    // becomes the first.
    if (!strPath.empty()) m_recentFiles.push_back(strPath);
  }
}

void CWinApp::AddToRecentFileList(const char* pszPathName) {
  if (m_nMaxMRU == 0 || !pszPathName || !*pszPathName) return;
  // One entry a file, by its absolute path: an older spelling of the same path goes.
  const std::string strPath = KFullPathName(pszPathName);
  // Stored entries are expanded before the comparison as well, since they may have been saved in
  // another spelling. Reopening a listed file therefore moves it to the front.
  std::erase_if(m_recentFiles, [&strPath](const std::string& strOld) { return KFullPathName(strOld) == strPath; });
  m_recentFiles.insert(m_recentFiles.begin(), strPath);
  if (m_recentFiles.size() > m_nMaxMRU) m_recentFiles.resize(m_nMaxMRU);
  SaveRecentFileList();
}

void CWinApp::SaveRecentFileList() {
  for (UINT n = 1; n <= m_nMaxMRU; ++n) {
    const std::string strEntry = "File" + std::to_string(n);
    const std::string strPath = n <= m_recentFiles.size() ? m_recentFiles[n - 1] : std::string();
    // An empty path is written only over a stored one. If the list shrinks from three files to
    // two, File3 is blanked, while entries that were never set stay untouched.
    if (!strPath.empty() || !GetProfileString(kRecentSection, strEntry.c_str(), "").empty())
      WriteProfileString(kRecentSection, strEntry.c_str(), strPath.c_str());
  }
}

void CWinApp::OnOpenRecentFile(UINT nID) {
  const size_t nIndex = nID - ID_FILE_MRU_FILE1;
  if (nIndex >= m_recentFiles.size()) return;
  // A copy, not a reference: a successful open reorders m_recentFiles through AddToRecentFileList
  // while the path is still in use.
  const std::string strPath = m_recentFiles[nIndex];
  if (!OpenDocumentFile(strPath.c_str())) {
    // A file that fails to open leaves the list, and the shortened list is saved at once.
    std::erase(m_recentFiles, strPath);
    SaveRecentFileList();
  }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  CMenu* pMenu = pCmdUI->m_pMenu;
  // With no menu to rebuild, the command is just enabled or disabled by whether there are recent
  // files.
  if (!pMenu) {
    pCmdUI->Enable(!m_recentFiles.empty());
    return;
  }
  // The list's items go, the first one keeps its place.
  const UINT nPos = pCmdUI->m_nIndex;
  // Read before the items are removed, as it may be the placeholder text that an empty list shows
  // again.
  const std::string strEmptyText = pMenu->GetMenuString(nPos, MF_BYPOSITION);
  // Backwards, so that removing an item does not shift those still to be checked.
  for (int n = pMenu->GetMenuItemCount() - 1; n >= static_cast<int>(nPos); --n) {
    const UINT nID = pMenu->GetMenuItemID(n);
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST) pMenu->RemoveMenu(static_cast<UINT>(n), MF_BYPOSITION);
  }
  if (m_recentFiles.empty()) {
    // A text starting with '&' is taken for a numbered file entry of an earlier rebuild, so it is
    // not reused as the placeholder.
    pMenu->InsertMenu(nPos, MF_BYPOSITION | MF_GRAYED, ID_FILE_MRU_FILE1,
                      strEmptyText.empty() || strEmptyText[0] == '&' ? std::string("Recent File") : strEmptyText);
    pCmdUI->m_bEnableChanged = true;
    return;
  }
  for (size_t n = 0; n < m_recentFiles.size(); ++n) {
    std::string strText = "&" + std::to_string(n + 1) + " ";
    // A single '&' in a menu text marks the shortcut letter, so those in a path are doubled: "a&b"
    // listed first shows as "&1 a&&b".
    for (char c : m_recentFiles[n]) strText += c == '&' ? std::string("&&") : std::string(1, c);
    // The id's offset is the list index, which OnOpenRecentFile relies on to find the path again.
    pMenu->InsertMenu(nPos + static_cast<UINT>(n), MF_BYPOSITION, ID_FILE_MRU_FILE1 + static_cast<UINT>(n), strText);
  }
  pCmdUI->m_bEnableChanged = true;
}

int AfxMessageBox(const char* pszText, UINT nType) {
  VUiHost* pHost = KGetUiHost();
  // With no host to show the box, the caller gets IDOK at once, whatever buttons nType asks for.
  if (!pHost) return IDOK;
  CWinApp* pApp = AfxGetApp();
  return pHost->MessageBox(pApp ? pApp->m_pMainWnd : nullptr, pszText ? pszText : "", KGetApplicationName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType) { return AfxMessageBox(KLoadString(nIDPrompt).c_str(), nType); }

void CWinApp::OnFileNew() { m_pDocManager->OnFileNew(); }

void CWinApp::OnFileOpen() { m_pDocManager->OnFileOpen(); }

int KRunApp(CWinApp& app) {
  // A refused start never enters the message loop, but ExitInstance still runs and supplies the
  // exit code.
  if (!app.InitInstance()) return app.ExitInstance();
  return app.Run();
}
