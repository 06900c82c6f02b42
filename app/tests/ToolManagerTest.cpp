// The tool manager: switching tools, refusals, the tool commands' state, and the selection
// tool chosen when the main frame starts.

#include <vector>

#include "CanvasFixture.h"
#include "app/notify/AppUIHints.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolShapeSelect.h"
#include "app/view/DisplayAnnotations.h"

namespace ToolManagerTest_cpp {

namespace {

class CToolRecorder : public VAppUIListener {
 public:
  void OnNewTool(const CUIHintNewTool& hint) override { m_ids.push_back(hint.m_nToolID); }
  void OnZoomChange(const CUIHintZoomChange& hint) override { m_zooms.push_back(hint.m_dZoom); }
  std::vector<int> m_ids;
  std::vector<double> m_zooms;
};

// A tool with a chosen id that may refuse to go or to come, and counts the live instances.
class CStubTool : public CTool2 {
 public:
  CStubTool(int nId, bool bLeaves, bool bComes, int* pLive) : m_bLeaves(bLeaves), m_bComes(bComes), m_pLive(pLive) {
    m_nToolId = nId;
    ++*m_pLive;
  }
  ~CStubTool() override { --*m_pLive; }
  bool Activate() override { return m_bComes; }
  bool Deactivate() override { return m_bLeaves; }
  bool m_bLeaves, m_bComes;
  int* m_pLive;
};

}  // namespace

TEST_F(CanvasTest, TheFrameStartsWithTheSelectionToolAndDropsItOnClose) {
  Open("width=\"200\" height=\"100\"", 400, 300);
  CToolManager& manager = CToolManager::GetInstance();
  EXPECT_EQ(manager.GetCurrentToolId(), ID_TOOL_SELECT);
  EXPECT_NE(dynamic_cast<CToolShapeSelect*>(CTool2::GetCurrentTool()), nullptr);
  EXPECT_NE(CAnnotationSlots::GetSelectionAnnotation(), nullptr);
  Stop();
  EXPECT_EQ(manager.GetCurrentTool(), nullptr);
  EXPECT_EQ(CTool2::GetCurrentTool(), nullptr);
  EXPECT_EQ(CAnnotationSlots::GetSelectionAnnotation(), nullptr);
}

TEST_F(CanvasTest, SwitchingToolsHintsOnlyOnARealChange) {
  Open("width=\"200\" height=\"100\"", 400, 300);
  CToolManager& manager = CToolManager::GetInstance();
  CToolRecorder recorder;
  // The current id again, and ids without a tool, change nothing.
  for (UINT nID : {3002u, 2995u, 3008u}) MainFrame()->SendMessage(WM_COMMAND, nID);
  EXPECT_TRUE(recorder.m_ids.empty());
  EXPECT_EQ(manager.GetCurrentToolId(), ID_TOOL_SELECT);

  int nLive = 0;
  // A tool that comes replaces the selection tool and is hinted.
  ASSERT_TRUE(manager.ActivateTool(new CStubTool(3006, false, true, &nLive), true));
  EXPECT_EQ(recorder.m_ids, std::vector<int>{3006});
  EXPECT_EQ(CTool2::GetCurrentTool(), manager.GetCurrentTool());
  EXPECT_EQ(CAnnotationSlots::GetSelectionAnnotation(), nullptr);
  // It refuses to go: it stays, nothing is hinted, the offered tool stays the caller's.
  auto* pOffered = new CStubTool(3007, true, true, &nLive);
  EXPECT_FALSE(manager.ActivateTool(pOffered, true));
  delete pOffered;
  EXPECT_EQ(manager.GetCurrentToolId(), 3006);
  EXPECT_EQ(recorder.m_ids.size(), 1u);
  EXPECT_EQ(nLive, 1);
  manager.Reset();
  // A tool that refuses to come leaves a base tool with no id, hinted as none.
  ASSERT_TRUE(manager.ActivateTool(new CStubTool(3006, true, true, &nLive), true));
  pOffered = new CStubTool(3007, true, false, &nLive);
  EXPECT_FALSE(manager.ActivateTool(pOffered, true));
  delete pOffered;
  EXPECT_EQ(manager.GetCurrentToolId(), -1);
  EXPECT_NE(manager.GetCurrentTool(), nullptr);
  EXPECT_EQ(nLive, 0);
}

TEST_F(CanvasTest, ToolCommandsNeedADrawingViewAndCheckTheCurrentTool) {
  ASSERT_TRUE(Start());
  CToolManager& manager = CToolManager::GetInstance();
  CCmdStateProbe probe(ID_TOOL_SELECT, true);
  manager.OnUpdateToolCommand(&probe);
  EXPECT_FALSE(probe.m_bEnabled);
  // Without a view the command is ignored.
  manager.Reset();
  MainFrame()->SendMessage(WM_COMMAND, ID_TOOL_SELECT);
  EXPECT_EQ(manager.GetCurrentTool(), nullptr);

  Open("width=\"200\" height=\"100\"", 400, 300);
  MainFrame()->SendMessage(WM_COMMAND, ID_TOOL_SELECT);
  EXPECT_EQ(manager.GetCurrentToolId(), ID_TOOL_SELECT);
  for (UINT nID : {3002u, 3006u}) {
    CCmdStateProbe item(nID, false);
    manager.OnUpdateToolCommand(&item);
    EXPECT_TRUE(item.m_bEnabled) << nID;
    EXPECT_EQ(item.m_nCheck, nID == 3002u ? 1 : 0) << nID;
  }
}

TEST_F(CanvasTest, ANavigationToolZoomsTheActiveViewAboutItsCentre) {
  CSorvaleView* pView = Open("width=\"200\" height=\"100\"", 400, 300);
  auto* pTool = dynamic_cast<VNavigationTool*>(CTool2::GetCurrentTool());
  ASSERT_TRUE(pTool);
  const RECT& client = pView->GetViewPort().client;
  double before[2], after[2];
  pView->ScreenToWorld(before, (client.left + client.right) / 2, (client.top + client.bottom) / 2);
  CToolRecorder recorder;
  pTool->SetZoom(2);
  EXPECT_DOUBLE_EQ(pView->GetZoom(), 2);
  pView->ScreenToWorld(after, (client.left + client.right) / 2, (client.top + client.bottom) / 2);
  EXPECT_NEAR(after[0], before[0], 0.5);
  EXPECT_NEAR(after[1], before[1], 0.5);
  EXPECT_EQ(recorder.m_zooms, std::vector<double>{2});
}

}  // namespace ToolManagerTest_cpp
