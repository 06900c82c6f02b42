// The editor's own shapes: symmetric shapes (regular polygons and stars) with their copies,
// transforms, clones, node editing and saved form, and spirals generated from parameters.

#include <string>

#include "platform/dc/CDC.h"
#include "platform/dc/CDib32.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/elements/CVectorSpiralShape.h"
#include "svgdecode/elements/CVectorSymmetricShape.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/elements/ShapeTestSupport.h"

namespace shape_test {
namespace ElementGeneratedShapeTest_cpp {
namespace {

// Builds symmetric shapes and spirals in memory, changes them through their transform and node
// editing interfaces, and checks the nodes of the generated outline. A symmetric shape keeps a few
// base nodes at the front of its outline, followed by turned copies of them that are marked not
// hit-testable, and much of what is tested is that an edit of the base reaches the copies. Saving
// and converting are the ways out: both turn the generated outline into ordinary elements, and the
// tests compare the result with the nodes of the source shape.
class GeneratedShape : public decode_test::SaveBackTest {
 protected:
  static TComPtr<VIVectorObject> Polygon(int nCount, CKPoint centre, CKPoint vertex) {
    TComPtr<VIVectorObject> shape = Make(kTypeSymmetricShape);
    As<VIVectorSymmetricShape>(shape.Get())->InitPolygon(nCount, centre, vertex);
    return shape;
  }
  // The outer vertex at radius 100 and the inner one at radius 40 lie on the same ray from the
  // centre (0, 0). Each copy adds such a pair, so even node indices are outer vertices, odd ones
  // are inner, and copy k starts at node 2k.
  static TComPtr<VIVectorObject> Star(int nCount) {
    TComPtr<VIVectorObject> shape = Make(kTypeSymmetricShape);
    As<VIVectorSymmetricShape>(shape.Get())->InitStar(nCount, {0, 0}, {0, -100}, {0, -40});
    return shape;
  }
  // The collection is borrowed from the element's d property, so the pointer is good only while
  // the element and that property live.
  static CVectorNodeCollection* Nodes(VIVectorObject* p) {
    return PathNodes(p->FindProperty(kAttrD, kPropertyKindAll).Get());
  }
  // The document text with the element as the svg's only child.
  std::string SaveAlone(VIVectorObject* pElement) {
    const decode_test::SDecoded d = decode_test::DecodeSvg("<svg xmlns='http://www.w3.org/2000/svg'/>");
    TComPtr<VIVectorObject> svg = decode_test::RootSvg(d);
    Link(svg.Get(), pElement);
    return Save(d.root.Get());
  }
};

// The radius is 100 and each copy turns 60 degrees further. Copy 1 therefore lies at (100 + 100
// sin 60, 100 - 100 cos 60) = (186.6025, 50).
TEST_F(GeneratedShape, PolygonCopiesTurnAboutTheCentre) {
  TComPtr<VIVectorObject> hexagon = Polygon(6, {100, 100}, {100, 0});
  CVectorNodeCollection* pNodes = Nodes(hexagon.Get());
  ASSERT_TRUE(pNodes);
  EXPECT_TRUE(SamePoints(Anchors(pNodes), {{100, 0}, {186.6025403784, 50}, {186.6025403784, 150}, {100, 200},
                                           {13.3974596216, 150}, {13.3974596216, 50}}));
  // A polygon has a single base node, so node 0 alone can be hit, and the closing flag belongs on
  // the last copy rather than on the base.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ((pNodes->GetNode(i)->m_nFlags & kNodeNotHitTestable) != 0, i > 0) << i;
    EXPECT_EQ((pNodes->GetNode(i)->m_nFlags & kNodeClosesSubpath) != 0, i == 5) << i;
  }
  EXPECT_EQ(As<VIVectorSymmetricShape>(hexagon.Get())->ClassifyOutline(), 1);
  // The temporary star lives until the end of the full expression, which is long enough for the
  // borrowed nodes to be counted.
  EXPECT_EQ(Nodes(Star(5).Get())->GetCount(), 10);
  EXPECT_EQ(Nodes(Polygon(1, {0, 0}, {5, 5}).Get())->GetCount(), 1) << "a count of 1 is the base alone";
}

// Baking means that the geometry itself moves and no transform attribute appears: scaling by 2
// takes the centre and the first vertex from x = 10 to x = 20. Otherwise both stay at 10 and the
// transform is stored on the shape or in the override set.
TEST_F(GeneratedShape, UniformScaleBakesOtherwiseTheTransformTakesIt) {
  struct SCase {
    const char* pszWhat;
    CKMatrix3x3 m;
    bool bOverrides;
    bool bBaked;
  };
  const SCase cases[] = {
      {"uniform", Scaling(2, 2), false, true},
      {"uniform into an override set", Scaling(2, 2), true, false},
      {"not uniform", Scaling(2, 1), false, false},
  };
  for (const SCase& c : cases) {
    TComPtr<VIVectorObject> shape = Polygon(4, {10, 10}, {10, 0});
    TComPtr<VIVectorProperties> overrides;
    // Created for each case, even when it is not passed on, so that the check below can look in
    // both places without a null test.
    CVectorProperties::Create(overrides);
    As<VIVectorTransformableObject>(shape.Get())->Transform(c.m, false, c.bOverrides ? overrides.Get() : nullptr);
    CKPoint centre;
    As<VIVectorSymmetricShape>(shape.Get())->GetCentre(centre);
    const bool bTransformed = shape->FindProperty(kAttrTransform, kPropertyKindAll) ||
                              overrides->FindProperty(kAttrTransform, kPropertyKindAll);
    EXPECT_EQ(bTransformed, !c.bBaked) << c.pszWhat;
    EXPECT_EQ(centre.x, c.bBaked ? 20 : 10) << c.pszWhat;
    EXPECT_EQ(Nodes(shape.Get())->GetNode(0)->m_ptAnchor.x, c.bBaked ? 20 : 10) << c.pszWhat;
  }
}

TEST_F(GeneratedShape, CloneKeepsItsSymmetry) {
  TComPtr<VIVectorObject> star = Star(5);
  TComPtr<VIVectorUnknown> copy;
  // Clone hands over a reference, and Attach takes it without adding another.
  copy.Attach(star->Clone());
  TComPtr<VIVectorObject> clone = As<VIVectorObject>(copy.Get());
  ASSERT_TRUE(clone);
  auto* pClone = dynamic_cast<CVectorSymmetricShape*>(As<VIVectorSymmetricShape>(clone.Get()).Get());
  ASSERT_TRUE(pClone);
  EXPECT_EQ(pClone->GetCount(), 5);
  // Rebuilding the copies before comparing shows that the clone can generate the outline from its
  // own base nodes, centre and count, and has not merely copied the finished points.
  pClone->UpdateCopies();
  EXPECT_TRUE(SamePoints(Anchors(Nodes(clone.Get())), Anchors(Nodes(star.Get()))));
}

// With three copies the turn is 120 degrees, which takes (0, -100) to (86.6025, 50) and (0, -40)
// to (34.641, 20).
TEST_F(GeneratedShape, SavedAsPolygonWhenStraightAndAsPathWhenCurved) {
  TComPtr<VIVectorObject> straight = Star(3);
  const std::string text = SaveAlone(straight.Get());
  EXPECT_NE(text.find("<polygon points=\"0,-100 0,-40 86.6025,50 34.641,20 -86.6025,50 -34.641,20\"/>"), std::string::npos) << text;
  EXPECT_EQ(text.find(" d="), std::string::npos) << text;

  TComPtr<VIVectorObject> curved = Star(3);
  // Moving one handle off its anchor is enough to make the outline curved. The inner node's handle
  // still sits on its anchor, which is why 0 -40 appears twice in the expected segment.
  Nodes(curved.Get())->GetNode(0)->m_ptOutgoing = {20, -100};
  const std::string curvedText = SaveAlone(curved.Get());
  EXPECT_NE(curvedText.find("d=\"M0 -100 C20 -100 0 -40 0 -40 L86.6025 50"), std::string::npos) << curvedText;
}

TEST_F(GeneratedShape, NodeEditingReachesOnlyTheBaseNodes) {
  TComPtr<VIVectorObject> star = Star(5);
  TComPtr<VIVectorNodeEdit> edit = As<VIVectorNodeEdit>(star.Get());
  ASSERT_TRUE(edit);
  for (int nOp = 0; nOp <= 40; ++nOp) {
    // These seven operation numbers are refused; the others from 0 to 40 must be allowed.
    const bool bRefused = nOp == 13 || nOp == 22 || nOp == 23 || nOp == 25 || nOp == 29 || nOp == 36 || nOp == 37;
    EXPECT_EQ(edit->CanEditNodes(nOp), !bRefused) << nOp;
  }
  // Fetched once and used again after the drag and the delete, so the test also relies on edits
  // rebuilding the copies inside this same collection.
  CVectorNodeCollection* pNodes = Nodes(star.Get());
  // A click on a copy of the outer vertex selects nothing; on the base vertex it selects it.
  const CKPoint copy = pNodes->GetNode(2)->m_ptAnchor;
  // A rectangle without width or height, so it can cover a node only at exactly this point.
  CKRect click;
  click.left = click.right = copy.x;
  click.top = click.bottom = copy.y;
  edit->SelectNodes(click, false, false, nullptr, nullptr);
  EXPECT_EQ(edit->GetSelectedNodeCount(nullptr, nullptr), 0);
  click.left = click.right = 0;
  click.top = click.bottom = -100;
  edit->SelectNodes(click, false, false, nullptr, nullptr);
  std::vector<int> selected;
  edit->GetSelectedNodeCount(nullptr, &selected);
  EXPECT_EQ(selected, std::vector<int>{0});
  // Dragging it moves the same vertex of every copy.
  edit->TrackNodes(nullptr, {0, -100}, {0, -10}, {0, -110}, 0, false, false, nullptr, nullptr, false, nullptr,
                   nullptr);
  ASSERT_EQ(pNodes->GetCount(), 10);
  // Node 4 is the outer vertex of the copy turned by 144 degrees. Turning keeps the distance from
  // the centre, so dragging the base from -100 to -110 must put this node at radius 110.
  EXPECT_NEAR(std::hypot(pNodes->GetNode(4)->m_ptAnchor.x, pNodes->GetNode(4)->m_ptAnchor.y), 110, 1e-9);
  // Deleting it leaves the inner vertices: five nodes.
  edit->EditNodes(kNodeEditDelete, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(pNodes->GetCount(), 5);
  // The deleted node was the start of the outline, so the inner vertex has to take over that role,
  // and the last copy must still close the subpath.
  EXPECT_EQ(pNodes->GetNode(0)->m_nType, kNodeTypeStart);
  EXPECT_NE(pNodes->GetLastNode()->m_nFlags & kNodeClosesSubpath, 0u);
}

// Adding a node without a point adds nothing, and the copies stay: a star keeps its ten nodes and
// a moved vertex still turns up in every copy.
TEST_F(GeneratedShape, AnAddWithoutAPointKeepsTheCopies) {
  for (const int nOp : {kNodeEditAddAndDrag, kNodeEditAddNode}) {
    TComPtr<VIVectorObject> star = Star(5);
    TComPtr<VIVectorNodeEdit> edit = As<VIVectorNodeEdit>(star.Get());
    CVectorNodeCollection* pNodes = Nodes(star.Get());
    // The node is selected by setting its flag directly, which leaves click selection out of this
    // test.
    pNodes->GetNode(0)->m_nFlags |= kNodeSelected;
    edit->EditNodes(nOp, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(pNodes->GetCount(), 10) << nOp;
    edit->TrackNodes(nullptr, {0, -100}, {0, -10}, {0, -110}, 0, false, false, nullptr, nullptr, false, nullptr,
                     nullptr);
    ASSERT_EQ(pNodes->GetCount(), 10) << nOp;
    for (int k = 0; k < 5; ++k) {
      CKPoint copy{0, -110};
      // The star's centre is the origin, so a plain rotation gives the expected place: for k = 1,
      // (0, -110) goes to about (104.6, -34.0), which is node 2.
      Rotation(72.0 * k).TransformPoint(copy);
      EXPECT_TRUE(SamePoints({pNodes->GetNode(2 * k)->m_ptAnchor}, {copy})) << nOp << " copy " << k;
    }
  }
}

// The editor's shapes can take their own transform into their geometry only when it scales both
// axes alike without turning or skewing.
TEST_F(GeneratedShape, OnlyAUniformAxisAlignedTransformIsBakeable) {
  // Moving does not matter, only the scaling part does. The mirrored case has axes of equal length
  // but opposite sign, and that already rules baking out.
  const struct {
    const char* pszWhat;
    CKMatrix3x3 m;
    bool bBakeable;
  } cases[] = {
      {"none", CKMatrix3x3(), true},
      {"moved", Translation(5, -3), true},
      {"scaled alike", Scaling(2, 2), true},
      {"scaled unlike", Scaling(2, 3), false},
      {"mirrored", Scaling(-1, 1), false},
      {"turned", Rotation(30), false},
  };
  for (const auto& c : cases) {
    // New shapes for each case, so no transform is left over from the one before.
    TComPtr<VIVectorObject> star = Star(5), spiral = Make(kTypeSpiral);
    const double centre[2] = {0, 0};
    As<VIVectorSpiralShape>(spiral.Get())->SetParameters(centre, 1, 4, 0, 0, 0);
    for (VIVectorObject* p : {star.Get(), spiral.Get()}) {
      SetTransform(p, c.m);
      EXPECT_EQ(As<VIVectorTransformableObject>(p)->CanBakeTransform(), c.bBakeable) << c.pszWhat << " " << p->GetTypeId();
    }
  }
}

// Convert to Path gives a path with the star's outline, copies included and all editable, its
// other attributes carried over; the star itself is unchanged.
TEST_F(GeneratedShape, AStarConvertsToAPathOfItsWholeOutline) {
  TComPtr<VIVectorObject> star = Star(5);
  SetTransform(star.Get(), Rotation(10));
  // Taken before the conversion, so the path is compared with the outline as the star had it.
  const std::vector<CKPoint> anchors = Anchors(Nodes(star.Get()));
  TComPtr<VIVectorObject> path;
  path.Attach(As<VIVectorTransformableObject>(star.Get())->ConvertToPath());
  ASSERT_TRUE(path);
  EXPECT_EQ(path->GetTypeId(), kTypePath);
  CVectorNodeCollection* pPathNodes = Nodes(path.Get());
  ASSERT_TRUE(pPathNodes);
  EXPECT_TRUE(SamePoints(Anchors(pPathNodes), anchors));
  for (int i = 0; i < pPathNodes->GetCount(); ++i)
    EXPECT_EQ(pPathNodes->GetNode(i)->m_nFlags & kNodeNotHitTestable, 0u) << i;
  EXPECT_NE(pPathNodes->GetLastNode()->m_nFlags & kNodeClosesSubpath, 0u);
  CKMatrix3x3 m;
  As<VIVectorTransformableObject>(path.Get())->GetTransform(m);
  // This matrix entry is zero without a rotation, so a lost transform would show here.
  EXPECT_NEAR(m.Get(0, 1), Rotation(10).Get(0, 1), 1e-12) << "the transform goes with it";
  EXPECT_EQ(Nodes(star.Get())->GetCount(), 10);
  EXPECT_NE(Nodes(star.Get())->GetNode(2)->m_nFlags & kNodeNotHitTestable, 0u) << "the star keeps its copies";
}

TEST_F(GeneratedShape, ADragWithADeviceContextRedrawsEveryCopy) {
  TComPtr<VIVectorObject> star = Star(5);
  CVectorNodeCollection* pNodes = Nodes(star.Get());
  TComPtr<VIVectorNodeEdit> edit = As<VIVectorNodeEdit>(star.Get());
  CKMatrix3x3 view;
  // Puts the star's centre in the middle of the 240 x 240 bitmap. The dragged vertex ends about
  // 110 from the centre, so the anchors of all copies stay inside the canvas.
  view.Translate(120, 120);
  CDib32 dib;
  ASSERT_EQ(0, dib.Create(240, 240));
  dib.Fill(0xFFFFFF);
  CDC dc(&dib);
  auto pixels = [&dib] { return std::vector<DWORD>(dib.GetBits(), dib.GetBits() + 240 * 240); };
  const std::vector<DWORD> blank = pixels();
  pNodes->m_bShowNodes = 1;
  pNodes->GetNode(0)->m_nFlags |= kNodeSelected;
  // Drawing the outline a second time in the same place removes it, so the drag can clear the old
  // outline only if it has been drawn beforehand.
  pNodes->Draw(&dc, true, &view);  // what the node tool shows before the drag
  edit->TrackNodes(&dc, {0, -100}, {5, -10}, {5, -110}, 0, false, false, &view, nullptr, false, nullptr, nullptr);
  EXPECT_TRUE(SamePoints({pNodes->GetNode(0)->m_ptAnchor}, {{5, -110}}));
  CKPoint copy = pNodes->GetNode(0)->m_ptAnchor;
  Rotation(72).TransformPoint(copy);
  EXPECT_TRUE(SamePoints({pNodes->GetNode(2)->m_ptAnchor}, {copy})) << "the copies follow";
  // The screen shows the outline as it now is: drawing it once more leaves the blank canvas.
  pNodes->Draw(&dc, true, &view);
  // A part of the old outline not removed, or a copy not drawn at its new place, would leave
  // pixels behind here.
  EXPECT_EQ(pixels(), blank);
}

struct SSpiralCase {
  const char* pszWhat;
  int nRevolutions, nEdges, nStraight, nExpansionType;
  // In the "growing spacing" case 0.5 makes the second turn add 15 where the first added 10, so
  // the radius goes from 10 to 25.
  double dExpansion;
  std::vector<CKPoint> anchors;  // the anchors the outline holds, in order
};

// Without expansion the radius grows by 10 per revolution, shared evenly among its edges: four
// edges give radii 2.5, 5, 7.5 and 10, a quarter turn apart, and eight edges give steps of 1.25.
// With no revolutions, or no positive number of edges, the centre remains as the one node.
TEST_F(GeneratedShape, SpiralsFromTheirParameters) {
  const double c45 = 10 * std::sqrt(0.5);
  const SSpiralCase cases[] = {
      {"curved, one revolution", 1, 4, 0, 0, 0, {{0, 0}, {-2.5, 0}, {0, 5}, {7.5, 0}, {0, -10}}},
      {"straight, eight edges", 1, 8, 1, 0, 0,
       {{0, 0}, {-1.25, 0}, {-1.767767, 1.767767}, {0, 3.75}, {3.535534, 3.535534}, {6.25, 0},
        {5.303301, -5.303301}, {0, -8.75}, {-c45, -c45}}},
      {"growing spacing", 2, 1, 1, 1, 0.5, {{0, 0}, {-10, 0}, {-25, 0}}},
      {"no revolution", 0, 4, 0, 0, 0, {{0, 0}}},
      {"no edge", 3, 0, 0, 0, 0, {{0, 0}}},
      {"negative edges", 3, -2, 1, 0, 0, {{0, 0}}},
  };
  for (const SSpiralCase& c : cases) {
    TComPtr<VIVectorObject> spiral = Make(kTypeSpiral);
    const double centre[2] = {0, 0};
    As<VIVectorSpiralShape>(spiral.Get())
        ->SetParameters(centre, c.nRevolutions, c.nEdges, c.nStraight, c.nExpansionType, c.dExpansion);
    CVectorNodeCollection* pNodes = Nodes(spiral.Get());
    ASSERT_TRUE(pNodes) << c.pszWhat;
    EXPECT_TRUE(SamePoints(Anchors(pNodes), c.anchors)) << c.pszWhat;
    // Both flags are masked and compared with one of them, so each node, the centre included, must
    // be closed to hit testing and also unselected.
    for (int i = 0; i < pNodes->GetCount(); ++i)
      EXPECT_EQ(pNodes->GetNode(i)->m_nFlags & (kNodeNotHitTestable | kNodeSelected), kNodeNotHitTestable);
  }
}

TEST_F(GeneratedShape, SpiralIsWrittenAndReadBackAsAPath) {
  TComPtr<VIVectorObject> spiral = Make(kTypeSpiral);
  EXPECT_EQ(spiral->GetTypeId(), kTypeSpiral);
  CString name;
  spiral->GetDisplayName(name);
  EXPECT_EQ(name, CString("spiral"));
  const double centre[2] = {0, 0};
  As<VIVectorSpiralShape>(spiral.Get())->SetParameters(centre, 1, 4, 0, 0, 0);
  TComPtr<VIVectorObject> path;
  path.Attach(As<VIVectorTransformableObject>(spiral.Get())->ConvertToPath());
  ASSERT_TRUE(path);
  EXPECT_EQ(path->GetTypeId(), kTypePath);
  // The conversion clears the flag in the path's nodes but leaves the spiral's own as they were.
  EXPECT_EQ(Nodes(path.Get())->GetNode(1)->m_nFlags & kNodeNotHitTestable, 0u);
  EXPECT_NE(Nodes(spiral.Get())->GetNode(1)->m_nFlags & kNodeNotHitTestable, 0u);

  const std::string text = SaveAlone(spiral.Get());
  EXPECT_NE(text.find("<path\n\t\td=\"M0 0 C"), std::string::npos) << text;
  const decode_test::SDecoded back = decode_test::DecodeSvg(text);
  ASSERT_EQ(back.nResult, 0) << decode_test::Dump(back.problems);
  // The document type, then the svg element.
  TComPtr<VIVectorObject> read = decode_test::ChildAt(back.root.Get(), {1, 0});
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetTypeId(), kTypePath);
  EXPECT_TRUE(SamePoints(Anchors(Nodes(read.Get())), Anchors(Nodes(spiral.Get()))));
}

}  // namespace
}  // namespace ElementGeneratedShapeTest_cpp
}  // namespace shape_test
