// The drawing view: where the page lies, what it shows and when it renders.

#include <cstdlib>
#include <vector>

#include "AppFixture.h"
#include "SvgtoolRender.h"
#include "platform/SysColors.h"

namespace ViewTest_cpp {

namespace {

TEST_F(AppTest, ASmallDrawingShowsCentredAtOneHundredPercentOnAWhitePage) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  SizeClient(600, 400);
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  const ViewPort& vp = pView->GetViewPort();
  EXPECT_DOUBLE_EQ(vp.world.left, -200);
  EXPECT_DOUBLE_EQ(vp.world.top, -150);
  EXPECT_DOUBLE_EQ(vp.world.right, 400);
  EXPECT_DOUBLE_EQ(vp.world.bottom, 250);
  const RECT page = vp.GetDocumentScreenRect();
  EXPECT_EQ(page.left, 200);
  EXPECT_EQ(page.top, 150);
  EXPECT_EQ(page.right, 400);
  EXPECT_EQ(page.bottom, 250);

  CDib32* pDib = pView->GetBackingDib();
  ASSERT_NE(pDib, nullptr);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(pDib->GetPixel(10, 10), face);
  EXPECT_EQ(pDib->GetPixel(199, 200), face);
  EXPECT_EQ(pDib->GetPixel(400, 200), face);
  EXPECT_EQ(pDib->GetPixel(590, 390), face);
  SRenderedImage expected;
  ASSERT_TRUE(RenderWithSvgtool(strA, Path("a.png"), expected));
  ASSERT_EQ(expected.nWidth, 200);
  ASSERT_EQ(expected.nHeight, 100);
  EXPECT_LE(MaxDifference(*pDib, 200, 150, expected), 1);

  // Wider: the zoom stays 1 and the page moves to the new centre.
  SizeClient(800, 400);
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 1.0);
  EXPECT_DOUBLE_EQ(pView->GetViewPort().world.left, -300);
  EXPECT_EQ(pView->GetViewPort().GetDocumentScreenRect().left, 300);
  EXPECT_LE(MaxDifference(*pView->GetBackingDib(), 300, 150, expected), 1);
}

TEST_F(AppTest, ALargeDrawingShowsItsTopLeftAndOneWithoutASizeGetsFiveHundred) {
  const std::string strBig = WriteFile("big.svg", DrawingText("width=\"2000\" height=\"1000\""));
  const std::string strFree = WriteFile("free.svg", DrawingText(""));
  ASSERT_TRUE(Start());
  SizeClient(600, 400);
  m_pApp->OpenDocumentFile(strBig.c_str());
  m_pApp->OpenDocumentFile(strFree.c_str());
  const ViewPort& big = ViewOf(Tabs()[0])->GetViewPort();
  EXPECT_DOUBLE_EQ(big.world.left, 0);
  EXPECT_DOUBLE_EQ(big.world.top, 0);
  const ViewPort& free = ViewOf(Tabs()[1])->GetViewPort();
  EXPECT_DOUBLE_EQ(free.pageRect.right, 500);
  EXPECT_DOUBLE_EQ(free.pageRect.bottom, 500);
  SRenderedImage expected;
  ASSERT_TRUE(RenderWithSvgtool(strFree, Path("free.png"), expected));
  EXPECT_EQ(expected.nWidth, 500);
  EXPECT_EQ(expected.nHeight, 500);
}

// A drawing with no width, or one far beyond the int range, opens and paints.
TEST_F(AppTest, DegenerateSizesOpenAndPaint) {
  const std::string strZero = WriteFile("zero.svg", DrawingText("width=\"0\" height=\"100\""));
  const std::string strHuge = WriteFile("huge.svg", DrawingText("width=\"1e12\" height=\"1e12\""));
  ASSERT_TRUE(Start());
  SizeClient(600, 400);
  ASSERT_NE(m_pApp->OpenDocumentFile(strZero.c_str()), nullptr);
  ASSERT_NE(m_pApp->OpenDocumentFile(strHuge.c_str()), nullptr);
  Drain();
  ASSERT_EQ(Tabs().size(), 2u);
  const RECT zeroPage = ViewOf(Tabs()[0])->GetViewPort().GetDocumentScreenRect();
  EXPECT_TRUE(IsRectEmpty(&zeroPage));
  EXPECT_EQ(Tabs()[1]->GetTabLabel(), "huge.svg [100%]");
  EXPECT_DOUBLE_EQ(ViewOf(Tabs()[1])->GetViewPort().world.left, 0);
  EXPECT_EQ(ViewOf(Tabs()[1])->GetBackingDib()->GetPixel(300, 200), RGB(255, 255, 255));
}

TEST_F(AppTest, AnExposeCopiesAndPendingAreasRenderOnceTogether) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  SizeClient(600, 400);
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  const int nRenders = pView->GetRenderCount();
  ASSERT_GE(nRenders, 1);

  m_host.ClearPresents();
  const RECT exposed{10, 10, 50, 50};
  pView->InvalidateRect(&exposed);
  Drain();
  EXPECT_EQ(pView->GetRenderCount(), nRenders);
  ASSERT_EQ(m_host.GetPresents().size(), 1u);
  EXPECT_EQ(m_host.GetPresents()[0].rc.right, 50);

  pView->InvalidateViewRect(RECT{200, 150, 250, 200});
  pView->InvalidateViewRect(RECT{300, 180, 350, 240});
  pView->Invalidate();
  Drain();
  EXPECT_EQ(pView->GetRenderCount(), nRenders + 1);
  const RECT& rendered = pView->GetLastRenderRect();
  EXPECT_EQ(rendered.left, 200);
  EXPECT_EQ(rendered.top, 150);
  EXPECT_EQ(rendered.right, 350);
  EXPECT_EQ(rendered.bottom, 240);
}

// Opening renders the drawing once over the whole view; a layout at the same size, a repaint
// request and a title change render nothing more, a real change renders again.
TEST_F(AppTest, OpeningADrawingRendersItOnceUntilSomethingChanges) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start());
  SizeClient(600, 400);
  ASSERT_NE(m_pApp->OpenDocumentFile(strA.c_str()), nullptr);
  Drain();
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  EXPECT_EQ(pView->GetRenderCount(), 1);
  const RECT& rendered = pView->GetLastRenderRect();
  EXPECT_EQ(rendered.right - rendered.left, 600);
  EXPECT_EQ(rendered.bottom - rendered.top, 400);

  SizeClient(600, 400);
  pView->OnUpdate(nullptr, 0, nullptr);
  pView->UpdateTitle();
  Drain();
  EXPECT_EQ(pView->GetRenderCount(), 1);

  SizeClient(640, 400);
  EXPECT_EQ(pView->GetRenderCount(), 2);
}

// A clock that moves 0.75 s at every reading: the paint's start and the first child's check
// lie 0.75 s apart, the start and the second child's 1.5 s.
class CSteppingHost : public CHeadlessHost {
 public:
  DWORD GetTickCount() override { return m_dwNow += 750; }
  DWORD m_dwNow = 0;
};

TEST_F(AppTest, TheProgressCallbackPresentsOnceASecondAndAlwaysGoesOn) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  SizeClient(600, 400);
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  {
    CSteppingHost stepping;
    pView->InvalidateViewRect(RECT{0, 0, 600, 400});
    pView->Invalidate();
    Drain();
    // Two children: the first is checked 0.75 s after the start and does not present, the
    // second 1.5 s after it and presents; then the paint presents once at its end.
    int nPresents = 0;
    for (const auto& present : stepping.GetPresents())
      if (present.pWnd == pView) ++nPresents;
    EXPECT_EQ(nPresents, 2);
    EXPECT_EQ(pView->OnBroadcast(0, 0), 1);
  }
}

}  // namespace

}  // namespace ViewTest_cpp
