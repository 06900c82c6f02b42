// The whole-window off-screen context and the context state guards.

#include <stdexcept>

#include "UiFixture.h"

#include "platform/ui/controls/CMemDC.h"

namespace {

// Checks two kinds of scope-bound drawing helper: an off-screen context that copies its drawing to
// a window when it ends, and guards that put a context's state back. The fixture makes a 30 by 20
// window and drains its first paint, so the only invalid area is the one a test makes. Both tests
// also leave the scope by an exception, because the work is done in destructors and must not
// depend on reaching the closing brace.
class OffscreenDCTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_wnd.Create(MainFrame(), RECT{10, 10, 40, 30}, 7, "w"));
    Drain();
  }
  void TearDown() override {
    m_wnd.DestroyWindow();
    UiTest::TearDown();
  }
  CWnd m_wnd;
};

TEST_F(OffscreenDCTest, DrawingReachesTheWindowOnlyWhenTheContextEndsAndValidatesIt) {
  m_wnd.GetBackingDib()->Fill(RGB(255, 255, 255));
  m_wnd.Invalidate();
  {
    CDCVirtual dc(&m_wnd);
    ASSERT_TRUE(dc.IsReady());
    EXPECT_EQ(dc.GetClientRect().right, 30);
    dc.FillSolidRect(0, 0, 30, 20, RGB(0, 128, 0));
    dc.FillSolidRect(3, 4, 1, 1, RGB(255, 0, 0));
    // While the context lives the window's bitmap keeps its white fill, although the red pixel is
    // already drawn off screen.
    EXPECT_EQ(m_wnd.GetBackingDib()->GetPixel(3, 4), RGB(255, 255, 255));
  }
  EXPECT_EQ(m_wnd.GetBackingDib()->GetPixel(3, 4), RGB(255, 0, 0));
  // Pixel (29, 19) is the last one of the 30 by 20 area, so the copy is seen to reach the far
  // corner.
  EXPECT_EQ(m_wnd.GetBackingDib()->GetPixel(29, 19), RGB(0, 128, 0));
  EXPECT_FALSE(m_wnd.HasInvalidArea());

  // Left by an exception, it still copies what was drawn; a cleared flag keeps the window due.
  m_wnd.Invalidate();
  try {
    CDCVirtual dc(&m_wnd);
    dc.m_bValidate = false;
    dc.FillSolidRect(0, 0, 30, 20, RGB(0, 0, 255));
    throw std::runtime_error("paint failed");
  } catch (const std::runtime_error&) {
  }
  // This pixel was red after the first scope, so blue proves that a second copy was made during
  // unwinding.
  EXPECT_EQ(m_wnd.GetBackingDib()->GetPixel(3, 4), RGB(0, 0, 255));
  EXPECT_TRUE(m_wnd.HasInvalidArea());
}

TEST(DCStateGuards, EachPutsItsStateBackAlsoWhenAnExceptionEndsTheScope) {
  CDib32 dib;
  ASSERT_EQ(dib.Create(4, 4), 0);
  CDC dc(&dib);
  CPen pen;
  CBrush brush;
  CFont font;
  ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
  ASSERT_TRUE(brush.CreateSolidBrush(RGB(4, 5, 6)));
  LOGFONTA lf{};
  lf.lfHeight = -10;
  lf.lfPitchAndFamily = FF_SWISS;
  // The font may fail to be made; then only its selection is skipped, and the pen, brush, colour
  // and mode checks still count.
  const bool bFont = font.CreateFontIndirect(&lf) != FALSE;
  CPen* pPen0 = dc.GetCurrentPen();
  CBrush* pBrush0 = dc.GetCurrentBrush();
  CFont* pFont0 = dc.GetCurrentFont();
  const COLORREF crBk0 = dc.GetBkColor();
  const int nMode0 = dc.GetBkMode(), nRop0 = dc.GetROP2();
  for (const bool bThrow : {false, true}) {
    try {
      // The guards come before any selection because the state to restore is the one found at this
      // point. They end as the try block is left, before a handler runs, so the checks below see
      // the restored state in both passes. The pen, brush and font are destroyed before the
      // context, being declared after it, and must no longer be selected by then.
      CAutoRestoreDCPen p(&dc);
      CAutoRestoreDCBrush b(&dc);
      CAutoRestoreDCFont f(&dc);
      CAutoRestoreDCBkColor c(&dc);
      CAutoRestoreDCBkMode m(&dc);
      CAutoRestoreDCROP2 r(&dc);
      dc.SelectObject(&pen);
      dc.SelectObject(&brush);
      if (bFont) dc.SelectObject(&font);
      dc.SetBkColor(RGB(9, 9, 9));
      dc.SetBkMode(TRANSPARENT);
      dc.SetROP2(R2_XORPEN);
      EXPECT_EQ(dc.GetCurrentPen(), &pen);
      EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
      if (bThrow) throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(dc.GetCurrentPen(), pPen0) << bThrow;
    EXPECT_EQ(dc.GetCurrentBrush(), pBrush0) << bThrow;
    EXPECT_EQ(dc.GetCurrentFont(), pFont0) << bThrow;
    EXPECT_EQ(dc.GetBkColor(), crBk0) << bThrow;
    EXPECT_EQ(dc.GetBkMode(), nMode0) << bThrow;
    EXPECT_EQ(dc.GetROP2(), nRop0) << bThrow;
  }
}

}  // namespace
