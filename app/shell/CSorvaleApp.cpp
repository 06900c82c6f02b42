#include "app/shell/Languages.h"
#include "app/shell/CSVGTestRun.h"
#include "app/shell/CSVGTestingProgressDlg.h"
#include "app/shell/CSorvaleApp.h"

#include <spawn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/doc/CSorvaleDoc.h"
#include "app/paint/PickerPages.h"
#include "app/paint/CGradientSlider.h"
#include "app/paint/EffectCache.h"
#include "app/paint/ResourceLibraries.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPropertiesDlg.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/res/AppStrings.h"
#include "app/shell/CAboutDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CNewImageDlg.h"
#include "app/shell/COpenFileErrorDlg.h"
#include "app/shell/CSplashWnd.h"
#include "app/shell/CTipDlg.h"
#include "app/shell/CursorImages.h"
#include "app/shell/SourceViewConfig.h"
#include "app/shell/DocumentHints.h"
#include "app/paint/SvgPicture.h"
#include "app/tools/CVectorDeformControlSorvale.h"
#include "app/tools/HandleImages.h"
#include "app/view/CSorvaleView.h"
#include "kgdi/KGraphics.h"
#include "platform/Display.h"
#include "platform/ErrorMessage.h"
#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFilterEffectDlg.h"
#include "app/filtereditor/CFeEditorFrm.h"
#include "app/filtereditor/CFeEditorView.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "platform/files/KDataFolder.h"
#include "platform/settings/Repository.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/PrintFile.h"
#include "platform/ui/core/UiQueue.h"
#include "platform/ui/core/VUiHost.h"
#include "platform/ui/core/WindowPlacement.h"
#include "raster/layer/LayerTables.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VVectorRenderEngineFactory.h"
#include "svgdecode/writer/VEncodeProfile.h"

IMPLEMENT_DYNAMIC(CSorvaleApp, CKelmApp)

BEGIN_MESSAGE_MAP(CSorvaleApp, CKelmApp)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_BATCH_TEST_RUN, OnBatchTestRun)
  ON_COMMAND(ID_FILE_OPEN_PATTERN, OnFileOpenPattern)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_HELP_TIP_OF_THE_DAY, OnHelpTipOfTheDay)
  ON_COMMAND(ID_FILE_NEW_PATTERN, OnFileNewPattern)
  ON_UPDATE_COMMAND_UI(ID_FILE_NEW_PATTERN, OnUpdateNewPattern)
  ON_COMMAND(ID_FILE_CLOSE_ALL, OnFileCloseAll)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateFileClose)
  ON_COMMAND_RANGE(ID_RUN_AUTORIX, ID_RUN_AUTORIX, OnRunSibling)
  ON_UPDATE_COMMAND_UI(ID_RUN_AUTORIX, OnUpdateRunSibling)
  ON_COMMAND_RANGE(ID_RUN_FRAMLO, ID_RUN_GALVANE, OnRunSibling)
  ON_UPDATE_COMMAND_UI_RANGE(ID_RUN_FRAMLO, ID_RUN_GALVANE, OnUpdateRunSibling)
  ON_COMMAND_RANGE(ID_RUN_PIXMOOR, ID_RUN_PIXMOOR, OnRunSibling)
  ON_UPDATE_COMMAND_UI(ID_RUN_PIXMOOR, OnUpdateRunSibling)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

extern char** environ;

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
  // The error dialog; a message box where no dialog can be shown. A dialog whose loop stopped
  // because the program quits shows no box in its place and answers OK, which keeps the
  // decoder's result: a Cancel would be reported with a box of its own.
  int ShowOpenFileErrors(const std::string& strMessage, const std::string& strFileName,
                         const std::string& strDetails) override {
    CWinApp* pApp = AfxGetApp();
    COpenFileErrorDlg dialog(pApp ? pApp->m_pMainWnd : nullptr);
    dialog.m_strMessage = strMessage;
    dialog.m_strFileName = strFileName;
    dialog.m_strDetails = strDetails;
    const INT_PTR nAnswer = dialog.DoModal();
    switch (dialog.GetModalEnd()) {
      case CDialog::EModalEnd::kEnded: return nAnswer == IDCANCEL ? 2 : 1;
      case CDialog::EModalEnd::kQuit: return 1;
      default: return VErrorMessageDisplay::ShowOpenFileErrors(strMessage, strFileName, strDetails);
    }
  }
};

CHostErrorDisplay g_errorDisplay;

// The encode options' profile section through the application's profile.
class CAppEncodeProfile : public VEncodeProfile {
 public:
  explicit CAppEncodeProfile(CWinApp& app) : m_app(app) {}
  int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const override {
    return m_app.GetProfileInt(pszSection, pszEntry, nDefault);
  }
  CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) const override {
    return CString(m_app.GetProfileString(pszSection, pszEntry, pszDefault).c_str());
  }
  int WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) override {
    return m_app.WriteProfileInt(pszSection, pszEntry, nValue) ? kResultOk : kResultFailed;
  }

 private:
  CWinApp& m_app;
};

// The sibling program of a command (index into the paths).
int SiblingIndex(UINT nID) {
  switch (nID) {
    case ID_RUN_PIXMOOR: return 0;
    case ID_RUN_FRAMLO: return 1;
    case ID_RUN_GALVANE: return 2;
    case ID_RUN_AUTORIX: return 3;
    default: return -1;
  }
}

// The running application's encode options, for the libraries' files.
const CEncodeOptions* LibraryEncodeOptions() {
  auto* pApp = dynamic_cast<CSorvaleApp*>(AfxGetApp());
  return pApp ? &pApp->GetEncodeOptions() : nullptr;
}

}  // namespace

namespace {

std::string WithTrailingSlash(std::string strFolder) {
  if (!strFolder.empty() && strFolder.back() != '/') strFolder += '/';
  return strFolder;
}

constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionSub = 2;

std::string VersionText() {
  char szText[32];
  std::snprintf(szText, sizeof szText, "%i.%i%i", kVersionMajor, kVersionMinor, kVersionSub);
  return szText;
}

}  // namespace

CSorvaleApp::CSorvaleApp() : m_strVersion(VersionText()) {
  // The libraries' caches, which ExitInstance flushes, are made before the application is: a
  // static object goes before those made ahead of it, so an application that ends in a static's
  // destructor (a test's or a benchmark's host) still finds them at its exit.
  GetPresetShapeCache();
  GetPatternCache();
  GetGradientCache();
  GetXMLFilterCache();
}

CSorvaleApp::~CSorvaleApp() {
  if (KGetErrorMessageDisplay() == &g_errorDisplay) KSetErrorMessageDisplay(nullptr);
  ForgetFilterEditor();
}

// The filter editor's template goes with the application's templates: drawings that outlive
// the application no longer reach it.
void CSorvaleApp::ForgetFilterEditor() {
  SetFeEditorDocTemplate(nullptr);
  CSorvaleDoc::SetFilterEditorHooks(CSorvaleDoc::SFilterEditorHooks{});
}

BOOL CSorvaleApp::InitInstance() {
  KRegisterAppStrings();
  CSorvaleDoc::SetDeformControlFactory(KCreateDeformControl);
  KSetHandlePictureSource(KRenderSvgFilePicture);
  KSetAppBroadcaster(this);
  KSetApplicationName(KLoadString(IDS_APP_TITLE));
  KSetErrorMessageDisplay(&g_errorDisplay);
  // The display's pixels an inch, asked once: views, rulers, the grid, the unit conversions and
  // the New dialog all read it from here.
  if (VUiHost* pHost = KGetUiHost()) KSetScreenDpi(pHost->GetDpi());
  // The settings key: the settings file, unless a store was given (tests give one in memory).
  if (!GetProfileStore()) {
    m_pOwnProfile = std::make_unique<CSettingsStore>();
    m_pOwnProfile->Open(KDefaultSettingsPath());
    SetProfileStore(m_pOwnProfile.get());
  }
  KSetRegistryStore(GetProfileStore());
  // A failed check has shown its message; the program starts all the same.
  CheckInstallation();
  SetupLanguage();
  KML_Initialize(0, 1, static_cast<unsigned>(GetProfileInt("General", "MemoryThreshhold", 0)));
  m_bMemoryStarted = true;
  m_bDivTablesBuilt = BuildDivTables() == 0;
  KGraphicsStartup(nullptr);
  m_bGraphicsStarted = true;
  // The XML parser, the factories and the encoder facility, then the render-engine factory.
  KStartObjectModel();
  m_bObjectModelStarted = true;
  KStartRenderEngine();
  // Our cursors are drawn from the data folder's pictures.
  KSetCursorImageSource(&KRenderCursorImage);
  // The DOM palette's icons, before its first tree builds its list from them.
  KRegisterDomTreeIcons(KRenderSvgFilePicture);
  // The stop bar's markers.
  KRegisterStopMarkers(KRenderSvgFilePicture);
  // The gradient and pattern pickers the colour well's styles open, with their pictures.
  KRegisterPickerPages();
  // The properties palette's tab and button pictures, before the palette is built.
  KRegisterPropertyIcons(KRenderSvgFilePicture);
  // The tool options bar's and the tools' dialogs' buttons.
  KRegisterToolOptionIcons(KRenderSvgFilePicture);
  KSetWholeDocumentChangeHook(&KReapplyActiveDocumentAnimations);

  // The help path is the manual of the data folder; six recent files.
  LoadStdProfileSettings(6);

  CSVGCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
  if (GetProfileInt("General", "SSS", 1) == 0) cmdInfo.m_bShowSplash = false;
  CSplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash);
  m_bEmbedded = cmdInfo.m_bRunEmbedded;

  // The source view's configuration file: where it is looked for. It is read when the first
  // source view shows, so nothing slows the start.
  KSetSourceViewConfigFolders(WithTrailingSlash(GetProfileString("ExternalData", "SourceView", "")), GetUserDirectory(),
                              GetProgramFolder());

  // The resource libraries read the data folder and the user's folders, and write with the
  // application's encode options.
  SetResourceLibraryFolders(GetProgramFolder().c_str(), GetUserDirectory().c_str());
  SetResourceEncodeOptionsSource(LibraryEncodeOptions);

  m_pDrawingTemplate = new CMultiDocTemplate(IDR_SVGTYPE, RUNTIME_CLASS(CSorvaleDoc), RUNTIME_CLASS(CChildFrame),
                                             RUNTIME_CLASS(CSorvaleView));
  m_pDrawingTemplate->SetDocString(KLoadString(IDR_SVGTYPE));
  AddDocTemplate(m_pDrawingTemplate);
  // The filter-effect editor's tabs, opened from a drawing on its selected element's filter.
  auto* pFilterTemplate = new CMultiDocTemplate(IDR_FEEDITOR, RUNTIME_CLASS(CFeEditorDoc), RUNTIME_CLASS(CFeEditorFrm),
                                                RUNTIME_CLASS(CFeEditorView));
  pFilterTemplate->SetDocString(KLoadString(IDR_FEEDITOR));
  AddDocTemplate(pFilterTemplate);
  SetFeEditorDocTemplate(pFilterTemplate);
  CSorvaleDoc::SFilterEditorHooks filterEditor;
  filterEditor.pfnOpen = [](VIVectorObject* pElement, CSorvaleDoc* pDrawing) { OpenFeEditor(pElement, pDrawing); };
  filterEditor.pfnHasModified = HasModifiedFeEditorDocument;
  filterEditor.pfnClose = CloseFeEditorDocuments;
  filterEditor.pfnApplyEffect = KRunApplyEffect;
  filterEditor.pfnSaveEffect = KRunSaveEffect;
  CSorvaleDoc::SetFilterEditorHooks(filterEditor);

  CMainFrame* pMainFrame = NewMainFrame();
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME)) return FALSE;  // a frame that fails deletes itself
  m_pMainWnd = pMainFrame;
  DragAcceptFiles(pMainFrame, TRUE);

  // The picture formats read the application's profile through its hook.
  m_pFileFormats = std::make_unique<CFileUtility>();
  m_pFileFormats->SetFileFmtHook(&GetFileFmtHook());
  m_bFormatsLoaded = m_pFileFormats->LoadFormatLists(kFullFormatList, kFullFormatListCount, 0, 0, "") == 0;

  // The grid and guide colours (the low byte of each value) and the encode options.
  for (int i = 0; i < 3; ++i) {
    static constexpr const char* kChannels[] = {"Red", "Green", "Blue"};
    m_grid[static_cast<size_t>(i)] = static_cast<BYTE>(GetProfileInt("Grid", kChannels[i], 128) & 0xFF);
    m_guide[static_cast<size_t>(i)] = static_cast<BYTE>(GetProfileInt("Guide", kChannels[i], 0) & 0xFF);
  }
  m_encodeOptions.ReadProfile(CAppEncodeProfile(*this));
  LoadHostCustomColors();
  m_bSettingsRead = true;
  // The drawing views open with the frame's view settings and these colours.
  pMainFrame->UpdateAllDrawingViews(true, false);

  if (cmdInfo.m_bTestRun) {
    // The run starts once the message loop runs; nothing is opened.
    m_pTestRun = std::make_unique<CSVGTestRun>();
    m_pTestRun->Prepare(cmdInfo);
    pMainFrame->PostMessage(WM_COMMAND, ID_BATCH_TEST_RUN, 0);
  } else if (cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
             cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
    if (!cmdInfo.m_strPrintFile.empty()) KSetPrintFile(cmdInfo.m_strPrintFile);
    // Print and end: the exit status tells whether every file printed.
    m_nExitCode = PrintFiles(cmdInfo) ? 0 : 1;
    return FALSE;
  } else {
    // A named file that cannot be opened has shown its one message; the window still opens,
    // without it, rather than the program ending behind the user's back.
    ProcessShellCommand(cmdInfo);
  }
  int nCmdShow = m_nCmdShow;
  if (nCmdShow == SW_SHOWNORMAL) {
    nCmdShow = GetProfileInt("Frame", "ShowCmd", SW_SHOWMAXIMIZED);
    if (nCmdShow == SW_SHOWMINIMIZED) nCmdShow = SW_SHOWNORMAL;
  }
  pMainFrame->ShowWindow(nCmdShow);
  pMainFrame->UpdateWindow();
  // A test run shows no splash, which would cover its progress window; the tip is offered
  // once that window shows, so that it opens over it (OnBatchTestRun).
  if (m_pTestRun) return TRUE;
  CSplashWnd::SetTipOffer([this] { ShowStartupTip(); });
  CSplashWnd::ShowSplashScreen(pMainFrame);
  CSplashWnd::AllowClose();
  return TRUE;
}

void CSorvaleApp::LoadHostCustomColors() {
  if (VUiHost* pHost = KGetUiHost()) {
    VUiHost::CustomColors custom = pHost->GetCustomColors();
    LoadCustomColors(custom.data());
    pHost->SetCustomColors(custom);
  }
}

void CSorvaleApp::SaveHostCustomColors() {
  if (VUiHost* pHost = KGetUiHost()) SaveCustomColors(pHost->GetCustomColors().data());
}

int CSorvaleApp::ExitInstance() {
  ++m_nExitCount;
  CSplashWnd::ResetState();
  CSplashWnd::SetTipOffer(nullptr);
  // The tip dialog remembers where the next tip starts as it goes.
  m_pTipDlg.reset();
  // After a start-up that stopped once the main frame existed, the frame and its documents go
  // before the services they use.
  if (m_pMainWnd) {
    CloseAllDocuments(TRUE);
    if (m_pMainWnd) m_pMainWnd->DestroyWindow();
  }
  ForgetFilterEditor();
  if (m_bFormatsLoaded && m_pFileFormats) m_pFileFormats->ResetFormatLists();
  m_bFormatsLoaded = false;
  m_pFileFormats.reset();
  // The libraries let go of their files' elements while the object model still runs.
  GetPresetShapeCache().Flush();
  GetPatternCache().Flush();
  GetGradientCache().Flush();
  GetXMLFilterCache().Flush();
  // The source editor's temporary file; a missing one is no error.
  if (!GetUserDirectory().empty()) {
    std::error_code ec;
    std::filesystem::remove(GetUserDirectory() + "~source.svg", ec);
  }
  // The colours and encode options, written even when unchanged, but never when start-up
  // stopped before reading them.
  if (m_bSettingsRead) {
    static constexpr const char* kChannels[] = {"Red", "Green", "Blue"};
    for (size_t i = 0; i < 3; ++i) {
      WriteProfileInt("Grid", kChannels[i], m_grid[i]);
      WriteProfileInt("Guide", kChannels[i], m_guide[i]);
    }
    CAppEncodeProfile profile(*this);
    m_encodeOptions.WriteProfile(profile);
    SaveHostCustomColors();
  }
  ReleaseResources();
  if (m_bObjectModelStarted) {
    DestroyDefaultRenderEngineFactory();
    KStopObjectModel();
    m_bObjectModelStarted = false;
  }
  if (m_bDivTablesBuilt) FreeDivTables();
  m_bDivTablesBuilt = false;
  if (m_bGraphicsStarted) KGraphicsShutdown();
  m_bGraphicsStarted = false;
  // The source view's configuration goes back to the user directory (when it was read).
  KSaveSourceViewConfig();
  if (m_bMemoryStarted) KML_ShutDown();
  m_bMemoryStarted = false;
  if (KGetAppBroadcaster() == this) KSetAppBroadcaster(nullptr);
  if (KGetRegistryStore() == GetProfileStore()) KSetRegistryStore(nullptr);
  // A batch test run that did not pass ends the program as a failed print does.
  if (m_pTestRun && m_pTestRun->HasFailed()) m_nExitCode = 1;
  return CWinApp::ExitInstance();
}

CMainFrame* CSorvaleApp::NewMainFrame() { return new CMainFrame; }

BOOL CSorvaleApp::PreTranslateMessage(MSG* pMsg) {
  if (CSplashWnd::PreTranslateAppMessage(pMsg)) return TRUE;
  return CWinApp::PreTranslateMessage(pMsg);
}

void CSorvaleApp::OnFileNew() {
  CNewImageDlg dialog("", m_pMainWnd);
  if (dialog.DoModal() != IDOK) return;
  CSorvaleDoc::SetNewImageSize(dialog.GetWidth(), dialog.GetHeight());
  // The new view takes the frame's grid and guide settings as every view does.
  if (m_pDrawingTemplate) m_pDrawingTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CSorvaleApp::OnAppAbout() {
  CAboutDlg dialog(m_pMainWnd);
  dialog.DoModal();
}

void CSorvaleApp::ShowTipOfTheDay(BOOL bExplicit) {
  if (!m_pTipDlg) {
    if (!GetProfileStore()) return;
    m_pTipDlg = std::make_unique<CTipDlg>(KGetDataFolder() + "tips.txt", *GetProfileStore());
  }
  if (m_pTipDlg->IsShowing()) return;
  if (!bExplicit && (!m_pTipDlg->GetShowAtStartup() || m_bEmbedded)) return;
  // The dialog's window is made when the tip first shows: a start with the tips turned off
  // reads its tip (the next start shows the one after) but makes no window.
  if (!m_pTipDlg->m_hWnd) {
    m_pTipDlg->Create(IDD_TIP, m_pMainWnd);
    if (m_pMainWnd) m_pMainWnd->SetFocus();
  }
  m_pTipDlg->ShowTip();
}

void CSorvaleApp::GetColorByIndex(int nIndex, BYTE* pr, BYTE* pg, BYTE* pb, BYTE* pAlpha) {
  BYTE rgb[3];
  BYTE alpha = 255;
  switch (nIndex) {
    case 0: GetForeColorRGB(&rgb[0], &rgb[1], &rgb[2]); break;
    case 1: GetBackColorRGB(&rgb[0], &rgb[1], &rgb[2]); break;
    case 2: rgb[0] = rgb[1] = rgb[2] = 255; break;
    case 3: rgb[0] = rgb[1] = rgb[2] = 0; break;
    case 4: rgb[0] = 255, rgb[1] = rgb[2] = 0; break;
    case 5: rgb[1] = 255, rgb[0] = rgb[2] = 0; break;
    case 6: rgb[2] = 255, rgb[0] = rgb[1] = 0; break;
    case 7: rgb[0] = rgb[1] = rgb[2] = 0, alpha = 0; break;
    default: return;
  }
  if (pr) *pr = rgb[0];
  if (pg) *pg = rgb[1];
  if (pb) *pb = rgb[2];
  if (pAlpha) *pAlpha = alpha;
}

void CSorvaleApp::OnFileOpen() { OpenFilesWithDialog("OpenDirectory", &CSorvaleApp::OpenDocumentFile); }

void CSorvaleApp::OnFileOpenPattern() {
  // No pattern document opens from here: the dialog only remembers its folder.
  OpenFilesWithDialog("OpenPatternDirectory", &CSorvaleApp::OpenNothing);
}

CDocument* CSorvaleApp::OpenNothing(const char* /*pszPath*/) { return nullptr; }

void CSorvaleApp::OnUpdateNewPattern(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CSorvaleApp::OnFileCloseAll() {
  if (GetProfileInt("General", "ForceCloseAll", 0) != 0) {
    CloseAllDocuments(FALSE);
    return;
  }
  if (SaveAllModified()) CloseAllDocuments(FALSE);
}

namespace {

CMDIChildWnd* ActiveTab(CWnd* pMainWnd) {
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(pMainWnd);
  return pMain ? pMain->MDIGetActive() : nullptr;
}

}  // namespace

CDocument* CSorvaleApp::OpenDocumentFile(const char* pszFileName) {
  CDocument* pDoc = CKelmApp::OpenDocumentFile(pszFileName);
  if (pDoc) return pDoc;
  // The failed tab never became the active one, so nothing told the active tab that it was
  // still active once the failed one had gone: its view takes the tools back and the palettes
  // hear of its document again.
  if (CMDIChildWnd* pChild = ActiveTab(m_pMainWnd)) {
    if (CView* pView = pChild->GetActiveView()) pView->OnActivateView(TRUE, pView, pView);
    pChild->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(pChild));
  }
  return nullptr;
}

void CSorvaleApp::OnFileClose() {
  if (CMDIChildWnd* pChild = ActiveTab(m_pMainWnd)) pChild->SendMessage(WM_CLOSE);
}

void CSorvaleApp::OnUpdateFileClose(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveTab(m_pMainWnd) != nullptr); }

void CSorvaleApp::OnRunSibling(UINT nID) {
  const int nIndex = SiblingIndex(nID);
  if (nIndex < 0 || m_siblings[static_cast<size_t>(nIndex)].empty()) return;
  // Started with no arguments, never through a shell; a failure gives no message.
  const std::string& strPath = m_siblings[static_cast<size_t>(nIndex)];
  char* argv[] = {const_cast<char*>(strPath.c_str()), nullptr};
  pid_t pid = 0;
  posix_spawn(&pid, strPath.c_str(), nullptr, nullptr, argv, environ);
}

void CSorvaleApp::OnUpdateRunSibling(CCmdUI* pCmdUI) {
  const int nIndex = SiblingIndex(pCmdUI->m_nID);
  pCmdUI->Enable(nIndex >= 0 && !m_siblings[static_cast<size_t>(nIndex)].empty());
}

void CSorvaleApp::WinHelp(std::uintptr_t /*dwData*/, UINT nCmd) {
  const std::string strFolder = KGetDataFolder();
  const std::string strManual = strFolder.empty() ? std::string() : strFolder + "help/index.htm";
  VUiHost* pHost = KGetUiHost();
  const bool bKnown = nCmd == HELP_CONTEXT || nCmd == HELP_FINDER;
  if (bKnown && !strManual.empty() && DoesFileExist(strManual.c_str()) && pHost && pHost->OpenInBrowser(strManual)) return;
  AfxMessageBox(IDS_NO_HELP, MB_OK);
}

bool CSorvaleApp::AddListener(VListener* pListener) {
  m_listeners.push_back(pListener);
  return false;
}

// While a broadcast runs, a removed listener leaves an empty slot, so that the walk neither
// calls a listener twice nor skips one; the slots go when the outermost broadcast ends.
bool CSorvaleApp::RemoveListener(VListener* pListener) {
  if (!pListener) return false;
  for (size_t n = m_listeners.size(); n-- > 0;) {
    if (m_listeners[n] != pListener) continue;
    if (m_nBroadcasts > 0) m_listeners[n] = nullptr;
    else m_listeners.erase(m_listeners.begin() + static_cast<std::ptrdiff_t>(n));
    return true;
  }
  return false;
}

// From the last listener to the first; listeners added meanwhile are not called.
void CSorvaleApp::Broadcast(int nCode, int nData) {
  ++m_nBroadcasts;
  for (size_t n = m_listeners.size(); n-- > 0;)
    if (VListener* pListener = m_listeners[n]) pListener->OnBroadcast(nCode, nData);
  if (--m_nBroadcasts == 0) std::erase(m_listeners, nullptr);
}

void CSorvaleApp::SetupLanguage() {
  const std::string strDataFolder = KGetDataFolder();
  const std::string strFolder = strDataFolder.empty() ? std::string() : strDataFolder + "lang";
  m_nChosenLanguage = KChooseLanguage(*this, strFolder);
  m_languageRecord = KLanguageRecord(m_nChosenLanguage);
  if (strFolder.empty() || !FindFileInModuleFolder(m_languageRecord, strFolder)) m_languageRecord = SLanguageRecord();
  // No set's resources can be loaded here, so every choice runs with the built-in English
  // resources, and the libraries have no language of their own to be told.
  m_nLanguage = kLanguageEnglish;
}

void CSorvaleApp::OnBatchTestRun() {
  if (!m_pTestRun || !m_pMainWnd) return;
  const int nShowCmd = m_pMainWnd->GetShowCmd();
  m_pMainWnd->ShowWindow(SW_SHOWMINIMIZED);
  m_pMainWnd->EnableWindow(FALSE);
  OnIdle(0);
  CSVGTestingProgressDlg dialog;
  dialog.m_pTestRun = m_pTestRun.get();
  dialog.m_fnShown = [this] { ShowStartupTip(); };
  dialog.DoModal();
  if (m_pTestRun->m_bExit) m_pMainWnd->PostMessage(WM_CLOSE);
  m_pMainWnd->EnableWindow(TRUE);
  m_pMainWnd->ShowWindow(nShowCmd == SW_SHOWMINIMIZED ? SW_SHOWNORMAL : nShowCmd);
  m_pMainWnd->SetFocus();
}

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
  std::string strName, strPattern;
  SplitFilterString(KLoadString(IDS_DRAWINGS_FILTER), strName, strPattern);
  if (!strName.empty() && !strPattern.empty()) request.strFilter = strName + '|' + strPattern;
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

bool CSorvaleApp::PrintFiles(const CCommandLineInfo& info) {
  std::vector<std::string> names = info.m_fileNames;
  if (names.empty() && !info.m_strFileName.empty()) names.push_back(info.m_strFileName);
  if (names.empty()) return false;
  // Nobody is there to answer a box: what reading a file finds goes to the error output.
  VErrorMessageDisplay* pDisplay = KGetErrorMessageDisplay();
  KSetErrorMessageDisplay(nullptr);
  bool bAllPrinted = true;
  for (const std::string& strName : names) {
    // A file that cannot be opened at all is told on the error output, as a failed print is:
    // nobody is there to answer a box.
    if (const std::string strWhy = KUnreadableFileReason(strName.c_str()); !strWhy.empty()) {
      bAllPrinted = false;
      std::fprintf(stderr, "sorvale: %s was not printed: it could not be opened (%s)\n", KEscapeControls(strName).c_str(), strWhy.c_str());
      continue;
    }
    CDocument* pDoc = OpenDocumentFile(strName.c_str());  // a file that fails to read says why
    if (!pDoc) {
      bAllPrinted = false;
      std::fprintf(stderr, "sorvale: %s was not printed: it is not a drawing that can be read\n", KEscapeControls(strName).c_str());
      continue;
    }
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos ? pDoc->GetNextView(pos) : nullptr;
    const int nResult = pView ? pView->DoFilePrint(false) : kPrintFailed;
    if (nResult != kPrintDone) {
      // Printing from the command line has no one to answer a box: the reason goes to the
      // error output and the exit status says it failed.
      bAllPrinted = false;
      std::fprintf(stderr, "sorvale: %s was not printed: no printer is installed, or the printer refused the job\n",
                   KEscapeControls(strName).c_str());
    }
    pDoc->OnCloseDocument();
  }
  KSetErrorMessageDisplay(pDisplay);
  return bAllPrinted;
}
