// The paint model: invalid areas merge into one paint made when the queue is empty, a paint
// context draws only inside the invalid rectangle, validates it and presents it.

#include "UiFixture.h"

#include "platform/ui/core/CPaintDC.h"
#include "platform/memory/KMemoryManager.h"

namespace {

// A self-painting window that fills its whole client area black in each paint.
class CBlackWnd : public CWnd {
 public:
  std::vector<RECT> m_paints;  // rcPaint of each paint
  RECT m_rcInvalidateDuringPaint{0, 0, 0, 0};

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    m_paints.push_back(dc.m_ps.rcPaint);
    dc.SelectStockObject(NULL_BRUSH);
    CBrush brush;
    brush.CreateSolidBrush(RGB(0, 0, 0));
    dc.SelectObject(&brush);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    RECT rc;
    GetClientRect(&rc);
    dc.Rectangle(&rc);
    if (!IsRectEmpty(&m_rcInvalidateDuringPaint)) {
      InvalidateRect(&m_rcInvalidateDuringPaint);
      SetRectEmpty(&m_rcInvalidateDuringPaint);
    }
  }
};

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

class PaintTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_wnd.Create(MainFrame(), RECT{10, 10, 50, 40}, 7, "w"));
    Drain();  // the first paint of the whole window
    ASSERT_EQ(m_wnd.m_paints.size(), 1u);
    EXPECT_TRUE(Same(m_wnd.m_paints[0], RECT{0, 0, 40, 30}));
    m_wnd.GetBackingDib()->Fill(RGB(255, 255, 255));
    m_wnd.m_paints.clear();
    m_host.ClearPresents();
  }
  void TearDown() override {
    m_wnd.DestroyWindow();
    UiTest::TearDown();
  }
  CBlackWnd m_wnd;
};

TEST_F(PaintTest, TwoInvalidationsGiveOnePaintOverTheirUnion) {
  const RECT a{2, 3, 6, 5}, b{10, 8, 12, 20};
  m_wnd.InvalidateRect(&a);
  m_wnd.InvalidateRect(&b);
  // Posted messages come first; the paint is made only when nothing else is queued.
  m_wnd.PostMessage(WM_USER + 1);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(msg.hwnd, &m_wnd);
  Drain();
  ASSERT_EQ(m_wnd.m_paints.size(), 1u);
  const RECT rcUnion{2, 3, 12, 20};
  EXPECT_TRUE(Same(m_wnd.m_paints[0], rcUnion));
  EXPECT_FALSE(m_wnd.GetUpdateRect(nullptr));
  // Only the painted rectangle changed, and it was presented.
  const CDib32& dib = *m_wnd.GetBackingDib();
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetWidth(); ++x) {
      const bool bInside = x >= 2 && x < 12 && y >= 3 && y < 20;
      ASSERT_EQ(dib.GetPixel(x, y), bInside ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
    }
  ASSERT_EQ(m_host.GetPresents().size(), 1u);
  EXPECT_EQ(m_host.GetPresents()[0].pWnd, &m_wnd);
  EXPECT_TRUE(Same(m_host.GetPresents()[0].rc, rcUnion));
}

TEST_F(PaintTest, InvalidationIsClippedAndPaintDuringPaintComesAgain) {
  const RECT outside{100, 100, 200, 200}, partly{30, 20, 90, 90};
  m_wnd.InvalidateRect(&outside);
  EXPECT_FALSE(m_wnd.GetUpdateRect(nullptr));
  m_wnd.InvalidateRect(&partly);
  m_wnd.m_rcInvalidateDuringPaint = RECT{0, 0, 1, 1};
  Drain();
  ASSERT_EQ(m_wnd.m_paints.size(), 2u);
  EXPECT_TRUE(Same(m_wnd.m_paints[0], RECT{30, 20, 40, 30}));
  EXPECT_TRUE(Same(m_wnd.m_paints[1], RECT{0, 0, 1, 1}));
  // UpdateWindow paints at once, and only when something is invalid.
  m_wnd.UpdateWindow();
  EXPECT_EQ(m_wnd.m_paints.size(), 2u);
  m_wnd.Invalidate();
  m_wnd.UpdateWindow();
  EXPECT_EQ(m_wnd.m_paints.size(), 3u);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(PaintTest, AWindowThatDrawsNothingIsValidatedByDefault) {
  CWnd plain;
  ASSERT_TRUE(plain.Create(MainFrame(), RECT{0, 0, 5, 5}, 8, "plain"));
  EXPECT_TRUE(plain.GetUpdateRect(nullptr));
  MSG msg;
  int nPaints = 0;
  while (PeekMessage(&msg, &plain, 0, 0, PM_REMOVE)) {
    ASSERT_LT(++nPaints, 3);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(nPaints, 1);
  EXPECT_FALSE(plain.GetUpdateRect(nullptr));
}

TEST_F(PaintTest, ResizingReplacesTheBitmapAndInvalidatesIt) {
  m_wnd.MoveWindow(RECT{0, 0, 70, 20});
  EXPECT_EQ(m_wnd.GetBackingDib()->GetWidth(), 70);
  EXPECT_EQ(m_wnd.GetBackingDib()->GetHeight(), 20);
  RECT rc;
  ASSERT_TRUE(m_wnd.GetUpdateRect(&rc));
  EXPECT_TRUE(Same(rc, RECT{0, 0, 70, 20}));
}

// The sizes a window passes through before it draws cost no bitmap; the one it draws at does.
TEST_F(PaintTest, ABitmapIsMadeOnlyForTheSizeThatDraws) {
  const std::size_t nBefore = KML_Report_Usage() - 40u * 30u * 4u;  // less the bitmap it has now
  m_wnd.MoveWindow(RECT{0, 0, 1500, 1000});
  m_wnd.MoveWindow(RECT{0, 0, 1400, 900});
  EXPECT_LT(KML_Report_Usage(), nBefore + 1000000u);
  Drain();
  ASSERT_EQ(m_wnd.m_paints.size(), 1u);
  EXPECT_TRUE(Same(m_wnd.m_paints[0], RECT{0, 0, 1400, 900}));
  EXPECT_EQ(KML_Report_Usage(), nBefore + 1400u * 900u * 4u);
  EXPECT_EQ(m_wnd.GetBackingDib()->GetPixel(1399, 899), RGB(0, 0, 0));
}

}  // namespace

TEST_F(PaintTest, AHiddenWindowPaintsOnlyOnceShownAgain) {
  m_wnd.ShowWindow(SW_HIDE);
  const RECT a{1, 1, 4, 4}, b{20, 10, 30, 20};
  m_wnd.InvalidateRect(&a);
  m_wnd.InvalidateRect(&b);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  Drain();
  EXPECT_TRUE(m_wnd.m_paints.empty());
  // Shown again, it paints the whole area invalidated while hidden, once.
  m_wnd.ShowWindow(SW_SHOW);
  Drain();
  ASSERT_EQ(m_wnd.m_paints.size(), 1u);
  EXPECT_TRUE(Same(m_wnd.m_paints[0], RECT{1, 1, 30, 20}));
  EXPECT_FALSE(m_wnd.GetUpdateRect(nullptr));
}
