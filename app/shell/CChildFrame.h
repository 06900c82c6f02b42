#pragma once
// A drawing's tab: the frame of one file with three views of it, the drawing (canvas), its XML
// source and a web preview, of which one shows at a time. The frame coordinates their three
// documents (one title, path, modified flag and Save), hands the content across when the user
// switches views, lists the source's problems in its output text, saves from any view, exports
// the drawing as a JPEG or BMP picture and hands it to the user's browsers and text editors.

#include <string>
#include <vector>

#include "app/doc/CCoordinatedDocument.h"
#include "app/shell/CUserFileLocations.h"
#include "platform/ui/controls/CTabCtrl.h"
#include "platform/ui/core/CDialogBar.h"
#include "platform/ui/core/CEdit.h"
#include "platform/ui/core/CMDIFrameWnd.h"

class CCmdUI;
class CMenu;
class CSorvaleDoc;
class CSorvaleSourceDoc;
class CWebPreviewDoc;
class CView;
class VIVectorObject;

// Commands and strings of the frame.
enum : UINT {
  ID_VIEW_CANVAS = 32920,
  ID_VIEW_SOURCE = 32921,
  ID_VIEW_PREVIEW = 32922,
  ID_FILE_EXPORT_RASTER = 32836,
  ID_BROWSER_FIRST = 32837,
  ID_BROWSER_LAST = 32846,
  ID_EDITOR_FIRST = 32847,
  ID_EDITOR_LAST = 32856,
  ID_GENERAL_PREFERENCES = 32833,
  IDD_VIEW_TABS = 103,
  IDC_VIEW_TABS = 1250,
  IDD_SOURCE_BAR = 27061,
  IDC_SOURCE_VALIDATE = 3320,
  IDC_SOURCE_SETTINGS = 3321,
  IDD_OUTPUT = 27134,
  IDC_OUTPUT_TEXT = 3317,
  IDS_TAB_CANVAS = 27054,
  IDS_SAVE_WITH_ERRORS = 27057,
  IDS_ERROR_LINE = 10002,
  IDS_EDITOR_FAILED = 32812,
  IDS_BROWSER_LAUNCH_FAILED = 32813,
  IDS_NO_BROWSER = 61476,
  IDS_NO_EDITOR = 61477,
  IDS_EXPORT_FILTER = 61478,
};

// Export formats stored under "Export"\"ExportAsRasterFormat".
enum : int { kExportFormatBMP = 1, kExportFormatJPEG = 17 };
// The format a raster export writes for the name chosen with the type list at nFilterIndex (1
// JPEG, else BMP), and the name it writes: a name ending in .jpg, .jpeg or .jif (any case) is
// JPEG and one ending in .bmp BMP, whatever the list shows; any other name is of the chosen type
// and gets its extension added, so that the file's name and format agree.
int KRasterExportFormat(std::string& strPath, int nFilterIndex);
// The largest side an export renders.
constexpr double kMaxExportSide = 32767;
// Writes the drawing under the root svg element to the path as a picture in the format, at the
// size the drawing shows at 100 % (KDrawingSize). Empty when the file was written, else the
// box's text: that the drawing was not exported, the file, and why in words.
std::string KExportRasterImage(VIVectorObject* pRoot, const std::string& strPath, int nFormat);

// "<folder><prefix><n in hex>.svg" for the first of 100 numbers from the clock's that names
// no file; empty when all name one.
std::string KFreeTickName(const std::string& strFolder, const char* pszPrefix);
// The user's programs of one kind (0 text editors, 1 web browsers): paths and names.
void KLoadProgramList(int nSet, std::vector<std::string>& paths, std::vector<std::string>& names);
// The browser (nSet 1) or editor (0) item of a pop-up becomes a sub-menu of the programs when
// there are several (ten at most, "&1" to "&9" and "1&0"), else the plain item.
void KUpdateProgramSubmenu(CMenu& popup, int nSet);

// The frame's tab strip: its tab control runs over the screen's width, so no resize of the
// frame ever shows its end.
class CViewTabBar : public CDialogBar {
 public:
  CTabCtrl m_tabCtrl;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  void PlaceTabs(int cyBar);
};

// The source bar: Validate and Settings..., whose commands the frame handles.
class CSourceDlgBar : public CDialogBar {};

// The output bar: a read-only text of the source's problems, filling the bar.
// The output's text: a double-click on a problem's line shows its place in the source.
class COutputText : public CEdit {
 protected:
  void OnLButtonDblClk(UINT nFlags, POINT pt) override;
};

class COutputDlg : public CDialogBar {
 public:
  COutputText m_text;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy) override;
};

class CChildFrame : public CMDIChildWnd, public CDocCoordinator {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  ~CChildFrame() override;

  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The document of the drawing tab's view; null before the client area exists.
  CSorvaleDoc* GetDrawingDocument();
  CSorvaleSourceDoc* GetSourceDocument();
  CWebPreviewDoc* GetPreviewDocument();
  CView* GetTabView(int nTab) const { return nTab >= 0 && nTab < 3 ? m_tabs[nTab] : nullptr; }
  int GetCurrentTab() const { return m_nCurrentTab; }
  // Shows tab 0 (canvas), 1 (source) or 2 (preview) after bringing its document up to date;
  // false (with a beep) when that fails or the source's errors forbid the canvas.
  bool SelectViewTab(int nTab);
  // The output text becomes one line per problem; with bShow the output shows.
  void ShowSourceErrors(CSAXErrorCollection* pErrors, bool bShow);
  // The source tab shows, its caret at the place of the problem listed on that line of the
  // output (from 0); false when the line lists none.
  bool ShowProblemInSource(int nOutputLine);
  const std::string& GetOutputText() const { return m_strOutput; }
  bool IsOutputShown() const;
  CViewTabBar& GetTabBar() { return m_wndTabBar; }
  // The source's bar and the output, made by the first call (a drawing opens without them).
  CSourceDlgBar& GetSourceBar() {
    MakeSourceBars();
    return m_wndSourceBar;
  }
  COutputDlg& GetOutputBar() {
    MakeSourceBars();
    return m_wndOutput;
  }
  // Saves the frame's content from the source or preview tab: checks the text, asks about its
  // errors, asks as the drawing's own save does before it writes over a file another tab holds
  // or one changed on disk (bNameChosen: the user just picked the name), writes it (reporting a
  // failure once) and marks every document saved.
  bool SaveCoordinatedDocument(const char* pszPathName, bool bReplace, bool bNameChosen = false);
  void ShowInBrowser(int nIndex);
  void SendToEditor(int nIndex);
  const std::string& GetBrowserTempPath() const { return m_strPreviewTemp; }
  const std::string& GetEditorTempPath() const { return m_strSourceTemp; }
  // Sends the closing focus hint (unless closing was set), then destroys the frame.
  BOOL DestroyWindow() override;
  // Every source view of every frame shows its text again.
  static void UpdateAllSourceViews();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;

 protected:
  BOOL OnCreateClient(CCreateContext* pContext) override;
  int OnCreate() override;
  // The tab strip's notifications: a click on a tab switches to it.
  LRESULT OnNotifyMessage(WPARAM wParam, LPARAM lParam);
  void OnClose() override;
  void OnDestroy() override;
  // wParam the tab to show, lParam the problems to list or 0: 1 when shown, else 0.
  LRESULT OnShowSourceErrors(WPARAM wParam, LPARAM lParam);
  LRESULT OnMdiActivate(WPARAM wParam, LPARAM lParam);
  void OnViewTab(UINT nID);
  void OnUpdateViewTab(CCmdUI* pCmdUI);
  void OnExportRaster();
  void OnShowInBrowser();
  void OnSendToEditor();
  void OnUpdateDrawingOrSource(CCmdUI* pCmdUI);
  // The source bar: Validate parses the frame's text and lists its problems (the output hides
  // when there are none); Settings opens the source view's font and colours.
  void OnValidateSource();
  void OnSourceSettings();

 private:
  // The browser and editor commands: the programs, the temporary file, the launch.
  void LaunchProgram(int nSet, int nIndex, std::string& rTempPath);
  void AskForPrograms(int nSet);
  // Empty, or the text of the failure of the export to the path in the format.
  std::string ExportRaster(const std::string& strPath, int nFormat);
  CView* CreateTabView(CCoordinatedDocument* pDoc, const CRuntimeClass* pViewClass, UINT nID);
  void AddTab(int nTab, CView* pView);
  void ShowOutput(bool bShow);
  // Decodes the text and keeps its problems with it (bShowErrors also lists them to the user in
  // the decoder's dialog): the decoder's result.
  static int ParseText(CTextBufferTransferData& text, CSAXErrorCollection& errors, const std::string& strBase,
                       bool bShowErrors);

  // Makes the source's bar and the output, hidden, unless they are made; false when they cannot be.
  bool MakeSourceBars();
  // Another document's change reaches the source or preview tab that shows.
  void OnContentChanged(CCoordinatedDocument* pSource) override;

  CView* m_tabs[3] = {nullptr, nullptr, nullptr};
  bool m_bClosing = false;
  int m_nCurrentTab = -2;
  std::string m_strPreviewTemp;
  std::string m_strSourceTemp;
  std::string m_strOutput;
  std::vector<std::pair<int, int>> m_outputPlaces;  // line and column of each output line's problem
  CViewTabBar m_wndTabBar;
  CSourceDlgBar m_wndSourceBar;
  COutputDlg m_wndOutput;
  // The source and preview documents belong to the frame.
  CSorvaleSourceDoc* m_pSourceDoc = nullptr;
  CWebPreviewDoc* m_pPreviewDoc = nullptr;
  DECLARE_MESSAGE_MAP()
};
