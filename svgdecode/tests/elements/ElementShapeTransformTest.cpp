// Transformations of the shapes: baked into the geometry when the shape is untransformed and
// its geometry can take the matrix, multiplied into its transform attribute otherwise, and
// kept in an override set when one is given. Groups are test doubles.

#include "geometry/KMat3.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/tests/elements/ShapeTestSupport.h"

namespace ElementShapeTransformTest_cpp {

using namespace shape_test;

namespace {

class ShapeTransform : public ShapeTest {
 protected:
  // A group double holding the element, transformed by m unless m is the identity.
  TComPtr<VIVectorObject> GroupOf(VIVectorObject* pChild, const CKMatrix3x3& m = CKMatrix3x3()) {
    TComPtr<VIVectorObject> group = tree_test::MakeElement(kTypeG);
    // An identity adds no transform attribute to the group, so the default argument gives a group
    // that is present but untransformed, the case in which geometry may still take the matrix.
    if (!m.IsIdentity()) SetTransform(group.Get(), m);
    Link(group.Get(), pChild);
    return group;
  }
  static bool HasTransform(VIVectorObject* p) {
    // Asks whether the attribute exists, whatever its value. An identity matrix that is stored
    // still counts, which TransformOf could not tell from no attribute.
    return static_cast<bool>(p->FindProperty(kAttrTransform, kPropertyKindAll));
  }
  static CKMatrix3x3 TransformOf(VIVectorObject* p) {
    CKMatrix3x3 m;
    As<VIVectorTransformableObject>(p)->GetTransform(m);
    return m;
  }
  // Without an override set the element itself is changed. With one, the changed values go into
  // the set and the element is left as it was.
  static int Transform(VIVectorObject* p, const CKMatrix3x3& m, VIVectorProperties* pOverrides = nullptr) {
    return As<VIVectorTransformableObject>(p)->Transform(m, true, pOverrides);
  }
};

// A transformation that leaves nothing for the transform attribute adds none: a matrix that
// turns back to the identity keeps an attribute the element had, as the identity, and a path
// moved and moved back, or a rect scaled into its geometry, gets none.
TEST_F(ShapeTransform, NothingLeftAfterTheGeometryAddsNoTransform) {
  // The product of the two rotations may miss the exact identity by a rounding error, so the test
  // also covers a remainder that is only nearly nothing.
  CKMatrix3x3 turnBack = Rotation(30);
  turnBack.Multiply(Rotation(-30));
  for (const int nType : {kTypeRect, kTypePath, kTypeSymmetricShape}) {
    TComPtr<VIVectorObject> shape = Make(nType);
    // Setting the identity on an element that has no transform must not create one; the checks
    // after it depend on this starting state.
    SetTransform(shape.Get(), CKMatrix3x3());
    EXPECT_FALSE(HasTransform(shape.Get())) << nType;
    // A group above keeps the matrix out of the geometry; what is left over is the identity.
    TComPtr<VIVectorObject> group = GroupOf(shape.Get(), Rotation(30));
    ASSERT_EQ(Transform(shape.Get(), turnBack), 0);
    EXPECT_FALSE(HasTransform(shape.Get())) << nType;
    TComPtr<VIVectorProperties> overrides;
    CVectorProperties::Create(overrides);
    // The same rule for the override set: an identity remainder must not leave an entry there
    // either, or the set would claim a change that did not happen.
    ASSERT_EQ(Transform(shape.Get(), turnBack, overrides.Get()), 0);
    EXPECT_FALSE(overrides->FindProperty(kAttrTransform, kPropertyKindAll)) << nType;
  }
  TComPtr<VIVectorObject> turned = Make(kTypeRect);
  SetTransform(turned.Get(), Rotation(30));
  ASSERT_EQ(Transform(turned.Get(), Rotation(-30)), 0);
  ASSERT_TRUE(HasTransform(turned.Get()));
  EXPECT_TRUE(KMat3IsIdentity(TransformOf(turned.Get()).GetElements()));
}

TEST_F(ShapeTransform, CircleTakesOnlyUniformScalesIntoItsAttributes) {
  // Runs the scale once as 2 by 3 and once as 2 by 2. A single radius cannot describe the ellipse
  // the first one makes, so that matrix goes to the transform and r stays 5.
  for (double sy : {3.0, 2.0}) {
    TComPtr<VIVectorObject> circle = Make(kTypeCircle);
    SetNumber(circle.Get(), kAttrCx, 10);
    SetNumber(circle.Get(), kAttrCy, 20);
    SetNumber(circle.Get(), kAttrR, 5);
    ASSERT_EQ(Transform(circle.Get(), Scaling(2, sy)), 0);
    if (sy == 3.0) {
      EXPECT_TRUE(tree_test::SameMatrix(TransformOf(circle.Get()), Scaling(2, 3)));
      EXPECT_EQ(ValueOf(circle.Get(), kAttrR), 5);
    } else {
      EXPECT_FALSE(HasTransform(circle.Get()));
      // The uniform scale by 2 goes into all three numbers: 10 to 20, 20 to 40 and 5 to 10.
      // Scaling the radius alone would leave the circle in the wrong place.
      EXPECT_EQ(ValueOf(circle.Get(), kAttrCx), 20);
      EXPECT_EQ(ValueOf(circle.Get(), kAttrCy), 40);
      EXPECT_EQ(ValueOf(circle.Get(), kAttrR), 10);
    }
  }
}

TEST_F(ShapeTransform, EllipseFlippedAboutItsCentreKeepsPositiveRadiiButACircleDoesNot) {
  TComPtr<VIVectorObject> ellipse = Make(kTypeEllipse), circle = Make(kTypeCircle);
  for (VIVectorObject* p : {ellipse.Get(), circle.Get()}) {
    SetNumber(p, kAttrCx, 10);
    SetNumber(p, kAttrCy, 10);
    // Picks the radius attribute each type uses, r for the circle and rx for the ellipse. The ry
    // set next matters only to the ellipse's checks.
    SetNumber(p, p == circle.Get() ? kAttrR : kAttrRx, 4);
    SetNumber(p, kAttrRy, 2);
    // The flip maps x to 20 - x, so a centre at 10 stays put and only the sign of the horizontal
    // scale changes. The ellipse must not take that sign into rx.
    As<VIVectorTransformableObject>(p)->FlipHorizontalAbout(10, 10, nullptr);
  }
  EXPECT_FALSE(HasTransform(ellipse.Get()));
  EXPECT_EQ(ValueOf(ellipse.Get(), kAttrCx), 10);
  EXPECT_EQ(ValueOf(ellipse.Get(), kAttrRx), 4);
  EXPECT_EQ(ValueOf(ellipse.Get(), kAttrRy), 2);
  EXPECT_TRUE(HasTransform(circle.Get()));
}

TEST_F(ShapeTransform, LineTakesAnyMatrixWhileNothingAboveItIsTransformed) {
  TComPtr<VIVectorObject> line = Make(kTypeLine);
  // The other three coordinates stay unset and count as 0, so the line runs from 0,0 to 100,0.
  SetNumber(line.Get(), kAttrX2, 100);
  // A group without a transform does not stand in the way; the line's end points still take the
  // matrix.
  TComPtr<VIVectorObject> group = GroupOf(line.Get());
  ASSERT_EQ(Transform(line.Get(), Rotation(90)), 0);
  CKPoint p1, p2;
  As<VIVectorLine>(line.Get())->GetPoints(p1, p2, nullptr);
  // A quarter turn takes 100,0 to 0,100 and leaves the origin in place. The points are compared
  // through SamePoints because the rotation is computed in floating point.
  EXPECT_TRUE(SamePoints({p1, p2}, {{0, 0}, {0, 100}}));
  EXPECT_FALSE(HasTransform(line.Get()));

  TComPtr<VIVectorObject> turned = Make(kTypeLine);
  SetNumber(turned.Get(), kAttrX2, 100);
  TComPtr<VIVectorObject> rotated = GroupOf(turned.Get(), Rotation(30));
  // The group above is turned by 30 degrees, so the same quarter turn ends up in the line's
  // transform and x2 keeps its 100.
  Transform(turned.Get(), Rotation(90));
  EXPECT_TRUE(HasTransform(turned.Get()));
  EXPECT_EQ(ValueOf(turned.Get(), kAttrX2), 100);
}

TEST_F(ShapeTransform, PathDataTakesTheRotationUnlessAGroupAboveIsTransformed) {
  const std::vector<CKPoint> data = {{0, 0}, {100, 0}};
  TComPtr<VIVectorObject> path = Make(kTypePath);
  SetPathData(path.Get(), data);
  TComPtr<VIVectorObject> group = GroupOf(path.Get());
  ASSERT_EQ(Transform(path.Get(), Rotation(30)), 0);
  // The expected end is mapped with the same rotation instead of being written out; it is about
  // 86.6,50.
  const CKPoint end = tree_test::Map(Rotation(30), 100, 0);
  EXPECT_TRUE(SamePoints(Anchors(PathNodes(path.Get())), {{0, 0}, end}));
  EXPECT_FALSE(HasTransform(path.Get()));

  TComPtr<VIVectorObject> inner = Make(kTypePath);
  SetPathData(inner.Get(), data);
  // Even a plain move above the path is enough to keep its data unchanged; the group need not be
  // rotated.
  TComPtr<VIVectorObject> moved = GroupOf(inner.Get(), Translation(5, 5));
  Transform(inner.Get(), Rotation(30));
  EXPECT_TRUE(HasTransform(inner.Get()));
  EXPECT_TRUE(SamePoints(Anchors(PathNodes(inner.Get())), data));
}

TEST_F(ShapeTransform, WithAnOverrideSetTheElementKeepsItsOwnData) {
  const std::vector<CKPoint> data = {{0, 0}, {100, 0}};
  TComPtr<VIVectorObject> path = Make(kTypePath), polygon = Make(kTypePolygon);
  SetPathData(path.Get(), data);
  SetPoints(polygon.Get(), data);
  for (VIVectorObject* p : {path.Get(), polygon.Get()}) {
    TComPtr<VIVectorProperties> overrides;
    CVectorProperties::Create(overrides);
    Transform(p, Rotation(90), overrides.Get());
    // The rotation takes 100,0 to 0,100, and the move then gives 0,110. Had the second step
    // started from the element's own points, the result would be 100,10.
    Transform(p, Translation(0, 10), overrides.Get());  // a second step builds on the first
    const int nId = p == path.Get() ? kAttrD : kAttrPoints;
    std::vector<CKPoint> own, changed;
    if (nId == kAttrD) {
      // PathNodes reads the element and the override set alike, so both sides of the comparison go
      // through the same code. Polygon points are another value type and are read by hand below.
      own = Anchors(PathNodes(p));
      changed = Anchors(PathNodes(overrides.Get()));
    } else {
      KQueryPropertyValue<VIVectorPointsValue>(p->FindProperty(nId, 0).Get())->GetPoints(own);
      KQueryPropertyValue<VIVectorPointsValue>(overrides->FindProperty(nId, 0).Get())->GetPoints(changed);
    }
    EXPECT_TRUE(SamePoints(own, data));
    EXPECT_TRUE(SamePoints(changed, {{0, 10}, {0, 110}}));
  }
}

TEST_F(ShapeTransform, PolygonPointsTakeTheRotationUnlessAGroupAboveIsRotated) {
  TComPtr<VIVectorObject> polygon = Make(kTypePolygon), inner = Make(kTypePolygon);
  SetPoints(polygon.Get(), {{0, 0}, {10, 0}, {10, 10}});
  SetPoints(inner.Get(), {{0, 0}, {10, 0}, {10, 10}});
  // The inner polygon has the same points and gets the same rotation as the free one, so the
  // turned group is the only difference between the two results.
  TComPtr<VIVectorObject> rotated = GroupOf(inner.Get(), Rotation(45));
  Transform(polygon.Get(), Rotation(30));
  Transform(inner.Get(), Rotation(30));
  std::vector<CKPoint> points;
  KQueryPropertyValue<VIVectorPointsValue>(polygon->FindProperty(kAttrPoints, 0).Get())->GetPoints(points);
  EXPECT_TRUE(SamePoints(points, {{0, 0}, tree_test::Map(Rotation(30), 10, 0),
                                  tree_test::Map(Rotation(30), 10, 10)}));
  EXPECT_FALSE(HasTransform(polygon.Get()));
  EXPECT_TRUE(HasTransform(inner.Get()));
}

// One matrix and the attribute values expected after it. Rows with bBaked false list the values
// the rect started with, since only its transform may change.
struct SRectCase {
  const char* pszName;
  CKMatrix3x3 m;
  bool bBaked;
  double x, y, w, h, rx, ry;  // after baking
};

class RectTransform : public ShapeTransform, public ::testing::WithParamInterface<SRectCase> {};

TEST_P(RectTransform, AxisAlignedMatricesGoIntoTheAttributes) {
  const SRectCase& c = GetParam();
  TComPtr<VIVectorObject> rect = Make(kTypeRect);
  SetNumber(rect.Get(), kAttrX, 10);
  SetNumber(rect.Get(), kAttrY, 20);
  SetNumber(rect.Get(), kAttrWidth, 100);
  SetNumber(rect.Get(), kAttrHeight, 50);
  // Only rx is set. A baked rect writes ry as well, starting from the same 5, whereas the rotated
  // row is left alone and its unset ry reads as 0.
  SetNumber(rect.Get(), kAttrRx, 5);
  ASSERT_EQ(Transform(rect.Get(), c.m), 0);
  // The transform attribute and baking exclude each other: either the numbers take the whole
  // matrix and no attribute appears, or they keep their values and it does.
  EXPECT_EQ(HasTransform(rect.Get()), !c.bBaked) << c.pszName;
  const double got[] = {ValueOf(rect.Get(), kAttrX),     ValueOf(rect.Get(), kAttrY),
                        ValueOf(rect.Get(), kAttrWidth), ValueOf(rect.Get(), kAttrHeight),
                        ValueOf(rect.Get(), kAttrRx),    ValueOf(rect.Get(), kAttrRy)};
  const double want[] = {c.x, c.y, c.w, c.h, c.rx, c.ry};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << c.pszName << " value " << i;
}

// Mirroring sends the edges 10 and 110 to -10 and -110, so x becomes -110 and the width stays 100.
// Scaling by 2 and 0.5 splits the equal radii into 10 and 2.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RectTransform,
    ::testing::Values(
        SRectCase{"moved", Translation(5, 5), true, 15, 25, 100, 50, 5, 5},
        SRectCase{"rotated", Rotation(10), false, 10, 20, 100, 50, 5, 0},
        // Mirrored: the corners swap, the rectangle is normalised, the radii stay positive.
        SRectCase{"mirrored", Scaling(-1, 1), true, -110, 20, 100, 50, 5, 5},
        SRectCase{"scaled", Scaling(2, 0.5), true, 20, 10, 200, 25, 10, 2.5}));

TEST_F(ShapeTransform, RectInARotatedGroupChangesOnlyItsTransform) {
  TComPtr<VIVectorObject> rect = Make(kTypeRect);
  SetNumber(rect.Get(), kAttrWidth, 100);
  SetNumber(rect.Get(), kAttrHeight, 50);
  TComPtr<VIVectorObject> group = GroupOf(rect.Get(), Rotation(30));
  // The scale alone would go into the attributes, as in the table above. The rotated group is what
  // sends it to the transform.
  Transform(rect.Get(), Scaling(2, 2));
  EXPECT_TRUE(HasTransform(rect.Get()));
  EXPECT_EQ(ValueOf(rect.Get(), kAttrWidth), 100);
  EXPECT_EQ(ValueOf(rect.Get(), kAttrX), 0);
}

TEST_F(ShapeTransform, FittingMovesTheGeometryAndKeepsTheTransformConsistent) {
  // Bounds come from what the engine is asked to draw.
  CShapeEngine engine;
  CKRect target;
  target.left = 100;
  target.top = 100;
  target.right = 300;
  target.bottom = 200;

  TComPtr<VIVectorObject> rect = Make(kTypeRect);
  SetNumber(rect.Get(), kAttrWidth, 100);
  SetNumber(rect.Get(), kAttrHeight, 50);
  // The bounds 0,0 to 100,50 go onto 100,100 to 300,200: a scale by 2 on both axes and a move by
  // 100, giving x 100, width 200 and height 100.
  ASSERT_EQ(As<VIVectorTransformableObject>(rect.Get())->FitAndApply(target, &engine, 1, false, 0, nullptr), 0);
  EXPECT_EQ(ValueOf(rect.Get(), kAttrX), 100);
  EXPECT_EQ(ValueOf(rect.Get(), kAttrWidth), 200);
  EXPECT_EQ(ValueOf(rect.Get(), kAttrHeight), 100);

  TComPtr<VIVectorObject> path = Make(kTypePath);
  SetPathData(path.Get(), {{0, 0}, {10, 10}});
  // The path is 10 by 10 and the target 200 by 100, so the axes scale by 20 and 10. Both corners
  // land exactly on the target's, without keeping the proportions.
  ASSERT_EQ(As<VIVectorTransformableObject>(path.Get())->FitAndApply(target, &engine, 1, false, 0, nullptr), 0);
  EXPECT_TRUE(SamePoints(Anchors(PathNodes(path.Get())), {{100, 100}, {300, 200}}));
  EXPECT_TRUE(TransformOf(path.Get()).IsIdentity());

  // Nothing drawn, no bounds: the fit fails and nothing changes.
  TComPtr<VIVectorObject> empty = Make(kTypeLine);
  EXPECT_NE(As<VIVectorTransformableObject>(empty.Get())->FitAndApply(target, &engine, 1, false, 0, nullptr), 0);
}

TEST_F(ShapeTransform, OnlyUntransformedAxisKeepingShapesReportBakeableTransforms) {
  TComPtr<VIVectorObject> rect = Make(kTypeRect), path = Make(kTypePath), image = Make(kTypeRasterImage);
  SetTransform(rect.Get(), Rotation(10));
  SetTransform(path.Get(), Rotation(10));
  // A rect's position and size cannot describe a rotated rectangle, so it refuses, while the path
  // with the same rotation accepts because its points can take any such matrix.
  EXPECT_FALSE(As<VIVectorTransformableObject>(rect.Get())->CanBakeTransform());
  EXPECT_TRUE(As<VIVectorTransformableObject>(path.Get())->CanBakeTransform());
  // The raster image has no transform here and still answers false; the refusal comes from the
  // kind of shape, not from a matrix.
  EXPECT_FALSE(As<VIVectorTransformableObject>(image.Get())->CanBakeTransform());
  // Replaces the rotation with an unequal scale. It keeps the sides parallel to the axes, so the
  // same rect now answers true.
  SetTransform(rect.Get(), Scaling(2, 3));
  EXPECT_TRUE(As<VIVectorTransformableObject>(rect.Get())->CanBakeTransform());
}

}  // namespace

}  // namespace ElementShapeTransformTest_cpp
