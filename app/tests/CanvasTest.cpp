// The drawing view as a canvas: scroll bars, paging keys, the wheel, fitting, the grid and the
// rulers, driven headless.

#include <cmath>
#include <cstring>

#include "AppFixture.h"
#include "CanvasFixture.h"
#include "app/view/CKGrid.h"
#include "app/view/CKRuler.h"
#include "app/view/CTiledPatternView.h"
#include "app/view/ViewPortUserSpace.h"
#include "platform/Display.h"
#include "platform/SysColors.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "platform/dc/CDC.h"
#include "app/view/ViewSettings.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CInputScript.h"

namespace CanvasTest_cpp {

namespace {

struct SBar {
  bool bShown;
  int nPage;
  int nPos;
};

SBar Bar(CSorvaleView* pView, int nBar) {
  SCROLLINFO si{};
  pView->GetScrollInfo(nBar, &si);
  return SBar{(pView->GetStyle() & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0, static_cast<int>(si.nPage), si.nPos};
}

}  // namespace

TEST_F(CanvasTest, ALargeDrawingGetsBothBarsAndEachRequestScrollsAsFar) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  const SBar h = Bar(pView, SB_HORZ), v = Bar(pView, SB_VERT);
  EXPECT_TRUE(h.bShown);
  EXPECT_TRUE(v.bShown);
  EXPECT_EQ(h.nPage, 3000);
  EXPECT_EQ(h.nPos, 0);
  EXPECT_EQ(v.nPage, 4000);
  // The layout counts the area under the bars; the bitmap is the client area without them.
  EXPECT_EQ(pView->GetViewPort().client.right, 600);
  EXPECT_EQ(pView->GetBackingDib()->GetWidth(), 583);

  struct SCase {
    UINT nCode;
    UINT nPos;
    double dLeft;
    int nBarPos;
  };
  const SCase cases[] = {{SB_LINERIGHT, 0, 60, 300}, {SB_PAGERIGHT, 0, 600, 3000}, {SB_RIGHT, 0, 1400, 7000},
                         {SB_THUMBTRACK, 5000, 1000, 5000}, {SB_LEFT, 0, 0, 0}};
  for (const SCase& c : cases) {
    pView->SendMessage(WM_HSCROLL, SB_LEFT);
    pView->SendMessage(WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(c.nCode), static_cast<WORD>(c.nPos)));
    EXPECT_DOUBLE_EQ(pView->GetViewPort().world.left, c.dLeft) << c.nCode;
    EXPECT_EQ(pView->GetScrollPos(SB_HORZ), c.nBarPos) << c.nCode;
  }
  // A bar control's own message is not the view's.
  pView->SendMessage(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(pView));
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.left, 0);
}

TEST_F(CanvasTest, ASmallDrawingShowsNoBarAndTheBarsSizeIsDroppedInsideTheLayout) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
  EXPECT_FALSE(Bar(pView, SB_HORZ).bShown);
  EXPECT_FALSE(Bar(pView, SB_VERT).bShown);
  EXPECT_EQ(pView->GetBackingDib()->GetWidth(), 600);
  // Zoomed in, the drawing needs bars: showing them resizes the client area inside the layout;
  // the nested layout is dropped, so the canvas keeps the full area.
  pView->SetZoomAt(300, 200, 8.0, true);
  pView->RecalcLayout(nullptr);
  EXPECT_TRUE(Bar(pView, SB_HORZ).bShown);
  EXPECT_EQ(pView->GetViewPort().client.right, 600);
  EXPECT_EQ(pView->GetViewPort().client.bottom, 400);
}

TEST_F(CanvasTest, ALayoutThatMakesTheDrawingOutgrowTheViewShowsTheBarsAtOnce) {
  // One layout each, with nothing after it: the bars the new extents call for show at once
  // (a view's first layout after its drawing was opened is one such).
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
  ASSERT_FALSE(Bar(pView, SB_HORZ).bShown);
  ASSERT_FALSE(Bar(pView, SB_VERT).bShown);
  pView->SendMessage(WM_SIZE, 0, MAKELPARAM(150, 80));
  EXPECT_TRUE(Bar(pView, SB_HORZ).bShown);
  EXPECT_TRUE(Bar(pView, SB_VERT).bShown);
  EXPECT_EQ(pView->GetViewPort().client.right, 150);
}

TEST_F(CanvasTest, PagingKeysScrollUntilTheEndAndThenDoNothing) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  pView->SendMessage(WM_KEYDOWN, VK_NEXT);
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.top, 400);
  pView->SendMessage(WM_KEYDOWN, VK_NEXT);
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.top, 600);  // the bottom of the range
  const int nRenders = pView->GetRenderCount();
  Drain();
  pView->SendMessage(WM_KEYDOWN, VK_NEXT);
  Drain();
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.top, 600);
  EXPECT_EQ(pView->GetRenderCount(), nRenders + 1);  // the paint of the second page only
  pView->SendMessage(WM_KEYDOWN, VK_END);
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.left, 600);
  pView->SendMessage(WM_KEYDOWN, VK_HOME);
  pView->SendMessage(WM_KEYDOWN, VK_PRIOR);
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.left, 0);
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.top, 200);
}

TEST_F(CanvasTest, TheWheelStepsThroughPresetsAboutTheCursorOrTheCentre) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  const double wx = pView->GetViewPort().ScreenToWorldX(150), wy = pView->GetViewPort().ScreenToWorldY(100);
  CInputScript script(m_host);
  std::vector<double> zooms;
  script.Wheel(pView, 150, 100, 360);
  script.Check([&] { zooms.push_back(pView->GetZoom()); });
  script.Run();
  ASSERT_EQ(zooms.size(), 1u);
  EXPECT_NEAR(pView->GetZoom(), 1.66, 1e-9);
  // The world point under the cursor stays under it.
  EXPECT_LE(std::fabs(pView->GetViewPort().WorldToScreenXExact(wx) - 150), 1.0);
  EXPECT_LE(std::fabs(pView->GetViewPort().WorldToScreenYExact(wy) - 100), 1.0);

  // Half a notch waits for the other half.
  script.Wheel(pView, 150, 100, -60).Check([&] { EXPECT_NEAR(pView->GetZoom(), 1.66, 1e-9); });
  script.Wheel(pView, 150, 100, -60).Run();
  EXPECT_NEAR(pView->GetZoom(), 1.5, 1e-9);
}

TEST_F(CanvasTest, TheWheelOutsideTheScrollRangeZoomsAboutTheCentre) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
  const ViewPort before = pView->GetViewPort();
  const double cx = before.ScreenToWorldX(300), cy = before.ScreenToWorldY(200);
  CInputScript(m_host).Wheel(pView, 5, 5, 120).Run();  // over the button face, outside the range
  EXPECT_NEAR(pView->GetZoom(), 1.25, 1e-9);
  EXPECT_NEAR(pView->GetViewPort().ScreenToWorldX(300), cx, 1.0);
  EXPECT_NEAR(pView->GetViewPort().ScreenToWorldY(200), cy, 1.0);
}

TEST_F(CanvasTest, FitImageToWindowShowsTheWholeDrawingCentred) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 800, 800);
  pView->SendMessage(WM_COMMAND, CSorvaleView::kCmdFitImageToWindow);
  EXPECT_NEAR(pView->GetZoom(), 0.4, 1e-12);
  const CKRect& w = pView->GetViewPort().world;
  EXPECT_DOUBLE_EQ(w.left, 0);
  EXPECT_DOUBLE_EQ(w.top, -500);
  EXPECT_DOUBLE_EQ(w.right, 2000);
  EXPECT_DOUBLE_EQ(w.bottom, 1500);
  EXPECT_FALSE(Bar(pView, SB_HORZ).bShown);
  EXPECT_FALSE(pView->FitWindowToImage(pView->GetViewPort().documentRect));  // tabs are maximised
}

TEST_F(CanvasTest, ZoomToRectRefusesARectangleBelowTheLargestZoom) {
  CSorvaleView* pView = Open("width=\"2000\" height=\"1000\"", 600, 400);
  EXPECT_FALSE(pView->ZoomToRect(10, 10, 10 + 5e-7, 10 + 5e-7));
  EXPECT_FALSE(pView->ZoomToRect(10, 10, 11, 11));  // 600 px per unit
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 1.0);
  EXPECT_TRUE(pView->ZoomToRect(0, 0, 300, 200));
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 2.0);
}

struct SGridCase {
  int nUnit;
  int nSpacing;
  double dZoom;
  double dStep;
};

TEST_F(CanvasTest, GridStepsDoubleUpToTenPixels) {
  const SGridCase cases[] = {{kRulerPixel, 50, 0.1, 10},   {kRulerPixel, 50, 1.0, 50}, {kRulerCentimetre, 1, 1.0, 96 / 2.54},
                             {kRulerPixel, 0, 1.0, 16},    {kRulerPixel, -5, 2.0, 16}, {kRulerInch, 1, 0.0, 96}};
  for (const SGridCase& c : cases) {
    ViewPort vp;
    CKGrid grid(kWidgetGrid, &vp);
    grid.SetZoom(c.dZoom);
    grid.SetUnits(c.nUnit);
    EXPECT_NEAR(grid.GetStep(c.nSpacing), c.dStep, 1e-9) << c.nSpacing << " at " << c.dZoom;
  }
}

// A physical length measures its own length on the ruler: the ruler counts the screen's pixels
// an inch, as the renderer converts the drawing's lengths; a pixel is one user unit.
TEST_F(CanvasTest, RulersMeasurePhysicalLengthsAsTheRendererDrawsThem) {
  KViewSettings().bRulers = true;
  const struct {
    int nRulerUnit;
    int nLengthUnit;
  } units[] = {{kRulerCentimetre, kUnitCm}, {kRulerMillimetre, kUnitMm}, {kRulerInch, kUnitIn},
               {kRulerPoint, kUnitPt},      {kRulerPica, kUnitPc},       {kRulerPixel, kUnitPx}};
  for (int nDpi : {96, 120}) {
    KSetScreenDpi(nDpi);
    CSorvaleView* pView = Open("width=\"20cm\" height=\"10cm\"", 600, 400);
    const ViewPort& vp = pView->GetViewPort();
    const CVectorUnitContext renderer;
    for (const auto& u : units) {
      const double dEnd = renderer.ToUserUnits(10, u.nLengthUnit, 0);
      EXPECT_NEAR(vp.RulerValueX(vp.pageRect.left + dEnd, u.nRulerUnit), 10, 1e-9) << u.nRulerUnit << " at " << nDpi;
      EXPECT_NEAR(vp.RulerValueY(vp.pageRect.top + dEnd, u.nRulerUnit), 10, 1e-9) << u.nRulerUnit << " at " << nDpi;
    }
    // The grid spaces a centimetre as the ruler does.
    CKGrid grid(kWidgetGrid, &vp);
    grid.SetZoom(1.0);
    grid.SetUnits(kRulerCentimetre);
    EXPECT_NEAR(grid.GetStep(1), renderer.ToUserUnits(1, kUnitCm, 0), 1e-9) << nDpi;
  }
  KSetScreenDpi(0);
}

TEST_F(CanvasTest, GridLinesLieOnTheWorldOriginsMultiplesOverTheDrawing) {
  SViewSettings& settings = KViewSettings();
  settings.bGrid = true;
  settings.nGridSpaceX = settings.nGridSpaceY = 50;
  settings.crGrid = RGB(1, 2, 250);
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
  const ViewPort& vp = pView->GetViewPort();
  const int x0 = vp.WorldToScreenX(0), y0 = vp.WorldToScreenY(0);
  CDib32& dib = *pView->GetBackingDib();
  for (int k = -3; k <= 3; ++k) {
    EXPECT_EQ(dib.GetPixel(x0 + 50 * k, 7), settings.crGrid) << k;
    EXPECT_EQ(dib.GetPixel(3, y0 + 50 * k), settings.crGrid) << k;
  }
  EXPECT_NE(dib.GetPixel(x0 + 25, 7), settings.crGrid);
  // Over the page too: the grid lies on the drawing.
  EXPECT_EQ(dib.GetPixel(x0 + 50, y0 + 20), settings.crGrid);
}

// In a drawing with a viewBox the grid counts the user units the rulers count: a 10 mm grid has
// its lines on the ruler's multiples of 10 mm, from the ruler's zero, along both axes.
TEST_F(CanvasTest, GridLinesLieOnTheRulersMultiplesInAViewBox) {
  SViewSettings& settings = KViewSettings();
  settings.bGrid = true;
  settings.nGridUnits = kRulerMillimetre;
  settings.nGridSpaceX = settings.nGridSpaceY = 10;
  settings.crGrid = RGB(1, 2, 250);
  CSorvaleView* pView = Open("width=\"20cm\" height=\"10cm\" viewBox=\"-40 -20 1512 756\"", 600, 400);
  const ViewPort user = KUserSpaceViewPort(pView->GetViewPort(), pView->GetDrawingRoot());
  const double dTen = 10 * UserUnitsPerRulerUnit(kRulerMillimetre, user.unitsPerInch);
  ASSERT_GE(std::fabs(user.WorldToScreenXExact(dTen) - user.WorldToScreenXExact(0)), 10.0) << "the grid would thin out";
  CDib32& dib = *pView->GetBackingDib();
  for (int k = 0; k <= 3; ++k) {
    const double x = user.WorldToScreenXExact(user.pageRect.left + k * dTen);
    const double y = user.WorldToScreenYExact(user.pageRect.top + k * dTen);
    EXPECT_EQ(dib.GetPixel(static_cast<int>(x + 1e-6), 7), settings.crGrid) << k << " at x " << x;
    EXPECT_EQ(dib.GetPixel(3, static_cast<int>(std::lround(y))), settings.crGrid) << k << " at y " << y;
  }
  // Halfway between two ruler marks there is no line.
  const double xHalf = user.WorldToScreenXExact(user.pageRect.left + dTen / 2);
  EXPECT_NE(dib.GetPixel(static_cast<int>(xHalf), 7), settings.crGrid);
}

TEST_F(CanvasTest, ATwentyFirstWidgetIsRefused) {
  CKWidgetList list;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(list.Add(new CKWidget(100 + i)));
  CKWidget extra(200);
  EXPECT_FALSE(list.Add(&extra));
  EXPECT_EQ(list.GetCount(), 20);
  EXPECT_EQ(list.FindById(119)->GetId(), 119);
}

// Labels stand at multiples of the label step counted from 0, with their sign, also where the
// view starts left of 0: each label reads whole, as the ruler's text drawn on its own.
TEST_F(CanvasTest, RulersTakeTheirStripsAndLabelWithSign) {
  KViewSettings().bRulers = true;
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
  const ViewPort& vp = pView->GetViewPort();
  EXPECT_EQ(vp.client.left, CKRuler::kStrip);
  EXPECT_EQ(vp.client.top, CKRuler::kStrip);
  int heights[32], nCount = 0;
  RulerTickStep row{};
  vp.ChooseTicksX(heights, nCount, row, kRulerPixel);
  EXPECT_EQ(row.minorStep, 10);
  EXPECT_EQ(row.mediumStep, 50);
  EXPECT_EQ(row.labelStep, 100);
  ASSERT_LT(vp.world.left, -100);

  CFont font;
  LOGFONTA lf{};
  lf.lfHeight = 10;
  lf.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  const COLORREF crText = KSysColor(COLOR_BTNTEXT);
  // The ink of a label drawn alone, with room all round, compared with the strip right of its
  // tick: nInk pixels of text there, none of them missing, none cut off at the strip's top.
  auto labelShows = [&](int nValue, const char* pszText) {
    constexpr int kAbove = 6;
    const int x = vp.WorldToScreenX(nValue);
    CDib32 ref;
    if (ref.Create(40, 15 + kAbove) != 0) return false;
    CDC dc(&ref);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.ExtTextOut(0, kAbove, 0, nullptr, pszText, static_cast<UINT>(std::strlen(pszText)));
    int nInk = 0, nMissing = 0;
    for (int yy = 0; yy < 12 + kAbove; ++yy)
      for (int xx = 0; xx < 40 && x + 1 + xx < 600; ++xx) {
        if (ref.GetPixel(xx, yy) != RGB(255, 255, 255)) continue;
        ++nInk;
        nMissing += yy < kAbove || pView->GetBackingDib()->GetPixel(x + 1 + xx, yy - kAbove) != crText;
      }
    return nInk > 10 && nMissing == 0;
  };
  const struct {
    int nValue;
    const char* pszText;
  } labels[] = {{-100, "-100"}, {0, "0"}, {100, "100"}, {200, "200"}};
  for (const auto& label : labels) EXPECT_TRUE(labelShows(label.nValue, label.pszText)) << label.pszText;
  // Not the old phase's labels: no "40" or "60" at the page's edge.
  EXPECT_FALSE(labelShows(0, "40"));
  EXPECT_FALSE(labelShows(0, "60"));

  pView->ShowRulers(false);
  EXPECT_EQ(pView->GetViewPort().client.left, 0);
  SIZE extent;
  pView->GetWidgets().GetExtent(&extent);
  EXPECT_EQ(extent.cx, 0);
}

TEST_F(CanvasTest, AFittedHugeDrawingsRulersDrawAtMostOneTickPerPixel) {
  KViewSettings().bRulers = true;
  CSorvaleView* pView = Open("width=\"1e12\" height=\"100\"", 600, 400);
  pView->FitImageToWindow();
  Drain();
  // Ticks end on row 13 of the top strip; count the columns that hold one.
  const COLORREF crText = KSysColor(COLOR_BTNTEXT);
  int nTicks = 0;
  for (int x = CKRuler::kStrip; x < pView->GetBackingDib()->GetWidth(); ++x) nTicks += pView->GetBackingDib()->GetPixel(x, 13) == crText;
  EXPECT_GT(nTicks, 0);
  EXPECT_LE(nTicks, 600 - CKRuler::kStrip);
}

TEST_F(CanvasTest, MouseMovesLeaveOneMarkPerRulerAndARepaintEqualsAFreshPaint) {
  KViewSettings().bRulers = true;
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
  const std::vector<DWORD> fresh = Pixels(pView);
  CInputScript(m_host).Move(pView, 100, 100).Move(pView, 120, 130).Move(pView, 200, 210).Run();
  const std::vector<DWORD> marked = Pixels(pView);
  const int w = pView->GetBackingDib()->GetWidth();
  int nDiffers = 0;
  for (size_t i = 0; i < fresh.size(); ++i) {
    if (fresh[i] == marked[i]) continue;
    ++nDiffers;
    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
    EXPECT_TRUE((x == 200 && y < 15) || (y == 210 && x < 15)) << x << "," << y;
  }
  EXPECT_EQ(nDiffers, 15 + 15);
  pView->Invalidate();
  Drain();
  EXPECT_EQ(Pixels(pView), fresh);
}

TEST_F(CanvasTest, TheTiledPatternViewMapsItsClientAtOneUnitPerPixel) {
  auto* pView = new CTiledPatternView;  // deletes itself when destroyed
  ASSERT_TRUE(pView->Create(nullptr, RECT{0, 0, 300, 200}, 1, "", EPeerKind::kSelfPainted));
  CTiledPatternView& view = *pView;
  const ViewPort& vp = view.GetViewPort();
  EXPECT_DOUBLE_EQ(vp.world.left, 0);
  EXPECT_DOUBLE_EQ(vp.world.top, 0);
  EXPECT_DOUBLE_EQ(vp.world.right, 300);
  EXPECT_DOUBLE_EQ(vp.world.bottom, 200);
  EXPECT_DOUBLE_EQ(view.GetZoom(), 1.0);
  view.DestroyWindow();
}

TEST_F(CanvasTest, DrawDibToDCDrawsAnEightBitDibAndRefusesOneLongerThanItsBlock) {
  // A 2 x 2, 8-bit DIB with a two-colour table: bottom row index 1, top row index 0.
  const int nStride = KDibStride(2, 8);
  const std::uint32_t nSize = sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + nStride * 2;
  // The DIB's bytes, of which the first nBlock go into the block.
  auto make = [&](LONG nHeight, std::uint32_t nBlock) {
    std::vector<BYTE> bytes(nSize, 0);
    const BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, nHeight, 1, 8, 0, 0, 0, 0, 2, 0};
    std::memcpy(bytes.data(), &header, sizeof(header));
    const RGBQUAD colours[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};  // red, blue
    std::memcpy(bytes.data() + sizeof(header), colours, sizeof(colours));
    bytes[sizeof(header) + sizeof(colours)] = 1;
    bytes[sizeof(header) + sizeof(colours) + 1] = 1;
    HGLOBAL h = KML_GlobalAlloc(0, nBlock, __FILE__, __LINE__);
    std::memcpy(KML_GlobalLock(h, __FILE__, __LINE__), bytes.data(), std::min<std::uint32_t>(nBlock, nSize));
    KML_GlobalUnlock(h, __FILE__, __LINE__);
    return h;
  };
  CDib32 dib;
  ASSERT_EQ(dib.Create(4, 4), 0);
  CDC dc(&dib);
  HGLOBAL hGood = make(2, nSize);
  EXPECT_TRUE(CSorvaleView::DrawDibToDC(&dc, hGood, 1, 1));
  EXPECT_EQ(dib.GetPixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dib.GetPixel(2, 2), RGB(0, 0, 255));
  HGLOBAL hLong = make(200, nSize);  // rows promised beyond the block
  dib.Fill(0);
  EXPECT_FALSE(CSorvaleView::DrawDibToDC(&dc, hLong, 0, 0));
  EXPECT_EQ(dib.GetPixel(0, 0), RGB(0, 0, 0));
  HGLOBAL hShort = make(2, sizeof(BITMAPINFOHEADER) + 4);  // the colour table overruns
  EXPECT_FALSE(CSorvaleView::DrawDibToDC(&dc, hShort, 0, 0));
  EXPECT_FALSE(CSorvaleView::DrawDibToDC(&dc, nullptr, 0, 0));
  for (HGLOBAL h : {hGood, hLong, hShort}) KML_GlobalFree(h, __FILE__, __LINE__);
}

TEST_F(CanvasTest, DrawingIsInterruptedByPressesAndInItsModesByMovesOfTheMouseOrPointer) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 600, 400);
  EXPECT_FALSE(pView->ShouldInterruptDrawing());
  pView->PostMessage(WM_MOUSEMOVE);
  EXPECT_FALSE(pView->ShouldInterruptDrawing());
  pView->BeginInterruptOnMouseMove();
  EXPECT_TRUE(pView->ShouldInterruptDrawing());
  pView->EndInterruptOnMouseMove();
  // The selection tool answers the press with its menu.
  m_host.ExpectPopupMenu(0);
  pView->PostMessage(WM_RBUTTONDOWN);
  EXPECT_TRUE(pView->ShouldInterruptDrawing());
  Drain();
  pView->PostMessage(WM_TIMER);
  EXPECT_FALSE(pView->ShouldInterruptDrawing());
  Drain();
  m_host.SetCursorPoint(POINT{10, 10});
  pView->BeginInterruptOnCursorMove();
  EXPECT_FALSE(pView->ShouldInterruptDrawing());
  m_host.SetCursorPoint(POINT{11, 10});
  EXPECT_TRUE(pView->ShouldInterruptDrawing());
  EXPECT_FALSE(pView->ShouldInterruptDrawing());  // the new point is remembered
}

// The thumb dragged through a drawing of many elements: the move that waits while the view
// renders at the new place stops the render, whose area stays pending; once the scroll ends, the
// paint renders it whole, as a fresh render would.
TEST_F(CanvasTest, AMoveWaitingDuringAScrollStopsTheRenderAndTheNextPaintRendersItAll) {
  std::string strSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1000\">\n";
  for (int i = 0; i < 100; ++i)
    strSvg += "<rect x=\"" + std::to_string(i * 20) + "\" y=\"" + std::to_string(i * 7) +
              "\" width=\"15\" height=\"300\" fill=\"#0000ff\"/>\n";
  CSorvaleView* pView = OpenText(strSvg + "</svg>\n", 600, 400);
  ASSERT_TRUE(pView);
  ASSERT_FALSE(pView->IsRedrawPending());
  pView->SendMessage(WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(SB_THUMBTRACK), 5000));
  pView->PostMessage(WM_MOUSEMOVE);
  const int nRenders = pView->GetRenderCount();
  pView->UpdateWindow();
  EXPECT_EQ(pView->GetRenderCount(), nRenders + 1);
  EXPECT_TRUE(pView->IsRedrawPending()) << "the waiting move stops the render";
  pView->SendMessage(WM_HSCROLL, SB_ENDSCROLL);
  Drain();
  EXPECT_FALSE(pView->IsRedrawPending());
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.left, 1000);
  EXPECT_EQ(StalePixels(pView), 0);
}

// A render asks between its elements whether input waits, and a look at the queue polls the
// display: the render looks when it begins and then only as its interrupt clock moves on. With
// that clock standing still a render of thousands of elements looks once; moving past the
// interval between questions, it looks all along the render (at every kInterruptPoll-th).
TEST_F(CanvasTest, ARenderLooksForWaitingInputWhenItBeginsAndThenAsTimePasses) {
  constexpr int kRects = 3000;
  std::string strSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">\n";
  for (int i = 0; i < kRects; ++i)
    strSvg += "<rect x=\"" + std::to_string(i % 60 * 10) + "\" y=\"" + std::to_string(i / 60 * 8) +
              "\" width=\"6\" height=\"5\" fill=\"#0000ff\"/>\n";
  CSorvaleView* pView = OpenText(strSvg + "</svg>\n", 600, 400);
  ASSERT_TRUE(pView);
  auto looksInAWholeRender = [&] {
    pView->InvalidateViewRect(pView->GetViewPort().client);
    pView->Invalidate(FALSE);
    const int nPolls = m_host.GetInputPolls();
    pView->UpdateWindow();
    return m_host.GetInputPolls() - nPolls;
  };
  double dNow = 0;
  pView->m_interruptClock = [&] { return dNow; };
  EXPECT_EQ(looksInAWholeRender(), 1);
  pView->m_interruptClock = [&] { return dNow += CSorvaleView::kInterruptLookSeconds; };
  EXPECT_GE(looksInAWholeRender(), kRects / static_cast<int>(CSorvaleView::kInterruptPoll));
  EXPECT_FALSE(pView->IsRedrawPending());
  EXPECT_EQ(StalePixels(pView), 0);
}

}  // namespace CanvasTest_cpp
