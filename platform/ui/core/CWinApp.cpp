#include "platform/ui/core/CWinApp.h"

#include "platform/ui/core/CWnd.h"
#include "platform/ui/core/UiQueue.h"

namespace {
CWinApp* g_pApp = nullptr;
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

CWinApp* AfxGetApp() { return g_pApp; }

CWinApp::CWinApp() : m_pDocManager(std::make_unique<CDocManager>()) { g_pApp = this; }

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

int CWinApp::Run() {
  for (;;) {
    MSG msg;
    for (LONG lIdle = 0; !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(lIdle); ++lIdle) {
    }
    if (!PumpMessage()) break;
  }
  return ExitInstance();
}

BOOL CWinApp::PumpMessage() {
  MSG msg;
  const BOOL bResult = ::GetMessage(&msg, nullptr, 0, 0);
  if (bResult == FALSE) {
    m_nExitCode = static_cast<int>(msg.wParam);
    return FALSE;
  }
  if (bResult == -1) return FALSE;
  if (!PreTranslateMessage(&msg)) ::DispatchMessage(&msg);
  return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  for (CWnd* pWnd = pMsg->hwnd; pWnd; pWnd = pWnd->GetParent())
    if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
  return FALSE;
}

BOOL CWinApp::OnIdle(LONG /*lCount*/) { return FALSE; }

void CWinApp::SetCommandLine(int argc, const char* const* argv) {
  m_args.assign(argv, argv + argc);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (size_t i = 0; i < m_args.size(); ++i) {
    const std::string& strArg = m_args[i];
    const bool bFlag = strArg.size() > 1 && strArg[0] == '-';
    rCmdInfo.ParseParam(bFlag ? strArg.c_str() + 1 : strArg.c_str(), bFlag, i + 1 == m_args.size());
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew: {
      const int nBefore = m_pDocManager->GetOpenDocumentCount();
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pDocManager->GetOpenDocumentCount() > nBefore ? TRUE : FALSE;
    }
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName.c_str()) ? TRUE : FALSE;
    case CCommandLineInfo::FileNothing:
      return TRUE;
    default:
      return FALSE;
  }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_pDocManager->AddDocTemplate(pTemplate); }

CDocument* CWinApp::OpenDocumentFile(const char* pszFileName) { return m_pDocManager->OpenDocumentFile(pszFileName); }

void CWinApp::OnFileNew() { m_pDocManager->OnFileNew(); }

void CWinApp::OnFileOpen() { m_pDocManager->OnFileOpen(); }

int KRunApp(CWinApp& app) {
  if (!app.InitInstance()) return app.ExitInstance();
  return app.Run();
}
