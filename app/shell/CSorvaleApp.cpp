#include "app/shell/CSorvaleApp.h"

#include "app/doc/CSorvaleDoc.h"
#include "app/res/AppStrings.h"
#include "app/shell/CMainFrame.h"
#include "app/view/CSorvaleView.h"
#include "kgdi/KGraphics.h"
#include "platform/ErrorMessage.h"
#include "platform/StringTable.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CCommandLineInfo.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/VUiHost.h"
#include "raster/fileformat/CKelmFileFmtHook.h"
#include "raster/layer/LayerTables.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"

IMPLEMENT_DYNAMIC(CSorvaleApp, CWinApp)

BEGIN_MESSAGE_MAP(CSorvaleApp, CWinApp)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// Messages of the error library go to the host's message boxes.
class CHostErrorDisplay : public VErrorMessageDisplay {
 public:
  int ShowMessage(const std::string& strText, const std::string& strCaption, bool bOkCancel) override {
    VUiHost* pHost = KGetUiHost();
    if (!pHost) return 1;
    CWinApp* pApp = AfxGetApp();
    const int nAnswer = pHost->MessageBox(pApp ? pApp->m_pMainWnd : nullptr, strText, strCaption,
                                          bOkCancel ? MB_OKCANCEL | MB_ICONEXCLAMATION : MB_OK | MB_ICONEXCLAMATION);
    return nAnswer == IDCANCEL ? 2 : 1;
  }
};

CHostErrorDisplay g_errorDisplay;

}  // namespace

CSorvaleApp::CSorvaleApp() = default;

CSorvaleApp::~CSorvaleApp() {
  if (KGetErrorMessageDisplay() == &g_errorDisplay) KSetErrorMessageDisplay(nullptr);
}

BOOL CSorvaleApp::InitInstance() {
  KRegisterAppStrings();
  KSetApplicationName(KLoadString(IDS_APP_TITLE));
  KSetErrorMessageDisplay(&g_errorDisplay);
  // The settings key: the settings file, unless a store was given (tests give one in memory).
  if (!GetProfileStore()) {
    m_pOwnProfile = std::make_unique<CSettingsStore>();
    m_pOwnProfile->Open(KDefaultSettingsPath());
    SetProfileStore(m_pOwnProfile.get());
  }
  KML_Initialize(0, 1, static_cast<unsigned>(GetProfileInt("General", "MemoryThreshhold", 0)));
  m_bMemoryStarted = true;
  m_bDivTablesBuilt = BuildDivTables() == 0;
  KGraphicsStartup(nullptr);
  m_bGraphicsStarted = true;
  // The XML parser, the factories and the encoder facility, then the render-engine factory.
  KStartObjectModel();
  m_bObjectModelStarted = true;
  KStartRenderEngine();

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;

  m_pDrawingTemplate = new CMultiDocTemplate(IDR_SVGTYPE, RUNTIME_CLASS(CSorvaleDoc), RUNTIME_CLASS(CChildFrame),
                                             RUNTIME_CLASS(CSorvaleView));
  m_pDrawingTemplate->SetDocString(KLoadString(IDR_SVGTYPE));
  AddDocTemplate(m_pDrawingTemplate);

  CMainFrame* pMainFrame = NewMainFrame();
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME)) return FALSE;  // a frame that fails deletes itself
  m_pMainWnd = pMainFrame;

  m_pFormatHook = std::make_unique<CKelmFileFmtHook>(*GetProfileStore(), CString(""), CString(KGetApplicationName().c_str()));
  m_fileFormats.SetFileFmtHook(m_pFormatHook.get());
  m_bFormatsLoaded = m_fileFormats.LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, "") == 0;

  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  int nCmdShow = m_nCmdShow;
  if (nCmdShow == SW_SHOWNORMAL) {
    nCmdShow = GetProfileInt("Frame", "ShowCmd", SW_SHOWMAXIMIZED);
    if (nCmdShow == SW_SHOWMINIMIZED) nCmdShow = SW_SHOWNORMAL;
  }
  pMainFrame->ShowWindow(nCmdShow);
  pMainFrame->UpdateWindow();
  return TRUE;
}

int CSorvaleApp::ExitInstance() {
  ++m_nExitCount;
  // After a start-up that stopped once the main frame existed, the frame and its documents go
  // before the services they use.
  if (m_pMainWnd) {
    CloseAllDocuments(TRUE);
    if (m_pMainWnd) m_pMainWnd->DestroyWindow();
  }
  if (m_bFormatsLoaded) m_fileFormats.ResetFormatLists();
  m_bFormatsLoaded = false;
  if (m_bObjectModelStarted) {
    DestroyDefaultRenderEngineFactory();
    KStopObjectModel();
    m_bObjectModelStarted = false;
  }
  if (m_bDivTablesBuilt) FreeDivTables();
  m_bDivTablesBuilt = false;
  if (m_bGraphicsStarted) KGraphicsShutdown();
  m_bGraphicsStarted = false;
  if (m_bMemoryStarted) KML_ShutDown();
  m_bMemoryStarted = false;
  return CWinApp::ExitInstance();
}

CMainFrame* CSorvaleApp::NewMainFrame() { return new CMainFrame; }

void CSorvaleApp::OnFileOpen() { OpenFilesWithDialog("OpenDirectory", &CSorvaleApp::OpenDocumentFile); }

void CSorvaleApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->PostMessage(WM_CLOSE);
}

void CSorvaleApp::SplitFilterString(const std::string& strText, std::string& strName, std::string& strPattern) {
  const size_t nBreak = strText.find('\n');
  if (nBreak == std::string::npos) {
    strName.clear();
    strPattern = strText;
    return;
  }
  if (nBreak == 0) {
    strName.clear();
    strPattern.clear();
    return;
  }
  strName = strText.substr(0, nBreak);
  strPattern = strText.substr(nBreak + 1);
}

int CSorvaleApp::AppendFilterSuffix(std::string& strFilter, CDocTemplate* pTemplate) {
  int nAdded = 0;
  auto append = [&](const std::string& strName, const std::string& strPattern) {
    if (!strFilter.empty()) strFilter += '|';
    strFilter += strName + '|' + strPattern;
    ++nAdded;
  };
  std::string strExt, strName;
  if (pTemplate && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.empty() &&
      pTemplate->GetDocString(strName, CDocTemplate::filterName) && !strName.empty())
    append(strName, "*" + strExt);
  std::string strPattern;
  SplitFilterString(KLoadString(IDS_COMPRESSED_FILTER), strName, strPattern);
  if (!strName.empty() && !strPattern.empty()) append(strName, strPattern);
  return nAdded;
}

void CSorvaleApp::OpenFilesWithDialog(const char* pszEntry, CDocument* (CSorvaleApp::*pfnOpen)(const char*)) {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return;
  SFileDialogRequest request;
  request.bOpen = true;
  request.bMultiSelect = true;
  request.strTitle = KLoadString(IDS_OPENFILE);
  AppendFilterSuffix(request.strFilter, m_pDrawingTemplate);
  request.strFilter += (request.strFilter.empty() ? "" : "|") + KLoadString(IDS_ALLFILTER) + "|*.*";
  request.strInitialPath = GetProfileString("General", pszEntry, "");
  std::vector<std::string> paths;
  if (!pHost->FileDialog(request, paths)) return;
  std::string strFolder;
  bool bRemembered = false;
  for (const std::string& strPath : paths) {
    const size_t nSlash = strPath.rfind('/');
    if (nSlash != std::string::npos && nSlash + 1 < 513) {
      strFolder = nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
      bRemembered = true;
    }
    (this->*pfnOpen)(strPath.c_str());
  }
  if (bRemembered) WriteProfileString("General", pszEntry, strFolder.c_str());
}
