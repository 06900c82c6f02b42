// Geometry of the basic shapes: the rectangle's radii and rounded outline, the circle and
// ellipse box and outline, the line's end points; reading and writing in user units.

#include <cmath>
#include <limits>

#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/tests/DecodeTestSupport.h"
#include "svgdecode/tests/elements/ShapeTestSupport.h"

namespace ElementShapeGeometryTest_cpp {

using namespace shape_test;

namespace {

// Sets geometry attributes on basic shapes, then compares what the shape interfaces read back, the
// outline they build and the attributes they write. Rectangles are covered by tables for radii and
// outlines, and a further table places shapes inside a decoded document so that relative units
// have ancestors to follow. The setter tests go the other way, from a box to attributes in their
// own units. Two rules run through the tests: building an outline does not alter the element, and
// an override set, when given, receives the written values instead.
constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

// Position and size are written even when 0, but a radius is written only when given, because an
// absent radius and an explicit 0 read differently.
TComPtr<VIVectorObject> MakeRect(double x, double y, double w, double h, double rx = kAbsent,
                                 double ry = kAbsent) {
  TComPtr<VIVectorObject> rect = Make(kTypeRect);
  SetNumber(rect.Get(), kAttrX, x);
  SetNumber(rect.Get(), kAttrY, y);
  SetNumber(rect.Get(), kAttrWidth, w);
  SetNumber(rect.Get(), kAttrHeight, h);
  // NaN compares unequal even to itself, so the test for an absent radius has to be isnan and not
  // a comparison with kAbsent.
  if (!std::isnan(rx)) SetNumber(rect.Get(), kAttrRx, rx);
  if (!std::isnan(ry)) SetNumber(rect.Get(), kAttrRy, ry);
  return rect;
}

struct SRadiiCase {
  double dRx, dRy;        // attributes, kAbsent for none
  double dReadRx, dReadRy;
};

class RectRadii : public ShapeTest, public ::testing::WithParamInterface<SRadiiCase> {};

TEST_P(RectRadii, OneGivenRadiusServesBothAndAnExplicitZeroStays) {
  const SRadiiCase& c = GetParam();
  TComPtr<VIVectorObject> rect = MakeRect(10, 20, 100, 50, c.dRx, c.dRy);
  CKRect r;
  // No case expects a negative radius, so an output left unwritten would fail the checks below.
  double rx = -1, ry = -1;
  As<VIVectorRect>(rect.Get())->GetGeometry(r, rx, ry, nullptr, nullptr);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 110);
  EXPECT_EQ(r.bottom, 70);
  EXPECT_EQ(rx, c.dReadRx);
  EXPECT_EQ(ry, c.dReadRy);
}

// With only rx 10 given, both radii read 10. With rx 0 and ry 5 they stay 0 and 5, since a zero
// that is present counts as given. With neither, both are 0.
INSTANTIATE_TEST_SUITE_P(Shapes, RectRadii,
                         ::testing::Values(SRadiiCase{10, kAbsent, 10, 10}, SRadiiCase{10, 4, 10, 4},
                                           SRadiiCase{kAbsent, 7, 7, 7}, SRadiiCase{0, 5, 0, 5},
                                           SRadiiCase{kAbsent, kAbsent, 0, 0}));

struct SOutlineCase {
  const char* pszName;
  double x, y, w, h, rx, ry;
  std::vector<CKPoint> anchors;
};

class RectOutline : public ShapeTest, public ::testing::WithParamInterface<SOutlineCase> {};

TEST_P(RectOutline, RunsClockwiseFromTheTopRightAndCloses) {
  const SOutlineCase& c = GetParam();
  TComPtr<VIVectorObject> rect = MakeRect(c.x, c.y, c.w, c.h, c.rx, c.ry);
  TComPtr<VIVectorProperty> outline = As<VIVectorRect>(rect.Get())->GetOutlinePath(nullptr);
  ASSERT_TRUE(outline);
  // The outline carries the id of the path data attribute, although it was asked from a rectangle.
  EXPECT_EQ(outline->GetId(), kAttrD);
  const CVectorNodeCollection* pNodes = PathNodes(outline.Get());
  ASSERT_TRUE(pNodes);
  EXPECT_TRUE(SamePoints(Anchors(pNodes), c.anchors)) << c.pszName;
  EXPECT_EQ(pNodes->GetNode(0)->m_nType, kNodeTypeStart);
  EXPECT_EQ(pNodes->m_bShowHandles, 0);
  for (int i = 0; i < pNodes->GetCount(); ++i) {
    const CDPolylineNode* pNode = pNodes->GetNode(i);
    if (i > 0) {
      // Nodes after the first have the curve type even where the edge is straight; straightness
      // has to be read from the control points.
      EXPECT_EQ(pNode->m_nType, kNodeTypeCurve);
    }
    // The last node alone carries the closing flag, and the outline does not repeat its first
    // point at the end.
    EXPECT_EQ((pNode->m_nFlags & kNodeClosesSubpath) != 0, i == pNodes->GetCount() - 1);
    EXPECT_EQ(pNode->m_nFlags & (kNodeSelected | kNodeHandlesMarked), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RectOutline,
    ::testing::Values(
        SOutlineCase{"square", 10, 20, 100, 50, kAbsent, kAbsent,
                     {{110, 20}, {110, 70}, {10, 70}, {10, 20}}},
        // rx 80 reaches half the width: 49.5 is used.
        SOutlineCase{"rounded", 0, 0, 100, 50, 80, 10,
                     {{50.5, 0}, {100, 10}, {100, 40}, {50.5, 50}, {49.5, 50}, {0, 40}, {0, 10}, {49.5, 0}}},
        SOutlineCase{"negative radius", 0, 0, 100, 50, -5, kAbsent, {{100, 0}, {100, 50}, {0, 50}, {0, 0}}},
        // Half the side is 0.5: the clamped radius is 0, so the corners are square.
        SOutlineCase{"thin", 0, 0, 1, 50, 5, 5, {{1, 0}, {1, 50}, {0, 50}, {0, 0}}}));

TEST_F(ShapeTest, RoundCornersAreQuarterEllipsesWithTheCurveConstant) {
  TComPtr<VIVectorObject> rect = MakeRect(0, 0, 100, 50, 10, 20);
  TComPtr<VIVectorProperty> outline = As<VIVectorRect>(rect.Get())->GetOutlinePath(nullptr);
  const CVectorNodeCollection* pNodes = PathNodes(outline.Get());
  ASSERT_EQ(pNodes->GetCount(), 8);
  // Top-right corner: from (90, 0) to (100, 20).
  EXPECT_NEAR(pNodes->GetNode(0)->m_ptOutgoing.x, 90 + 10 * 0.55228, 1e-9);
  // Each arm scales with the radius of its own axis: the outgoing x is 90 + 5.5228 = 95.5228, and
  // the incoming y is 20 - 11.0456 = 8.9544.
  EXPECT_NEAR(pNodes->GetNode(1)->m_ptIncoming.y, 20 - 20 * 0.55228, 1e-9);
  // The edges between corners are straight.
  EXPECT_TRUE(pNodes->GetNode(2)->IsIncomingStraight());
}

TEST_F(ShapeTest, ClampedRadiiGoIntoTheOverrideSetOnlyNeverIntoTheElement) {
  TComPtr<VIVectorObject> rect = MakeRect(0, 0, 100, 50, 80, 10);
  // The raw pointer holds no reference of its own, so it is usable only while the rect variable
  // keeps the element alive.
  auto* pRect = As<VIVectorRect>(rect.Get()).Get();
  ASSERT_TRUE(pRect->GetOutlinePath(nullptr));
  EXPECT_EQ(ValueOf(rect.Get(), kAttrRx), 80);  // drawing never edits the rectangle

  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  // The override set receives both radii actually used, the clamped 49.5 and the unchanged 10,
  // while the element keeps its 80.
  ASSERT_TRUE(pRect->GetOutlinePath(overrides.Get()));
  EXPECT_EQ(ValueOf(overrides.Get(), kAttrRx), 49.5);
  EXPECT_EQ(ValueOf(overrides.Get(), kAttrRy), 10);
  EXPECT_EQ(ValueOf(rect.Get(), kAttrRx), 80);

  // A radius serving both axes is not written out either.
  TComPtr<VIVectorObject> single = MakeRect(0, 0, 100, 50, 5);
  As<VIVectorRect>(single.Get())->GetOutlinePath(nullptr);
  EXPECT_FALSE(single->FindProperty(kAttrRy, kPropertyKindAll));
}

// Adding a zero radius to a plain rectangle would only add an attribute without effect. An
// existing radius of 3 must be overwritten, or the corners would stay round.
TEST_F(ShapeTest, RectSetterWritesZeroRadiusOnlyOverAnExistingOne) {
  TComPtr<VIVectorObject> plain = MakeRect(0, 0, 10, 10);
  TComPtr<VIVectorObject> rounded = MakeRect(0, 0, 10, 10, 3, 3);
  CKRect r;
  r.left = 1;
  r.top = 2;
  r.right = 11;
  r.bottom = 7;
  As<VIVectorRect>(plain.Get())->SetGeometry(&r, 0, 0, nullptr, nullptr);
  As<VIVectorRect>(rounded.Get())->SetGeometry(&r, 0, 0, nullptr, nullptr);
  EXPECT_FALSE(plain->FindProperty(kAttrRx, kPropertyKindAll));
  EXPECT_EQ(NumberOf(rounded.Get(), kAttrRx), (SNumber{0, kUnitNone}));
  EXPECT_EQ(NumberOf(plain.Get(), kAttrX), (SNumber{1, kUnitNone}));
  // The height is derived from the box: 7 - 2 = 5.
  EXPECT_EQ(NumberOf(plain.Get(), kAttrHeight), (SNumber{5, kUnitNone}));
}

TEST_F(ShapeTest, GeometryKeepsEachAttributesUnit) {
  // 1in is 96 user units; em follows the nearest font-size (the default 6 here).
  TComPtr<VIVectorObject> rect = MakeRect(0, 0, 0, 0);
  SetNumber(rect.Get(), kAttrWidth, 1, kUnitIn);
  SetNumber(rect.Get(), kAttrX, 2, kUnitEm);
  auto* pRect = As<VIVectorRect>(rect.Get()).Get();
  CKRect r;
  double rx, ry;
  // The x of 2em reads as 2 * 6 = 12, and the width of 1in as 96.
  pRect->GetGeometry(r, rx, ry, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(r.left, 12);
  EXPECT_DOUBLE_EQ(r.right - r.left, 96);
  r.right = r.left + 48;
  pRect->SetGeometry(&r, 0, 0, nullptr, nullptr);
  // The setter converts back into the unit already on the attribute: 48 / 96 = 0.5in, and the
  // unchanged left edge 12 / 6 = 2em.
  EXPECT_EQ(NumberOf(rect.Get(), kAttrWidth), (SNumber{0.5, kUnitIn}));
  EXPECT_EQ(NumberOf(rect.Get(), kAttrX), (SNumber{2, kUnitEm}));
}

// A shape inside a group of font-size 20 in a 200 x 100 drawing: em and ex are 20, a
// percentage is of the width, the height or their normalised diagonal; the rest converts at
// 96 per inch.
struct SUnitsCase {
  const char* pszShape;
  double left, top, right, bottom;  // the box, or the line's two points
};

class ShapeUnitsInTree : public ShapeTest, public ::testing::WithParamInterface<SUnitsCase> {};

// The shape is decoded inside its ancestors, not made alone, because em and percentages need the
// group's font size and the drawing's size. The group's 20 must win over the outer 10.
TEST_P(ShapeUnitsInTree, RelativeUnitsFollowTheAncestorsWhereverTheyStand) {
  const SUnitsCase& c = GetParam();
  const decode_test::SDecoded d = decode_test::DecodeSvg(
      std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
                  "font-size=\"10\"><g font-size=\"20\">") +
      c.pszShape + "</g></svg>");
  // This text has no document type, so the path is the svg element, the group, then the shape,
  // each the first child.
  TComPtr<VIVectorObject> shape = decode_test::ChildAt(d.root.Get(), {0, 0, 0});
  ASSERT_TRUE(shape);
  double got[4] = {};
  // Asking for an interface the shape lacks gives an empty pointer, so the chain picks the right
  // reader. Circles take the ellipse branch.
  if (auto rect = As<VIVectorRect>(shape.Get())) {
    CKRect r;
    double rx, ry;
    rect->GetGeometry(r, rx, ry, nullptr, nullptr);
    got[0] = r.left, got[1] = r.top, got[2] = r.right, got[3] = r.bottom;
  } else if (auto ellipse = As<VIVectorEllipse>(shape.Get())) {
    CKRect r;
    ellipse->GetBounds(r);
    got[0] = r.left, got[1] = r.top, got[2] = r.right, got[3] = r.bottom;
  } else if (auto line = As<VIVectorLine>(shape.Get())) {
    CKPoint p1, p2;
    line->GetPoints(p1, p2, nullptr);
    got[0] = p1.x, got[1] = p1.y, got[2] = p2.x, got[3] = p2.y;
  } else {
    FAIL() << c.pszShape;
  }
  const double want[4] = {c.left, c.top, c.right, c.bottom};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << c.pszShape << " " << i;
}

const double kMm = 96 / 25.4;
// For 200 by 100 the normalised diagonal is sqrt((40000 + 10000) / 2), about 158.11, so one
// percent is about 1.58 units.
const double kDiagonalPercent = std::sqrt((200.0 * 200.0 + 100.0 * 100.0) / 2) / 100;

// In the ellipse case the centre x is 96 and 1ex is 20, giving 76 to 116; ry is 4% of the height
// 100, giving 3 - 4 = -1 to 7. A circle's radius has no axis of its own, so its percentage uses
// the diagonal. In the line case 3pt is 3 * 96 / 72 = 4.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeUnitsInTree,
    ::testing::Values(
        SUnitsCase{"<rect x=\"1em\" y=\"10mm\" width=\"10%\" height=\"3\"/>", 20, 10 * kMm, 40, 10 * kMm + 3},
        // Space around a value is not part of it.
        SUnitsCase{"<rect x=\" 1em\" y=\"&#9;10mm \" width=\"10%&#10;\" height=\" 3 \"/>", 20, 10 * kMm, 40,
                   10 * kMm + 3},
        // Relative units only after absolute ones.
        SUnitsCase{"<rect x=\"5\" y=\"1\" width=\"2em\" height=\"50%\"/>", 5, 1, 45, 51},
        SUnitsCase{"<rect x=\"1in\" y=\"2pt\" width=\"1pc\" height=\"1cm\"/>", 96, 2 * 96 / 72.0, 112,
                   2 * 96 / 72.0 + 10 * kMm},
        SUnitsCase{"<circle cx=\"10\" cy=\"2em\" r=\"10%\"/>", 10 - 10 * kDiagonalPercent,
                   40 - 10 * kDiagonalPercent, 10 + 10 * kDiagonalPercent, 40 + 10 * kDiagonalPercent},
        SUnitsCase{"<ellipse cx=\"1in\" cy=\"3\" rx=\"1ex\" ry=\"4%\"/>", 76, -1, 116, 7},
        SUnitsCase{"<line x1=\"1em\" y1=\"0\" x2=\"50%\" y2=\"3pt\"/>", 20, 0, 100, 4}));

TEST_F(ShapeTest, CircleBoxAndOutlineAreSmoothSymmetricAndClosed) {
  TComPtr<VIVectorObject> circle = Make(kTypeCircle);
  SetNumber(circle.Get(), kAttrCx, 50);
  SetNumber(circle.Get(), kAttrCy, 40);
  SetNumber(circle.Get(), kAttrR, 10);
  auto* pEllipse = As<VIVectorEllipse>(circle.Get()).Get();
  CKRect box;
  pEllipse->GetBounds(box);
  EXPECT_EQ(box.left, 40);
  EXPECT_EQ(box.top, 30);
  EXPECT_EQ(box.right, 60);
  EXPECT_EQ(box.bottom, 50);

  TComPtr<VIVectorProperty> outline = pEllipse->GetOutlinePath();
  const CVectorNodeCollection* pNodes = PathNodes(outline.Get());
  ASSERT_TRUE(pNodes);
  // The circle starts at its top and runs clockwise, unlike the rectangle, which starts on the
  // right of its top edge.
  EXPECT_TRUE(SamePoints(Anchors(pNodes), {{50, 30}, {60, 40}, {50, 50}, {40, 40}}));
  const double k = 10 * 0.55228;
  for (int i = 0; i < 4; ++i) {
    const CDPolylineNode* pNode = pNodes->GetNode(i);
    EXPECT_EQ(pNode->m_nFlags & (kNodeSmooth | kNodeSymmetric), kNodeSmooth | kNodeSymmetric);
    EXPECT_EQ((pNode->m_nFlags & kNodeClosesSubpath) != 0, i == 3);
    // Both control points lie k from the anchor, on opposite sides.
    EXPECT_NEAR(std::hypot(pNode->m_ptIncoming.x - pNode->m_ptAnchor.x,
                           pNode->m_ptIncoming.y - pNode->m_ptAnchor.y), k, 1e-9);
    // The anchor is the midpoint of its two control points, so their sum is twice the anchor. This
    // is what the symmetric flag asserts, checked on the coordinates.
    EXPECT_NEAR(pNode->m_ptIncoming.x + pNode->m_ptOutgoing.x, 2 * pNode->m_ptAnchor.x, 1e-9);
    EXPECT_NEAR(pNode->m_ptIncoming.y + pNode->m_ptOutgoing.y, 2 * pNode->m_ptAnchor.y, 1e-9);
  }
  EXPECT_EQ(pNodes->GetNode(0)->m_nType, kNodeTypeStart);
}

TEST_F(ShapeTest, SetBoundsGivesCircleAndEllipseTheirAttributes) {
  CKRect box;
  box.left = 0;
  box.top = 0;
  box.right = 100;
  box.bottom = 40;
  TComPtr<VIVectorObject> circle = Make(kTypeCircle), ellipse = Make(kTypeEllipse);
  // A circle has one radius and takes it from the width: 100 / 2 = 50, ignoring the height of 40.
  // Its centre is still the middle of the box, (50, 20), so its own box is then taller than the
  // one given.
  As<VIVectorEllipse>(circle.Get())->SetBounds(box, nullptr);
  As<VIVectorEllipse>(ellipse.Get())->SetBounds(box, nullptr);
  EXPECT_EQ(ValueOf(circle.Get(), kAttrCx), 50);
  EXPECT_EQ(ValueOf(circle.Get(), kAttrCy), 20);
  EXPECT_EQ(ValueOf(circle.Get(), kAttrR), 50);
  EXPECT_FALSE(circle->FindProperty(kAttrRx, kPropertyKindAll));
  EXPECT_EQ(ValueOf(ellipse.Get(), kAttrCx), 50);
  EXPECT_EQ(ValueOf(ellipse.Get(), kAttrRx), 50);
  EXPECT_EQ(ValueOf(ellipse.Get(), kAttrRy), 20);

  // With an override set the element keeps its attributes.
  TComPtr<VIVectorProperties> overrides;
  CVectorProperties::Create(overrides);
  // The narrower box would give rx 10 / 2 = 5; that value must show up in the override set, while
  // the element stays at 50.
  box.right = 10;
  As<VIVectorEllipse>(ellipse.Get())->SetBounds(box, overrides.Get());
  EXPECT_EQ(ValueOf(overrides.Get(), kAttrRx), 5);
  EXPECT_EQ(ValueOf(ellipse.Get(), kAttrRx), 50);
}

TEST_F(ShapeTest, EllipseInPercentKeepsItsSizeThroughItsBox) {
  TComPtr<VIVectorObject> ellipse = Make(kTypeEllipse);
  SetNumber(ellipse.Get(), kAttrRx, 10);
  SetNumber(ellipse.Get(), kAttrRy, 10, kUnitPercent);  // of the 500-unit viewport
  auto* pEllipse = As<VIVectorEllipse>(ellipse.Get()).Get();
  CKRect box;
  pEllipse->GetBounds(box);
  // Ten percent of 500 is a radius of 50, so the box is 100 high. Writing the same box back must
  // divide by the same reference length, or the shape would change size.
  EXPECT_DOUBLE_EQ(box.bottom - box.top, 100);
  pEllipse->SetBounds(box, nullptr);
  EXPECT_EQ(NumberOf(ellipse.Get(), kAttrRy), (SNumber{10, kUnitPercent}));
}

TEST_F(ShapeTest, LineWithoutItsStartReadsTheOrigin) {
  TComPtr<VIVectorObject> line = Make(kTypeLine);
  SetNumber(line.Get(), kAttrX2, 100);
  SetNumber(line.Get(), kAttrY2, 50);
  auto* pLine = As<VIVectorLine>(line.Get()).Get();
  // The start point begins at (9, 9), so reading (0, 0) proves that missing attributes are written
  // as zero and not just skipped.
  CKPoint p1{9, 9}, p2;
  pLine->GetPoints(p1, p2, nullptr);
  EXPECT_TRUE(SamePoints({p1, p2}, {{0, 0}, {100, 50}}));
  TComPtr<VIVectorProperty> outline = pLine->GetOutlinePath(nullptr);
  const CVectorNodeCollection* pNodes = PathNodes(outline.Get());
  ASSERT_TRUE(pNodes);
  EXPECT_TRUE(SamePoints(Anchors(pNodes), {{0, 0}, {100, 50}}));
  EXPECT_FALSE(pNodes->GetNode(1)->m_nFlags & kNodeClosesSubpath);

  // Editing the outline leaves the line alone.
  pNodes->GetNode(1)->m_ptAnchor = {7, 7};
  pLine->GetPoints(p1, p2, nullptr);
  EXPECT_EQ(p2.x, 100);
}

}  // namespace

}  // namespace ElementShapeGeometryTest_cpp
