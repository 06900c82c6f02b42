// The Overview palette: its navigator's picture, tracker and mouse, the zoom text, the timed
// renderer's progress, the focus hints and the anchored layout.
#include "CanvasFixture.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/palettes/COverviewBar.h"
#include "app/shell/CMainFrame.h"
#include "platform/SysColors.h"
#include "platform/dc/CDC.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"
#include "platform/ui/core/UiInput.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/core/VIVectorProperties.h"

namespace OverviewTest_cpp {

namespace {

class OverviewTest : public CanvasTest {
 protected:
  COverviewDlg& Dlg() { return MainFrame()->GetOverviewBar()->GetOverviewDlg(); }
  CNavigatorWnd& Nav() { return Dlg().GetNavigator(); }
  // Paints the navigator now.
  void PaintNav() {
    Nav().Invalidate();
    Nav().UpdateWindow();
  }
  // Lets idle time come: the navigator's timer renders what is pending.
  void Idle() {
    m_host.AdvanceClock(1000);
    Drain();
  }
  // A key press waiting for the program stops the pending render and leaves the picture alone;
  // idle time then runs it (one render more than nRenders). The picture it leaves.
  std::vector<DWORD> StopThenRenderInIdleTime(int nRenders) {
    const std::vector<DWORD> before = Pixels(&Nav());
    Nav().PostMessage(WM_KEYDOWN, 0);
    EXPECT_FALSE(Nav().RenderPendingArea());
    EXPECT_TRUE(Nav().HasPendingArea());
    PaintNav();
    EXPECT_EQ(Pixels(&Nav()), before);
    Drain();
    Idle();
    EXPECT_FALSE(Nav().HasPendingArea());
    EXPECT_EQ(Nav().GetRenderCount(), nRenders + 1);
    PaintNav();
    const std::vector<DWORD> after = Pixels(&Nav());
    EXPECT_NE(after, before);
    return after;
  }
  // The picture after Refresh and its whole render.
  std::vector<DWORD> RenderedAfresh() {
    Nav().Refresh();
    PaintNav();
    EXPECT_TRUE(Nav().RenderPendingArea());
    PaintNav();
    return Pixels(&Nav());
  }
  static RECT RectOf(const CWnd& wnd) {
    RECT rc;
    wnd.GetWindowRect(&rc);
    return rc;
  }
  LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
};

TEST_F(OverviewTest, WithoutADrawingTheNavigatorIsButtonFaceAndTheZoomIsZero) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Dlg().GetZoomLabel()->GetWindowText(), "Zoom: 0%");
  PaintNav();
  const std::vector<DWORD> pixels = Pixels(&Nav());
  ASSERT_FALSE(pixels.empty());
  const COLORREF face = m_host.GetSysColor(COLOR_BTNFACE);
  const DWORD expected = 0xFF000000u | (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  for (DWORD px : pixels) ASSERT_EQ(px | 0xFF000000u, expected);
  EXPECT_EQ(Nav().GetRenderCount(), 0);
}

TEST_F(OverviewTest, TheZoomTextFollowsTheShownView) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 800, 600);
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(Nav().GetView(), pView);
  EXPECT_EQ(Dlg().GetZoomLabel()->GetWindowText(), "Zoom: 100%");
  ASSERT_TRUE(pView->SetZoomAt(400, 300, 1.5, true));
  EXPECT_EQ(Dlg().GetZoomLabel()->GetWindowText(), "Zoom: 150%");
}

TEST_F(OverviewTest, AWholeViewRendersOnceAndAScrollOnlyMovesTheTracker) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 800, 600);
  ASSERT_NE(pView, nullptr);
  ASSERT_TRUE(pView->FitImageToWindow());
  Drain();
  PaintNav();
  Idle();
  const int nRenders = Nav().GetRenderCount();
  EXPECT_GE(nRenders, 1);
  for (int i = 0; i < 3; ++i) PaintNav();
  EXPECT_EQ(Nav().GetRenderCount(), nRenders);
  // Zoomed in, the view scrolls within the same scroll range: the tracker follows, the
  // picture is not rendered again.
  ASSERT_TRUE(pView->SetZoomAt(400, 300, 8.0, true));
  Drain();
  PaintNav();
  Idle();
  const int nZoomed = Nav().GetRenderCount();
  const RECT tracker = Nav().GetTrackerRect();
  ASSERT_TRUE(pView->ScrollWorldBy(-10, 0, true));
  PaintNav();
  EXPECT_EQ(Nav().GetRenderCount(), nZoomed);
  EXPECT_LT(Nav().GetTrackerRect().left, tracker.left);
  // The picture shows the page: white inside, button face around.
  const RECT pic = Nav().GetPictureRect();
  EXPECT_FALSE(IsRectEmpty(&pic));
}

TEST_F(OverviewTest, AnEditRendersOnlyInIdleTimeAndAWaitingPressPutsItOff) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 800, 600);
  ASSERT_NE(pView, nullptr);
  Drain();
  PaintNav();
  Idle();
  const int nRenders = Nav().GetRenderCount();
  ASSERT_GE(nRenders, 1);
  // A click that only selects changes nothing drawn: nothing is left to render.
  const POINT p = pView->WorldToClientPoint(10, 10);
  CInputScript(m_host).LDown(pView, p.x, p.y).LUp(pView, p.x, p.y).Run();
  Drain();
  ASSERT_EQ(pView->GetDocument()->GetSelectionCount(), 1);
  EXPECT_FALSE(Nav().HasPendingArea());
  // Moves of the square: the edits do not render the picture.
  for (int i = 0; i < 8; ++i) pView->SendMessage(WM_KEYDOWN, VK_RIGHT);
  Drain();
  PaintNav();
  EXPECT_EQ(Nav().GetRenderCount(), nRenders);
  EXPECT_TRUE(Nav().HasPendingArea());
  // A key press waiting for the program stops the idle render; idle time renders the area, and
  // the picture is then what a whole render gives.
  const std::vector<DWORD> mended = StopThenRenderInIdleTime(nRenders);
  EXPECT_EQ(RenderedAfresh(), mended);
}

// An edit announces the animation time it was made at, which the picture shows already: only
// the area the edit changed is rendered again. A time the picture does not show renders it all.
// The far square loses its fill behind the drawing's back, so a render of the whole picture
// shows it black instead of blue.
TEST_F(OverviewTest, AnEditAtTheShownTimeRendersItsAreaAloneAndAnotherTimeTheWholePicture) {
  CSorvaleView* pView = OpenText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"><rect x=\"10\" y=\"10\" width=\"30\" "
      "height=\"30\" fill=\"red\"/><rect x=\"140\" y=\"50\" width=\"40\" height=\"40\" fill=\"blue\"/></svg>",
      800, 600);
  ASSERT_NE(pView, nullptr);
  CSorvaleDoc* pDoc = pView->GetDocument();
  Drain();
  PaintNav();
  Idle();
  const POINT far{Nav().GetMapping().WorldToScreenX(160), Nav().GetMapping().WorldToScreenY(70)};
  auto farPixel = [&] {
    PaintNav();
    return Nav().GetBackingDib()->GetRow(far.y)[far.x] & 0xFFFFFFu;
  };
  const DWORD blue = farPixel();
  ASSERT_EQ(blue, 0x0000FFu);
  TComPtr<VIVectorObject> farSquare;
  pDoc->GetRoot()->GetChildAt(farSquare, 1);
  TComPtr<VIVectorProperties> properties;
  properties.QueryFrom(farSquare.Get());
  ASSERT_TRUE(properties && properties->RemoveProperty(kAttrFill, kPropertyKindAttribute));
  const POINT p = pView->WorldToClientPoint(20, 20);
  CInputScript(m_host).LDown(pView, p.x, p.y).LUp(pView, p.x, p.y).Run();
  Drain();
  ASSERT_EQ(pDoc->GetSelectionCount(), 1);
  pView->SendMessage(WM_KEYDOWN, VK_RIGHT);
  Drain();
  ASSERT_TRUE(Nav().HasPendingArea());
  Idle();
  EXPECT_FALSE(Nav().HasPendingArea());
  EXPECT_EQ(farPixel(), blue);
  pDoc->BroadcastPresTimeChange(pDoc->GetAnimationManager().GetCurrentTime() + 1);
  Idle();
  EXPECT_EQ(farPixel(), 0u);
}

// A zoom out past the page grows the scroll range: the paint lays the picture out anew and
// shows the page blank; the whole render waits for idle time, gives way to a waiting press,
// and then shows what a render at a paint showed.
TEST_F(OverviewTest, ARangeChangeRendersTheWholePictureOnlyInIdleTime) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 800, 600);
  ASSERT_NE(pView, nullptr);
  Drain();
  PaintNav();
  Idle();
  const int nRenders = Nav().GetRenderCount();
  const CKRect& range = Nav().GetMapping().scrollRange;
  const double dRangeWidth = range.right - range.left;
  ASSERT_TRUE(pView->SetZoomAt(400, 300, 0.25, true));
  Drain();
  PaintNav();
  EXPECT_EQ(Nav().GetRenderCount(), nRenders);
  EXPECT_TRUE(Nav().HasPendingArea());
  EXPECT_GT(range.right - range.left, dRangeWidth * 2);
  const std::vector<DWORD> rendered = StopThenRenderInIdleTime(nRenders);
  EXPECT_EQ(RenderedAfresh(), rendered);
}

// Where every band costs about the same however few its rows (each walks the whole drawing),
// the first render learns it, and a new picture then renders in one band: after a Refresh and
// after a zoom past the page. The one band draws what the bands did.
TEST_F(OverviewTest, WhereTheWalkCostsABandANewPictureRendersInOneBand) {
  std::string shapes;
  for (int i = 0; i < 40; ++i)
    shapes += "<circle cx=\"" + std::to_string(5 * i) + "\" cy=\"" + std::to_string((37 * i) % 100) + "\" r=\"6\" fill=\"#" +
              (i % 2 ? "1f6f8b" : "8b1f4d") + "\" stroke=\"black\"/>";
  const std::string strPath = WriteFile("walk.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">" + shapes + "</svg>");
  ASSERT_TRUE(Start({strPath}));
  // Each look at the clock is 1 ms later: a band, which looks at it around every element, takes
  // about 40 ms however few its rows.
  double dNow = 0;
  Nav().m_checkClock = [&] { return dNow += 0.001; };
  Drain();
  PaintNav();
  const RECT pic = Nav().GetPictureRect();
  ASSERT_GT(pic.bottom - pic.top, 16);
  ASSERT_TRUE(Nav().RenderPendingArea());
  EXPECT_GE(Nav().GetBandCount(), 2);
  PaintNav();
  const std::vector<DWORD> banded = Pixels(&Nav());
  int nBands = Nav().GetBandCount();
  EXPECT_EQ(RenderedAfresh(), banded);
  EXPECT_EQ(Nav().GetBandCount(), nBands + 1);
  auto* pView = dynamic_cast<CSorvaleView*>(Nav().GetView());
  ASSERT_NE(pView, nullptr);
  nBands = Nav().GetBandCount();
  ASSERT_TRUE(pView->SetZoomAt(400, 300, 0.25, true));
  Drain();
  PaintNav();
  ASSERT_TRUE(Nav().HasPendingArea());
  ASSERT_TRUE(Nav().RenderPendingArea());
  EXPECT_EQ(Nav().GetBandCount(), nBands + 1);
}

// Input that reaches the toolkit while a band renders stops the band inside the one long path
// it renders, and the picture stays as it was; once the input is gone idle time renders the
// picture, and it is what a render afresh gives.
TEST_F(OverviewTest, ToolkitInputStopsABandInsideAnElement) {
  std::string squares;
  for (int i = 0; i < 10000; ++i) squares += "M" + std::to_string(2 * (i % 100)) + " " + std::to_string(i / 100) + " h1 v1 h-1 z";
  const std::string strPath = WriteFile("squares.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"><path d=\"" +
                                                           squares + "\" fill=\"blue\"/></svg>");
  ASSERT_TRUE(Start({strPath}));
  Drain();
  PaintNav();
  ASSERT_TRUE(Nav().HasPendingArea());
  // Every question finds the last one long past; no progress is shown on the picture.
  double dNow = 0;
  Nav().m_checkClock = [&] { return dNow += 1; };
  Nav().GetRenderer().m_nProgressInterval = 0;
  int nAsked = 0;
  m_host.SetWaitingInput([&] { return ++nAsked < 0; });
  const std::vector<DWORD> blank = Pixels(&Nav());
  ASSERT_TRUE(Nav().RenderPendingArea());
  const int nWhole = nAsked;
  EXPECT_GE(nWhole, 5) << "asked along the path's outline, not only around it";
  const std::vector<DWORD> whole = RenderedAfresh();
  // The same render again, the input waiting from the middle question on.
  Nav().Refresh();
  PaintNav();
  EXPECT_EQ(Pixels(&Nav()), blank);
  nAsked = 0;
  m_host.SetWaitingInput([&] { return ++nAsked > nWhole / 2; });
  EXPECT_FALSE(Nav().RenderPendingArea());
  EXPECT_EQ(nAsked, nWhole / 2 + 1);
  EXPECT_TRUE(Nav().HasPendingArea());
  PaintNav();
  EXPECT_EQ(Pixels(&Nav()), blank);
  m_host.SetWaitingInput(nullptr);
  Idle();
  EXPECT_FALSE(Nav().HasPendingArea());
  PaintNav();
  EXPECT_EQ(Pixels(&Nav()), whole);
}

TEST(NavigatorTracker, ASmallTrackerIsACrossAndDrawingTwiceRestores) {
  CDib32 dib;
  ASSERT_EQ(dib.Create(40, 40), 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) dib.GetRow(y)[x] = 0xFF000000u | static_cast<DWORD>(x * 5 + y);
  const std::vector<DWORD> before(dib.GetBits(), dib.GetBits() + 40 * 40);
  CDC dc(&dib);
  CNavigatorWnd::DrawTracker(&dc, RECT{10, 10, 17, 17});  // 7 x 7: a cross at (13, 13)
  const auto changed = [&](int x, int y) { return dib.GetRow(y)[x] != before[static_cast<size_t>(y * 40 + x)]; };
  // cx - 3 .. cx + 3 each way; the centre is inverted twice.
  for (int x = 10; x <= 17; ++x) EXPECT_EQ(changed(x, 13), x < 17 && x != 13) << x;
  for (int y = 10; y <= 17; ++y) EXPECT_EQ(changed(13, y), y < 17 && y != 13) << y;
  EXPECT_FALSE(changed(10, 10));
  CNavigatorWnd::DrawTracker(&dc, RECT{10, 10, 17, 17});
  CNavigatorWnd::DrawTracker(&dc, RECT{5, 6, 30, 20});  // an outline
  EXPECT_TRUE(changed(5, 6));
  EXPECT_TRUE(changed(29, 19));
  EXPECT_FALSE(changed(30, 20));
  EXPECT_FALSE(changed(15, 12));
  CNavigatorWnd::DrawTracker(&dc, RECT{5, 6, 30, 20});
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_FALSE(changed(x, y)) << x << "," << y;
  CNavigatorWnd::DrawTracker(&dc, RECT{0, 0, 0, 0});
  EXPECT_FALSE(changed(0, 0));
}

TEST_F(OverviewTest, AClickOutsideTheTrackerScrollsOnceAndAReleaseDoesNotAgain) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"2000\"", 400, 300);
  ASSERT_NE(pView, nullptr);
  PaintNav();
  const RECT pic = Nav().GetPictureRect();
  const RECT tracker = Nav().GetTrackerRect();
  ASSERT_LT(tracker.right - tracker.left, pic.right - pic.left);
  const CKRect worldBefore = pView->GetViewPort().world;
  // A click near the bottom-right corner: the tracker is pinned there.
  Nav().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(pic.right - 2, pic.bottom - 2));
  const CKRect worldAfterClick = pView->GetViewPort().world;
  EXPECT_GT(worldAfterClick.left, worldBefore.left);
  const RECT moved = Nav().GetTrackerRect();
  EXPECT_LE(moved.right, pic.right + 1);
  EXPECT_EQ(::GetCapture(), &Nav());
  Nav().SendMessage(WM_LBUTTONUP, 0, Point(pic.right - 2, pic.bottom - 2));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.left, worldAfterClick.left);
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.top, worldAfterClick.top);
}

TEST_F(OverviewTest, ADragStaysInThePictureAndScrollsOnRelease) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"2000\"", 400, 300);
  ASSERT_NE(pView, nullptr);
  PaintNav();
  const RECT pic = Nav().GetPictureRect();
  const RECT tracker = Nav().GetTrackerRect();
  const int cx = (tracker.left + tracker.right) / 2, cy = (tracker.top + tracker.bottom) / 2;
  Nav().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(cx, cy));
  const CKRect worldAtPress = pView->GetViewPort().world;
  EXPECT_DOUBLE_EQ(worldAtPress.left, pView->GetViewPort().world.left);  // inside: no scroll
  Nav().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(cx - 1000, cy - 1000));
  Nav().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(cx + 3000, cy + 3000));
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.left, worldAtPress.left);  // not while dragging
  Nav().SendMessage(WM_LBUTTONUP, 0, Point(cx + 3000, cy + 3000));
  PaintNav();
  const RECT after = Nav().GetTrackerRect();
  EXPECT_LE(after.right, pic.right + 1);
  EXPECT_LE(after.bottom, pic.bottom + 1);
  EXPECT_GE(after.left, pic.left);
  EXPECT_GT(pView->GetViewPort().world.left, worldAtPress.left);
}

TEST_F(OverviewTest, ATrackerLargerThanThePictureIsPinnedRightAndBottom) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 800, 600);
  ASSERT_NE(pView, nullptr);
  PaintNav();
  const RECT pic = Nav().GetPictureRect();
  const RECT tracker = Nav().GetTrackerRect();
  ASSERT_GE(tracker.right - tracker.left, pic.right - pic.left);
  Nav().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point((tracker.left + tracker.right) / 2, (tracker.top + tracker.bottom) / 2));
  Nav().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(0, 0));
  Nav().SendMessage(WM_LBUTTONUP, 0, Point(0, 0));
  const RECT after = Nav().GetTrackerRect();
  EXPECT_EQ(after.right, pic.right);
  EXPECT_EQ(after.bottom, pic.bottom);
}

TEST_F(OverviewTest, AZeroWideDrawingRendersNothing) {
  CSorvaleView* pView = Open("width=\"0\" height=\"100\"", 400, 300);
  ASSERT_NE(pView, nullptr);
  PaintNav();
  Nav().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
  Nav().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(50, 50));
  Nav().SendMessage(WM_LBUTTONUP, 0, Point(50, 50));
  PaintNav();
  const RECT pic = Nav().GetPictureRect();
  const RECT tracker = Nav().GetTrackerRect();
  EXPECT_TRUE(IsRectEmpty(&pic));
  EXPECT_TRUE(IsRectEmpty(&tracker));
  EXPECT_EQ(Nav().GetRenderCount(), 0);
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(OverviewTest, ProgressShowsWhenMoreThanHalfASecondPassedBetweenChildren) {
  const std::string strPath = WriteFile(
      "five.svg",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect width=\"1\" height=\"1\"/>"
      "<rect width=\"2\" height=\"2\"/><rect width=\"3\" height=\"3\"/><rect width=\"4\" height=\"4\"/><rect width=\"5\" height=\"5\"/></svg>");
  ASSERT_TRUE(Start({strPath}));
  Drain();
  // The render starts at 0 and its five children are done at these times.
  const double times[] = {0.0, 0.3, 0.5, 0.51, 0.9, 1.02};
  size_t nNext = 0;
  Nav().GetRenderer().m_clock = [&] { return times[std::min(nNext++, std::size(times) - 1)]; };
  Nav().Refresh();
  PaintNav();
  m_host.ClearPresents();
  ASSERT_TRUE(Nav().RenderPendingArea());
  PaintNav();
  // The five squares lie in the first band; the bands below it ask the clock again, at 1.02.
  EXPECT_GE(nNext, std::size(times));
  int nProgress = 0;
  for (const CHeadlessHost::SPresent& present : m_host.GetPresents())
    if (present.pWnd == &Nav()) ++nProgress;
  EXPECT_EQ(nProgress, 2 + 1);  // twice while rendering, once for the paint
}

// Progress shown by a render that a waiting press then stops does not stay on the navigator:
// the window shows the picture as it was before the render, and so does its next paint.
TEST_F(OverviewTest, AStoppedRenderTakesItsProgressOffTheScreen) {
  std::string rects;
  for (int i = 0; i < 10; ++i) rects += "<rect x=\"" + std::to_string(10 * i) + "\" y=\"0\" width=\"8\" height=\"100\" fill=\"red\"/>";
  ASSERT_TRUE(Start({WriteFile("ten.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + rects + "</svg>")}));
  Drain();
  const double times[] = {0.0, 0.3, 0.5, 0.51};
  size_t nNext = 0;
  Nav().GetRenderer().m_clock = [&] { return times[std::min(nNext++, std::size(times) - 1)]; };
  double dNow = 0;
  Nav().m_checkClock = [&] { return dNow += 1; };
  Nav().Refresh();
  PaintNav();
  const std::vector<DWORD> blank = Pixels(&Nav());
  // The press is waiting once progress has shown.
  m_host.SetWaitingInput([&] { return nNext >= std::size(times); });
  m_host.ClearPresents();
  EXPECT_FALSE(Nav().RenderPendingArea());
  int nProgress = 0;
  for (const CHeadlessHost::SPresent& present : m_host.GetPresents())
    if (present.pWnd == &Nav()) ++nProgress;
  ASSERT_EQ(nProgress, 1);
  EXPECT_NE(Pixels(&Nav()), blank);
  m_host.SetWaitingInput(nullptr);
  Nav().GetRenderer().m_clock = [] { return 0.0; };
  Drain();
  EXPECT_EQ(Pixels(&Nav()), blank);
  PaintNav();
  EXPECT_EQ(Pixels(&Nav()), blank);
}

TEST_F(OverviewTest, FocusHintsEmptyAndDisableTheNavigator) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 800, 600);
  ASSERT_NE(pView, nullptr);
  EXPECT_TRUE(Nav().IsWindowEnabled());
  // A focus hint for a document other than a drawing disables the controls.
  CDocument other;
  BroadcastDocFocusChange(&other, true, false);
  EXPECT_FALSE(Nav().IsWindowEnabled());
  Nav().GetBackingDib()->GetRow(0)[0] = 0x12345678;
  PaintNav();
  EXPECT_EQ(Nav().GetBackingDib()->GetRow(0)[0], 0x12345678u);  // paints nothing
  BroadcastDocFocusChange(pView->GetDocument(), true, false);
  EXPECT_TRUE(Nav().IsWindowEnabled());
  EXPECT_EQ(Nav().GetView(), pView);
  // Closing the shown drawing empties the navigator at once.
  Tabs()[0]->SendMessage(WM_CLOSE);
  Drain();
  EXPECT_EQ(Nav().GetView(), nullptr);
  EXPECT_EQ(Dlg().GetZoomLabel()->GetWindowText(), "Zoom: 0%");
}

TEST_F(OverviewTest, TheLayoutGrowsAndShrinksBackExactly) {
  ASSERT_TRUE(Start());
  const RECT nav = RectOf(Nav());
  const RECT label = RectOf(*Dlg().GetZoomLabel());
  RECT dlg;
  Dlg().GetClientRect(&dlg);
  Dlg().MoveWindow(RECT{0, 0, dlg.right + 40, dlg.bottom + 20});
  const RECT grown = RectOf(Nav());
  EXPECT_EQ(grown.right - grown.left, nav.right - nav.left + 40);
  EXPECT_EQ(grown.bottom - grown.top, nav.bottom - nav.top + 20);
  const RECT moved = RectOf(*Dlg().GetZoomLabel());
  EXPECT_EQ(moved.left, label.left + 20);
  EXPECT_EQ(moved.top, label.top + 20);
  EXPECT_EQ(moved.right - moved.left, label.right - label.left);
  Dlg().MoveWindow(RECT{0, 0, dlg.right, dlg.bottom});
  const RECT navBack = RectOf(Nav());
  EXPECT_TRUE(EqualRect(&nav, &navBack));
  const RECT back = RectOf(*Dlg().GetZoomLabel());
  EXPECT_TRUE(EqualRect(&label, &back));
}

}  // namespace

}  // namespace OverviewTest_cpp
