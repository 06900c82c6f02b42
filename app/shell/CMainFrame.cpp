/*
 * Sets up the main window and answers its commands and messages. The constructor reads the view
 * settings from the profile, and OnCreate then builds the bars in a fixed order, where a bar that
 * can't be created ends creation with -1. A changed setting takes one path: the handler alters the
 * frame's flag, writes it to the profile and calls UpdateAllDrawingViews, which copies the
 * settings into the record shared with the views. Views reach back to the frame through
 * KViewShellHooks, filled in OnCreate and cleared in the destructor.
 */
#include "app/shell/CMainFrame.h"

#include <algorithm>
#include <cstring>

#include "app/doc/CSorvaleDoc.h"
#include "app/notify/AppUIHints.h"
#include "app/res/AppStrings.h"
#include "app/shell/AppAccessors.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CGuidePreferences.h"
#include "app/shell/CSorvaleApp.h"
#include "app/shell/CSourceColorsDlg.h"
#include "app/shell/SourceViewConfig.h"
#include "app/shell/CToolDragPreferences.h"
#include "app/tools/CToolRubberbandedShape.h"
#include "app/tools/CToolManager.h"
#include "app/view/CSorvaleView.h"
#include "app/view/ViewSettings.h"
#include "platform/StringTable.h"
#include "platform/files/KDataFolder.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CDocTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/WindowPlacement.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {

CWinApp* App() { return AfxGetApp(); }

// Without an application object the answer is nDefault, so the constructor always gets a value for
// each setting.
int ProfileInt(const char* pszSection, const char* pszEntry, int nDefault) {
  return App() ? App()->GetProfileInt(pszSection, pszEntry, nDefault) : nDefault;
}

// Without an application object the value is dropped and the caller isn't told.
void WriteProfile(const char* pszSection, const char* pszEntry, int nValue) {
  if (App()) App()->WriteProfileInt(pszSection, pszEntry, nValue);
}

// The profile entries of the web and mail commands (section "Links"), and whether the address
// is a mail address.
struct SLink {
  UINT nID;
  const char* pszEntry;
  bool bMail;
};

// A further link needs a row here and, in the message map, both an OnLink and an OnUpdateLink
// entry for its id.
constexpr SLink kLinks[] = {
    {ID_WEB_SITE, "WebSite", false},   {ID_WEB_HELP_PAGE, "HelpPage", false}, {ID_WEB_MORE_PAGE, "MorePage", false},
    {ID_WEB_FORUM, "Forum", false},    {ID_MAIL_REPORT, "SupportMail", true}, {ID_MAIL_IDEAS, "FeedbackMail", true},
};

// The result points into the constant table, so it stays valid for the whole run. An id without a
// row gives null, which callers must check.
const SLink* FindLink(UINT nID) {
  for (const SLink& link : kLinks)
    if (link.nID == nID) return &link;
  return nullptr;
}

// Help context of command 33915: the resource help base plus the command.
constexpr std::uintptr_t kHelpContext33915 = 0x20000 + 33915;
// The values OnCopyData looks for in dwData; other values go on to DefWindowProc.
constexpr UINT kCopyDataHandshake = 36101;
constexpr UINT kCopyDataRefuse = 37212;
// The block must have exactly this size in bytes, although only its first 16 are compared.
constexpr DWORD kHandshakeSize = 1024;
// The notification of a double click on a toolbar button.
constexpr UINT kToolButtonDoubleClick = 5;

}  // namespace

// Palette and link commands use ranges of a single id because a range handler is passed the
// command id, which the shared OnTogglePalette and OnLink need to tell their commands apart.
// OnCreate, OnDestroy, OnClose and OnSize have no entry, being virtual overrides.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_COMMAND(ID_VIEW_TOOLBAR, OnToggleToolBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateToolBar)
  ON_COMMAND(ID_VIEW_STATUS_BAR, OnToggleStatusBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateStatusBar)
  ON_COMMAND(ID_VIEW_TOOLPALETTE, OnToggleToolPalette)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLPALETTE, OnUpdateToolPalette)
  ON_COMMAND_RANGE(ID_VIEW_OVERVIEW, ID_VIEW_OVERVIEW, OnTogglePalette)
  ON_UPDATE_COMMAND_UI(ID_VIEW_OVERVIEW, OnUpdatePalette)
  ON_COMMAND_RANGE(ID_VIEW_TOOLOPTIONS, ID_VIEW_TOOLOPTIONS, OnTogglePalette)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLOPTIONS, OnUpdatePalette)
  ON_COMMAND_RANGE(ID_VIEW_PROPERTIES, ID_VIEW_PROPERTIES, OnTogglePalette)
  ON_UPDATE_COMMAND_UI(ID_VIEW_PROPERTIES, OnUpdatePalette)
  ON_COMMAND_RANGE(ID_VIEW_DOM, ID_VIEW_DOM, OnTogglePalette)
  ON_UPDATE_COMMAND_UI(ID_VIEW_DOM, OnUpdatePalette)
  ON_COMMAND_RANGE(ID_VIEW_TIMELINE, ID_VIEW_TIMELINE, OnTogglePalette)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TIMELINE, OnUpdatePalette)
  ON_COMMAND(ID_VIEW_GRID, OnToggleGrid)
  ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, OnUpdateGrid)
  ON_COMMAND(ID_VIEW_GUIDES, OnToggleGuides)
  ON_UPDATE_COMMAND_UI(ID_VIEW_GUIDES, OnUpdateGuides)
  ON_COMMAND(ID_VIEW_RULERS, OnToggleRulers)
  ON_UPDATE_COMMAND_UI(ID_VIEW_RULERS, OnUpdateRulers)
  ON_COMMAND(ID_FILE_LOCATIONS, OnFileLocations)
  ON_COMMAND(ID_PREFERENCES, OnPreferences)
  ON_COMMAND(ID_SOURCE_VIEW_PREFERENCES, OnSourceViewPreferences)
  ON_UPDATE_COMMAND_UI(ID_SOURCE_VIEW_PREFERENCES, OnUpdateSourceViewPreferences)
  ON_COMMAND(ID_HELP_README, OnReadme)
  ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
  ON_COMMAND(ID_DEFAULT_HELP, OnHelpFinder)
  ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_COMMAND(ID_HELP_CONTEXT_33915, OnContextHelp33915)
  ON_COMMAND_RANGE(ID_WEB_SITE, ID_WEB_SITE, OnLink)
  ON_UPDATE_COMMAND_UI(ID_WEB_SITE, OnUpdateLink)
  ON_COMMAND_RANGE(ID_WEB_HELP_PAGE, ID_WEB_HELP_PAGE, OnLink)
  ON_UPDATE_COMMAND_UI(ID_WEB_HELP_PAGE, OnUpdateLink)
  ON_COMMAND_RANGE(ID_WEB_MORE_PAGE, ID_WEB_MORE_PAGE, OnLink)
  ON_UPDATE_COMMAND_UI(ID_WEB_MORE_PAGE, OnUpdateLink)
  ON_COMMAND_RANGE(ID_WEB_FORUM, ID_WEB_FORUM, OnLink)
  ON_UPDATE_COMMAND_UI(ID_WEB_FORUM, OnUpdateLink)
  ON_COMMAND_RANGE(ID_MAIL_REPORT, ID_MAIL_REPORT, OnLink)
  ON_UPDATE_COMMAND_UI(ID_MAIL_REPORT, OnUpdateLink)
  ON_COMMAND_RANGE(ID_MAIL_IDEAS, ID_MAIL_IDEAS, OnLink)
  ON_UPDATE_COMMAND_UI(ID_MAIL_IDEAS, OnUpdateLink)
  ON_COMMAND_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnToolCommand)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnUpdateToolCommand)
  ON_CONTROL_RANGE(kToolButtonDoubleClick, ID_TOOL_FIRST, ID_TOOL_LAST, OnConfigureTool)
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
  ON_MESSAGE(WM_COPYDATA, OnCopyData)
  ON_MESSAGE(WM_APP + 101, OnApp101)
  ON_MESSAGE(WM_APP + 2001, OnApp2001)
  ON_COMMAND(ID_RESET_PALETTES, OnResetPalettes)
  ON_COMMAND(ID_RECOVER_BARS, OnRecoverBars)
  ON_MESSAGE(WM_DROPFILES, OnDropFiles)
  ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_bGridShown(ProfileInt("Grid", "View", 0) != 0),
      m_bRulersShown(ProfileInt("Rulers", "View", 0) != 0),
      m_bGuidesShown(ProfileInt("Guides", "View", 0) != 0),
      m_bRulerSysColors(ProfileInt("Rulers", "SysColors", 1) != 0),
      m_nRulerUnits(ProfileInt("Rulers", "Units", 2)),
      m_nGridUnits(ProfileInt("Grid", "Units", 2)),
      m_nGridSpaceX(ProfileInt("Grid", "SpaceX", 50)),
      m_nGridSpaceY(ProfileInt("Grid", "SpaceY", 50)) {
  // Only the palette objects are made here; their windows follow in CreateDockingBars. Until then
  // their m_hWnd is null, which the palette handlers test for.
  NewPalettes();
}

CMainFrame::~CMainFrame() {
  // The hooks look up the main frame, so they are emptied before any part of it goes away.
  KViewShellHooks() = SViewShellHooks{};
  DeletePalettes();
  // Units and spacing are written only here, since their setters change just the member. The shown
  // flags were already written when they changed.
  WriteProfile("Rulers", "Units", m_nRulerUnits);
  WriteProfile("Grid", "Units", m_nGridUnits);
  WriteProfile("Grid", "SpaceX", m_nGridSpaceX);
  WriteProfile("Grid", "SpaceY", m_nGridSpaceY);
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CMDIFrameWnd::LoadFrame(nIDResource, pParentWnd, pContext)) return FALSE;
  // The screen until the host reports the window's real client area.
  if (VUiHost* pHost = KGetUiHost())
    MoveWindow(RECT{0, 0, pHost->GetSystemMetrics(SM_CXSCREEN), pHost->GetSystemMetrics(SM_CYSCREEN)});
  SetWindowText(KLoadString(IDR_MAINFRAME).c_str());
  return TRUE;
}

// The menu and accelerators come with the frame; then the status bar with its three panes, the
// colour map, the two toolbars, and a focus hint so that listeners start without a document.
int CMainFrame::OnCreate() {
  // A result of -1 tells the framework to give up on the window, here and at each later failure.
  if (CMDIFrameWnd::OnCreate() == -1) return -1;
  // Set before the bars are built, so code that runs during their creation can already find the
  // main window through the application.
  if (App()) App()->m_pMainWnd = this;
  ApplyStoredPlacement();
  // The views reach the stored Guides/View setting and the status bar through these.
  KViewShellHooks().pfnTurnGuidesOn = [] {
    if (CMainFrame* pFrame = GetMainFrame()) pFrame->SetGuidesShown(true);
  };
  KViewShellHooks().pfnStatusBar = []() -> CPaneStatusBar* { return GetMainFrame() ? GetMainStatusBar() : nullptr; };
  KViewShellHooks().pfnGuidePreferences = &KRunGuidePreferences;
  KSetRubberbandConfigureHook(&KRunToolDragConfiguration);
  if (!m_wndStatusBar.Create(this, ID_VIEW_STATUS_BAR)) return -1;
  m_wndStatusBar.AddPane(new CPositionPane(kPanePosition), 0, 0, 0);
  m_wndStatusBar.AddPane(new CProgressPane(kPaneProgress), 0, 0, 1);
  m_wndStatusBar.AddPane(new CImagePane(kPaneImage), 0, 0, 2);
  m_wndStatusBar.RebuildIndicators();
  m_wndStatusBar.ShowWindow(SW_SHOW);
  // The colour map must exist before the first KRenderToolbarImages call below, which draws with
  // it.
  m_colorMap = KBuildToolbarColorMap();
  // Menu items show the images of toolbars 128, 130 and 129, the first found for a command.
  // The two shown toolbars take the same strips: each icon is drawn once. No menu is open in
  // the first frame: toolbar 130, shown nowhere else, is drawn when a menu first opens.
  CDib32 toolbarStrip;
  if (KRenderToolbarImages(128, m_colorMap, toolbarStrip)) SetMenuImagesFromStrip(128, toolbarStrip);
  // An emptied strip is the sign to SetLaterMenuImages that toolbar 129 has no images to hand to
  // the menus.
  if (!KRenderToolbarImages(129, m_colorMap, m_toolPaletteStrip)) m_toolPaletteStrip.Destroy();
  m_bLaterMenuImages = true;
  // The window has to exist before KLoadToolbar fills it; the || stops at the first step that
  // fails.
  if (!m_wndToolBar.CreateEx(this, ID_VIEW_TOOLBAR) || !KLoadToolbar(m_wndToolBar, 128, toolbarStrip)) return -1;
  m_wndToolBar.SetWindowText(KLoadString(IDS_TOOLBAR_TITLE).c_str());
  m_wndToolBar.ShowWindow(SW_SHOW);
  if (!m_wndToolPalette.CreateEx(this, ID_VIEW_TOOLPALETTE) || !KLoadToolbar(m_wndToolPalette, 129, m_toolPaletteStrip))
    return -1;
  m_wndToolPalette.SetWindowText(KLoadString(IDS_TOOLPALETTE_TITLE).c_str());
  m_wndToolPalette.ShowWindow(SW_SHOW);
  // This docks the two toolbars before the palettes, so it has to follow their creation.
  if (!CreateDockingBars()) return -1;
  // The tool manager has a current tool from the start, even with no drawing open.
  CToolManager::GetInstance().SetTool(ID_TOOL_SELECT);
  BroadcastDocFocusChange(nullptr, false, false);
  return 0;
}

// The hand tool takes over on close; no tool outlives the frame.
void CMainFrame::OnDestroy() {
  // Runs before the base class handles the destruction, while the frame's window still exists.
  CToolManager::GetInstance().SetTool(ID_TOOL_HAND);
  CToolManager::GetInstance().Reset();
  CMDIFrameWnd::OnDestroy();
}

// Without an active drawing view the command is ignored and the current tool stays.
void CMainFrame::OnToolCommand(UINT nID) {
  if (GetActiveSvgView()) CToolManager::GetInstance().OnToolCommand(nID);
}

// Unlike OnToolCommand this isn't tied to an active view: the tool manager decides the item's
// state in every case.
void CMainFrame::OnUpdateToolCommand(CCmdUI* pCmdUI) { CToolManager::GetInstance().OnUpdateToolCommand(pCmdUI); }

// The id is unused because the configured tool is the current one, not one looked up from the
// button.
void CMainFrame::OnConfigureTool(UINT /*nID*/) {
  if (GetActiveSvgView()) CToolManager::GetInstance().ConfigureCurrentTool();
}

// Cuts the strip into button-sized pieces and gives each to its command. The strip must hold the
// buttons side by side in the order of the toolbar resource, each cx wide and cy high.
void CMainFrame::SetMenuImagesFromStrip(UINT nIDResource, const CDib32& strip) {
  const SToolbarResource* pBar = KFindResourceToolbar(nIDResource);
  if (!pBar) return;
  CDib32 image;
  if (image.Create(pBar->cx, pBar->cy) != 0) return;
  int nImage = 0;
  for (UINT nID : pBar->buttons) {
    // An id of 0 has no image in the strip, so nImage stays put. With cx 16 and buttons {A, 0, B},
    // A is copied from column 0 and B from column 16, not 32.
    if (!nID) continue;
    // One scratch image serves all buttons: each pass overwrites every row before the image is
    // handed on.
    for (int y = 0; y < pBar->cy; ++y) std::copy_n(strip.GetRow(y) + nImage * pBar->cx, pBar->cx, image.GetRow(y));
    SetCommandImage(nID, image);
    ++nImage;
  }
}

// Called whenever a menu opens, but does its work once. The flag is cleared first, so a failed
// rendering isn't tried again at each menu.
void CMainFrame::SetLaterMenuImages() {
  if (!m_bLaterMenuImages) return;
  m_bLaterMenuImages = false;
  CDib32 strip;
  if (KRenderToolbarImages(130, m_colorMap, strip)) SetMenuImagesFromStrip(130, strip);
  // Toolbar 129 comes after 130 to keep the order of precedence given in OnCreate.
  if (!m_toolPaletteStrip.IsEmpty()) SetMenuImagesFromStrip(129, m_toolPaletteStrip);
  // The menus have their images now, so the strip's memory is released.
  m_toolPaletteStrip.Destroy();
}

// The same strip is drawn into twice, so each SetImages has to follow its own rendering. If a
// rendering fails, that toolbar keeps its present images.
void CMainFrame::ReloadToolbarImages() {
  CDib32 strip;
  if (KRenderToolbarImages(129, m_colorMap, strip)) m_wndToolPalette.SetImages(strip);
  if (KRenderToolbarImages(128, m_colorMap, strip)) m_wndToolBar.SetImages(strip);
}

LRESULT CMainFrame::OnSysColorChange(WPARAM, LPARAM) {
  // The map is rebuilt first because the reload draws with m_colorMap.
  m_colorMap = KBuildToolbarColorMap();
  ReloadToolbarImages();
  return 0;
}

// The layout is recalculated after the change so the other bars and the client area take up or
// give back the space.
void CMainFrame::ToggleBar(CControlBar& bar) {
  if (!bar.m_hWnd) return;
  bar.ShowWindow(bar.IsWindowVisible() ? SW_HIDE : SW_SHOW);
  RecalcLayout();
}

namespace {

// An item whose bar has no window is left as it was, neither enabled nor checked.
void UpdateBarItem(CCmdUI* pCmdUI, const CControlBar& bar) {
  if (!bar.m_hWnd) return;
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(bar.IsWindowVisible() ? 1 : 0);
}

}  // namespace

void CMainFrame::OnUpdateToolBar(CCmdUI* pCmdUI) { UpdateBarItem(pCmdUI, m_wndToolBar); }
void CMainFrame::OnUpdateStatusBar(CCmdUI* pCmdUI) { UpdateBarItem(pCmdUI, m_wndStatusBar); }
void CMainFrame::OnUpdateToolPalette(CCmdUI* pCmdUI) { UpdateBarItem(pCmdUI, m_wndToolPalette); }

void CMainFrame::OnToggleGrid() {
  m_bGridShown = !m_bGridShown;
  // Written at once, not in the destructor, so the choice is kept however the run ends.
  WriteProfile("Grid", "View", m_bGridShown ? 1 : 0);
  UpdateAllDrawingViews(true, false);
}

void CMainFrame::OnToggleGuides() {
  m_bGuidesShown = !m_bGuidesShown;
  WriteProfile("Guides", "View", m_bGuidesShown ? 1 : 0);
  UpdateAllDrawingViews(true, false);
}

void CMainFrame::OnToggleRulers() {
  m_bRulersShown = !m_bRulersShown;
  WriteProfile("Rulers", "View", m_bRulersShown ? 1 : 0);
  UpdateAllDrawingViews(true, false);
}

void CMainFrame::OnUpdateGrid(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_bGridShown ? 1 : 0);
}

void CMainFrame::OnUpdateGuides(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_bGuidesShown ? 1 : 0);
}

void CMainFrame::OnUpdateRulers(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_bRulersShown ? 1 : 0);
}

// Sets the flag where OnToggleGuides flips it, so the pfnTurnGuidesOn hook can call it repeatedly
// and the guides stay on.
void CMainFrame::SetGuidesShown(bool bShown) {
  m_bGuidesShown = bShown;
  WriteProfile("Guides", "View", m_bGuidesShown ? 1 : 0);
  UpdateAllDrawingViews(true, false);
}

// The two flags are independent: (false, true) refreshes the source views and stops, while (true,
// false), used by the toggles, reaches only the drawing views.
void CMainFrame::UpdateAllDrawingViews(bool bRulersAndDrawing, bool bSource) {
  if (bSource) CChildFrame::UpdateAllSourceViews();
  if (!bRulersAndDrawing) return;
  // The views read the record the frame fills from its stored settings.
  SViewSettings& settings = KViewSettings();
  settings.bRulers = m_bRulersShown;
  settings.nRulerUnits = m_nRulerUnits;
  settings.bGuides = m_bGuidesShown;
  settings.bGrid = m_bGridShown;
  settings.nGridUnits = m_nGridUnits;
  settings.nGridSpaceX = m_nGridSpaceX;
  settings.nGridSpaceY = m_nGridSpaceY;
  // The colours belong to the application object. If it isn't a CSorvaleApp, the record keeps the
  // colours it had.
  if (auto* pSorvale = dynamic_cast<CSorvaleApp*>(App())) {
    settings.crGrid = RGB(pSorvale->GetGridRed(), pSorvale->GetGridGreen(), pSorvale->GetGridBlue());
    settings.crGuide = RGB(pSorvale->GetGuideRed(), pSorvale->GetGuideGreen(), pSorvale->GetGuideBlue());
  }
  // Has to come last, when the record is complete, since the views take their settings from it.
  CSorvaleView::ApplyViewSettingsToAll();
}

void CMainFrame::GetMessageString(UINT nID, std::string& rMessage) const {
  // Each submenu has ten ids, and all ten borrow one text: 32840 is looked up as 32835 and 32850
  // as 32800. Ids outside both ranges pass unchanged.
  if (nID >= 32837 && nID <= 32846) nID = ID_SHOW_IN_BROWSER;
  else if (nID >= 32847 && nID <= 32856) nID = ID_SEND_TO_EDITOR;
  CMDIFrameWnd::GetMessageString(nID, rMessage);
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  SetLaterMenuImages();
  // The window's system menu holds no program lists and is skipped.
  if (pPopupMenu && !bSysMenu) {
    for (int nSet : {1, 0}) KUpdateProgramSubmenu(*pPopupMenu, nSet);
    // The menu passed in may be a different object from the menu bar's own submenu at this index;
    // then both are updated, so they list the same programs.
    if (CMenu* pOwn = GetMenu().GetSubMenu(static_cast<int>(nIndex)); pOwn && pOwn != pPopupMenu)
      for (int nSet : {1, 0}) KUpdateProgramSubmenu(*pOwn, nSet);
  }
  CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CMainFrame::OnReadme() {
  VUiHost* pHost = KGetUiHost();
  const std::string strFolder = KGetDataFolder();
  // The file name is appended directly, so the folder must end in a separator. No host, no folder
  // and a failed open all lead to the same message.
  if (!pHost || strFolder.empty() || !pHost->OpenInBrowser(strFolder + "readme.htm"))
    AfxMessageBox(IDS_BROWSER_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

void CMainFrame::OnHelpFinder() {
  if (App()) App()->WinHelp(0, HELP_FINDER);
}

// The second help-file path is never set, so the index reaches the application's help as is.
void CMainFrame::OnHelpIndex() {
  if (App()) App()->WinHelp(0, HELP_FINDER);
}

void CMainFrame::OnHelp() {
  if (App()) App()->WinHelp(0, HELP_CONTEXT);
}

void CMainFrame::OnContextHelp33915() {
  // The context number passed is 131072 + 33915 = 164987.
  if (App()) App()->WinHelp(kHelpContext33915, HELP_CONTEXT);
}

// An unknown id, a missing entry and a missing application all give an empty string. OnUpdateLink
// greys the item for it and OnLink does nothing.
std::string CMainFrame::GetLinkAddress(UINT nID) {
  const SLink* pLink = FindLink(nID);
  return pLink && App() ? App()->GetProfileString("Links", pLink->pszEntry, "") : std::string();
}

void CMainFrame::OnLink(UINT nID) {
  const SLink* pLink = FindLink(nID);
  const std::string strAddress = GetLinkAddress(nID);
  if (!pLink || strAddress.empty()) return;
  // rfind with position 0 tests only the start of the string. A mail entry already beginning with
  // "mailto:" is opened as it stands, and any other mail entry gets the prefix. The test is
  // case-sensitive.
  const std::string strOpen = pLink->bMail && strAddress.rfind("mailto:", 0) != 0 ? "mailto:" + strAddress : strAddress;
  VUiHost* pHost = KGetUiHost();
  if (!pHost || !pHost->OpenInBrowser(strOpen)) AfxMessageBox(IDS_BROWSER_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

void CMainFrame::OnUpdateLink(CCmdUI* pCmdUI) { pCmdUI->Enable(!GetLinkAddress(pCmdUI->m_nID).empty()); }

// TRUE goes only to a matching handshake, which is how a sender can tell this window from others.
LRESULT CMainFrame::OnCopyData(WPARAM wParam, LPARAM lParam) {
  const auto* pData = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (pData && pData->dwData == kCopyDataRefuse) return FALSE;
  // Size and pointer are tested before memcmp reads the data. The comparison covers 16 bytes, the
  // 15 characters and the closing zero, so a longer phrase with the same beginning doesn't match.
  if (pData && pData->dwData == kCopyDataHandshake && pData->cbData == kHandshakeSize && pData->lpData &&
      std::memcmp(pData->lpData, kHandshakePhrase, std::strlen(kHandshakePhrase) + 1) == 0)
    return TRUE;
  return DefWindowProc(WM_COPYDATA, wParam, lParam);
}

void CMainFrame::OnSourceViewPreferences() {
  if (!MDIGetActive()) return;
  // The dialog works from the current styles; on Cancel nothing is stored or redrawn.
  CSourceColorsDlg dlg(KSourceViewStyles(), this);
  if (dlg.DoModal() != IDOK) return;
  // Stored before the refresh, because UpdateAllSourceViews is given no styles and relies on the
  // stored ones.
  KSetSourceViewStyles(dlg.GetStyles());
  CChildFrame::UpdateAllSourceViews();
}

void CMainFrame::OnUpdateSourceViewPreferences(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMainFrame::OnFilePrintSetup() {
  // Without a host the command does nothing and shows no message.
  if (VUiHost* pHost = KGetUiHost()) pHost->PrintSetup(this);
}
