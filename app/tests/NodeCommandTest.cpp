// The node commands on a decoded drawing: what a drag, a node selection and an operation record,
// their undo and redo, and the document's node menu with the parameters taken from the tool.

#include <vector>

#include "CommandTestSupport.h"
#include "app/commands/CCmdVectorNodeEdit.h"
#include "app/tools/CToolManager.h"
#include "app/tools/CToolNodeEdit.h"
#include "app/tools/CToolShapeSelect.h"
#include "app/tools/NodeCommands.h"
#include "app/view/ViewPort.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"
#include "svgdecode/nodes/CNodeCurveFitter.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"

namespace NodeCommandTest_cpp {

namespace {

// Runs the node commands on paths decoded from SVG text and checks the resulting anchors, selected
// node indices, history count and modified flag. A test loads a drawing, puts one element in the
// document's selection, usually selects a node with Select, then fills in a command's fields and
// hands it to the document with DoCommand or RunCommand. The order matters: the commands refuse to
// run unless exactly one element is selected, and a move acts on the nodes selected before it. The
// menu tests also install a node command handler on the document class, which is shared state, and
// set it back to null at the end.
class NodeCommandTest : public CommandTest {
 protected:
  // The drawing's first element, selected alone.
  TComPtr<VIVectorObject> LoadSelected(const std::string& strBody) {
    Load(Svg(strBody));
    TComPtr<VIVectorObject> element = At({0});
    m_pDoc->GetSelection()->AppendChild(element.Get());
    return element;
  }
  static TComPtr<VIVectorNodeEdit> Edit(VIVectorObject* pElement) {
    TComPtr<VIVectorNodeEdit> edit;
    edit.QueryFrom(pElement);
    return edit;
  }
  // Asks the element itself for its selected node indices, so the result shows what undo and redo
  // did to the node selection as well.
  static std::vector<int> Selected(VIVectorObject* pElement) {
    std::vector<int> indices;
    Edit(pElement)->GetSelectedNodeCount(nullptr, &indices);
    return indices;
  }
  // The anchors of the element's d, in order.
  static std::vector<std::pair<double, double>> Anchors(VIVectorObject* pElement) {
    std::vector<std::pair<double, double>> out;
    TComPtr<VIVectorDValue> d = KQueryPropertyValue<VIVectorDValue>(pElement->FindProperty(kAttrD, kPropertyKindAll).Get());
    // An element without a d, or with one that holds no nodes, gives an empty list, which differs
    // from any expected outline.
    if (!d || !d->GetNodes()) return out;
    for (int i = 0; i < d->GetNodes()->GetCount(); ++i)
      out.emplace_back(d->GetNodes()->GetNode(i)->m_ptAnchor.x, d->GetNodes()->GetNode(i)->m_ptAnchor.y);
    return out;
  }
  // Selects with a rectangle of no width or height, so the coordinates must be those of the node
  // itself. The selection goes through the history like any other command.
  bool Select(double x, double y) {
    auto* pCommand = new CCmdVectorNodeSelect;
    pCommand->m_rect.left = pCommand->m_rect.right = x;
    pCommand->m_rect.top = pCommand->m_rect.bottom = y;
    return m_pDoc->DoCommand(pCommand);
  }
};

using Anchor = std::pair<double, double>;

}  // namespace

TEST_F(NodeCommandTest, AddingWithPointDAddsDThenA) {
  TComPtr<VIVectorObject> path = LoadSelected(R"(<path d="M0 0 L10 0"/>)");
  ASSERT_TRUE(Select(10, 0));
  auto* pCommand = new CCmdVectorNodeEdit;
  pCommand->m_nMode = CCmdVectorNodeEdit::kModeAdd;
  pCommand->m_ptD = {20, 0};
  // Makes the command use point D; the new nodes then come in the order D, A, after the existing
  // end at (10, 0).
  pCommand->m_bDValid = true;
  pCommand->m_ptA = {30, 5};
  ASSERT_EQ(m_pDoc->RunCommand(pCommand, true, true), 0);
  EXPECT_EQ(Anchors(path.Get()), (std::vector<Anchor>{{0, 0}, {10, 0}, {20, 0}, {30, 5}}));
  // One undo takes back both added nodes, since they were added by one command.
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Anchors(path.Get()), (std::vector<Anchor>{{0, 0}, {10, 0}}));
}

TEST_F(NodeCommandTest, UndoOfADragRestoresTheOutlineWithItsNodeSelection) {
  TComPtr<VIVectorObject> path = LoadSelected(R"(<path d="M0 0 L10 0 L10 10"/>)");
  ASSERT_TRUE(Select(10, 0));
  ASSERT_EQ(Selected(path.Get()), (std::vector<int>{1}));
  const std::string strBefore = Attr(path.Get(), "d");
  auto* pCommand = new CCmdVectorNodeEdit;
  pCommand->m_nMode = CCmdVectorNodeEdit::kModeMove;
  pCommand->m_ptB = {10, 0};
  pCommand->m_ptC = {15, 7};
  // The delta is the drag's end less its start: (15, 7) - (10, 0) = (5, 7), which carries node 1
  // from (10, 0) to (15, 7).
  pCommand->m_delta = {5, 7};
  ASSERT_TRUE(m_pDoc->DoCommand(pCommand));
  EXPECT_EQ(Anchors(path.Get()), (std::vector<Anchor>{{0, 0}, {15, 7}, {10, 10}}));
  // A click elsewhere changes the node selection, as a step of its own.
  ASSERT_TRUE(Select(0, 0));
  EXPECT_EQ(Selected(path.Get()), (std::vector<int>{0}));
  // The first undo takes back the later click and gives node 1 its selection again; the second
  // takes back the drag, with node 1 still selected as it was before it.
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Selected(path.Get()), (std::vector<int>{1}));
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Attr(path.Get(), "d"), strBefore);
  EXPECT_EQ(Selected(path.Get()), (std::vector<int>{1}));
  // Redoes the drag alone; the click that followed it stays undone.
  m_pDoc->OnEditRedo();
  EXPECT_EQ(Anchors(path.Get()), (std::vector<Anchor>{{0, 0}, {15, 7}, {10, 10}}));
}

TEST_F(NodeCommandTest, RedoOfAnAppendedStrokeAppendsTheKeptNodes) {
  TComPtr<VIVectorObject> path = LoadSelected(R"(<path d="M0 0 L10 0"/>)");
  std::vector<CKPoint> stroke = {{20, 0}, {30, 10}, {40, 0}, {50, 10}, {60, 0}};
  auto* pNodes = new CVectorNodeCollection;
  // The fitter fills the collection while it is being constructed, so the nodes can be counted on
  // the next line. More than one is required, so that redo has a real run of nodes to append.
  CNodeCurveFitter fitter(stroke, pNodes, 25.0, false);
  ASSERT_GT(pNodes->GetCount(), 1);
  auto* pCommand = new CCmdVectorNodeEdit;
  pCommand->m_nMode = CCmdVectorNodeEdit::kModeAppend;
  pCommand->SetAppendedNodes(pNodes);
  ASSERT_TRUE(m_pDoc->DoCommand(pCommand));
  const std::vector<Anchor> after = Anchors(path.Get());
  ASSERT_GT(after.size(), 2u);
  EXPECT_EQ(after.front(), (Anchor{0, 0}));
  EXPECT_EQ(after.back(), (Anchor{60, 0}));
  m_pDoc->OnEditUndo();
  EXPECT_EQ(Anchors(path.Get()), (std::vector<Anchor>{{0, 0}, {10, 0}}));
  m_pDoc->OnEditRedo();
  // Compares the whole list, not just its ends, so a redo that lost or changed an inner fitted
  // node would fail.
  EXPECT_EQ(Anchors(path.Get()), after);
}

TEST_F(NodeCommandTest, EachCommandNeedsExactlyOneSelectedElement) {
  Load(Svg(R"(<path d="M0 0 L10 0"/><path d="M0 5 L10 5"/>)"));
  // Runs with none and then with two elements selected, skipping the one valid count. The first
  // pass appends nothing, so the selection needs no clearing between passes.
  for (int nSelected = 0; nSelected <= 2; nSelected += 2) {
    for (int i = 0; i < nSelected; ++i) m_pDoc->GetSelection()->AppendChild(At({i}).Get());
    for (CCmdDocument* pCommand : {static_cast<CCmdDocument*>(new CCmdVectorNodeEdit),
                                   static_cast<CCmdDocument*>(new CCmdVectorNodeSelect),
                                   static_cast<CCmdDocument*>(new CCmdVectorNodeEditOperation)})
      EXPECT_EQ(m_pDoc->RunCommand(pCommand, true, true), 101) << nSelected << " selected";
  }
  // The six refused commands must not leave a step behind.
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), 0);
}

// A node command that leaves every value as it was records no step and leaves the document
// unmodified; one that changes the outline records one and marks it.
TEST_F(NodeCommandTest, AnEditThatChangesNothingRecordsNoStep) {
  TComPtr<VIVectorObject> path = LoadSelected(R"(<path d="M0 0 L10 0 L10 10 z"/><rect width="5" height="5"/>)");
  ASSERT_TRUE(Select(10, 0));
  // Selecting the node is itself a command, so the flag is cleared and the steps are counted after
  // it; the cases below are measured from this state.
  m_pDoc->SetModifiedFlag(FALSE);
  const int nSteps = m_pDoc->GetHistory().GetCount();
  auto operation = [](int nOperation) {
    auto* pCommand = new CCmdVectorNodeEditOperation;
    pCommand->m_nOperation = nOperation;
    return pCommand;
  };
  auto move = [](CKPoint delta) {
    auto* pCommand = new CCmdVectorNodeEdit;
    pCommand->m_nMode = CCmdVectorNodeEdit::kModeMove;
    pCommand->m_delta = delta;
    return pCommand;
  };
  struct SCase {
    const char* pszWhat;
    CCmdDocument* pCommand;
  };
  for (const SCase& c : {SCase{"closing a closed path", operation(kNodeEditClose)},
                         SCase{"a move by nothing", move(CKPoint{0, 0})},
                         SCase{"selecting the node already selected", new CCmdVectorNodeSelect}}) {
    // The select case is built without a rectangle, so it gets one here: a single point on the
    // node that is already selected, which leaves the selection unchanged.
    if (auto* pSelect = dynamic_cast<CCmdVectorNodeSelect*>(c.pCommand)) pSelect->m_rect = KMakeRect(10, 0, 10, 0);
    EXPECT_TRUE(m_pDoc->DoCommand(c.pCommand)) << c.pszWhat;
    EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps) << c.pszWhat;
    EXPECT_FALSE(m_pDoc->IsModified()) << c.pszWhat;
  }
  // The rectangle takes no node operation: no step either.
  m_pDoc->GetSelection()->RemoveAllChildren();
  // The selection is emptied before the rectangle goes in; with two elements the command would be
  // refused for their number, and the test would not reach the rectangle's own case.
  m_pDoc->GetSelection()->AppendChild(At({1}).Get());
  EXPECT_TRUE(m_pDoc->DoCommand(operation(kNodeEditClose)));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps);
  EXPECT_FALSE(m_pDoc->IsModified());
  m_pDoc->GetSelection()->RemoveAllChildren();
  m_pDoc->GetSelection()->AppendChild(path.Get());
  // The path kept its node selection while it was out of the document's selection, so node 1 moves
  // from (10, 0) to (15, 0) without a new Select.
  ASSERT_TRUE(m_pDoc->DoCommand(move(CKPoint{5, 0})));
  EXPECT_EQ(Anchors(path.Get()), (std::vector<Anchor>{{0, 0}, {15, 0}, {10, 10}}));
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps + 1);
  EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(NodeCommandTest, MenuParametersComeFromTheNodeTool) {
  CToolNodeEdit nodeTool(new CToolContextSVG);
  CToolShapeSelect selectTool(new CToolContextSVG);
  // With the node tool, 11049 yields 1 - step: 1.5 gives -0.5 and 0.25 gives 0.75, but a step of
  // 1.0 gives 0.005 instead of zero. With the selection tool the results are fixed, 1.1 for 11048
  // and 0.9 for 11049. For 11046 the node tool supplies its duplicate offsets, here (7, -3), and
  // the selection tool (10, 10). With no tool, 11048 does not run, while 11047 and 11039 still do.
  struct SCase {
    unsigned nID;
    double dStep;  // the node tool's step; < 0: the selection tool is current
    bool bNoTool;
    bool bRuns;
    bool bHasPoint;
    CKPoint expected;
  } cases[] = {
      {11049, 1.0, false, true, true, {0.005, 0.005}},
      {11049, 1.5, false, true, true, {-0.5, -0.5}},
      {11049, 0.25, false, true, true, {0.75, 0.75}},
      {11048, 0.0, false, true, true, {1.0, 1.0}},
      {11048, -1, false, true, true, {1.1, 1.1}},
      {11049, -1, false, true, true, {0.9, 0.9}},
      {11046, -1, false, true, true, {10, 10}},
      {11046, 0.1, false, true, true, {7, -3}},
      {11048, -1, true, false, false, {0, 0}},
      {11047, -1, true, true, true, {0, 0}},
      {11039, -1, true, true, false, {0, 0}},
  };
  nodeTool.SetDuplicateOffsetX(7);
  nodeTool.SetDuplicateOffsetY(-3);
  for (const SCase& c : cases) {
    nodeTool.SetExpandContractScale(c.dStep);
    CTool2* pTool = c.bNoTool ? nullptr : c.dStep < 0 ? static_cast<CTool2*>(&selectTool) : &nodeTool;
    // Both outputs start with values that rows expect to see replaced, so a call that forgot to
    // write them would be noticed.
    CKPoint point{-99, -99};
    bool bHasPoint = true;
    EXPECT_EQ(KNodeCommandParameter(c.nID, pTool, point, bHasPoint), c.bRuns) << c.nID << " " << c.dStep;
    EXPECT_EQ(bHasPoint, c.bHasPoint) << c.nID << " " << c.dStep;
    // The point is compared just for rows that supply one; in the others the expected {0, 0} is
    // not looked at.
    if (c.bHasPoint) {
      EXPECT_DOUBLE_EQ(point.x, c.expected.x) << c.nID << " " << c.dStep;
      EXPECT_DOUBLE_EQ(point.y, c.expected.y) << c.nID << " " << c.dStep;
    }
  }
}

TEST_F(NodeCommandTest, MenuItemsFollowTheSelectedElement) {
  // Records what the update handler does to a menu item; -1 means that Enable or SetCheck was not
  // called, which differs from being disabled (0).
  struct SProbe : CCmdUI {
    void Enable(BOOL bOn = TRUE) override { nEnabled = bOn ? 1 : 0; }
    void SetCheck(int n = 1) override { nChecked = n; }
    void SetRadio(BOOL = TRUE) override {}
    void SetText(const char*) override {}
    int nEnabled = -1, nChecked = -1;
  };
  // Uses a fresh probe for each query, so a state left by an earlier item cannot pass for an
  // answer.
  auto state = [&](unsigned nID) {
    SProbe probe;
    probe.m_nID = nID;
    m_pDoc->OnUpdateNodeCommand(&probe);
    return probe.nEnabled;
  };
  CSorvaleDoc::SetNodeCommandHandler(KHandleNodeCommand);
  Load(Svg(R"(<path d="M0 0 L10 0 L10 10"/><path d="M0 0 L5 5"><animate attributeName="opacity" to="0" dur="1s"/></path><path d="M0 20 L5 25"/>)"));
  m_pDoc->GetSelection()->AppendChild(At({0}).Get());
  ASSERT_TRUE(Select(10, 0));
  EXPECT_EQ(state(11031), 1) << "Delete with a selected node";
  // With two elements selected the items keep whatever state they had.
  m_pDoc->GetSelection()->AppendChild(At({2}).Get());
  EXPECT_EQ(state(11031), -1);
  m_pDoc->GetSelection()->RemoveAllChildren();
  // An animation child makes the element count as animated: Delete is then refused.
  m_pDoc->GetSelection()->AppendChild(At({1}).Get());
  // A node is selected first, so that the refusal of Delete comes from the animation and not from
  // an empty node selection.
  ASSERT_TRUE(Select(5, 5));
  EXPECT_EQ(state(11031), 0);
  EXPECT_EQ(state(11033), 1) << "Select All stays";
  // The handler belongs to the class, not to this document, so it would otherwise stay in place
  // for later tests.
  CSorvaleDoc::SetNodeCommandHandler(nullptr);
}

TEST_F(NodeCommandTest, ConvertToLineRunsAsOneStep) {
  CSorvaleDoc::SetNodeCommandHandler(KHandleNodeCommand);
  TComPtr<VIVectorObject> path = LoadSelected(R"(<path d="M0 0 C5 -5 10 -5 10 0 C15 5 20 5 20 0"/>)");
  ASSERT_TRUE(Select(10, 0));
  const int nSteps = m_pDoc->GetHistory().GetCount();
  const std::string strBefore = Attr(path.Get(), "d");
  // Goes through the document's menu entry point, which reaches KHandleNodeCommand because the
  // handler was installed above.
  m_pDoc->OnNodeCommand(11039);
  EXPECT_EQ(m_pDoc->GetHistory().GetCount(), nSteps + 1);
  TComPtr<VIVectorDValue> d = KQueryPropertyValue<VIVectorDValue>(path->FindProperty(kAttrD, kPropertyKindAll).Get());
  ASSERT_TRUE(d && d->GetNodes() && d->GetNodes()->GetCount() == 3);
  // The conversion acts on the segment that ends at the selected node 1; the path keeps its three
  // nodes, and that segment becomes straight.
  EXPECT_TRUE(d->GetNodes()->GetNode(1)->IsIncomingStraight()) << Attr(path.Get(), "d");
  m_pDoc->OnEditUndo();
  // The undo must bring back the exact text of d, curves included.
  EXPECT_EQ(Attr(path.Get(), "d"), strBefore);
  CSorvaleDoc::SetNodeCommandHandler(nullptr);
}

}  // namespace NodeCommandTest_cpp
