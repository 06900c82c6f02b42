// Dialog bars: made from a template, filled by data exchange, passing their controls' commands
// and notifications to the frame; and the frame's layout of top and bottom bars around its pane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/core/CButton.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialogBar.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CFrameWnd.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CStatic.h"
#include "platform/ui/core/Resources.h"

namespace {

// The dialog and control ids repeat numbers written in kTemplates, which is plain text and cannot
// use these names, so a change on one side needs the same change on the other.
enum : UINT { kLowBar = 9200, kHighBar = 9201, kFrameCtl = 500, kButton = 501, kNotify = 0x004E };

const char kTemplates[] = R"(
DIALOG 9200 100 20 "" CHILD
  FRAME 500 "" 2 2 60 12
  PUSHBUTTON 501 "Go" 64 2 30 12
END
DIALOG 9201 100 40 "" CHILD
END
)";

class CLogFrame : public CFrameWnd {
 public:
  void OnGo() { m_log.push_back("go"); }
  // The answer 7 differs from the 0 of a message that nobody handles, so a sender that gets 7 back
  // knows the frame's handler ran.
  LRESULT OnNotifyMsg(WPARAM wParam, LPARAM) {
    m_log.push_back("notify " + std::to_string(wParam));
    return 7;
  }
  std::vector<std::string> m_log;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogFrame, CFrameWnd)
  ON_COMMAND(kButton, OnGo)
  ON_MESSAGE(kNotify, OnNotifyMsg)
END_MESSAGE_MAP()

class CBoundBar : public CDialogBar {
 public:
  CStatic m_frame;  // made over the placeholder
  bool m_bInitialised = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kFrameCtl, m_frame); }
  BOOL OnInitDialog() override {
    m_bInitialised = true;
    return CDialogBar::OnInitDialog();
  }
};

// Gives the pixel height expected for a bar. Dialog units scale with the font, so the tests
// compute it instead of fixing a number: at a base height of 16, 20 units become (20 * 16 + 4) / 8
// = 40. An id other than kLowBar counts as 40 units high.
int Height(UINT nTemplate) {
  RECT rc{0, 0, 100, nTemplate == kLowBar ? 20 : 40};
  KMapDialogRect(&rc);
  return rc.bottom;
}

class DialogBarTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string strError;
    ASSERT_TRUE(KLoadResourceText(kTemplates, &strError)) << strError;
    m_pFrame = new CLogFrame;  // deletes itself when destroyed
    ASSERT_TRUE(m_pFrame->Create(nullptr, RECT{0, 0, 800, 600}, 1, "", EPeerKind::kTopLevel));
    // The layout finds its pane by the id AFX_IDW_PANE_FIRST. The 10 by 10 start size shows
    // whether a layout has reached it.
    ASSERT_TRUE(m_pane.Create(m_pFrame, RECT{0, 0, 10, 10}, AFX_IDW_PANE_FIRST, ""));
  }
  void TearDown() override {
    // Destroying the window also frees the frame object, so there is no delete here. The pointer
    // is null if SetUp stopped before making the frame.
    if (m_pFrame) m_pFrame->DestroyWindow();
  }
  static RECT RectOf(const CWnd& wnd) {
    RECT rc;
    wnd.GetWindowRect(&rc);
    return rc;
  }

  // Declared first so that it is destroyed last, after the pane that was created under it.
  CHeadlessHost m_host;
  CLogFrame* m_pFrame = nullptr;
  CWnd m_pane;
};

TEST_F(DialogBarTest, BarIsTheTemplateWithItsControlsBoundAndTellsTheFrame) {
  CBoundBar bar;
  ASSERT_TRUE(bar.Create(m_pFrame, kLowBar, CBRS_ALIGN_TOP, 103));
  EXPECT_TRUE(bar.m_bInitialised);
  EXPECT_TRUE(bar.IsWindowVisible());
  EXPECT_EQ(bar.GetDlgCtrlID(), 103u);
  EXPECT_EQ(bar.GetDlgItem(kFrameCtl), &bar.m_frame);
  EXPECT_EQ(bar.GetDefaultSize().cy, Height(kLowBar));
  EXPECT_FALSE(bar.Create(m_pFrame, kLowBar, CBRS_ALIGN_TOP, 103));  // exists already

  static_cast<CButton*>(bar.GetDlgItem(kButton))->OnUserClick();
  EXPECT_EQ(bar.m_frame.SendMessage(kNotify, 0, 0), 0);  // a control's own message stays there
  // Sent to the bar itself, this one travels on to the frame, and the frame's 7 comes back through
  // the bar.
  EXPECT_EQ(bar.SendMessage(kNotify, kFrameCtl, 0), 7);
  EXPECT_EQ(m_pFrame->m_log, (std::vector<std::string>{"go", "notify 500"}));

  CDialogBar missing;
  EXPECT_FALSE(missing.Create(m_pFrame, 9299, CBRS_ALIGN_TOP, 104));
  bar.DestroyWindow();
}

TEST_F(DialogBarTest, TopAndBottomBarsTakeTheirHeightsInCreationOrderAndThePaneTheRest) {
  struct SBar {
    UINT nTemplate;
    DWORD dwStyle;
    bool bShown;
  };
  struct SCase {
    const char* pszName;
    std::vector<SBar> bars;
    std::vector<int> tops;  // per bar, -1: not laid out
    int nPaneTop, nPaneBottom;
  };
  const int lo = Height(kLowBar), hi = Height(kHighBar);
  const DWORD top = CBRS_ALIGN_TOP, bottom = CBRS_ALIGN_BOTTOM, borders = CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM;
  // With lo at 40 and hi at 80, "top and bottom" puts the first bar at 520, the second at 0 and
  // the third on top of the first at 480, which leaves the pane 40 to 480. In "borders" the bars
  // are lo + 2 and lo + 1 high, so the pane starts at 2 * lo + 3.
  const SCase cases[] = {
      {"none", {}, {}, 0, 600},
      {"two on top", {{kLowBar, top, true}, {kHighBar, top, true}}, {0, lo}, lo + hi, 600},
      {"top and bottom", {{kHighBar, bottom, true}, {kLowBar, top, true}, {kLowBar, bottom, true}},
       {600 - hi, 0, 600 - hi - lo}, lo, 600 - hi - lo},
      {"hidden takes nothing", {{kLowBar, top, false}, {kHighBar, top, true}}, {-1, 0}, hi, 600},
      {"borders add a pixel each", {{kLowBar, top | borders, true}, {kLowBar, top | CBRS_BORDER_BOTTOM, true}},
       {0, lo + 2}, 2 * lo + 3, 600},
      {"unaligned is left alone", {{kLowBar, CBRS_BORDER_TOP, true}, {kHighBar, bottom, true}}, {-1, 600 - hi}, 0, 600 - hi},
  };
  for (const SCase& c : cases) {
    std::vector<std::unique_ptr<CDialogBar>> bars;
    for (const SBar& b : c.bars) {
      bars.push_back(std::make_unique<CDialogBar>());
      ASSERT_TRUE(bars.back()->Create(m_pFrame, b.nTemplate, b.dwStyle, 200 + static_cast<UINT>(bars.size())));
      // A place that no layout would choose: a top still at -5 afterwards proves that the layout
      // skipped the bar.
      bars.back()->MoveWindow(RECT{-5, -5, -4, -4});
      if (!b.bShown) bars.back()->ShowWindow(SW_HIDE);
    }
    m_pFrame->RecalcLayout();
    for (size_t i = 0; i < bars.size(); ++i) {
      const RECT rc = RectOf(*bars[i]);
      if (c.tops[i] < 0) {
        EXPECT_EQ(rc.top, -5) << c.pszName << " bar " << i;
        continue;
      }
      const SIZE size = bars[i]->CalcFixedLayout(TRUE, TRUE);
      EXPECT_EQ(rc.top, c.tops[i]) << c.pszName << " bar " << i;
      EXPECT_EQ(rc.bottom - rc.top, size.cy) << c.pszName << " bar " << i;
      EXPECT_EQ(rc.left, 0) << c.pszName;
      EXPECT_EQ(rc.right, 800) << c.pszName;
    }
    const RECT rcPane = RectOf(m_pane);
    EXPECT_EQ(rcPane.top, c.nPaneTop) << c.pszName;
    EXPECT_EQ(rcPane.bottom, c.nPaneBottom) << c.pszName;
    EXPECT_EQ(rcPane.right, 800) << c.pszName;
    // The frame lives through all the cases, so bars left over from one would take room in the
    // next.
    for (auto& pBar : bars) pBar->DestroyWindow();
  }
}

TEST_F(DialogBarTest, PaneIdSwapMovesTheLayoutToTheNewPane) {
  CDialogBar bar;
  ASSERT_TRUE(bar.Create(m_pFrame, kLowBar, CBRS_ALIGN_TOP, 103));
  CWnd other;
  ASSERT_TRUE(other.Create(m_pFrame, RECT{0, 0, 10, 10}, AFX_IDW_PANE_FIRST + 1, ""));
  // Both windows carry the second id until the next line gives the pane id to the other one. The
  // layout runs only after the swap is complete.
  m_pane.SetDlgCtrlID(AFX_IDW_PANE_FIRST + 1);
  other.SetDlgCtrlID(AFX_IDW_PANE_FIRST);
  m_pFrame->RecalcLayout();
  EXPECT_EQ(RectOf(other).top, Height(kLowBar));
  EXPECT_EQ(RectOf(other).bottom, 600);
  // The old pane keeps its start size, since the layout no longer sees it as the pane.
  EXPECT_EQ(RectOf(m_pane).bottom, 10);
  other.DestroyWindow();
  bar.DestroyWindow();
}

}  // namespace
