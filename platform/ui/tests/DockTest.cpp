// Docking bars: their places, the bar state text and its checks, and placement on displays.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/ui/core/CControlBar.h"
#include "platform/ui/core/CDockState.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CSizingControlBar.h"
#include "platform/ui/core/WindowPlacement.h"

namespace {

constexpr DWORD kVisible = 0x10000000;

class DockTest : public testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(m_pFrame->Create(nullptr, RECT{0, 0, 800, 600}, 1, "", EPeerKind::kTopLevel));
    ASSERT_TRUE(m_top.Create("Top only", m_pFrame, 59425, kVisible));
    ASSERT_TRUE(m_any.Create("Any", m_pFrame, 59426, kVisible));
    ASSERT_TRUE(m_other.Create("Other", m_pFrame, 59427, kVisible));
    m_top.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    m_any.EnableDocking(CBRS_ALIGN_ANY);
    m_other.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
  }
  void TearDown() override {
    if (m_pFrame) m_pFrame->DestroyWindow();
  }

  CHeadlessHost m_host;
  CFrameWnd* m_pFrame = nullptr;
  CSizingControlBar m_top, m_any, m_other;
};

TEST(BarStateText, ParsesWellFormedLinesAndRefusesTheRest) {
  struct SCase {
    const char* pszText;
    bool bParses;
  };
  const SCase cases[] = {
      {"59426 59421 0 1 0 0 0 0 0 1\n", true},
      {"59426 59423 0 0 1 100 100 300 400 0\n59425 59419 2 0 0 0 0 0 0 1", true},
      {"  59426 59421 0 0 0 0 0 0 0 1  \r\n\n", true},
      {"", false},                                  // no state at all
      {"59426 59421 0 1 0 0 0 0 0", false},         // nine numbers
      {"59426 59421 0 1 0 0 0 0 0 1 7", false},     // eleven
      {"59426 12345 0 0 0 0 0 0 0 1", false},       // no such side
      {"59426 59423 0 0 0 0 0 0 0 1", false},       // the float side for a docked bar
      {"59426 59421 0 0 1 0 0 10 10 1", false},     // floating on a docked side
      {"59426 59421 -1 0 0 0 0 0 0 1", false},      // negative row
      {"59426 59421 0 0 0 0 0 0 0 2", false},       // shown is 0 or 1
      {"59426 59423 0 0 1 100 100 50 400 1", false},  // right before left
      {"59426 59421 0 x 0 0 0 0 0 1", false},
      {"59426 59421 0 0 0 0 0 0 0 1\ngarbage", false},  // one bad line spoils the state
      {"59426 59421 0 0 0 0 0 0 0 99999999999999999999", false},
  };
  for (const SCase& c : cases) {
    std::vector<SBarPlace> places{SBarPlace{}};
    EXPECT_EQ(KParseBarState(c.pszText, places) != FALSE, c.bParses) << c.pszText;
    if (!c.bParses) {
      EXPECT_TRUE(places.empty()) << c.pszText;
    }
  }
}

TEST(BarStateText, FormatsWhatItParses) {
  const std::vector<SBarPlace> places = {
      {59426, AFX_IDW_DOCKBAR_FLOAT, 0, 0, true, RECT{100, 100, 340, 500}, false},
      {59425, AFX_IDW_DOCKBAR_TOP, 2, 1, false, RECT{0, 0, 0, 0}, true},
  };
  std::vector<SBarPlace> back;
  ASSERT_TRUE(KParseBarState(KFormatBarState(places), back));
  EXPECT_EQ(back, places);
}

TEST_F(DockTest, DockingTakesAnAllowedSideInANewRow) {
  EXPECT_FALSE(m_pFrame->DockControlBar(&m_top, AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(m_top.GetPlace().nSide, 0u);
  EXPECT_TRUE(m_pFrame->DockControlBar(&m_top));  // the first allowed: top
  EXPECT_EQ(m_top.GetPlace().nSide, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  EXPECT_TRUE(m_pFrame->DockControlBar(&m_any, AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(m_any.GetPlace().nRow, 1);
  // A side the frame does not allow is refused too.
  CFrameWnd* pBare = new CFrameWnd;
  ASSERT_TRUE(pBare->Create(nullptr, RECT{0, 0, 10, 10}, 2, "", EPeerKind::kTopLevel));
  CSizingControlBar bar;
  ASSERT_TRUE(bar.Create("", pBare, 5, 0));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  EXPECT_FALSE(pBare->DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT));
  pBare->DestroyWindow();
}

TEST_F(DockTest, DockingAfterANeighbourTakesItsRowAndMovesLaterBarsOn) {
  m_pFrame->DockControlBar(&m_any, AFX_IDW_DOCKBAR_RIGHT);
  m_pFrame->DockControlBar(&m_other, AFX_IDW_DOCKBAR_BOTTOM);
  ASSERT_TRUE(m_pFrame->DockControlBarAfter(&m_other, &m_any));
  const SBarPlace other = m_other.GetPlace();
  EXPECT_EQ(other.nSide, static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
  EXPECT_EQ(other.nRow, m_any.GetPlace().nRow);
  EXPECT_EQ(other.nPos, 1);
  // Another bar after the first pushes the second on.
  m_pFrame->DockControlBar(&m_top, AFX_IDW_DOCKBAR_TOP);
  EXPECT_FALSE(m_pFrame->DockControlBarAfter(&m_top, &m_any));  // top or bottom only
  CSizingControlBar third;
  ASSERT_TRUE(third.Create("", m_pFrame, 59428, 0));
  third.EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(m_pFrame->DockControlBarAfter(&third, &m_any));
  EXPECT_EQ(third.GetPlace().nPos, 1);
  EXPECT_EQ(m_other.GetPlace().nPos, 2);
}

TEST_F(DockTest, AStoredStateComesBackAndABadOneChangesNothing) {
  m_pFrame->DockControlBar(&m_top, AFX_IDW_DOCKBAR_TOP);
  m_pFrame->DockControlBar(&m_any, AFX_IDW_DOCKBAR_RIGHT);
  m_pFrame->DockControlBar(&m_other, AFX_IDW_DOCKBAR_BOTTOM);
  m_pFrame->FloatControlBar(&m_any, POINT{100, 100});
  m_pFrame->ShowControlBar(&m_other, FALSE, FALSE);
  const std::string strState = m_pFrame->SaveBarState();
  const SBarPlace floated = m_any.GetPlace();
  EXPECT_EQ(floated.rcFloat.left, 100);
  EXPECT_EQ(floated.rcFloat.top, 100);

  m_pFrame->DockControlBar(&m_any, AFX_IDW_DOCKBAR_LEFT);
  m_pFrame->ShowControlBar(&m_other, TRUE, FALSE);
  const std::string strChanged = m_pFrame->SaveBarState();
  // Unknown bars, a side a bar may not take, a bar twice, or text that does not parse.
  for (const std::string& strBad : {std::string("59430 59421 0 0 0 0 0 0 0 1\n"), std::string("59425 59420 0 0 0 0 0 0 0 1\n"),
                                    std::string("59426 59421 0 0 0 0 0 0 0 1\n59426 59422 0 0 0 0 0 0 0 1\n"),
                                    std::string("59426 59421 zero")}) {
    EXPECT_FALSE(m_pFrame->LoadBarState(strBad)) << strBad;
    EXPECT_EQ(m_pFrame->SaveBarState(), strChanged) << strBad;
  }
  // Ids are compared by their low 16 bits.
  EXPECT_TRUE(m_pFrame->LoadBarState(std::to_string(0x10000 + 59426) + " 59421 0 0 0 0 0 0 0 1\n"));
  EXPECT_TRUE(m_pFrame->LoadBarState(strState));
  EXPECT_EQ(m_pFrame->SaveBarState(), strState);
  EXPECT_TRUE(m_any.IsFloating());
  EXPECT_EQ(m_any.GetPlace().rcFloat.left, 100);
  EXPECT_FALSE(m_other.IsWindowVisible());
}

TEST_F(DockTest, FloatingKeepsTheSizeOfTheFirstFloat) {
  m_any.MoveWindow(RECT{0, 0, 150, 90});
  m_pFrame->FloatControlBar(&m_any, POINT{10, 20});
  EXPECT_EQ(m_any.GetPlace().rcFloat.right, 160);
  EXPECT_EQ(m_any.GetPlace().rcFloat.bottom, 110);
  m_pFrame->DockControlBar(&m_any, AFX_IDW_DOCKBAR_LEFT);
  m_any.MoveWindow(RECT{0, 0, 40, 400});
  m_pFrame->FloatControlBar(&m_any, POINT{960, 540});
  const RECT rc = m_any.GetPlace().rcFloat;
  EXPECT_EQ(rc.left, 960);
  EXPECT_EQ(rc.right - rc.left, 150);
  EXPECT_EQ(rc.bottom - rc.top, 90);
}

// A stored placement is taken where it is a frame on a display; one that is empty, tiny or on no
// display (numbers at the ends of the range among them) leaves the window at its default.
TEST(Placement, AStoredRectangleIsTakenOnlyWhenItIsAFrameOnADisplay) {
  const std::vector<RECT> displays = {RECT{0, 0, 1920, 1080}, RECT{1920, 0, 3200, 1024}};
  struct SCase {
    RECT rc;
    std::optional<RECT> expected;
  };
  const SCase cases[] = {
      {RECT{100, 100, 500, 400}, RECT{100, 100, 500, 400}},
      {RECT{3000, 900, 3400, 1200}, RECT{3000, 900, 3400, 1200}},  // overlaps the second
      {RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, std::nullopt},     // no larger than the displays: nowhere on them
      {RECT{100, 100, INT_MAX, 400}, RECT{100, 100, 3300, 400}},   // no wider than the displays
      {RECT{-3000, -2000, -1000, 2000}, std::nullopt},             // left of every display
      {RECT{4000, 100, 4400, 400}, std::nullopt},                  // right of every display
      {RECT{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, std::nullopt},    // every number at the top of the range
      {RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, std::nullopt},
      {RECT{INT_MIN, 0, INT_MIN + 400, 300}, std::nullopt},
      {RECT{100, 100, 100, 100}, std::nullopt},                    // empty
      {RECT{100, 100, 299, 400}, std::nullopt},                    // narrower than a usable frame
      {RECT{100, 100, 500, 249}, std::nullopt},                    // lower than one
      {RECT{100, 100, 300, 250}, RECT{100, 100, 300, 250}},        // the least usable frame
  };
  for (const SCase& c : cases) {
    const std::optional<RECT> rc = KPlaceOnDisplays(c.rc, displays);
    const std::string strCase = std::to_string(c.rc.left) + "," + std::to_string(c.rc.top) + "," +
                                std::to_string(c.rc.right) + "," + std::to_string(c.rc.bottom);
    ASSERT_EQ(rc.has_value(), c.expected.has_value()) << strCase;
    if (rc) {
      EXPECT_TRUE(EqualRect(&*rc, &*c.expected)) << strCase << " -> " << rc->left << "," << rc->top << "," << rc->right << "," << rc->bottom;
    }
  }
  EXPECT_TRUE(KPlaceOnDisplays(RECT{5, 5, 6, 6}, {}).has_value()) << "no displays known: the rectangle as it is";
}

}  // namespace
