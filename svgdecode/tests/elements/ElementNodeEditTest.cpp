// Node editing of paths, polygons and polylines through the node-edit interface: operations by
// code, their states and refusals, clicks that add nodes, and rubber-band selection on
// transformed elements.

#include "geometry/CKRect.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/elements/CVectorPath.h"
#include "svgdecode/elements/VIVectorNodeEdit.h"
#include "svgdecode/elements/VIVectorPath.h"
#include "svgdecode/tests/elements/ShapeTestSupport.h"

namespace shape_test {
namespace ElementNodeEditTest_cpp {
namespace {

// Vertex editing is driven through one interface, VIVectorNodeEdit, on paths, polygons, polylines,
// rectangles and lines, and the result is read back from node collections or attributes. A typical
// test builds an element, marks nodes as selected, calls EditNodes, TrackNodes or SelectNodes, and
// compares anchors, node types or the selection. The selection is state kept in the nodes
// themselves, so it has to be set before the operation that works on it. Where a call is given an
// override property set, the change goes there and the element keeps its own values.
class NodeEdit : public element_test::ElementTest {
 protected:
  // M0 0 L10 0 L10 10 L0 10, open.
  TComPtr<VIVectorObject> MakePath(std::vector<CKPoint> points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}) {
    TComPtr<VIVectorObject> path = Make(kTypePath);
    SetPathData(path.Get(), points);
    return path;
  }
  // The returned pointer is borrowed from the value of the path's d property and holds no
  // reference, so the path must outlive its use.
  static CVectorNodeCollection* Nodes(VIVectorObject* p) {
    return PathNodes(p->FindProperty(kAttrD, kPropertyKindAll).Get());
  }
  static TComPtr<VIVectorNodeEdit> Edit(VIVectorObject* p) { return As<VIVectorNodeEdit>(p); }
  // Replaces the selection instead of adding to it. The flag is or-ed in, which leaves a node's
  // other flags alone; the indices must exist in the collection.
  static void Select(CVectorNodeCollection* pNodes, std::initializer_list<int> indices) {
    pNodes->DeselectAll();
    for (int i : indices) pNodes->GetNode(i)->m_nFlags |= kNodeSelected;
  }
  static std::vector<int> Selected(CVectorNodeCollection* pNodes) {
    std::vector<int> v;
    pNodes->GetSelectedNodes(&v);
    return v;
  }
};

// Contract and expand scale the selected nodes about their centre, here (5, 5). Without a point
// the factors are 0.9 and 1.1: x 0 becomes 5 - 5 * 0.9 = 0.5 or 5 - 5 * 1.1 = -0.5. A point's x
// replaces the factor for both axes unless it is 0, and its y is not used. The factor, not the
// operation, then decides the direction: contract with 1.25 gives 5 - 5 * 1.25 = -1.25, a larger
// square.
TEST_F(NodeEdit, ScalingAndDuplicatingOperations) {
  struct SCase {
    const char* pszWhat;
    int nOperation;
    bool bPoint;
    CKPoint point;
    std::vector<CKPoint> expected;
  };
  // The duplicating rows expect the copies after the originals, in the same order; the offset is
  // (10, 10), so (0, 0) comes back as (10, 10).
  const SCase cases[] = {
      {"contract without a point", kNodeEditContract, false, {}, {{0.5, 0.5}, {9.5, 0.5}, {9.5, 9.5}, {0.5, 9.5}}},
      {"expand without a point", kNodeEditExpand, false, {}, {{-0.5, -0.5}, {10.5, -0.5}, {10.5, 10.5}, {-0.5, 10.5}}},
      {"expand with x 0", kNodeEditExpand, true, {0, 3}, {{-0.5, -0.5}, {10.5, -0.5}, {10.5, 10.5}, {-0.5, 10.5}}},
      {"contract with 1.25", kNodeEditContract, true, {1.25, 0},
       {{-1.25, -1.25}, {11.25, -1.25}, {11.25, 11.25}, {-1.25, 11.25}}},
      {"duplicate and offset", kNodeEditDuplicateOffset, false, {},
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {10, 10}, {20, 10}, {20, 20}, {10, 20}}},
      {"duplicate in place", kNodeEditDuplicate, false, {},
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}},
  };
  for (const SCase& c : cases) {
    // The operation changes the nodes in place, so each case starts from a new path.
    TComPtr<VIVectorObject> path = MakePath();
    Select(Nodes(path.Get()), {0, 1, 2, 3});
    Edit(path.Get())->EditNodes(c.nOperation, nullptr, c.bPoint ? &c.point : nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(SamePoints(Anchors(Nodes(path.Get())), c.expected)) << c.pszWhat;
  }
  // The duplicate is a subpath of its own and becomes the selection.
  TComPtr<VIVectorObject> path = MakePath();
  // One selected node is enough to duplicate its whole contour: four nodes are added, not one.
  Select(Nodes(path.Get()), {1});
  Edit(path.Get())->EditNodes(kNodeEditDuplicateOffset, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Nodes(path.Get())->GetNode(4)->m_nType, kNodeTypeStart);
  EXPECT_EQ(Selected(Nodes(path.Get())), (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(NodeEdit, PolygonAndPolylineRefuseWhatWouldChangeTheirKind) {
  for (EVObjectType nType : {kTypePolygon, kTypePolyline}) {
    TComPtr<VIVectorObject> shape = Make(nType);
    SetPoints(shape.Get(), {{0, 0}, {10, 0}, {10, 10}});
    TComPtr<VIVectorNodeEdit> edit = Edit(shape.Get());
    ASSERT_TRUE(edit);
    for (int nOp = 0; nOp <= 40; ++nOp) {
      const bool bRefused = (nOp >= 4 && nOp <= 12) || nOp == 15 || (nOp >= 21 && nOp <= 23) || nOp == 25 ||
                            (nOp >= 28 && nOp <= 32) || nOp == 36 || nOp == 37;
      // CanEditNodes says whether this kind of shape takes an operation at all, and is asked here
      // with nothing selected; GetOperationState below says whether it is available at the moment.
      EXPECT_EQ(edit->CanEditNodes(nOp), !bRefused) << nType << " operation " << nOp;
    }
    // Restricted: 13, 15, 16 and 24 disabled; 17 offered even without a selection.
    struct SState { int nOp; bool bRestricted; bool bEnabled; };
    const SState nothingSelected[] = {{17, true, true}, {17, false, true}, {16, false, false}, {24, false, false}};
    for (const SState& c : nothingSelected) {
      // Both flags start as the opposite of what is expected, so a call that wrote nothing would
      // fail the test.
      bool bEnabled = !c.bEnabled, bChecked = true;
      edit->GetOperationState(c.nOp, c.bRestricted, &bEnabled, &bChecked, nullptr);
      EXPECT_EQ(bEnabled, c.bEnabled) << "operation " << c.nOp;
      EXPECT_FALSE(bChecked);
    }
    edit->EditNodes(kNodeEditSelectAll, nullptr, nullptr, nullptr, nullptr, nullptr);
    // With every node selected, what is still disabled is disabled by the restriction. Operation
    // 30 is reported as enabled although CanEditNodes refuses it for these shapes, so neither
    // answer stands in for the other.
    for (int nOp : {13, 15, 16, 24, 17, 30}) {
      bool bEnabled = false, bChecked = false;
      edit->GetOperationState(nOp, true, &bEnabled, &bChecked, nullptr);
      EXPECT_EQ(bEnabled, nOp == 17 || nOp == 30) << "restricted operation " << nOp;
    }
  }
}

TEST_F(NodeEdit, DrawingModeOffersANewNodeAfterTheSelectedEnd) {
  TComPtr<VIVectorObject> line = Make(kTypePolyline);
  SetPoints(line.Get(), {{0, 0}, {10, 0}});
  TComPtr<VIVectorNodeEdit> edit = Edit(line.Get());
  // The operation takes its on/off value through a pointer, hence a variable instead of a literal.
  const int nOn = 1;
  edit->EditNodes(kNodeEditSetDrawingMode, nullptr, nullptr, nullptr, &nOn, nullptr);
  EXPECT_TRUE(edit->IsDrawingMode());
  TComPtr<VIVectorPointsValue> points =
      KQueryPropertyValue<VIVectorPointsValue>(line->FindProperty(kAttrPoints, kPropertyKindAll).Get());
  // The last of the two vertices is selected, which gives the new node an open end to follow.
  Select(points->GetNodes(), {1});
  CDPolylineNode* pNode = nullptr;
  int nPart = -1, nIndex = -1;
  CKMatrix3x3 view;
  // False with a non-null node means that nothing was hit and a new node is offered at the
  // pointer. That node is not in the collection and belongs to the caller, who deletes it below.
  EXPECT_FALSE(edit->HitTestNodes({50, 50}, pNode, nPart, nIndex, false, &view, true, nullptr));
  ASSERT_TRUE(pNode);
  EXPECT_EQ(nPart, 2);
  EXPECT_EQ(pNode->m_ptAnchor.x, 50);
  delete pNode;
  // A hit on a vertex is a hit, with no new node.
  EXPECT_TRUE(edit->HitTestNodes({10, 1}, pNode, nPart, nIndex, false, &view, true, nullptr));
  // (10, 1) is one unit away from the vertex (10, 0), so a hit does not need the exact position.
  EXPECT_EQ(nIndex, 1);
  // On a hit the pointer is the collection's own node and must not be deleted. The return value
  // tells this case from the offered node above.
  EXPECT_EQ(pNode, points->GetNodes()->GetNode(1));
}

TEST_F(NodeEdit, PathClicksFollowTheInsertModeAndAddBreak) {
  // Line segment mode after a selected open end: a straight segment into the new node.
  TComPtr<VIVectorObject> path = Make(kTypePath);
  SetPathData(path.Get(), {{0, 0}, {10, 0}});
  CVectorNodeCollection* pNodes = Nodes(path.Get());
  pNodes->GetNode(1)->m_ptOutgoing = {15, 5};  // a curved handle the segment must lose
  Select(pNodes, {1});
  As<VIVectorPath>(path.Get())->SetInsertMode(2);
  const CKPoint click{20, 10}, none{0, 0};
  // The three points are the start, the movement and the end of a drag; a click is a drag with no
  // movement, so start and end are equal.
  Edit(path.Get())->TrackNodes(nullptr, click, none, click, 0, false, false, nullptr, nullptr, true, &click, nullptr);
  ASSERT_EQ(pNodes->GetCount(), 3);
  // The node is of the curve type even in line mode. What makes the segment straight is its
  // handles: node 1's outgoing handle goes from (15, 5) back to its anchor (10, 0).
  EXPECT_EQ(pNodes->GetNode(2)->m_nType, kNodeTypeCurve);
  EXPECT_TRUE(pNodes->GetNode(2)->IsIncomingStraight());
  EXPECT_TRUE(SamePoints({pNodes->GetNode(1)->m_ptOutgoing}, {{10, 0}}));

  // Add break: the click starts a new subpath and add break is off again.
  auto* pPath = dynamic_cast<CVectorPath*>(As<VIVectorPath>(path.Get()).Get());
  ASSERT_TRUE(pPath);
  pPath->SetInsertMode(0);
  pPath->SetAddBreak(true);
  const CKPoint click2{40, 40};
  pPath->TrackNodes(nullptr, click2, none, click2, 0, false, false, nullptr, nullptr, true, &click2, nullptr);
  // The collection pointer fetched before the first click is still good, because clicks grow the
  // same list: 2 nodes, then 3, then 4.
  ASSERT_EQ(pNodes->GetCount(), 4);
  EXPECT_EQ(pNodes->GetNode(3)->m_nType, kNodeTypeStart);
  EXPECT_FALSE(pPath->GetAddBreak());
}

// The insert mode shapes the new node only when a selected open end is there to continue.
// Otherwise the click just starts a subpath and the mode drops to 1, so the click after it no
// longer uses mode 5 or 3.
TEST_F(NodeEdit, PathInsertModesShapeTheNewSegment) {
  struct SCase {
    const char* pszWhat;
    int nMode;
    bool bSelectEnd;  // the open end selected before the click
    int nNewType;     // the new node's type
    int nModeAfter;
  };
  const SCase cases[] = {
      {"arc after a selected open end", 5, true, kNodeTypeArc, 5},
      {"quadratic after a selected open end", 3, true, kNodeTypeQuadratic, 3},
      {"arc with nothing selected starts a subpath", 5, false, kNodeTypeStart, 1},
      {"quadratic with nothing selected starts a subpath", 3, false, kNodeTypeStart, 1},
  };
  for (const SCase& c : cases) {
    TComPtr<VIVectorObject> path = MakePath({{0, 0}, {10, 0}});
    CVectorNodeCollection* pNodes = Nodes(path.Get());
    // Deselecting explicitly keeps the case independent of whatever selection a new path has.
    if (c.bSelectEnd)
      Select(pNodes, {1});
    else
      pNodes->DeselectAll();
    auto* pPath = dynamic_cast<CVectorPath*>(As<VIVectorPath>(path.Get()).Get());
    pPath->SetInsertMode(c.nMode);
    const CKPoint click{30, 20}, none{0, 0};
    pPath->TrackNodes(nullptr, click, none, click, 0, false, false, nullptr, nullptr, true, &click, nullptr);
    ASSERT_EQ(pNodes->GetCount(), 3) << c.pszWhat;
    EXPECT_EQ(pNodes->GetNode(2)->m_nType, c.nNewType) << c.pszWhat;
    EXPECT_EQ(pPath->GetInsertMode(), c.nModeAfter) << c.pszWhat;
    EXPECT_EQ(pNodes->m_bCircularArcs, 0) << c.pszWhat << ": no arc was requested";
  }
}

TEST_F(NodeEdit, PathOperationStates) {
  TComPtr<VIVectorObject> path = MakePath();
  TComPtr<VIVectorNodeEdit> edit = Edit(path.Get());
  // A path accepts every code asked, even -1, so the answer is no check that a code exists.
  for (int nOp = -1; nOp <= 40; ++nOp) EXPECT_TRUE(edit->CanEditNodes(nOp)) << nOp;
  auto state = [&](int nOp) {
    bool bEnabled = false, bChecked = false;
    edit->GetOperationState(nOp, false, &bEnabled, &bChecked, nullptr);
    return bEnabled;
  };
  Select(Nodes(path.Get()), {1});
  EXPECT_TRUE(state(kNodeEditDelete));
  EXPECT_TRUE(state(kNodeEditReverseContour));
  EXPECT_TRUE(state(kNodeEditBreak)) << "an interior node";
  EXPECT_FALSE(state(kNodeEditContract)) << "one node cannot be contracted";
  // Two nodes reverse the picture: there is now an extent to contract, while reversing the
  // contour, offered for one selected node, is not offered for two.
  Select(Nodes(path.Get()), {1, 2});
  EXPECT_TRUE(state(kNodeEditDelete));
  EXPECT_FALSE(state(kNodeEditReverseContour));
  EXPECT_TRUE(state(kNodeEditContract));
}

TEST_F(NodeEdit, RubberBandSelectsTheNodesShownInside) {
  for (EVObjectType nType : {kTypePath, kTypePolygon}) {
    TComPtr<VIVectorObject> group = Make(kTypeG);
    SetTransform(group.Get(), Translation(100, 0));
    TComPtr<VIVectorObject> shape = Make(nType);
    const std::vector<CKPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    if (nType == kTypePath)
      SetPathData(shape.Get(), square);
    else
      SetPoints(shape.Get(), square);
    Link(group.Get(), shape.Get());
    TComPtr<VIVectorNodeEdit> edit = Edit(shape.Get());
    CKRect band;
    // The band is in document coordinates, where the group's translation puts the square at x 100
    // to 110. From 105 to 111 it covers nodes 1 and 2 at x 110 and misses nodes 0 and 3 at x 100.
    band.left = 105;
    band.top = -1;
    band.right = 111;
    band.bottom = 11;
    std::vector<int> selected;
    edit->SelectNodes(band, false, false, nullptr, nullptr);
    edit->GetSelectedNodeCount(nullptr, &selected);
    EXPECT_EQ(selected, (std::vector<int>{1, 2})) << nType;

    // With an override set the element's own outline keeps its selection.
    TComPtr<VIVectorProperties> overrides;
    CVectorProperties::Create(overrides);
    // Moving the left side to 95 takes in x 100 as well, so all four nodes are inside; the new
    // selection must show up in the override set alone.
    band.left = 95;
    edit->SelectNodes(band, false, false, nullptr, overrides.Get());
    std::vector<int> own, changed;
    // The first argument chooses whose selection is read: null means the element's own outline, a
    // property set means the outline stored in it.
    edit->GetSelectedNodeCount(nullptr, &own);
    edit->GetSelectedNodeCount(overrides.Get(), &changed);
    EXPECT_EQ(own, (std::vector<int>{1, 2})) << nType;
    EXPECT_EQ(changed, (std::vector<int>{0, 1, 2, 3})) << nType;
  }
}

TEST_F(NodeEdit, RectangleRadiiAndLineEndsFollowTheirHandles) {
  TComPtr<VIVectorObject> rect = Make(kTypeRect);
  SetNumber(rect.Get(), kAttrWidth, 100);
  SetNumber(rect.Get(), kAttrHeight, 80);
  TComPtr<VIVectorNodeEdit> edit = Edit(rect.Get());
  ASSERT_TRUE(edit);
  CDPolylineNode* pNode = nullptr;
  int nPart = -1, nIndex = -1;
  CKMatrix3x3 view;
  ASSERT_TRUE(edit->HitTestNodes({100, 0}, pNode, nPart, nIndex, false, &view, false, nullptr));
  EXPECT_EQ(nIndex, 0) << "the top-right corner";
  EXPECT_EQ(nPart, 0);
  // A rectangle's handle is identified by its index alone; no node object stands behind it, so
  // even a hit leaves the node pointer null.
  EXPECT_EQ(pNode, nullptr);
  // Inwards from the top-right corner, nearer the right edge than the top: both radii.
  edit->TrackNodes(nullptr, {100, 0}, {-12, 7}, {88, 7}, 0, false, false, &view, nullptr, false, nullptr, nullptr);
  // The drag ends at (88, 7), which is 100 - 88 = 12 in from the right edge. Both radii become 12,
  // and the 7 down from the top is not stored.
  EXPECT_EQ(ValueOf(rect.Get(), kAttrRx), 12);
  EXPECT_EQ(ValueOf(rect.Get(), kAttrRy), 12);
  // With an override set the rectangle keeps its radii.
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  // The drag starts at (88, 0), 12 in from the corner as the current radius is. It ends at (80,
  // 30), 20 in and 30 down, and the 30 is what both radii receive.
  edit->TrackNodes(nullptr, {88, 0}, {-20, 30}, {80, 30}, 0, true, false, &view, overrides.Get(), false, nullptr,
                   nullptr);
  EXPECT_EQ(ValueOf(rect.Get(), kAttrRx), 12);
  EXPECT_EQ(ValueOf(overrides.Get(), kAttrRx), 30) << "the constrain flag changes both";
  EXPECT_EQ(ValueOf(overrides.Get(), kAttrRy), 30);

  TComPtr<VIVectorObject> line = Make(kTypeLine);
  SetNumber(line.Get(), kAttrX1, 5);
  SetNumber(line.Get(), kAttrY1, 6);
  SetNumber(line.Get(), kAttrX2, 100);
  SetNumber(line.Get(), kAttrY2, 50);
  TComPtr<VIVectorNodeEdit> lineEdit = Edit(line.Get());
  EXPECT_TRUE(lineEdit->HitTestNodes({100, 50}, pNode, nPart, nIndex, false, &view, false, nullptr));
  EXPECT_EQ(nPart, kNodeRoleOpenEnd);
  lineEdit->TrackNodes(nullptr, {100, 50}, {10, 0}, {110, 50}, 0, false, false, &view, nullptr, false, nullptr,
                       nullptr);
  // Dragging the end by (10, 0) may change x2 alone, 100 to 110; the other three coordinates are
  // checked to catch a move of the whole line.
  EXPECT_EQ(ValueOf(line.Get(), kAttrX2), 110);
  EXPECT_EQ(ValueOf(line.Get(), kAttrY2), 50);
  EXPECT_EQ(ValueOf(line.Get(), kAttrX1), 5);
  EXPECT_EQ(ValueOf(line.Get(), kAttrY1), 6);

  // Rectangles and lines offer this interface for hit testing and dragging, but no operation by
  // code. The flags start true, so the call has to clear them itself.
  for (VIVectorNodeEdit* p : {edit.Get(), lineEdit.Get()}) {
    for (int nOp = 0; nOp <= 40; ++nOp) {
      bool bEnabled = true, bChecked = true;
      p->GetOperationState(nOp, false, &bEnabled, &bChecked, nullptr);
      EXPECT_FALSE(bEnabled || bChecked) << nOp;
    }
  }
}

}  // namespace

TEST_F(NodeEdit, AnAppendedListLandsWhereItWasDrawn) {
  // A piece given in view pixels (the view scrolled by (100, 50) and zoomed 2x) joins a path
  // whose own coordinates are moved by (10, 0): each node goes where the pointer drew it.
  TComPtr<VIVectorObject> group = Make(kTypeG);
  SetTransform(group.Get(), Translation(10, 0));
  TComPtr<VIVectorObject> path = MakePath({{0, 0}, {10, 0}});
  Link(group.Get(), path.Get());
  CKMatrix3x3 view;
  // Row by row this maps x to 2x + 100 and y to 2y + 50, from document to view pixels. Placing the
  // piece needs the inverse, followed by the inverse of the group's translation.
  const double elements[9] = {2, 0, 100, 0, 2, 50, 0, 0, 1};
  view.SetElements(elements);
  CVectorNodeCollection piece;
  // The three points of each node coincide, so its handles add no bend and only the positions are
  // under test.
  piece.InsertNode(new CDPolylineNode({160, 90}, {160, 90}, {160, 90}), true, false);
  piece.InsertNode(new CDPolylineNode({180, 90}, {180, 90}, {180, 90}), true, false);
  piece.GetNode(0)->m_nType = kNodeTypeStart;
  piece.GetNode(1)->m_nType = kNodeTypeCurve;
  const CKPoint none{0, 0};
  // The drag points are all zero and no click is given, so the positions can come only from the
  // piece in the last argument.
  Edit(path.Get())->TrackNodes(nullptr, none, none, none, 0, false, false, &view, nullptr, true, nullptr, &piece);
  CVectorNodeCollection* pNodes = Nodes(path.Get());
  // The piece's two nodes follow the path's own two. The second, pixel (180, 90), is document
  // ((180 - 100) / 2, (90 - 50) / 2) = (40, 20), and 10 less in x within the path.
  ASSERT_EQ(pNodes->GetCount(), 4);
  // Pixel (160, 90) is document (30, 20), which is (20, 20) in the path's coordinates.
  EXPECT_TRUE(SamePoints({pNodes->GetNode(2)->m_ptAnchor, pNodes->GetNode(3)->m_ptAnchor}, {{20, 20}, {30, 20}}));
}

}  // namespace ElementNodeEditTest_cpp
}  // namespace shape_test
