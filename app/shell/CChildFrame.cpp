/*
 * Runs a drawing's window, which shows one drawing in three forms behind a tab strip: canvas,
 * source text and preview. Each form has its own document and view, and SelectViewTab first has
 * the target document brought up to date, then swaps the views, or stays where it is when that
 * fails. Saving, validating and launching an editor or browser read the text from
 * GetTransferData(0) rather than from the view on show. Problems found in that text fill an output
 * strip whose lines lead back to places in the source. OnCreateClient builds the tabs and
 * documents that the rest relies on, and OnDestroy deletes the two documents the frame made
 * itself.
 */
#include "app/shell/CChildFrame.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <list>
#include <system_error>

#include "app/commands/CCmdVectorReplace.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/notify/AppUIHints.h"
#include "app/res/AppStrings.h"
#include "app/shell/CCommandHistoryDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CSorvaleApp.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "app/shell/CWebPreviewDoc.h"
#include "app/tools/NodeCommands.h"
#include "app/view/CSorvaleView.h"
#include "app/view/ViewSettings.h"
#include "app/util/WriteFailure.h"
#include "platform/ErrorMessage.h"
#include "platform/ErrorText.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"
#include "platform/files/KPrivateTemp.h"
#include "platform/files/KReplaceFile.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/settings/Repository.h"
#include "platform/ui/controls/UiNotify.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/UiInput.h"
#include "raster/fileformat/EncodeFlat.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "svgdecode/decode/DecodeSVG.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

namespace {

// Indexed by tab number, the same number m_tabs and m_nCurrentTab use: 0 the drawing, 1 the
// source, 2 the preview.
constexpr UINT kTabStrings[3] = {27054, 27055, 27056};
// The source and preview views start with these ids; SelectViewTab then trades ids so that the
// view on show holds AFX_IDW_PANE_FIRST.
constexpr UINT kPaneSource = AFX_IDW_PANE_FIRST + 1;
constexpr UINT kPanePreview = AFX_IDW_PANE_FIRST + 2;
constexpr UINT kWarningBeep = 0x30;
// The bars align on the top with a bottom border, tooltips and status prompts.
constexpr DWORD kFrameBarStyle = DWORD{CBRS_ALIGN_TOP} | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY;

CWinApp* App() { return AfxGetApp(); }

void Beep() {
  if (VUiHost* pHost = KGetUiHost()) pHost->MessageBeep(kWarningBeep);
}

void ReportCode(int nCode) { KelmLibErrorMessage(KGetApplicationName().c_str(), nCode); }

// The text of a box that tells of an export that wrote nothing: the file, then why.
std::string ExportFailure(const std::string& strPath, const std::string& strWhy) {
  return "The drawing could not be exported to\n" + strPath + "\n" + strWhy;
}

// The profile keys of a program set: the editors, then the browsers.
struct SProgramSet {
  const char* pszPrefix;
  // Id of the plain menu item that stands in place of a sub-menu while at most one program is
  // listed.
  UINT nCommand;
  // Id of the sub-menu's first entry; entry i has the id nFirst + i, and OnCmdMsg subtracts the
  // same base to get the index back.
  UINT nFirst;
  UINT nNameId;
  UINT nAskId;
  UINT nFailedId;
  const char* pszTempPrefix;
  // File name used when KFreeTickName finds no free one.
  const char* pszFallback;
};
// Callers pass the index as a bare number, 0 for editors and 1 for browsers, so the order of the
// two rows must stay.
constexpr SProgramSet kSets[2] = {
    {"TextEditors", 32800, ID_EDITOR_FIRST, IDS_TEXT_EDITORS, IDS_NO_EDITOR, IDS_EDITOR_FAILED, "~src_", "~src_temp.svg"},
    {"WebBrowsers", 32835, ID_BROWSER_FIRST, IDS_WEB_BROWSERS, IDS_NO_BROWSER, IDS_BROWSER_LAUNCH_FAILED, "~prev_",
     "~prev_xxx.svg"},
};

// Registered in OnCreateClient as the drawing document's source of update commands; each call
// returns a newly allocated command holding the given content.
CCommand* MakeUpdateCommand(VIVectorSVGDocument* pContent) {
  auto* pCommand = new CCmdVectorUpdateSVG;
  pCommand->SetNewContent(pContent);
  return pCommand;
}

const CEncodeOptions* AppEncodeOptions() {
  auto* pApp = dynamic_cast<CSorvaleApp*>(App());
  return pApp ? &pApp->GetEncodeOptions() : nullptr;
}

std::string BuildSaveFilter(CDocTemplate* pTemplate) {
  std::string strFilter;
  CSorvaleApp::AppendFilterSuffix(strFilter, pTemplate);
  return strFilter;
}

// Warnings do not count, which is what lets SelectViewTab open the canvas on a text that has
// nothing worse.
bool HasErrorOrWorse(CSAXErrorCollection& errors) {
  for (int i = 0; i < errors.GetCount(); ++i)
    if (errors.GetAt(i).nSeverity == kSeverityError || errors.GetAt(i).nSeverity == kSeverityFatal) return true;
  return false;
}

}  // namespace

// Tries a hundred names made of the prefix and the tick count in hex. With "~src_" and a count of
// 255 the first is "~src_ff.svg" and the second "~src_100.svg". The folder is joined as it stands,
// so it must end in a separator. The file is not created here, and an empty result means that the
// hundred names were all taken.
std::string KFreeTickName(const std::string& strFolder, const char* pszPrefix) {
  VUiHost* pHost = KGetUiHost();
  const unsigned long nTicks = pHost ? pHost->GetTickCount() : 0;
  for (unsigned long i = 0; i < 100; ++i) {
    char szName[64];
    // The mask keeps the number to 32 bits, so a count near the top wraps to 0 instead of growing
    // longer.
    std::snprintf(szName, sizeof szName, "%s%lx.svg", pszPrefix, (nTicks + i) & 0xFFFFFFFFul);
    std::error_code ec;
    if (!std::filesystem::exists(strFolder + szName, ec)) return strFolder + szName;
  }
  return std::string();
}

// Replaces the contents of both vectors. The menu numbers its entries by names while LaunchProgram
// looks the index up in paths, so index i has to mean the same program in both.
void KLoadProgramList(int nSet, std::vector<std::string>& paths, std::vector<std::string>& names) {
  const CUserFileSet programs(static_cast<int>(kSets[nSet].nNameId), "FileLocations", kSets[nSet].pszPrefix, 1,
                              IDS_PROGRAM_FILTER, true);
  paths.assign(programs.GetPaths().begin(), programs.GetPaths().end());
  names.assign(programs.GetNames().begin(), programs.GetNames().end());
}

// Rebuilds the menu entry of one program set in place. The entry may be a plain command or a
// sub-menu from an earlier call, so both forms are searched for; the old one is removed and its
// text and position are used again. A menu without the entry is left alone.
void KUpdateProgramSubmenu(CMenu& popup, int nSet) {
  const SProgramSet& set = kSets[nSet];
  int nPos = popup.GetMenuItemCount() - 1;
  for (; nPos >= 0; --nPos) {
    if (popup.GetMenuItemID(nPos) == set.nCommand) break;
    const CMenu* pSub = popup.GetSubMenu(nPos);
    // A sub-menu has no command of its own to compare, so it is recognised by the id of its first
    // entry.
    if (pSub && pSub->GetMenuItemCount() > 0 && pSub->GetMenuItemID(0) == set.nFirst) break;
  }
  if (nPos < 0) return;
  // The text has to be read before RemoveMenu takes the item away.
  const std::string strText = popup.GetMenuString(static_cast<UINT>(nPos), MF_BYPOSITION);
  popup.RemoveMenu(static_cast<UINT>(nPos), MF_BYPOSITION);
  std::vector<std::string> paths, names;
  KLoadProgramList(nSet, paths, names);
  BOOL bInserted;
  if (names.size() > 1) {
    CMenu programs;
    // At most ten programs are listed. The first nine get the digits 1 to 9 as access keys; the
    // tenth, i = 9, is written "1&0" and so answers to 0, with the id nFirst + 9.
    for (size_t i = 0; i < names.size() && i < 10; ++i) {
      const std::string strPrefix = i < 9 ? "&" + std::to_string(i + 1) : std::string("1&0");
      programs.AppendItem(set.nFirst + static_cast<UINT>(i), strPrefix + "  " + names[i]);
    }
    bInserted = popup.InsertMenu(static_cast<UINT>(nPos), MF_BYPOSITION | MF_POPUP, 0, strText, &programs);
  } else {
    bInserted = popup.InsertMenu(static_cast<UINT>(nPos), MF_BYPOSITION, set.nCommand, strText);
  }
  if (!bInserted) popup.EnableMenuItem(set.nCommand, MF_GRAYED);
}

void CViewTabBar::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_VIEW_TABS, m_tabCtrl); }

BOOL CViewTabBar::OnInitDialog() {
  // UpdateData runs DoDataExchange, which attaches m_tabCtrl to its window; placing or showing the
  // control has to wait for that.
  if (!UpdateData(FALSE)) return FALSE;
  RECT rc{};
  GetClientRect(&rc);
  PlaceTabs(rc.bottom);
  m_tabCtrl.ShowWindow(SW_SHOW);
  return TRUE;
}

void CViewTabBar::OnSize(UINT nType, int cx, int cy) {
  CDialogBar::OnSize(nType, cx, cy);
  // A size message can arrive before the control is attached, and then there is nothing to place
  // yet.
  if (m_tabCtrl.m_hWnd) PlaceTabs(cy);
}

// The tab control runs past the bar's left, right and bottom edges, so that only its row and
// the top of its page frame show; it ends two pixels below the bar, where the frame's two
// bottom lines stay out of sight, and is painted no further.
void CViewTabBar::PlaceTabs(int cyBar) {
  VUiHost* pHost = KGetUiHost();
  const int cxScreen = pHost ? pHost->GetSystemMetrics(SM_CXSCREEN) : 1920;
  // For a bar 24 pixels high the bottom edge lands at 26. A bar of height 0 counts as 1, which
  // gives a bottom of 3 and keeps the rectangle from turning over.
  m_tabCtrl.MoveWindow(RECT{-1, 1, cxScreen, std::max(cyBar, 1) + 2});
}

void COutputDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_OUTPUT_TEXT, m_text); }

BOOL COutputDlg::OnInitDialog() { return UpdateData(FALSE); }

void COutputDlg::OnSize(UINT /*nType*/, int cx, int cy) {
  // Leaves a one-pixel margin around the text. With cx = 0 the right edge is held at 1, so the
  // width becomes zero instead of negative.
  if (CWnd* pText = GetDlgItem(IDC_OUTPUT_TEXT)) pText->MoveWindow(RECT{1, 1, std::max(1, cx - 1), std::max(1, cy - 1)});
}

void COutputText::OnLButtonDblClk(UINT nFlags, POINT pt) {
  CEdit::OnLButtonDblClk(nFlags, pt);
  int nStart = 0, nEnd = 0;
  GetSel(nStart, nEnd);
  const std::string strText = GetWindowText();
  const int nLine = static_cast<int>(std::count(strText.begin(), strText.begin() + std::clamp<int>(nStart, 0, static_cast<int>(strText.size())), '\n'));
  CWnd* pBar = GetParent();
  if (auto* pFrame = dynamic_cast<CChildFrame*>(pBar ? pBar->GetParent() : nullptr)) pFrame->ShowProblemInSource(nLine);
}

// 32800 and 32835 are the nCommand values of kSets and must match them. The sub-menu ids from
// ID_BROWSER_FIRST to ID_EDITOR_LAST have just an update handler here, because OnCmdMsg takes
// their commands before the map is consulted.
BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_MESSAGE(WM_NOTIFY, OnNotifyMessage)
  ON_MESSAGE(WM_SHOWSOURCEERRORS, OnShowSourceErrors)
  ON_MESSAGE(WM_MDIACTIVATE, OnMdiActivate)
  ON_COMMAND_RANGE(ID_VIEW_CANVAS, ID_VIEW_PREVIEW, OnViewTab)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_CANVAS, ID_VIEW_PREVIEW, OnUpdateViewTab)
  ON_COMMAND(ID_FILE_EXPORT_RASTER, OnExportRaster)
  ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT_RASTER, OnUpdateDrawingOrSource)
  ON_COMMAND(32835, OnShowInBrowser)
  ON_UPDATE_COMMAND_UI(32835, OnUpdateDrawingOrSource)
  ON_COMMAND(32800, OnSendToEditor)
  ON_UPDATE_COMMAND_UI(32800, OnUpdateDrawingOrSource)
  ON_UPDATE_COMMAND_UI_RANGE(ID_BROWSER_FIRST, ID_EDITOR_LAST, OnUpdateDrawingOrSource)
  ON_COMMAND(IDC_SOURCE_VALIDATE, OnValidateSource)
  ON_COMMAND(IDC_SOURCE_SETTINGS, OnSourceSettings)
END_MESSAGE_MAP()

CChildFrame::~CChildFrame() {
  // The temporary files last as long as the frame, since a program started with one may read it at
  // any time. The error_code form of remove keeps a file that cannot be deleted from throwing out
  // of the destructor.
  std::error_code ec;
  if (!m_strPreviewTemp.empty()) std::filesystem::remove(m_strPreviewTemp, ec);
  if (!m_strSourceTemp.empty()) std::filesystem::remove(m_strSourceTemp, ec);
}

CView* CChildFrame::CreateTabView(CCoordinatedDocument* pDoc, const CRuntimeClass* pViewClass, UINT nID) {
  CCreateContext context;
  context.m_pNewViewClass = pViewClass;
  context.m_pCurrentDoc = pDoc;
  CView* pView = CreateView(&context, nID);
  if (pView) pView->ShowWindow(SW_HIDE);
  return pView;
}

// The drawing's view is the frame's pane; the source and preview documents and their views
// are the frame's own, hidden until their tabs are chosen.
BOOL CChildFrame::OnCreateClient(CCreateContext* pContext) {
  // These hooks belong to the document classes, not to this frame, so each new frame sets the same
  // values again. They are in place before the base call, which makes the drawing's view.
  CSorvaleDoc::SetUpdateCommandFactory(MakeUpdateCommand);
  CSorvaleDoc::SetHistoryChooser(KChooseFromHistory);
  CSorvaleDoc::SetNodeCommandHandler(KHandleNodeCommand);
  CCoordinatedDocument::SetFilterBuilder(BuildSaveFilter);
  CSorvaleDoc::SetEncodeOptionsSource(AppEncodeOptions);
  if (!CMDIChildWnd::OnCreateClient(pContext)) return FALSE;
  // The strip must exist before the first AddTab, which inserts a label only into a tab control
  // that has a window.
  if (!m_wndTabBar.Create(this, IDD_VIEW_TABS, kFrameBarStyle, IDD_VIEW_TABS)) return FALSE;
  auto* pDrawing = pContext ? dynamic_cast<CCoordinatedDocument*>(pContext->m_pCurrentDoc) : nullptr;
  AddTab(0, dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST)));
  if (m_tabs[0]) SetActiveView(m_tabs[0]);
  // Only a CSorvaleDoc gets the source and preview tabs; with another kind of document the frame
  // keeps its single tab.
  if (pDrawing && dynamic_cast<CSorvaleDoc*>(pDrawing)) {
    m_pSourceDoc = new CSorvaleSourceDoc;
    m_pSourceDoc->OnNewDocument();
    AddTab(1, CreateTabView(m_pSourceDoc, RUNTIME_CLASS(CSorvaleSourceView), kPaneSource));
    m_pPreviewDoc = new CWebPreviewDoc;
    AddTab(2, CreateTabView(m_pPreviewDoc, RUNTIME_CLASS(CWebPreviewView), kPanePreview));
    if (!m_tabs[1] || !m_tabs[2]) return FALSE;
  }
  m_nCurrentTab = 0;
  if (m_wndTabBar.m_tabCtrl.m_hWnd) m_wndTabBar.m_tabCtrl.SetCurSel(0);
  AddDocument(pDrawing);
  AddDocument(m_pSourceDoc);
  AddDocument(m_pPreviewDoc);
  return TRUE;
}

// The slot number is also the label's position in the strip, so the tabs have to be added in the
// order 0, 1, 2. A null view leaves its slot empty and adds no label, which OnCreateClient checks
// for afterwards.
void CChildFrame::AddTab(int nTab, CView* pView) {
  m_tabs[nTab] = pView;
  if (pView && m_wndTabBar.m_tabCtrl.m_hWnd) m_wndTabBar.m_tabCtrl.InsertItem(nTab, KLoadString(kTabStrings[nTab]).c_str());
}

// The tab strip shows; the source bar and the output are made when first needed.
int CChildFrame::OnCreate() {
  if (CMDIChildWnd::OnCreate() == -1) return -1;
  if (m_wndTabBar.m_hWnd) m_wndTabBar.ShowWindow(SW_SHOW);
  return 0;
}

// Made after the strip, so that the output lies between it and the view. The source bar stays
// hidden; the output waits for problems to list.
bool CChildFrame::MakeSourceBars() {
  if (m_wndSourceBar.m_hWnd && m_wndOutput.m_hWnd) return true;
  if (!m_hWnd) return false;
  if (!m_wndSourceBar.m_hWnd) {
    if (!m_wndSourceBar.Create(this, IDD_SOURCE_BAR, kFrameBarStyle, IDD_SOURCE_BAR)) return false;
    m_wndSourceBar.ShowWindow(SW_HIDE);
  }
  if (!m_wndOutput.m_hWnd) {
    if (!m_wndOutput.Create(this, IDD_OUTPUT, kFrameBarStyle, IDD_OUTPUT)) return false;
    if (m_wndOutput.IsWindowVisible()) ShowControlBar(&m_wndOutput, FALSE, FALSE);
    // Problems may have been collected before the bar existed; ShowSourceErrors keeps their text
    // in m_strOutput, and it is copied into the new control here.
    m_wndOutput.SetDlgItemText(IDC_OUTPUT_TEXT, m_strOutput.c_str());
  }
  return true;
}

bool CChildFrame::IsOutputShown() const { return m_wndOutput.m_hWnd && m_wndOutput.IsWindowVisible(); }

// Showing makes the bars if need be, hiding does not. When the strip is already in the wanted
// state nothing is done, which saves a call to ShowControlBar.
void CChildFrame::ShowOutput(bool bShow) {
  if (bShow) MakeSourceBars();
  if (!m_wndOutput.m_hWnd || (m_wndOutput.IsWindowVisible() != FALSE) == bShow) return;
  ShowControlBar(&m_wndOutput, bShow ? TRUE : FALSE, FALSE);
}

LRESULT CChildFrame::OnNotifyMessage(WPARAM wParam, LPARAM lParam) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  if (wParam != IDC_VIEW_TABS || !pHeader) return 0;
  // The tab control has already moved its selection when this code arrives, which is why
  // SelectViewTab sets the strip back when it refuses.
  if (pHeader->code == TCN_SELCHANGE) SelectViewTab(m_wndTabBar.m_tabCtrl.GetCurSel());
  return 0;
}

CSorvaleDoc* CChildFrame::GetDrawingDocument() {
  auto* pView = dynamic_cast<CSorvaleView*>(m_tabs[0]);
  // Covers the time before AddTab has filled slot 0. The cast matters, because after a switch the
  // view with this id may be the source or the preview.
  if (!pView) pView = dynamic_cast<CSorvaleView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
  return pView ? pView->GetDocument() : nullptr;
}

CSorvaleSourceDoc* CChildFrame::GetSourceDocument() { return m_pSourceDoc; }

CWebPreviewDoc* CChildFrame::GetPreviewDocument() { return m_pPreviewDoc; }

void CChildFrame::RecalcLayout(BOOL bNotify) { CMDIChildWnd::RecalcLayout(bNotify); }

// The title comes from the drawing's view whichever tab shows; the base class titles the window
// only when no such view is found.
void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (auto* pView = dynamic_cast<CSorvaleView*>(m_tabs[0] ? m_tabs[0] : GetActiveView())) {
    pView->UpdateTitle();
    return;
  }
  CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
}

// Works in two stages: whatever can refuse the switch comes before any view is hidden, so a
// refusal leaves the old tab complete and returns false. Asking for the tab already on show
// succeeds without doing anything. Both the old and the new view need a coordinated document.
bool CChildFrame::SelectViewTab(int nTab) {
  if (nTab == m_nCurrentTab) return true;
  CView* pOldView = GetTabView(m_nCurrentTab);
  CView* pNewView = GetTabView(nTab);
  auto* pOldDoc = pOldView ? dynamic_cast<CCoordinatedDocument*>(pOldView->GetDocument()) : nullptr;
  auto* pNewDoc = pNewView ? dynamic_cast<CCoordinatedDocument*>(pNewView->GetDocument()) : nullptr;
  if (!pOldDoc || !pNewDoc) return false;
  bool bApplied = BringUpToDate(pNewDoc);
  bool bErrorsShown = false;
  if (auto* pText = dynamic_cast<CTextBufferTransferData*>(FindTransferData(0))) {
    // The list is refreshed on each attempt but not opened yet. An error or fatal record bars the
    // way to the canvas, tab 0, while this check lets the source and preview through: a single
    // warning leaves bApplied as it was, and a single error with nTab 0 makes it false.
    ShowSourceErrors(&pText->GetErrors(), false);
    if (pText->GetErrors().GetCount() > 0) {
      bErrorsShown = true;
      if (nTab == 0 && HasErrorOrWorse(pText->GetErrors())) bApplied = false;
    }
  }
  CTabCtrl& tabs = m_wndTabBar.m_tabCtrl;
  if (!bApplied) {
    // A click has already moved the strip to the tab that was refused.
    if (tabs.m_hWnd) tabs.SetCurSel(m_nCurrentTab);
    if (bErrorsShown && m_nCurrentTab == 1) ShowOutput(true);
    if (CWnd* pText = m_wndOutput.GetDlgItem(IDC_OUTPUT_TEXT); pText && IsOutputShown()) pText->SetFocus();
    Beep();
    return false;
  }
  // The output belongs to the source tab, so this also closes it when the source is left.
  ShowOutput(nTab == 1 && bErrorsShown);
  CWaitCursor wait;
  // The old document is told that it loses the focus while its view is still shown and active.
  BroadcastDocFocusChange(pOldDoc, false, false);
  pOldView->ShowWindow(SW_HIDE);
  if (tabs.m_hWnd) tabs.SetCurSel(nTab);
  // The tab strip keeps the borders it was made with: a top border added at the first switch
  // would make it taller, and every view under it would come back a pixel lower.
  if (m_wndSourceBar.m_hWnd) {
    m_wndSourceBar.SetBarStyle(m_wndSourceBar.GetBarStyle() & ~DWORD{CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM});
    m_wndSourceBar.ShowWindow(SW_HIDE);
  }
  // The two views trade ids, so one view at a time holds AFX_IDW_PANE_FIRST and no id is used
  // twice. Going from canvas to source gives the canvas kPaneSource; going on to the preview then
  // gives the source kPanePreview.
  const UINT nOldId = pNewView->GetDlgCtrlID();
  pNewView->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
  pOldView->SetDlgCtrlID(nOldId);
  SetActiveView(pNewView);
  // The source is edited under the main frame's own menu with the editor's commands, and its
  // keys come before the drawing's.
  CMenu menu;
  menu.LoadMenu(nTab == 1 ? IDR_SOURCE_TAB : IDR_SVGTYPE);
  SetSharedMenu(menu);
  SetPartAccelTable(nTab == 1 ? static_cast<UINT>(IDR_SOURCE_TAB) : 0u);
  // Set before the menu update and the broadcasts, so that code they call back into sees the new
  // tab as the current one.
  m_nCurrentTab = nTab;
  // The main frame's menu follows its active child; a frame switched in the background must not
  // replace it.
  if (CMDIFrameWnd* pMain = GetMDIFrame(); pMain && pMain->MDIGetActive() == this) pMain->OnUpdateFrameMenu();
  BroadcastDocFocusChange(pNewDoc, true, false);
  BroadcastDomChange(nullptr, 0);
  RecalcLayout();
  // Shown after the layout, so that the view appears at its final place and size.
  pNewView->ShowWindow(SW_SHOW);
  return true;
}

// Replaces the problem list; a null collection just empties it. The text is kept even while the
// output bar has no window, and bShow decides whether the strip is opened as well.
void CChildFrame::ShowSourceErrors(CSAXErrorCollection* pErrors, bool bShow) {
  // Line n of m_strOutput and entry n of m_outputPlaces describe the same problem, so the two are
  // cleared and filled together.
  m_strOutput.clear();
  m_outputPlaces.clear();
  const std::string strFormat = KLoadString(IDS_ERROR_LINE);
  for (int i = 0; pErrors && i < pErrors->GetCount(); ++i) {
    const CSAXParseException& record = pErrors->GetAt(i);
    const std::string strMessage = KUtf16ToUtf8(static_cast<const char16_t*>(record.strMessage));
    // The 64 spare bytes are for the line number, the column number and the terminator; snprintf
    // cuts the text if it should still be too long.
    std::vector<char> line(strFormat.size() + strMessage.size() + 64);
    std::snprintf(line.data(), line.size(), strFormat.c_str(), record.nLine, record.nColumn, strMessage.c_str());
    m_strOutput += line.data();
    m_strOutput += '\n';
    // A message of several lines gives each of them the problem's place.
    const auto nLines = std::count(line.begin(), std::find(line.begin(), line.end(), '\0'), '\n') + 1;
    m_outputPlaces.insert(m_outputPlaces.end(), static_cast<size_t>(nLines), {record.nLine, record.nColumn});
  }
  if (m_wndOutput.m_hWnd) m_wndOutput.SetDlgItemText(IDC_OUTPUT_TEXT, m_strOutput.c_str());
  if (bShow) ShowOutput(true);
}

// Takes a zero-based output line. The text ends with a line break, so with two one-line problems a
// click in the empty third line asks for entry 2 of 2 and is turned down.
bool CChildFrame::ShowProblemInSource(int nOutputLine) {
  if (nOutputLine < 0 || static_cast<size_t>(nOutputLine) >= m_outputPlaces.size() || !m_pSourceDoc) return false;
  // The place is copied out before SelectViewTab runs, because that call may refill m_outputPlaces
  // through ShowSourceErrors.
  const auto [nLine, nColumn] = m_outputPlaces[static_cast<size_t>(nOutputLine)];
  // Source lines count from 1; a smaller number means that the problem has no place to go to.
  if (nLine < 1 || !SelectViewTab(1)) return false;
  m_pSourceDoc->GetEditModel().RequestCaret(nLine, nColumn);
  m_pSourceDoc->UpdateAllViews(nullptr, 0, nullptr);
  if (m_tabs[1]) m_tabs[1]->SetFocus();
  return true;
}

// Keeps the source or preview current while it is on show and another document changes. The
// document that made the change is not refreshed from itself, and the canvas, tab 0, is left to
// the update that SelectViewTab makes.
void CChildFrame::OnContentChanged(CCoordinatedDocument* pSource) {
  CView* pShown = GetTabView(m_nCurrentTab);
  auto* pShownDoc = pShown ? dynamic_cast<CCoordinatedDocument*>(pShown->GetDocument()) : nullptr;
  if (m_nCurrentTab > 0 && pShownDoc && pShownDoc != pSource) BringUpToDate(pShownDoc);
}

// wParam is the tab to show and lParam an optional problem list. wParam is unsigned, so the one
// comparison with 2 also rejects negative values. The list is set after the switch, because
// SelectViewTab may put its own list in the output. Returns 1 when the tab is on show, otherwise
// 0.
LRESULT CChildFrame::OnShowSourceErrors(WPARAM wParam, LPARAM lParam) {
  if (wParam > 2) return 0;
  if (!SelectViewTab(static_cast<int>(wParam))) return 0;
  if (lParam) ShowSourceErrors(reinterpret_cast<CSAXErrorCollection*>(lParam), true);
  return 1;
}

// The view commands must stay consecutive and in tab order, since the tab number is the distance
// from ID_VIEW_CANVAS.
void CChildFrame::OnViewTab(UINT nID) { SelectViewTab(static_cast<int>(nID - ID_VIEW_CANVAS)); }

void CChildFrame::OnUpdateViewTab(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - ID_VIEW_CANVAS) == m_nCurrentTab ? 1 : 0);
}

void CChildFrame::OnUpdateDrawingOrSource(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nCurrentTab == 0 || m_nCurrentTab == 1); }

// Decodes the text just to learn its problems: the decoded drawing is released on return. The list
// goes both to the caller and into the transfer data, where SelectViewTab reads it. Returns the
// decoder's result code, which a caller has to weigh together with the list.
int CChildFrame::ParseText(CTextBufferTransferData& text, CSAXErrorCollection& errors, const std::string& strBase,
                           bool bShowErrors) {
  TComPtr<VIVectorSVGDocument> decoded;
  const std::vector<unsigned char>& bytes = text.GetText();
  const int nParsed =
      DecodeSVGBuffer(bytes.data(), static_cast<int>(bytes.size()), &decoded, bShowErrors, &errors, strBase.c_str());
  text.GetErrors() = errors;
  return nParsed;
}

void CChildFrame::OnValidateSource() {
  CCoordinatedDocument* pDoc = GetPrimaryDocument();
  auto* pText = dynamic_cast<CTextBufferTransferData*>(GetTransferData(0));
  if (!pDoc || !pText) return;
  CSAXErrorCollection errors;
  ParseText(*pText, errors, pDoc->GetPathName(), false);  // the output lists them
  // An empty list still goes through here, so that problems from an earlier check are cleared
  // before the strip is closed.
  ShowSourceErrors(&errors, errors.GetCount() > 0);
  if (errors.GetCount() == 0) ShowOutput(false);
}

void CChildFrame::OnSourceSettings() {
  if (CMDIFrameWnd* pMain = GetMDIFrame()) pMain->SendMessage(WM_COMMAND, ID_SOURCE_VIEW_PREFERENCES);
}

// Picks the document to save, settles the path, parses the text, asks about problems and the
// target, writes, and then clears the modified state. Each early return gives false before that
// last step. Without bReplace the file is written but the document keeps its path name.
bool CChildFrame::SaveCoordinatedDocument(const char* pszPathName, bool bReplace, bool bNameChosen) {
  // From the preview the drawing is saved, unless the source holds text typed since: that text
  // is what the preview shows and what the user means to save.
  auto* pDoc = dynamic_cast<CCoordinatedDocument*>(GetActiveDocument());
  if (!pDoc || dynamic_cast<CWebPreviewDoc*>(pDoc))
    pDoc = GetHolder() && GetHolder() == m_pSourceDoc ? GetHolder() : GetPrimaryDocument();
  if (!pDoc) return false;
  // Cleared again by the matching call after a successful write; a cancelled or failed save leaves
  // it set.
  SetModifiedAll(pDoc, true);
  auto* pText = dynamic_cast<CTextBufferTransferData*>(GetTransferData(0));
  if (!pText) return false;
  std::string strPath = pszPathName ? pszPathName : "";
  // The path is the argument, else the primary document's own, else one the user is asked for. A
  // name from the prompt counts as chosen when ConfirmSaveTarget is called.
  if (strPath.empty() && GetPrimaryDocument()) strPath = GetPrimaryDocument()->GetPathName();
  if (strPath.empty()) {
    if (!pDoc->PromptSaveFileName(strPath, bReplace)) return false;
    bNameChosen = true;
  }
  CSAXErrorCollection errors;
  const int nParsed = ParseText(*pText, errors, pDoc->GetPathName(), true);
  if (nParsed == kResultOk) {
    if (errors.GetCount() > 0) {
      ShowSourceErrors(&errors, true);
      return false;
    }
    ShowOutput(false);
  } else if (errors.GetCount() == 0) {
    ShowOutput(false);
  } else {
    ShowSourceErrors(&errors, false);
    for (int i = 0; i < errors.GetCount(); ++i) {
      // One question covers the whole list. For a warning followed by two errors the loop skips
      // the warning, asks at the first error and, on OK, leaves without asking about the second.
      // If the list holds nothing but warnings, no question is put.
      if (errors.GetAt(i).nSeverity == kSeverityWarning) continue;
      if (AfxMessageBox(IDS_SAVE_WITH_ERRORS, MB_OKCANCEL) == IDCANCEL) {
        ShowOutput(true);
        return false;
      }
      break;
    }
  }
  CSorvaleDoc* pDrawing = GetDrawingDocument();
  if (pDrawing && !pDrawing->ConfirmSaveTarget(strPath, bNameChosen, bReplace, *pDoc)) return false;
  CWaitCursor wait;
  // A failed write leaves the file as it was: nothing to delete; the user hears of it once.
  int nResult;
  // The source document writes its text and the drawing writes itself, each with a result code;
  // another kind of document returns a plain yes or no, which is turned into a code so that one
  // report serves the three cases.
  if (auto* pSource = dynamic_cast<CSorvaleSourceDoc*>(pDoc)) nResult = pSource->SaveText(strPath.c_str());
  else if (auto* pDrawing = dynamic_cast<CSorvaleDoc*>(pDoc)) nResult = pDrawing->SaveFile(strPath.c_str(), false);
  else nResult = pDoc->OnSaveDocument(strPath.c_str()) ? 0 : KMakeError(kResultFailed);
  if (nResult != 0) {
    KReportSaveFailure(strPath, nResult);
    return false;
  }
  SetModifiedAll(pDoc, false);
  // The edit model keeps a modified flag of its own, separate from the document's.
  if (auto* pSource = dynamic_cast<CSorvaleSourceDoc*>(pDoc)) pSource->GetEditModel().SetModified(false);
  if (bReplace) pDoc->SetPathName(strPath.c_str());
  // Also covers a copy saved over the drawing's own file, where bReplace is false but the paths
  // are equal.
  if (pDrawing && (bReplace || strPath == pDrawing->GetPathName())) pDrawing->NoteFileSeen(strPath);
  return true;
}

// Starts in the folder of the last export if one is stored, else beside the drawing, else in the
// current folder. The name offered is the drawing's without its extension, or "SVG" for a drawing
// not yet saved.
void CChildFrame::OnExportRaster() {
  CSorvaleDoc* pDrawing = GetDrawingDocument();
  if (!pDrawing) return;
  std::filesystem::path name = pDrawing->GetPathName().empty() ? std::filesystem::path("SVG") : std::filesystem::path(pDrawing->GetPathName());
  std::string strFolder = name.has_parent_path() ? name.parent_path().string() : std::filesystem::current_path().string();
  CWinApp* pApp = App();
  const std::string strStored = pApp ? pApp->GetProfileString("Export", "ExportAsRasterFolder", "") : std::string();
  if (!strStored.empty()) strFolder = strStored;
  SFileDialogRequest request;
  request.bOpen = false;
  request.strTitle = KLoadString(IDS_EXPORT_TITLE);
  request.strFilter = KLoadString(IDS_EXPORT_FILTER);
  while (!request.strFilter.empty() && request.strFilter.back() == '|') request.strFilter.pop_back();
  request.strInitialPath = strFolder + "/" + name.stem().string();
  const int nStoredFormat = pApp ? pApp->GetProfileInt("Export", "ExportAsRasterFormat", 0) : 0;
  // Filter numbers start at 1, with JPEG first and BMP second; a stored value other than JPEG
  // selects BMP.
  request.nFilterIndex = nStoredFormat == kExportFormatJPEG ? 1 : 2;
  int nFilterChosen = request.nFilterIndex;
  // The host gets the address of nFilterChosen to report the filter picked; without a report the
  // stored choice stands.
  request.pnFilterChosen = &nFilterChosen;
  VUiHost* pHost = KGetUiHost();
  std::vector<std::string> paths;
  if (!pHost || !pHost->FileDialog(request, paths) || paths.empty()) return;
  std::string strPath = paths.front();
  // May add an extension to strPath, so it has to come before the path is used for writing.
  const int nFormat = KRasterExportFormat(strPath, nFilterChosen);
  if (pApp) {
    // Folder and format are remembered before the export runs, so they are kept even when it
    // fails.
    pApp->WriteProfileString("Export", "ExportAsRasterFolder", std::filesystem::path(strPath).parent_path().string().c_str());
    pApp->WriteProfileInt("Export", "ExportAsRasterFormat", nFormat);
  }
  const std::string strFailure = ExportRaster(strPath, nFormat);
  if (strFailure.empty()) return;
  if (VUiHost* pShown = KGetUiHost()) pShown->MessageBox(this, strFailure, KGetApplicationName(), MB_OK | MB_ICONERROR);
}

// A known extension in the typed name outranks the filter; otherwise the filter decides and its
// extension is added. "plan.v2" with filter 1 becomes "plan.v2.jpg", while "A.JPEG" is left as
// typed and means JPEG under either filter.
int KRasterExportFormat(std::string& strPath, int nFilterIndex) {
  std::string strExt = std::filesystem::path(strPath).extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 may be.
  for (char& c : strExt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (strExt == ".jpg" || strExt == ".jif" || strExt == ".jpeg") return kExportFormatJPEG;
  if (strExt == ".bmp") return kExportFormatBMP;
  const int nFormat = nFilterIndex == 1 ? kExportFormatJPEG : kExportFormatBMP;
  strPath += nFormat == kExportFormatJPEG ? ".jpg" : ".bmp";
  return nFormat;
}

// Returns an empty string on success and otherwise the text to show the user. The source tab
// parses its text afresh, so what has been typed is what gets exported. The preview leaves object
// empty, which KExportRasterImage answers with its message that there is no drawing.
std::string CChildFrame::ExportRaster(const std::string& strPath, int nFormat) {
  TComPtr<VIVectorObject> object;
  if (m_nCurrentTab == 0) {
    if (CSorvaleDoc* pDrawing = GetDrawingDocument()) object = pDrawing->GetRoot();
  } else if (m_nCurrentTab == 1) {
    if (m_pSourceDoc) object = m_pSourceDoc->ParseRootElement();
    if (!object)
      return ExportFailure(strPath, "The source text does not read as a drawing: mend the problems it lists first.");
  }
  return KExportRasterImage(object.Get(), strPath, nFormat);
}

// Returns an empty string on success, otherwise a message naming the file and the reason. A root
// that is not a viewport group is treated like a missing drawing.
std::string KExportRasterImage(VIVectorObject* pRoot, const std::string& strPath, int nFormat) {
  TComPtr<VIVectorViewportGroup> viewport;
  if (pRoot) viewport.QueryFrom(pRoot);
  if (!viewport) return ExportFailure(strPath, "There is no drawing to export.");
  double dWidth = 0, dHeight = 0;
  KDrawingSize(pRoot, dWidth, dHeight);
  // An empty or huge size is refused before any pixel is allocated.
  if (!(dWidth >= 1 && dHeight >= 1 && dWidth <= kMaxExportSide && dHeight <= kMaxExportSide)) {
    // The test above is written as a negated whole so that a NaN size, which fails each
    // comparison, is refused too.
    char szSize[96];
    std::snprintf(szSize, sizeof szSize, "%g by %g pixels", dWidth, dHeight);
    return ExportFailure(strPath, "The drawing is " + std::string(szSize) + " at 100 %; a picture is exported only from 1 to " +
                   std::to_string(static_cast<int>(kMaxExportSide)) + " pixels a side.");
  }
  CVectorKGDIRenderEngine engine;
  HGLOBAL hBitmap = nullptr;
  CKRect rect;
  // The fraction is dropped: a width of 100.9 gives 100 pixels. The check above ensures that the
  // result is at least 1.
  rect.right = static_cast<int>(dWidth);
  rect.bottom = static_cast<int>(dHeight);
  const int nRendered = engine.RenderObjectInRect(rect, pRoot, false, &hBitmap);
  if (nRendered != 0 || !hBitmap) {
    // A failed rendering may still have handed over a bitmap; the memory belongs to this function
    // and is freed on this path as well as after encoding.
    if (hBitmap) KML_GlobalFree(hBitmap, __FILE__, __LINE__);
    // Success without a bitmap has no code of its own and is reported as lack of memory.
    return ExportFailure(strPath, "The drawing could not be drawn at " + std::to_string(rect.right) + " by " + std::to_string(rect.bottom) +
                   " pixels: " + KGetErrorText(nRendered != 0 ? nRendered : KMakeError(kResultOutOfMemory)));
  }
  // Clears the recorded number, so that a nonzero one read after the encoder comes from this write
  // and not an earlier one.
  KNoteWriteErrno(0);
  const int nWritten =
      nFormat == kExportFormatJPEG ? EncodeFlatJPG(strPath.c_str(), hBitmap, 70) : EncodeFlatBMP(strPath.c_str(), hBitmap, 0);
  KML_GlobalFree(hBitmap, __FILE__, __LINE__);
  if (nWritten == 0) return std::string();
  const int nErrno = KLastWriteErrno();
  // The system's reason for a failed write is preferred; the encoder's own code is used when no
  // system error was recorded.
  return ExportFailure(strPath, nErrno != 0 ? KWriteFailureReason(strPath, nErrno, KFileRefusesWriting(strPath)) : KGetErrorText(nWritten));
}

void CChildFrame::AskForPrograms(int nSet) {
  if (AfxMessageBox(kSets[nSet].nAskId, MB_YESNO) != IDYES) return;
  // Stored before the command is sent, because SendMessage does not return until the preferences
  // command has been handled.
  if (CWinApp* pApp = App()) pApp->WriteProfileInt("FileLocations", "CurShowFor", static_cast<int>(kSets[nSet].nNameId));
  if (CWinApp* pApp = App(); pApp && pApp->m_pMainWnd) pApp->m_pMainWnd->SendMessage(WM_COMMAND, ID_GENERAL_PREFERENCES);
}

void CChildFrame::OnShowInBrowser() {
  std::vector<std::string> paths, names;
  KLoadProgramList(1, paths, names);
  // Without a listed program the user is offered the preferences; otherwise the first in the list
  // is started.
  if (paths.empty()) AskForPrograms(1);
  else ShowInBrowser(0);
}

void CChildFrame::OnSendToEditor() {
  std::vector<std::string> paths, names;
  KLoadProgramList(0, paths, names);
  if (paths.empty()) AskForPrograms(0);
  else SendToEditor(0);
}

// Browser and editor keep separate temporary files, so sending to one does not overwrite what the
// other has open.
void CChildFrame::ShowInBrowser(int nIndex) { LaunchProgram(1, nIndex, m_strPreviewTemp); }

void CChildFrame::SendToEditor(int nIndex) { LaunchProgram(0, nIndex, m_strSourceTemp); }

// The text goes to a file of the private folder, chosen once per frame, and the program is
// started with that file as its one argument.
void CChildFrame::LaunchProgram(int nSet, int nIndex, std::string& rTempPath) {
  std::vector<std::string> paths, names;
  KLoadProgramList(nSet, paths, names);
  // The list is read anew at each launch and may be shorter than when the menu was built, so the
  // index is checked again.
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= paths.size()) return;
  const SProgramSet& set = kSets[nSet];
  // Later launches reuse the name and rewrite the file, which leaves the frame with at most two
  // files to remove in its destructor.
  if (rTempPath.empty()) {
    const std::string& strFolder = KGetPrivateTempFolder();
    if (!strFolder.empty()) {
      rTempPath = KFreeTickName(strFolder, set.pszTempPrefix);
      if (rTempPath.empty()) rTempPath = strFolder + set.pszFallback;
    }
  }
  auto* pText = dynamic_cast<CTextBufferTransferData*>(GetTransferData(0));
  // The program is started only after the whole text has been written; if the folder, the text or
  // the write fails, the error is reported and nothing is launched.
  if (rTempPath.empty() || !pText || !KReplaceFile(rTempPath, pText->GetText().data(), pText->GetText().size())) {
    ReportCode(KMakeError(kResultFileException));
    return;
  }
  VUiHost* pHost = KGetUiHost();
  if (!pHost || !pHost->StartProgram({paths[static_cast<size_t>(nIndex)], rTempPath}))
    AfxMessageBox(set.nFailedId, MB_OK | MB_ICONEXCLAMATION);
}

// The browser and editor sub-menus' commands are the frame's before anything else.
BOOL CChildFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, SHandlerInfo* pHandlerInfo) {
  // A non-null pHandlerInfo asks who would handle the command and must not run it, so such queries
  // go to the base class, as do update messages. ID_BROWSER_FIRST + 2 starts the third browser in
  // the list.
  if (nCode == CN_COMMAND && !pHandlerInfo && nID >= ID_BROWSER_FIRST && nID <= ID_EDITOR_LAST) {
    if (nID <= ID_BROWSER_LAST) ShowInBrowser(static_cast<int>(nID - ID_BROWSER_FIRST));
    else SendToEditor(static_cast<int>(nID - ID_EDITOR_FIRST));
    return TRUE;
  }
  return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Goes through the main window's children and skips those without a source document. The hint 1
// sets this update apart from the 0 that ShowProblemInSource sends.
void CChildFrame::UpdateAllSourceViews() {
  CWinApp* pApp = App();
  auto* pMain = pApp ? dynamic_cast<CMDIFrameWnd*>(pApp->m_pMainWnd) : nullptr;
  if (!pMain) return;
  for (CMDIChildWnd* pChild : pMain->GetMDIChildren())
    if (auto* pFrame = dynamic_cast<CChildFrame*>(pChild); pFrame && pFrame->m_pSourceDoc)
      pFrame->m_pSourceDoc->UpdateAllViews(nullptr, 1, nullptr);
}

// Closing asks once, for the document whose view shows; then the drawing closes, which takes
// the frame and its other documents down.
void CChildFrame::OnClose() {
  // A view's drag loop holds the capture: the frame closes once the drag has ended.
  if (KDeferCloseWhileCaptured(this)) return;
  // Nor while its drawing is being read (its problem list is up): the read still uses it.
  if (CSorvaleDoc* pDrawing = GetDrawingDocument(); pDrawing && pDrawing->IsLoading()) return;
  // Set before the save question, so that OnMdiActivate ignores activation changes while the
  // question is up; a cancelled close sets it back.
  m_bClosing = true;
  CDocument* pActive = GetActiveDocument();
  if (pActive && !pActive->SaveModified()) {
    m_bClosing = false;
    return;
  }
  if (CSorvaleDoc* pDrawing = GetDrawingDocument()) pDrawing->OnCloseDocument();
  else DestroyWindow();
}

void CChildFrame::OnDestroy() {
  CMDIChildWnd::OnDestroy();
  // Cleared before the documents are deleted, so that a later lookup finds no view. The drawing is
  // not deleted here, since the frame made only the other two.
  for (CView*& pView : m_tabs) pView = nullptr;
  delete m_pSourceDoc;
  m_pSourceDoc = nullptr;
  delete m_pPreviewDoc;
  m_pPreviewDoc = nullptr;
}

// Deactivation tells the palettes first, activation after the switch; nothing once closing.
LRESULT CChildFrame::OnMdiActivate(WPARAM wParam, LPARAM lParam) {
  if (m_bClosing) return 0;
  // wParam is the window losing activation and lParam the one gaining it; for a change between two
  // other windows neither test holds.
  const bool bDeactivating = reinterpret_cast<CWnd*>(wParam) == this;
  const bool bActivating = reinterpret_cast<CWnd*>(lParam) == this;
  if (bDeactivating) BroadcastDocFocusChange(GetActiveDocument(), false, false);
  if (bActivating) BroadcastDocFocusChange(GetActiveDocument(), true, false);
  // The status bar names the active window's drawing, whichever of its tabs shows, and no
  // drawing while another kind of window (a filter editor) is active. A position or drag
  // readout was of the drawing that showed before: the pane shows none until the pointer moves
  // over this one.
  if (bDeactivating || bActivating) KShowCursorPosition(nullptr);
  if (auto* pView = dynamic_cast<CSorvaleView*>(m_tabs[0])) {
    if (bDeactivating) pView->HideImageInfo();
    if (bActivating) pView->ShowImageInfo();
  }
  return 0;
}

BOOL CChildFrame::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // The show state is stored while the window still exists, before the base class destroys it.
  if (CWinApp* pApp = App()) pApp->WriteProfileInt("ChildFrame", "ShowCmd", GetShowCmd());
  // Reached when the window is destroyed without passing through OnClose. Setting m_bClosing
  // afterwards keeps OnMdiActivate quiet during the destruction that follows.
  if (!m_bClosing) {
    CDocument* pDoc = GetActiveDocument();
    if (!pDoc) BroadcastDocFocusChange(nullptr, false, false);
    BroadcastDocFocusChange(pDoc, false, true);
    m_bClosing = true;
  }
  return CMDIChildWnd::DestroyWindow();
}
