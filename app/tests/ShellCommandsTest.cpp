// The main frame's menus, bars, view settings and status panes, the application's commands,
// settings and recent files, and the focus hints of the drawing tabs.

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "AppFixture.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFeEditorFrm.h"
#include "app/notify/AppUIHints.h"
#include "app/palettes/CPaletteBars.h"
#include "app/res/AppStrings.h"
#include "app/timeline/CTimelineDlg2.h"
#include "app/view/CKWidget.h"
#include "app/view/ViewSettings.h"
#include "platform/FileExists.h"
#include "platform/KeyState.h"
#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "platform/dc/CDib32.h"
#include "platform/ui/core/CCmdUI.h"
#include "platform/ui/core/CInputScript.h"

namespace ShellCommandsTest_cpp {

namespace {

UINT MenuState(CMainFrame* pFrame, UINT nID) {
  return pFrame->GetMenu().GetMenuState(nID, MF_BYCOMMAND);
}

// Opens every pop-up of the menu bar, as a user looking through the menus would.
void OpenMenus(CMainFrame* pFrame) {
  for (int n = 0; n < pFrame->GetMenu().GetMenuItemCount(); ++n)
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFrame->GetMenu().GetSubMenu(n)), n);
}

std::string PaneText(CMainFrame* pFrame, UINT nID) {
  CPaneStatusBar& bar = pFrame->GetStatusBar();
  return bar.GetPaneText(bar.CommandToIndex(nID));
}

class CFocusRecorder : public VAppUIListener {
 public:
  void OnDocFocusChange(const CUIHintDocFocusChange& hint) override {
    m_hints.emplace_back(hint.m_pDoc ? hint.m_pDoc->GetTitle() : std::string("-"), hint.m_bActivated, hint.m_bClosing);
  }
  std::vector<std::tuple<std::string, bool, bool>> m_hints;
};

class CZoomRecorder : public VAppUIListener {
 public:
  void OnZoomChange(const CUIHintZoomChange& hint) override { m_zooms.push_back(hint.m_dZoom); }
  std::vector<double> m_zooms;
};

class CCodeRecorder : public VListener {
 public:
  int OnBroadcast(int nCode, int /*nData*/) override {
    m_codes.push_back(nCode);
    return 1;
  }
  std::vector<int> m_codes;
};

TEST_F(AppTest, GridToggleIsAlwaysEnabledAndReachesEveryDrawingView) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  const std::string strB = WriteFile("b.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  ASSERT_NE(m_pApp->OpenDocumentFile(strB.c_str()), nullptr);
  OpenMenus(MainFrame());
  EXPECT_EQ(MenuState(MainFrame(), ID_VIEW_GRID) & (MF_GRAYED | MF_CHECKED), 0u);
  // Ctrl+Alt+G: once per press.
  KSetKeyState(0x11, true);
  KSetKeyState(0x12, true);
  MSG msg{MainFrame(), WM_KEYDOWN, 'G', 0, 0, {0, 0}};
  EXPECT_TRUE(m_pApp->PreTranslateMessage(&msg));
  KSetKeyState(0x11, false);
  KSetKeyState(0x12, false);
  EXPECT_EQ(m_profile.GetProfileInt("Grid", "View", 0), 1);
  for (CMDIChildWnd* pTab : Tabs()) EXPECT_TRUE(ViewOf(pTab)->GetGridSettings().bGridShown);
  EXPECT_EQ(ViewOf(Tabs()[0])->GetGridSettings().crGrid, RGB(128, 128, 128));
  OpenMenus(MainFrame());
  EXPECT_EQ(MenuState(MainFrame(), ID_VIEW_GRID) & (MF_GRAYED | MF_CHECKED), static_cast<UINT>(MF_CHECKED));
  // The toolbar button follows at the next idle.
  CToolBar& bar = MainFrame()->GetToolBar();
  const int nGrid = bar.CommandToIndex(ID_VIEW_GRID);
  EXPECT_EQ(bar.GetButtonState(nGrid) & TBSTATE_CHECKED, 0u);
  m_pApp->OnIdle(0);
  EXPECT_EQ(bar.GetButtonState(nGrid) & TBSTATE_CHECKED, static_cast<UINT>(TBSTATE_CHECKED));
  bar.OnButtonClick(nGrid);
  EXPECT_EQ(m_profile.GetProfileInt("Grid", "View", 1), 0);
}

TEST_F(AppTest, PaletteTogglesShowAndHideTheirPalettes) {
  ASSERT_TRUE(Start());
  OpenMenus(MainFrame());
  for (UINT nID : {ID_VIEW_TOOLOPTIONS, ID_VIEW_PROPERTIES, ID_VIEW_DOM, ID_VIEW_TIMELINE, ID_VIEW_OVERVIEW})
    EXPECT_EQ(MenuState(MainFrame(), nID) & (MF_GRAYED | MF_CHECKED), static_cast<UINT>(MF_CHECKED)) << nID;
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_VIEW_TOOLOPTIONS));
  OpenMenus(MainFrame());
  EXPECT_EQ(MenuState(MainFrame(), ID_VIEW_TOOLOPTIONS) & MF_CHECKED, 0u);
  EXPECT_FALSE(MainFrame()->GetPaletteOfCommand(ID_VIEW_TOOLOPTIONS)->IsWindowVisible());
  // A command with its handler is enabled (one with none anywhere is disabled: CommandUiTest).
  EXPECT_EQ(MenuState(MainFrame(), ID_FILE_PRINT_SETUP) & MF_GRAYED, 0u);
  EXPECT_EQ(MenuState(MainFrame(), ID_FILE_OPEN) & MF_GRAYED, 0u);
  // The status bar toggle is checked while the bar shows.
  EXPECT_EQ(MenuState(MainFrame(), ID_VIEW_STATUS_BAR) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_VIEW_STATUS_BAR));
  EXPECT_FALSE(MainFrame()->GetStatusBar().IsWindowVisible());
  // Empty web and mail addresses disable their items; a set one opens in the browser.
  EXPECT_EQ(MenuState(MainFrame(), 33660) & MF_GRAYED, MF_GRAYED);
  m_profile.WriteProfileString("Links", "SupportMail", "help@example.org");
  EXPECT_TRUE(MainFrame()->ExecuteCommand(33677));
  EXPECT_EQ(m_host.GetBrowserOpens(), std::vector<std::string>{"mailto:help@example.org"});
}

TEST_F(AppTest, TheMenuBarFollowsTheActiveTabAndTheWindowMenuListsTabs) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(MenuState(MainFrame(), 57603), static_cast<UINT>(-1));  // no Save in menu 128
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_NE(m_pApp->OpenDocumentFile(strA.c_str()), nullptr);
  EXPECT_NE(MenuState(MainFrame(), 57603), static_cast<UINT>(-1));
  const CMenu* pWindow = nullptr;
  for (int n = 0; n < MainFrame()->GetMenu().GetMenuItemCount(); ++n)
    if (MainFrame()->GetMenuString(static_cast<UINT>(n)) == "&Window") pWindow = MainFrame()->GetMenu().GetSubMenu(n);
  ASSERT_NE(pWindow, nullptr);
  ASSERT_EQ(pWindow->GetMenuItemCount(), 2);  // Duplicate, then the tabs
  EXPECT_EQ(pWindow->GetMenuItemID(0), 32795u);
  EXPECT_EQ(pWindow->GetMenuString(1, MF_BYPOSITION), "&1 a.svg [100%]");
  Tabs()[0]->SendMessage(WM_CLOSE);
  Drain();
  EXPECT_EQ(MenuState(MainFrame(), 57603), static_cast<UINT>(-1));
}

// A tab strip activates a new page while its window is being made: the menu bar must already
// be the tab's then.
class CActivatedWhileMade : public CMDIChildWnd {
 public:
  int OnCreate() override {
    if (CMDIChildWnd::OnCreate() == -1) return -1;
    MDIActivate();
    return 0;
  }
};

TEST_F(AppTest, ATabActivatedWhileItIsMadeShowsItsMenu) {
  ASSERT_TRUE(Start());
  auto* pChild = new CActivatedWhileMade;
  ASSERT_TRUE(pChild->LoadFrame(IDR_SVGTYPE, MainFrame(), nullptr));
  EXPECT_EQ(MainFrame()->MDIGetActive(), pChild);
  EXPECT_NE(MenuState(MainFrame(), 57603), static_cast<UINT>(-1));  // Save: menu 129
  pChild->SendMessage(WM_CLOSE);
  Drain();
}

TEST_F(AppTest, TabsTellTheirFocusOnceAndClosingSendsCode2) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  const std::string strB = WriteFile("b.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  ASSERT_NE(m_pApp->OpenDocumentFile(strB.c_str()), nullptr);
  MainFrame()->MDIActivate(Tabs()[0]);
  CFocusRecorder recorder;
  CCodeRecorder codes;
  m_pApp->AddListener(&codes);
  MainFrame()->MDIActivate(Tabs()[1]);
  using Hint = std::tuple<std::string, bool, bool>;
  EXPECT_EQ(recorder.m_hints, (std::vector<Hint>{{"a.svg", false, false}, {"b.svg", true, false}}));
  recorder.m_hints.clear();
  Tabs()[1]->SendMessage(WM_CLOSE);
  Drain();
  ASSERT_FALSE(recorder.m_hints.empty());
  EXPECT_EQ(recorder.m_hints[0], (Hint{"b.svg", false, true}));
  EXPECT_EQ(std::count(recorder.m_hints.begin(), recorder.m_hints.end(), Hint{"b.svg", false, true}), 1);
  EXPECT_EQ(codes.m_codes, std::vector<int>{kBroadcastDocClosing});
  m_pApp->RemoveListener(&codes);
}

TEST_F(AppTest, TheBroadcasterCallsLastFirstAndRemovesTheLaterRegistration) {
  CCodeRecorder a, b;
  m_pApp->Broadcast(3, 0);  // nobody: nothing
  EXPECT_FALSE(m_pApp->AddListener(&a));
  m_pApp->AddListener(&b);
  m_pApp->AddListener(&a);
  m_pApp->Broadcast(3, 0);
  EXPECT_EQ(a.m_codes.size(), 2u);
  EXPECT_EQ(b.m_codes.size(), 1u);
  EXPECT_TRUE(m_pApp->RemoveListener(&a));
  m_pApp->Broadcast(2, 0);
  EXPECT_EQ(a.m_codes, (std::vector<int>{3, 3, 2}));  // the first registration stays
  EXPECT_TRUE(m_pApp->RemoveListener(&a));
  EXPECT_FALSE(m_pApp->RemoveListener(&a));
}

// A listener that removes another during a broadcast: every listener still registered is called
// once, the removed one is not called after its removal, and the list is whole afterwards.
TEST_F(AppTest, TheBroadcasterCallsEachListenerOnceWhenOneIsRemovedDuringTheCall) {
  class CRemover : public CCodeRecorder {
   public:
    CRemover(CSorvaleApp* pApp, VListener* pVictim) : m_pApp(pApp), m_pVictim(pVictim) {}
    int OnBroadcast(int nCode, int nData) override {
      if (m_pVictim) m_pApp->RemoveListener(std::exchange(m_pVictim, nullptr));
      return CCodeRecorder::OnBroadcast(nCode, nData);
    }
    CSorvaleApp* m_pApp;
    VListener* m_pVictim;
  };
  // Registered a, b, c, remover (called last first); the remover takes out each of them in turn.
  for (int nVictim = 0; nVictim < 3; ++nVictim) {
    CCodeRecorder listeners[3];
    CRemover remover(m_pApp.get(), &listeners[nVictim]);
    for (CCodeRecorder& l : listeners) m_pApp->AddListener(&l);
    m_pApp->AddListener(&remover);
    m_pApp->Broadcast(3, 0);
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(listeners[n].m_codes.size(), n == nVictim ? 0u : 1u) << nVictim << " " << n;
    EXPECT_EQ(remover.m_codes.size(), 1u);
    m_pApp->Broadcast(2, 0);
    for (int n = 0; n < 3; ++n)
      EXPECT_EQ(listeners[n].m_codes.size(), n == nVictim ? 0u : 2u) << nVictim << " " << n;
    EXPECT_FALSE(m_pApp->RemoveListener(&listeners[nVictim]));
    for (int n = 0; n < 3; ++n) {
      if (n != nVictim) {
        EXPECT_TRUE(m_pApp->RemoveListener(&listeners[n]));
      }
    }
    EXPECT_TRUE(m_pApp->RemoveListener(&remover));
  }
}

// Every button of every bar the program shows tells what it does when the pointer rests on it:
// the main window's toolbars, the filter editor's primitive bar and the timeline's record
// toggle, each from its string.
TEST_F(AppTest, EveryToolbarButtonHasATooltip) {
  ASSERT_TRUE(Start());
  int nButtons = 0;
  for (CToolBar* pBar : {&MainFrame()->GetToolBar(), &MainFrame()->GetToolPalette()})
    for (int n = 0; n < pBar->GetCount(); ++n) {
      const UINT nID = pBar->GetItemID(n);
      if (nID == 0) continue;  // a separator
      ++nButtons;
      EXPECT_NE(KLoadTooltip(nID), "") << "toolbar button " << nID;
    }
  EXPECT_EQ(nButtons, 14 + 15);
  for (UINT nID = ID_FE_PRIMITIVE_FIRST; nID < ID_FE_PRIMITIVE_FIRST + CFePrimitiveBar::kButtons; ++nID)
    EXPECT_NE(KLoadTooltip(nID), "") << "filter editor button " << nID;
  CTimelineDlg2* pTimeline = MainFrame()->GetTimelineBar() ? MainFrame()->GetTimelineBar()->GetTimelineDlg() : nullptr;
  ASSERT_TRUE(pTimeline && pTimeline->m_hWnd);
  // The toggle is the timeline's one button that shows; the template's other four are hidden
  // and do nothing.
  int nShownButtons = 0;
  for (CWnd* pChild : pTimeline->GetChildren())
    if (dynamic_cast<CButton*>(pChild) && (pChild->GetStyle() & WS_VISIBLE)) ++nShownButtons;
  EXPECT_EQ(nShownButtons, 1);
  EXPECT_EQ(KLoadTooltip(IDS_TIMELINE_MODE), "Record Animation: changes become key frames");
  EXPECT_EQ(pTimeline->GetToolTips().GetToolCount(), 1);
}

TEST_F(AppTest, TheStandardToolbarAndItsTexts) {
  ASSERT_TRUE(Start());
  CToolBar& bar = MainFrame()->GetToolBar();
  ASSERT_EQ(bar.GetCount(), 17);
  for (int n = 0; n < bar.GetCount(); ++n) EXPECT_EQ(bar.GetItemID(n) == 0, n == 4 || n == 11 || n == 15) << n;
  EXPECT_EQ(KLoadTooltip(bar.GetItemID(0)), "New");
  EXPECT_EQ(KLoadPrompt(bar.GetItemID(0)), "Create new document");
  EXPECT_EQ(MainFrame()->GetToolPalette().GetCount(), 15);
  EXPECT_EQ(bar.GetImages().GetWidth(), 14 * 16);
  EXPECT_EQ(bar.GetImages().GetHeight(), 15);
  // Every button has its icon: some pixel of its image is not the button face.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int nImage = 0; nImage < 14; ++nImage) {
    bool bDrawn = false;
    for (int y = 0; y < 15 && !bDrawn; ++y)
      for (int x = 0; x < 16 && !bDrawn; ++x) bDrawn = bar.GetImages().GetPixel(nImage * 16 + x, y) != face;
    EXPECT_TRUE(bDrawn) << nImage;
  }
  // Menu items show the toolbars' images: 128 and 130 (the object commands) and 129.
  const CDib32* pNew = MainFrame()->GetCommandImage(57600);
  ASSERT_NE(pNew, nullptr);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(pNew->GetPixel(x, y), bar.GetImages().GetPixel(x, y));
  // Toolbar 130 is shown nowhere: it is drawn, and 129's images join the menus, when a menu
  // first opens.
  EXPECT_EQ(MainFrame()->GetCommandImage(32790), nullptr);
  EXPECT_EQ(MainFrame()->GetCommandImage(3002), nullptr);
  MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(MainFrame()->GetMenu().GetSubMenu(0)), 0);
  const CDib32* pSelect = MainFrame()->GetCommandImage(3002);
  ASSERT_NE(pSelect, nullptr);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(pSelect->GetPixel(x, y), MainFrame()->GetToolPalette().GetImages().GetPixel(x, y));
  EXPECT_NE(MainFrame()->GetCommandImage(32790), nullptr);
  EXPECT_EQ(MainFrame()->GetCommandImage(ID_FILE_CLOSE_ALL), nullptr);
  std::string strPrompt;
  MainFrame()->GetMessageString(32840, strPrompt);
  EXPECT_EQ(strPrompt, "Show the drawing in the web browser");
  // A highlighted menu item's prompt shows in the first pane until the menu closes.
  MainFrame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(57600, 0));
  EXPECT_EQ(PaneText(MainFrame(), kPanePosition), "Create new document");
  // An entry that opens a submenu (Object > Effect) does not keep the prompt shown before it.
  MainFrame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP));
  EXPECT_EQ(PaneText(MainFrame(), kPanePosition), "");
  MainFrame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF));
  EXPECT_EQ(PaneText(MainFrame(), kPanePosition), "For Help, press F1");
}

TEST_F(AppTest, TheStoredViewSettingsReachTheViewsWidgets) {
  m_profile.WriteProfileInt("Rulers", "View", 1);
  m_profile.WriteProfileInt("Guides", "View", 0);
  m_profile.WriteProfileInt("Guide", "Red", 200);
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  auto visible = [pView](int nWidget) { return pView->GetWidgets().FindById(nWidget)->IsVisible(); };
  EXPECT_TRUE(visible(kWidgetRulers));
  EXPECT_FALSE(visible(kWidgetGrid));
  EXPECT_FALSE(pView->GetGridSettings().bGuidesShown);
  EXPECT_EQ(pView->GetGridSettings().crGuide, RGB(200, 0, 0));
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_VIEW_GRID));
  EXPECT_TRUE(visible(kWidgetGrid));
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_VIEW_RULERS));
  EXPECT_FALSE(visible(kWidgetRulers));
  // A view turning guides on goes through the frame: the menu's state and the stored setting
  // follow.
  KTurnGuidesOnEverywhere();
  EXPECT_TRUE(MainFrame()->GetGuidesShown());
  EXPECT_EQ(m_profile.GetProfileInt("Guides", "View", 0), 1);
  EXPECT_TRUE(pView->GetGridSettings().bGuidesShown);
}

TEST_F(AppTest, FitImageToWindowRunsAndFitWindowToImageStaysDisabledInATab) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"2000\" height=\"1000\""));
  ASSERT_TRUE(Start({strA}));
  SizeClient(600, 400);
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  const double dZoom = pView->GetZoom();
  EXPECT_FALSE(MainFrame()->ExecuteCommand(CSorvaleView::kCmdFitWindowToImage));
  EXPECT_DOUBLE_EQ(pView->GetZoom(), dZoom);
  EXPECT_TRUE(MainFrame()->ExecuteCommand(CSorvaleView::kCmdFitImageToWindow));
  EXPECT_LT(pView->GetZoom(), dZoom);
}

TEST_F(AppTest, ShiftF1StartsHelpModeAndEscapeLeavesIt) {
  ASSERT_TRUE(Start());
  bool bCaptured = false;
  CInputScript script(m_host);
  script.Check([&] { bCaptured = GetCapture() == MainFrame() && MainFrame()->IsInHelpMode(); });
  script.Key(MainFrame(), VK_ESCAPE);
  KSetKeyState(VK_SHIFT, true);
  MSG msg{MainFrame(), WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
  EXPECT_TRUE(m_pApp->PreTranslateMessage(&msg));
  KSetKeyState(VK_SHIFT, false);
  EXPECT_TRUE(bCaptured);
  EXPECT_FALSE(MainFrame()->IsInHelpMode());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(AppTest, TheColourMapFollowsTheSystemColours) {
  m_host.SetSysColor(COLOR_3DDKSHADOW, RGB(64, 64, 64));
  m_host.SetSysColor(COLOR_BTNSHADOW, RGB(100, 100, 100));
  m_host.SetSysColor(COLOR_BTNFACE, RGB(201, 201, 201));
  CDib32 dib;
  ASSERT_EQ(dib.Create(4, 1), 0);
  const COLORREF from[] = {0xFF8080, 0x606060, 0xA0A0A0, 0x123456};
  const COLORREF to[] = {RGB(201, 201, 201), 0x525252, 0x969696, 0x123456};
  for (int x = 0; x < 4; ++x) dib.GetRow(0)[x] = CDib32::PixelFromColor(from[x]);
  KApplyColorMap(dib, KBuildToolbarColorMap());
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dib.GetPixel(x, 0), to[x]) << x;
}

TEST_F(AppTest, TheViewFeedsThePositionAndImagePanes) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  const std::string strB = WriteFile("b.svg", DrawingText("width=\"200px\" height=\"50mm\""));
  ASSERT_TRUE(Start({strA}));
  CZoomRecorder zooms;
  SizeClient(600, 400);
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  // The new mapping told the listeners its zoom.
  ASSERT_FALSE(zooms.m_zooms.empty());
  EXPECT_DOUBLE_EQ(zooms.m_zooms.back(), pView->GetZoom());
  pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(250, 170));
  EXPECT_EQ(PaneText(MainFrame(), kPanePosition), "(50, 20)");
  EXPECT_EQ(PaneText(MainFrame(), kPaneImage), " Image: a.svg 200 x 100 ");
  EXPECT_TRUE(pView->IsTrackingMouseLeave());
  KNotifyMouseLeft(pView);
  Drain();
  EXPECT_EQ(PaneText(MainFrame(), kPanePosition), "For Help, press F1");
  // The image pane names the active drawing whatever the pointer does.
  EXPECT_EQ(PaneText(MainFrame(), kPaneImage), " Image: a.svg 200 x 100 ");
  ASSERT_NE(m_pApp->OpenDocumentFile(strB.c_str()), nullptr);
  EXPECT_EQ(PaneText(MainFrame(), kPaneImage), "Image: b.svg 200 px x 50 mm") << "named as it becomes active";
  ViewOf(Tabs()[1])->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(PaneText(MainFrame(), kPaneImage), "Image: b.svg 200 px x 50 mm");
  // Both views share the main frame's panes: closing one tab leaves them to the other.
  Tabs()[1]->SendMessage(WM_CLOSE);
  Drain();
  EXPECT_NE(MainFrame()->GetStatusBar().CommandToIndex(kPanePosition), -1);
  MainFrame()->GetStatusBar().SendMessage(WM_PAINT);  // the panes show their texts as the bar paints
  EXPECT_EQ(PaneText(MainFrame(), kPaneImage), " Image: a.svg 200 x 100 ") << "the tab left active is named again";
  // The closed view had the pointer and heard no leaving: the view under it now shows its image.
  ViewOf(Tabs()[0])->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(250, 170));
  EXPECT_EQ(PaneText(MainFrame(), kPaneImage), " Image: a.svg 200 x 100 ");
}

TEST_F(AppTest, ColoursAndEncodeOptionsAreReadAtStartAndWrittenAtExit) {
  m_profile.WriteProfileInt("Grid", "Red", 300);
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_pApp->GetGridRed(), 44);
  EXPECT_EQ(m_pApp->GetGridGreen(), 128);
  Stop();
  EXPECT_EQ(m_profile.GetProfileInt("Grid", "Red", 0), 44);
  EXPECT_EQ(m_profile.GetProfileInt("Guide", "Blue", -1), 0);
  for (const char* pszEntry : {"Color", "ColBreak", "Indent", "Spacing", "TabSpacing", "Newline", "UseCSS"})
    EXPECT_NE(m_profile.GetProfileInt("EncodeOptions", pszEntry, -1), -1) << pszEntry;
}

// A start-up that fails before the colours are read leaves them as they were stored.
class CFailingFrame : public CMainFrame {
 protected:
  int OnCreate() override { return -1; }
};

class CFailingApp : public CSorvaleApp {
 protected:
  CMainFrame* NewMainFrame() override { return new CFailingFrame; }
};

TEST_F(AppTest, AnEarlyStopWritesNoColours) {
  m_pApp = std::make_unique<CFailingApp>();
  m_pApp->SetProfileStore(&m_profile);
  m_profile.WriteProfileInt("Grid", "Red", 300);
  EXPECT_FALSE(Start());
  Stop();
  EXPECT_EQ(m_profile.GetProfileInt("Grid", "Red", 0), 300);
  EXPECT_EQ(m_profile.GetProfileInt("EncodeOptions", "Color", -1), -1);
}

TEST_F(AppTest, HandshakeAndPrivateMessages) {
  ASSERT_TRUE(Start());
  std::vector<char> phrase(1024, '\0');
  std::copy_n(CMainFrame::kHandshakePhrase, 15, phrase.begin());
  const struct {
    std::uintptr_t dwData;
    DWORD cbData;
    LRESULT lExpected;
  } cases[] = {{36101, 1024, TRUE}, {36101, 1023, 0}, {37212, 1024, FALSE}, {5, 1024, 0}};
  for (const auto& c : cases) {
    COPYDATASTRUCT data{c.dwData, c.cbData, phrase.data()};
    EXPECT_EQ(MainFrame()->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), c.lExpected) << c.dwData << " " << c.cbData;
  }
  phrase[3] = 'x';
  COPYDATASTRUCT other{36101, 1024, phrase.data()};
  EXPECT_EQ(MainFrame()->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&other)), 0);
  EXPECT_EQ(MainFrame()->SendMessage(WM_APP + 101), 101);
  EXPECT_EQ(MainFrame()->SendMessage(WM_APP + 2001), 2001);
}

TEST_F(AppTest, RecentFilesNewestFirstSixKeptAcrossARestart) {
  ASSERT_TRUE(Start());
  std::vector<std::string> paths;
  for (int n = 0; n < 7; ++n) {
    paths.push_back(WriteFile("d" + std::to_string(n) + ".svg", DrawingText("width=\"20\" height=\"10\"")));
    ASSERT_NE(m_pApp->OpenDocumentFile(paths.back().c_str()), nullptr);
  }
  ASSERT_EQ(m_pApp->GetRecentFiles().size(), 6u);
  EXPECT_EQ(m_pApp->GetRecentFiles().front(), paths[6]);
  EXPECT_EQ(m_pApp->GetRecentFiles().back(), paths[1]);
  OpenMenus(MainFrame());
  EXPECT_EQ(MainFrame()->GetMenu().GetMenuString(ID_FILE_MRU_FILE1, MF_BYCOMMAND), "&1 " + paths[6]);
  Stop();
  m_bStopped = false;
  m_pApp = std::make_unique<CSorvaleApp>();
  m_pApp->SetProfileStore(&m_profile);
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_pApp->GetRecentFiles().front(), paths[6]);
  EXPECT_EQ(m_pApp->GetRecentFiles().size(), 6u);
}

TEST_F(AppTest, CloseAllAndHelp) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  Tabs()[0]->GetActiveDocument()->SetModifiedFlag(TRUE);
  m_profile.WriteProfileInt("General", "ForceCloseAll", 1);
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_FILE_CLOSE_ALL));  // no question asked
  Drain();
  EXPECT_TRUE(Tabs().empty());
  m_host.ExpectMessageBox("You are missing the Sorvale help system", IDOK);
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_HELP_INDEX));
  // The readme of the data folder opens in the browser.
  EXPECT_TRUE(MainFrame()->ExecuteCommand(ID_HELP_README));
  ASSERT_EQ(m_host.GetBrowserOpens().size(), 1u);
  EXPECT_TRUE(m_host.GetBrowserOpens()[0].ends_with("/data/readme.htm"));
  EXPECT_TRUE(DoesFileExist(m_host.GetBrowserOpens()[0].c_str()));
}

}  // namespace

}  // namespace ShellCommandsTest_cpp
