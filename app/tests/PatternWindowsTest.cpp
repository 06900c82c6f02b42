// The pattern editing window made headless by runtime class, as no template makes it: its
// split panes, the bar the user drags to open the lower pane, and a document that never saves.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "app/shell/PatternWindows.h"
#include "app/view/CTiledPatternView.h"
#include "platform/ui/core/CDocTemplate.h"

namespace PatternWindowsTest_cpp {

namespace {

class PatternWindowsTest : public AppTest {
 protected:
  // A pattern frame over a new pattern document inside the main frame.
  CPatternChildFrame* OpenPattern(CPatternDoc*& pDoc) {
    pDoc = new CPatternDoc;
    EXPECT_TRUE(pDoc->OnNewDocument());
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    auto* pFrame = new CPatternChildFrame;
    if (!pFrame->LoadFrame(129, MainFrame(), &context)) return nullptr;
    return pFrame;
  }
};

TEST_F(PatternWindowsTest, TheFrameHoldsTheDrawingViewAboveAndAClosedTiledViewBelow) {
  ASSERT_TRUE(Start());
  SizeClient(400, 300);
  CPatternDoc* pDoc = nullptr;
  CPatternChildFrame* pFrame = OpenPattern(pDoc);
  ASSERT_NE(pFrame, nullptr);
  CSplitterWnd& splitter = pFrame->Splitter();
  ASSERT_EQ(splitter.GetRowCount(), 2);
  ASSERT_EQ(splitter.GetColumnCount(), 1);
  EXPECT_EQ(splitter.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  CWnd* pUpper = splitter.GetPane(0, 0);
  CWnd* pLower = splitter.GetPane(1, 0);
  ASSERT_TRUE(pUpper && pLower);
  EXPECT_TRUE(pUpper->IsKindOf(RUNTIME_CLASS(CSorvaleView)) && !pUpper->IsKindOf(RUNTIME_CLASS(CTiledPatternView)));
  EXPECT_TRUE(pLower->IsKindOf(RUNTIME_CLASS(CTiledPatternView)));
  EXPECT_EQ(static_cast<CView*>(pUpper)->GetDocument(), pDoc);
  EXPECT_EQ(static_cast<CView*>(pLower)->GetDocument(), pDoc);
  RECT rcSplitter, rcUpper, rcLower;
  splitter.GetClientRect(&rcSplitter);
  pUpper->GetWindowRect(&rcUpper);
  pLower->GetWindowRect(&rcLower);
  EXPECT_EQ(rcLower.bottom - rcLower.top, 0);
  EXPECT_EQ(rcUpper.bottom, rcSplitter.bottom - CSplitterWnd::kBarSize);
  EXPECT_EQ(rcUpper.right - rcUpper.left, rcSplitter.right);

  // The bar dragged up to y 100 opens the lower pane below it; the window's growth then goes
  // to the upper pane.
  const int yBar = rcUpper.bottom + 2;
  EXPECT_EQ(splitter.HitTestBar(POINT{10, yBar}), 1);
  EXPECT_EQ(splitter.HitTestBar(POINT{10, 50}), 0);
  splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam(10, yBar));
  splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, KPointToLParam(10, 150));
  splitter.SendMessage(WM_LBUTTONUP, 0, KPointToLParam(10, 100));
  int cyUpper = 0, cyLower = 0, cyMin = 0;
  splitter.GetRowInfo(0, cyUpper, cyMin);
  splitter.GetRowInfo(1, cyLower, cyMin);
  EXPECT_EQ(cyUpper, 100);
  EXPECT_EQ(cyLower, rcSplitter.bottom - 100 - CSplitterWnd::kBarSize);
  pLower->GetWindowRect(&rcLower);
  EXPECT_EQ(rcLower.top, 100 + CSplitterWnd::kBarSize);
  EXPECT_EQ(GetCapture(), nullptr);
  RECT rcBigger = rcSplitter;
  rcBigger.bottom += 40;
  splitter.MoveWindow(rcBigger);
  splitter.GetRowInfo(0, cyUpper, cyMin);
  splitter.GetRowInfo(1, cyLower, cyMin);
  EXPECT_EQ(cyUpper, 140);
  EXPECT_EQ(cyLower, rcSplitter.bottom - 100 - CSplitterWnd::kBarSize);
  pFrame->DestroyWindow();
  delete pDoc;  // no template owns it
}

TEST_F(PatternWindowsTest, APatternDocumentIsNamedByTheClockAndNeverSaves) {
  ASSERT_TRUE(Start());
  const long long nBefore = static_cast<long long>(std::time(nullptr));
  CPatternDoc doc;
  const long long nAfter = static_cast<long long>(std::time(nullptr));
  const std::string strName(doc.GetPatternName());
  ASSERT_EQ(strName.rfind("Pattern_", 0), 0u) << strName;
  const long long nSeconds = std::stoll(strName.substr(8));
  EXPECT_GE(nSeconds, nBefore);
  EXPECT_LE(nSeconds, nAfter);
  ASSERT_TRUE(doc.OnNewDocument());
  const std::string strTarget = Path("pattern.svg");
  EXPECT_FALSE(doc.DoSave(strTarget.c_str(), TRUE));
  EXPECT_FALSE(doc.OnSaveDocument(strTarget.c_str()));
  EXPECT_FALSE(std::filesystem::exists(strTarget));
}

}  // namespace

}  // namespace PatternWindowsTest_cpp
