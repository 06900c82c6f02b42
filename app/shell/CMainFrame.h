#pragma once
// The main window: a multiple-document frame whose children are tabs, with the menu bar (menu
// 128, or 129 while a drawing tab is active), the standard toolbar and tool palette, and the
// status bar with the position, progress and image panes. It keeps the view settings shared
// by every drawing window (grid, guides and rulers shown, units, grid spacing), toggles the
// bars and those settings, opens the readme, help and web pages, and answers the instance
// handshake.

#include <cstdint>
#include <memory>
#include <string>

#include "app/doc/CCoordinatedDocument.h"
#include "app/shell/CUserFileLocations.h"
#include "app/shell/CChildFrame.h"
#include "app/paint/ToolbarImages.h"
#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CMDIFrameWnd.h"
#include "platform/ui/core/CPaneStatusBar.h"

// Control ids and commands of the main frame.
enum : UINT {
  ID_VIEW_TOOLBAR = 59392,
  ID_VIEW_STATUS_BAR = 59393,
  ID_VIEW_TOOLPALETTE = 32778,
  ID_VIEW_OVERVIEW = 11058,
  ID_VIEW_TOOLOPTIONS = 32937,
  ID_VIEW_PROPERTIES = 32930,
  ID_VIEW_DOM = 32932,
  ID_VIEW_TIMELINE = 32931,
  ID_VIEW_RULERS = 32788,
  ID_VIEW_GRID = 32789,
  ID_VIEW_GUIDES = 32896,
  ID_FILE_LOCATIONS = 32780,
  ID_PREFERENCES = 32833,
  ID_SOURCE_VIEW_PREFERENCES = 11057,
  ID_HELP_README = 11063,
  ID_HELP_FINDER = 57667,
  ID_HELP_INDEX = 57666,
  ID_HELP = 57670,
  ID_DEFAULT_HELP = 57671,
  ID_HELP_CONTEXT_33915 = 33915,
  ID_WEB_SITE = 33660,
  ID_WEB_HELP_PAGE = 32806,
  ID_WEB_MORE_PAGE = 33676,
  ID_WEB_FORUM = 32917,
  ID_MAIL_REPORT = 33677,
  ID_MAIL_IDEAS = 32820,
  ID_SHOW_IN_BROWSER = 32835,
  ID_SEND_TO_EDITOR = 32800,
  IDS_BROWSER_FAILED = 23708,
  IDS_TOOLBAR_TITLE = 61447,
  IDS_TOOLPALETTE_TITLE = 61448,
  ID_RESET_PALETTES = 11055,
  ID_RECOVER_BARS = 33251,
  // The palettes' control ids and titles.
  IDW_TOOLOPTIONS_BAR = 59425,
  IDW_DOM_BAR = 59426,
  IDW_PROPERTIES_BAR = 59427,
  IDW_TIMELINE_BAR = 59428,
  IDW_OVERVIEW_BAR = 59429,
  IDS_TOOLOPTIONS_TITLE = 574,
  IDS_DOM_TITLE = 575,
  IDS_PROPERTIES_TITLE = 576,
  IDS_TIMELINE_TITLE = 577,
  IDS_OVERVIEW_TITLE = 578,
};

// COPYDATASTRUCT of WM_COPYDATA (lParam).
struct COPYDATASTRUCT {
  std::uintptr_t dwData = 0;
  DWORD cbData = 0;
  const void* lpData = nullptr;
};

class COverviewBar;
class CDOMBar;
class CPropertiesBar;
class CSizingControlBar;
class CSorvaleDoc;
class CTimelineBar;
class CToolOptionsBar;

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  // The handshake phrase of WM_COPYDATA 36101 (15 ASCII characters).
  static constexpr const char* kHandshakePhrase = "SorvaleMainWnd1";

  // Reads the view settings from the profile.
  CMainFrame();
  // Writes the units and grid spacing back.
  ~CMainFrame() override;

  // Creates the frame, titled with string 128, with its menu and accelerators.
  BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  bool GetGridShown() const { return m_bGridShown; }
  bool GetRulersShown() const { return m_bRulersShown; }
  bool GetGuidesShown() const { return m_bGuidesShown; }
  bool GetRulerSysColors() const { return m_bRulerSysColors; }
  int GetRulerUnits() const { return m_nRulerUnits; }
  int GetGridUnits() const { return m_nGridUnits; }
  int GetGridSpaceX() const { return m_nGridSpaceX; }
  int GetGridSpaceY() const { return m_nGridSpaceY; }
  void SetRulerUnits(int n) { m_nRulerUnits = n; }
  void SetGridUnits(int n) { m_nGridUnits = n; }
  void SetGridSpaceX(int n) { m_nGridSpaceX = n; }
  void SetGridSpaceY(int n) { m_nGridSpaceY = n; }
  // Stores the value and refreshes every drawing window.
  void SetGuidesShown(bool bShown);

  // Hands the view settings to every drawing view (bRulersAndDrawing); the source views are
  // refreshed with bSource (none exist yet).
  void UpdateAllDrawingViews(bool bRulersAndDrawing, bool bSource);
  // The user's program lists, made on first use; made anew from the profile.
  CSorvaleFileLocations* GetFileLocations();
  void RecreateFileLocations();
  // The preferences sheet at the start page; its answer (IDOK or IDCANCEL).
  std::intptr_t ShowPreferences(int nStartPage);
  // The browser and editor submenu items show the status text of their first command.
  void GetMessageString(UINT nID, std::string& rMessage) const override;
  // A pop-up holding Show in Browser or Send to Editor lists the user's programs first.
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

  CPaneStatusBar& GetStatusBar() { return m_wndStatusBar; }
  CToolBar& GetToolBar() { return m_wndToolBar; }
  CToolBar& GetToolPalette() { return m_wndToolPalette; }
  const ToolbarColorMap& GetColorMap() const { return m_colorMap; }
  // The address of a web or mail command from the profile section "Links" (empty: none).
  static std::string GetLinkAddress(UINT nID);

  // The palettes (CMainFrameBars.cpp); null when their allocation failed.
  CToolOptionsBar* GetToolOptionsBar() const { return m_pToolOptionsBar; }
  CDOMBar* GetDOMBar() const { return m_pDOMBar; }
  CPropertiesBar* GetPropertiesBar() const { return m_pPropertiesBar; }
  CTimelineBar* GetTimelineBar() const { return m_pTimelineBar; }
  COverviewBar* GetOverviewBar() const { return m_pOverviewBar; }
  // The palette a toggle command shows and hides, or null.
  CSizingControlBar* GetPaletteOfCommand(UINT nID) const;
  // The default layout: every bar docked at its side, Properties and DOM shown and stacked on
  // the right, the stored layout forgotten; other hidden palettes stay hidden.
  void ResetPalettes();
  // Shows the toolbars, Properties and Tool Options, floating the floating ones at the centre
  // of the primary screen.
  void RecoverBars();

 protected:
  int OnCreate() override;
  void OnDestroy() override;
  void ToggleBar(CControlBar& bar);
  void OnToggleToolBar() { ToggleBar(m_wndToolBar); }
  void OnToggleStatusBar() { ToggleBar(m_wndStatusBar); }
  void OnToggleToolPalette() { ToggleBar(m_wndToolPalette); }
  void OnUpdateToolBar(CCmdUI* pCmdUI);
  void OnUpdateStatusBar(CCmdUI* pCmdUI);
  void OnUpdateToolPalette(CCmdUI* pCmdUI);
  // Palette toggles; an item whose palette has no window is left alone.
  void OnTogglePalette(UINT nID);
  void OnUpdatePalette(CCmdUI* pCmdUI);
  void OnResetPalettes() { ResetPalettes(); }
  void OnRecoverBars() { RecoverBars(); }
  // Closing stores the bar state and the placement first.
  void OnClose() override;
  // The overview's and DOM palette's minimum extents go back to 20 pixels.
  void OnSize(UINT nType, int cx, int cy) override;
  // Opens the dropped files in order.
  LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
  void OnToggleGrid();
  void OnToggleGuides();
  void OnToggleRulers();
  void OnUpdateGrid(CCmdUI* pCmdUI);
  void OnUpdateGuides(CCmdUI* pCmdUI);
  void OnUpdateRulers(CCmdUI* pCmdUI);
  void OnFileLocations() {}
  void OnPreferences() { ShowPreferences(0); }
  // Source View Preferences: the source view's font and colours (CSourceColorsDlg), enabled
  // while a drawing window is active; OK stores them and every source view shows them.
  void OnSourceViewPreferences();
  void OnUpdateSourceViewPreferences(CCmdUI* pCmdUI);
  void OnReadme();
  void OnHelpFinder();
  void OnHelpIndex();
  void OnHelp();
  void OnContextHelp33915();
  void OnLink(UINT nID);
  // The tool commands go to the tool manager while a drawing view is active.
  void OnToolCommand(UINT nID);
  void OnUpdateToolCommand(CCmdUI* pCmdUI);
  void OnConfigureTool(UINT nID);
  void OnUpdateLink(CCmdUI* pCmdUI);
  LRESULT OnSysColorChange(WPARAM, LPARAM);
  LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
  LRESULT OnApp101(WPARAM, LPARAM) { return 101; }
  LRESULT OnApp2001(WPARAM, LPARAM) { return 2001; }

 private:
  // CMainFrameBars.cpp: the palettes' objects, the stored placement, the docking of every bar
  // with the stored layout, and what closing saves.
  void NewPalettes();
  void DeletePalettes();
  void ApplyStoredPlacement();
  BOOL CreateDockingBars();
  void SaveFrameState();
  void ReloadToolbarImages();
  // The commands of the toolbar's buttons take their images from its rendered strip.
  void SetMenuImagesFromStrip(UINT nIDResource, const CDib32& strip);
  // The images of toolbars 130 and 129 in the menus, set when a menu first opens.
  void SetLaterMenuImages();

  CPaneStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
  CToolBar m_wndToolPalette;
  ToolbarColorMap m_colorMap{};
  CDib32 m_toolPaletteStrip;        // toolbar 129's images until the menus take them
  bool m_bLaterMenuImages = false;  // toolbars 130's and 129's images are not in the menus yet
  bool m_bGridShown;
  bool m_bRulersShown;
  bool m_bGuidesShown;
  bool m_bRulerSysColors;
  int m_nRulerUnits;
  int m_nGridUnits;
  int m_nGridSpaceX;
  int m_nGridSpaceY;
  std::unique_ptr<CSorvaleFileLocations> m_pFileLocations;
  CToolOptionsBar* m_pToolOptionsBar = nullptr;  // owned
  CDOMBar* m_pDOMBar = nullptr;                  // owned
  CPropertiesBar* m_pPropertiesBar = nullptr;    // owned
  CTimelineBar* m_pTimelineBar = nullptr;        // owned
  COverviewBar* m_pOverviewBar = nullptr;        // owned

  // Print Setup: the host's page setup dialog.
  void OnFilePrintSetup();
  DECLARE_MESSAGE_MAP()
};
