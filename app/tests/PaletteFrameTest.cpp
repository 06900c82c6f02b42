// The main frame's palettes and life: first layout, stored layout and placement, Reset
// Palettes, recovering the main bars, closing, sizing, a refused palette, dropped files.
#include <climits>
#include <memory>

#include "AppFixture.h"
#include "app/palettes/COverviewBar.h"
#include "app/palettes/CPaletteBars.h"
#include "app/timeline/CTimelineDlg2.h"
#include "platform/KeyState.h"
#include "platform/ui/core/WindowPlacement.h"

namespace PaletteFrameTest_cpp {

namespace {

// The tests drive the main frame through messages and commands, then read the outcome from the
// bars' places, the frame's windows or the profile. The profile outlives the application object,
// so layout, placement and custom colours go out to it when the frame closes and come back when a
// new application starts on it. A further run needs a fixed order: end the old application, make a
// new one, give it the profile, clear m_bStopped, then call Start. SideOf reduces a bar's place to
// its dock side, for comparison with the AFX_IDW_DOCKBAR ids.
UINT SideOf(CControlBar* pBar) { return pBar->GetPlace().nSide; }

class PaletteFrameTest : public AppTest {
 protected:
  // Closes the frame and ends the application, then starts a new one on the same profile.
  void Restart() {
    // WM_CLOSE comes before Stop because closing the frame is what stores the layout and placement
    // that the next run reads.
    MainFrame()->SendMessage(WM_CLOSE);
    Stop();
    m_pApp = std::make_unique<CSorvaleApp>();
    m_pApp->SetProfileStore(&m_profile);
    // The flag describes the application that has just ended; it is cleared so that the fixture
    // treats the new one as running.
    m_bStopped = false;
    ASSERT_TRUE(Start());
  }
};

// The colour dialog's custom colours live in the host while the program runs; the profile keeps
// them from one run to the next, and a new profile has none.
TEST_F(PaletteFrameTest, TheColourDialogsCustomColoursComeBackAfterARestart) {
  ASSERT_TRUE(Start());
  VUiHost::CustomColors colours = m_host.GetCustomColors();
  for (COLORREF cr : colours) EXPECT_EQ(cr, VUiHost::kNoCustomColor);
  // Slots 0 and 15 get colours and the others keep kNoCustomColor, so the comparison at the end
  // covers both set and unset slots.
  colours[0] = RGB(12, 34, 56);
  colours[15] = RGB(200, 100, 0);
  m_host.SetCustomColors(colours);
  MainFrame()->SendMessage(WM_CLOSE);
  Stop();
  // The host stays alive between the two applications, so its colours are wiped by hand. Without
  // this the last check would pass on what the host still held, whatever the profile did. The wipe
  // has to fall between Stop and Start, which is why Restart is not used here.
  VUiHost::CustomColors none;
  none.fill(VUiHost::kNoCustomColor);
  m_host.SetCustomColors(none);
  m_pApp = std::make_unique<CSorvaleApp>();
  m_pApp->SetProfileStore(&m_profile);
  m_bStopped = false;
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_host.GetCustomColors(), colours);
}

TEST_F(PaletteFrameTest, AnEmptyProfileLeavesThePlacementAndDocksEveryBarAtItsSide) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = MainFrame();
  EXPECT_TRUE(IsRectEmpty(&pFrame->m_rcNormalPosition));  // never set
  EXPECT_EQ(SideOf(pFrame->GetToolOptionsBar()), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(SideOf(pFrame->GetDOMBar()), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
  EXPECT_EQ(SideOf(pFrame->GetPropertiesBar()), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
  EXPECT_EQ(SideOf(pFrame->GetTimelineBar()), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
  EXPECT_EQ(SideOf(pFrame->GetOverviewBar()), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
  EXPECT_EQ(SideOf(&pFrame->GetToolPalette()), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(SideOf(&pFrame->GetToolBar()), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  // Docking sides are restricted per bar: the tool options bar refuses the left side and the call
  // returns FALSE.
  EXPECT_FALSE(pFrame->DockControlBar(pFrame->GetToolOptionsBar(), AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(pFrame->GetToolOptionsBar()->GetWindowText(), "Tool Options");
  for (CControlBar* pBar : pFrame->GetControlBars()) EXPECT_TRUE(pBar->IsWindowVisible()) << pBar->GetDlgCtrlID();
}

TEST_F(PaletteFrameTest, AStoredLayoutComesBackUnlessItNamesAnUnknownBarOrDoesNotParse) {
  ASSERT_TRUE(Start());
  // One bar is floated and another hidden, so that both kinds of change are seen to survive the
  // restart.
  MainFrame()->FloatControlBar(MainFrame()->GetDOMBar(), POINT{100, 100});
  MainFrame()->ShowControlBar(MainFrame()->GetTimelineBar(), FALSE, FALSE);
  Restart();
  const SBarPlace dom = MainFrame()->GetDOMBar()->GetPlace();
  EXPECT_TRUE(dom.bFloating);
  EXPECT_EQ(dom.rcFloat.left, 100);
  EXPECT_EQ(dom.rcFloat.top, 100);
  EXPECT_FALSE(MainFrame()->GetTimelineBar()->IsWindowVisible());

  const std::string strStored = m_profile.GetProfileString("Bars", "BarState", "");
  // Both bad texts begin with the good layout, which floats the DOM bar and hides the timeline
  // bar. The first adds a full line for an unknown bar, the second a short line with a word in it.
  // One bad line must discard the whole text: if the good lines were still applied, the DOM bar
  // would float and the timeline bar would be hidden.
  for (const std::string& strBad : {strStored + "59430 59421 0 0 0 0 0 0 0 1\n", strStored + "59426 left\n"}) {
    Stop();
    // Written between Stop and Start, so the old application can no longer replace the text and
    // the new one finds it as it starts.
    m_profile.WriteProfileString("Bars", "BarState", strBad.c_str());
    m_pApp = std::make_unique<CSorvaleApp>();
    m_pApp->SetProfileStore(&m_profile);
    m_bStopped = false;
    ASSERT_TRUE(Start());
    EXPECT_EQ(SideOf(MainFrame()->GetDOMBar()), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT)) << strBad;
    EXPECT_TRUE(MainFrame()->GetTimelineBar()->IsWindowVisible()) << strBad;
  }
}

TEST_F(PaletteFrameTest, ResetPalettesStacksDomUnderPropertiesAndKeepsHiddenPalettesHidden) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = MainFrame();
  pFrame->FloatControlBar(pFrame->GetTimelineBar(), POINT{300, 300});
  pFrame->ShowControlBar(pFrame->GetTimelineBar(), FALSE, FALSE);
  pFrame->ShowControlBar(pFrame->GetDOMBar(), FALSE, FALSE);
  pFrame->FloatControlBar(pFrame->GetPropertiesBar(), POINT{10, 10});
  EXPECT_TRUE(pFrame->ExecuteCommand(ID_RESET_PALETTES));
  // Both the timeline and the DOM bar were hidden before the command. The timeline bar is docked
  // again but stays hidden, while the DOM bar is brought back into view.
  EXPECT_FALSE(pFrame->GetTimelineBar()->IsWindowVisible());
  EXPECT_EQ(SideOf(pFrame->GetTimelineBar()), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
  const SBarPlace properties = pFrame->GetPropertiesBar()->GetPlace();
  const SBarPlace dom = pFrame->GetDOMBar()->GetPlace();
  EXPECT_TRUE(pFrame->GetDOMBar()->IsWindowVisible());
  EXPECT_EQ(properties.nSide, static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
  EXPECT_EQ(dom.nSide, properties.nSide);
  EXPECT_EQ(dom.nRow, properties.nRow);
  // Same side, same row, position 1: the DOM bar shares the row with Properties and comes after
  // it, which on a vertical side means below.
  EXPECT_EQ(dom.nPos, 1);
  EXPECT_EQ(m_profile.GetProfileString("Bars", "BarState", "x"), "");
}

TEST_F(PaletteFrameTest, CtrlShiftTShowsTheMainBarsAndCentresFloatingOnes) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = MainFrame();
  // These four are the bars the shortcut brings back. The overview bar is hidden as well, as a
  // counterexample that must stay hidden.
  CControlBar* bars[] = {&pFrame->GetToolBar(), &pFrame->GetToolPalette(), pFrame->GetPropertiesBar(), pFrame->GetToolOptionsBar()};
  for (CControlBar* pBar : bars) pFrame->ShowControlBar(pBar, FALSE, FALSE);
  pFrame->FloatControlBar(pFrame->GetPropertiesBar(), POINT{5, 5});
  pFrame->ShowControlBar(pFrame->GetOverviewBar(), FALSE, FALSE);
  // The message carries just the letter, so Shift (0x10) and Ctrl (0x11) must be down in the key
  // state before it is translated. They are released afterwards so that no later key press sees
  // them held.
  KSetKeyState(0x10, true);
  KSetKeyState(0x11, true);
  MSG msg{pFrame, WM_KEYDOWN, 'T', 0, 0, {0, 0}};
  EXPECT_TRUE(m_pApp->PreTranslateMessage(&msg));
  KSetKeyState(0x10, false);
  KSetKeyState(0x11, false);
  for (CControlBar* pBar : bars) EXPECT_TRUE(pBar->IsWindowVisible()) << pBar->GetDlgCtrlID();
  EXPECT_FALSE(pFrame->GetOverviewBar()->IsWindowVisible());
  const SBarPlace properties = pFrame->GetPropertiesBar()->GetPlace();
  // The bar's top left corner, not its middle, is what lands on 960, 540; it floated at 5, 5
  // before.
  EXPECT_EQ(properties.rcFloat.left, 960);
  EXPECT_EQ(properties.rcFloat.top, 540);
  EXPECT_FALSE(pFrame->GetToolBar().IsFloating());
}

TEST_F(PaletteFrameTest, ClosingStoresPlacementAndLayoutEvenWhenADocumentCancels) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  m_profile.WriteProfileInt("Frame", "Left", 40);
  m_profile.WriteProfileInt("Frame", "Top", 30);
  m_profile.WriteProfileInt("Frame", "Right", 840);
  m_profile.WriteProfileInt("Frame", "Bottom", 630);
  ASSERT_TRUE(Start({strA}));
  EXPECT_EQ(MainFrame()->GetShowCmd(), SW_SHOWMAXIMIZED);
  // A wrong value goes in while the program runs. Finding 40 again after the close shows that the
  // frame wrote its placement, and that the numbers are not just left over from the set-up above.
  m_profile.WriteProfileInt("Frame", "Left", -7);
  Tabs()[0]->GetActiveDocument()->SetModifiedFlag(TRUE);
  // The modified document asks before it closes, and Cancel stops the close. The checks below
  // therefore read what was stored although the frame is still open.
  m_host.ExpectMessageBox("a.svg", IDCANCEL);
  MainFrame()->SendMessage(WM_CLOSE);
  ASSERT_NE(MainFrame(), nullptr);  // the document kept the frame open
  EXPECT_EQ(m_profile.GetProfileInt("Frame", "ShowCmd", 0), SW_SHOWMAXIMIZED);
  EXPECT_EQ(m_profile.GetProfileInt("Frame", "Left", 0), 40);
  EXPECT_EQ(m_profile.GetProfileInt("Frame", "Top", 0), 30);
  EXPECT_EQ(m_profile.GetProfileInt("Frame", "Right", 0), 840);
  EXPECT_EQ(m_profile.GetProfileInt("Frame", "Bottom", 0), 630);
  EXPECT_EQ(m_profile.GetProfileString("Bars", "BarState", ""), MainFrame()->SaveBarState());
  // Cleared so that ending the application does not raise the question again with no answer
  // queued.
  Tabs()[0]->GetActiveDocument()->SetModifiedFlag(FALSE);
}

// A stored placement on no display, or one no frame could have (every number at the top of the
// range), leaves the frame at its default: the whole screen, nothing stored taken.
TEST_F(PaletteFrameTest, APlacementOffEveryDisplayOrOutOfRangeLeavesTheDefaultFrame) {
  // The first pass stores a well-formed rectangle, 5000, 100 to 5600, 500, which is 600 by 400 but
  // lies off the displays. The second stores INT_MAX in all four places, an empty rectangle on
  // which further addition would overflow.
  for (const int nEnd : {5600, INT_MAX}) {
    const int nStart = nEnd == INT_MAX ? INT_MAX : 5000;
    m_profile.WriteProfileInt("Frame", "Left", nStart);
    m_profile.WriteProfileInt("Frame", "Top", nEnd == INT_MAX ? INT_MAX : 100);
    m_profile.WriteProfileInt("Frame", "Right", nEnd);
    m_profile.WriteProfileInt("Frame", "Bottom", nEnd == INT_MAX ? INT_MAX : 500);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(IsRectEmpty(&MainFrame()->m_rcNormalPosition)) << nEnd;
    RECT rc;
    MainFrame()->GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, m_host.GetSystemMetrics(SM_CXSCREEN)) << nEnd;
    EXPECT_EQ(rc.bottom - rc.top, m_host.GetSystemMetrics(SM_CYSCREEN)) << nEnd;
    Stop();
    // Start is called at the top of the loop, so this prepares the next pass; after the last one
    // the fixture holds an application that has not been started.
    m_pApp = std::make_unique<CSorvaleApp>();
    m_pApp->SetProfileStore(&m_profile);
    m_bStopped = false;
  }
}

TEST_F(PaletteFrameTest, SizingTheFrameSetsTheOverviewAndDomMinimumsBackTo20) {
  ASSERT_TRUE(Start());
  for (CSizingControlBar* pBar : {static_cast<CSizingControlBar*>(MainFrame()->GetOverviewBar()),
                                  static_cast<CSizingControlBar*>(MainFrame()->GetDOMBar())}) {
    pBar->m_szMinHorz = SIZE{70, 70};
    pBar->m_szMinVert = SIZE{70, 70};
  }
  // Properties is the control case: sizing the frame must leave its minimum at 70.
  MainFrame()->GetPropertiesBar()->m_szMinVert.cx = 70;
  SizeClient(900, 700);
  for (CSizingControlBar* pBar : {static_cast<CSizingControlBar*>(MainFrame()->GetOverviewBar()),
                                  static_cast<CSizingControlBar*>(MainFrame()->GetDOMBar())}) {
    // One extent of each minimum is set back from 70 to 20: the height of the horizontal one and
    // the width of the vertical one.
    EXPECT_EQ(pBar->m_szMinHorz.cy, 20);
    EXPECT_EQ(pBar->m_szMinVert.cx, 20);
    EXPECT_EQ(pBar->m_szMinHorz.cx, 70);  // the other extents stay
  }
  EXPECT_EQ(MainFrame()->GetPropertiesBar()->m_szMinVert.cx, 70);
}

// A host whose toolkit refuses the Properties pane.
class CRefusingHost : public CHeadlessHost {
 public:
  VWndPeer* CreatePeer(CWnd* pWnd, EPeerKind kind) override {
    // Both conditions matter: the id picks out Properties, and the kind limits the refusal to its
    // docking pane. Other windows get their usual peer.
    if (kind == EPeerKind::kDockingBar && pWnd->GetDlgCtrlID() == IDW_PROPERTIES_BAR) return nullptr;
    return CHeadlessHost::CreatePeer(pWnd, kind);
  }
};

TEST_F(PaletteFrameTest, ARefusedPaletteFailsTheFrameAndExitRunsOnce) {
  // The host is not passed to KRunApp; constructing it is enough to put it to use, so it must be
  // declared before the run.
  CRefusingHost host;
  KRunApp(*m_pApp);
  // KRunApp has already taken the application to its end, so the fixture must not end it a second
  // time.
  m_bStopped = true;
  EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
  EXPECT_EQ(m_pApp->GetExitCount(), 1);
}

TEST_F(PaletteFrameTest, DroppedFilesOpenInOrder) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  const std::string strB = WriteFile("b.svg", DrawingText("width=\"20\" height=\"10\""));
  ASSERT_TRUE(Start());
  EXPECT_TRUE(KAcceptsDroppedFiles(MainFrame()));
  const std::vector<std::string> paths{strA, strB};
  // WPARAM carries a pointer to a vector of paths here, not a Windows drop handle. SendMessage
  // returns after the message is handled, so a local vector lives long enough.
  MainFrame()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&paths));
  ASSERT_EQ(Tabs().size(), 2u);
  EXPECT_EQ(Tabs()[0]->GetTabLabel(), "a.svg [100%]");
  EXPECT_EQ(Tabs()[1]->GetTabLabel(), "b.svg [100%]");
}

}  // namespace

}  // namespace PaletteFrameTest_cpp
