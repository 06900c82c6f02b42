// A render that runs long shows its progress in the status bar, and a held Escape stops it,
// leaving what was drawn on the screen with a message.

#include <string>

#include "AppFixture.h"
#include "app/view/ViewSettings.h"
#include "platform/KeyState.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "platform/ui/core/CPrintInfo.h"

namespace RenderProgressTest_cpp {

namespace {

// 200 red columns, one a pixel wide, from left to right: a render stopped half-way has drawn
// the left ones only.
std::string Columns() {
  std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"10\">";
  for (int x = 0; x < 200; ++x)
    strText += "<rect x=\"" + std::to_string(x) + "\" width=\"1\" height=\"10\" fill=\"#ff0000\"/>";
  return strText + "</svg>";
}

// The host while it is alive, with a clock that moves on at each look.
class CSteppingClockHost : public CHeadlessHost {
 public:
  explicit CSteppingClockHost(DWORD dwStep) : m_dwStep(dwStep) {}
  DWORD GetTickCount() override { return m_dwNow += m_dwStep; }

 private:
  DWORD m_dwStep;
  DWORD m_dwNow = 0;
};

TEST_F(AppTest, ALongRenderShowsProgressAndEscapeStopsItLeavingWhatWasDrawn) {
  const struct {
    const char* pszCase;
    DWORD dwClockStep;  // time that passes at each look at the clock (about one per element drawn)
    bool bEscape;
    bool bProgress;  // the status bar showed progress during the render
    bool bStopped;
  } cases[] = {
      {"quick, Escape held", 0, true, false, false},
      {"long", 10, false, true, false},
      {"long, Escape held", 10, true, false, true},
  };
  const std::string strPath = WriteFile("columns.svg", Columns());
  ASSERT_TRUE(Start({strPath}));
  SizeClient(400, 100);
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  CPaneStatusBar* pBar = KGetViewStatusBar();
  ASSERT_NE(pBar, nullptr);
  const RECT page = pView->GetViewPort().GetDocumentScreenRect();
  ASSERT_EQ(page.right - page.left, 200);
  const int y = (page.top + page.bottom) / 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    pBar->GetProgress().nPos = 0;
    CSteppingClockHost host(c.dwClockStep);
    KSetKeyState(VK_ESCAPE, c.bEscape);
    if (c.bStopped) host.ExpectMessageBox("Drawing was stopped", IDOK);
    const int nRenders = pView->GetRenderCount();
    pView->InvalidateViewRect(pView->GetViewPort().client);
    pView->Invalidate(FALSE);
    Drain();
    KSetKeyState(VK_ESCAPE, false);
    EXPECT_EQ(host.GetMessageBoxesLeft(), 0u);
    // One render, stopped or not: a stopped one is not started again by itself.
    Drain();
    EXPECT_EQ(pView->GetRenderCount(), nRenders + 1);

    bool bBarDrawn = false;
    for (const auto& present : host.GetPresents()) bBarDrawn |= present.pWnd == pBar;
    EXPECT_EQ(bBarDrawn, c.bProgress);
    // The share done lies between the start and the end; the bar hides when the render ends.
    if (c.bProgress) {
      EXPECT_GT(pBar->GetProgress().nPos, 0);
      EXPECT_LT(pBar->GetProgress().nPos, 100);
    }
    EXPECT_EQ(pBar->CommandToIndex(kPaneProgress), -1);

    CDib32* pDib = pView->GetBackingDib();
    ASSERT_NE(pDib, nullptr);
    EXPECT_EQ(pDib->GetPixel(page.left + 5, y), RGB(255, 0, 0));
    EXPECT_EQ(pDib->GetPixel(page.right - 5, y), c.bStopped ? RGB(255, 255, 255) : RGB(255, 0, 0));
  }
}

}  // namespace

// A print job that runs long shows its progress across its bands, and a held Escape stops it:
// the band is cancelled and the page is not printed.
TEST_F(AppTest, ALongPrintShowsProgressAndEscapeCancelsIt) {
  ASSERT_TRUE(Start({WriteFile("columns.svg", Columns())}));
  CSorvaleView* pView = ViewOf(Tabs()[0]);
  CPaneStatusBar* pBar = KGetViewStatusBar();
  ASSERT_NE(pBar, nullptr);
  for (const bool bEscape : {false, true}) {
    SCOPED_TRACE(bEscape ? "Escape held" : "no key");
    pBar->GetProgress().nPos = 0;
    CSteppingClockHost host(10);
    KSetKeyState(VK_ESCAPE, bEscape);
    // The first of two bands, then the second.
    CPrintDC first(400, 20, 72, false, 0, 10), second(400, 20, 72, false, 10, 10);
    CPrintInfo info;
    const BOOL bFirst = pView->PrintOnePage(&first, &info);
    const int nAfterFirst = pBar->GetProgress().nPos;
    KSetKeyState(VK_ESCAPE, false);
    EXPECT_EQ(first.IsCancelled(), bEscape);
    EXPECT_EQ(bFirst, bEscape ? FALSE : TRUE);
    if (!bEscape) {
      // The first band is the first half of the page.
      EXPECT_GT(nAfterFirst, 0);
      EXPECT_LE(nAfterFirst, 50);
      EXPECT_TRUE(pView->PrintOnePage(&second, &info));
      EXPECT_GT(pBar->GetProgress().nPos, 50);
      EXPECT_EQ(first.GetPage().GetPixel(200, 5), RGB(255, 0, 0));
    }
    bool bBarDrawn = false;
    for (const auto& present : host.GetPresents()) bBarDrawn |= present.pWnd == pBar;
    EXPECT_EQ(bBarDrawn, !bEscape);
    // The bar hides when the job ends, done or stopped.
    EXPECT_EQ(pBar->CommandToIndex(kPaneProgress), -1);
  }
}

}  // namespace RenderProgressTest_cpp
